#pragma once

#include "screen_catalog.h"

// The tutor's and the mentor's homes and what they show in their content area.
std::vector<ScreenEntry> staffEntries();
