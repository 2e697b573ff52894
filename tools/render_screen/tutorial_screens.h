#pragma once

#include "screen_catalog.h"

#include <vector>

// The tutorials of a batch (the student's and the tutor's screens, the
// upload sheet) and the batch performance grid, over canned data from the
// renderer's own server.
std::vector<ScreenEntry> tutorialEntries();
