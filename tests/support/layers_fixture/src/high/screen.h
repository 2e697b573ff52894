#pragma once

#include "low/record.h"
