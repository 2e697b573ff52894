#pragma once

#include "high/screen.h"
