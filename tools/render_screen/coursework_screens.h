#pragma once

#include "screen_catalog.h"

#include <vector>

// The learning path, the assignments of a student and of a tutor, and the
// video page, over canned data from the renderer's own server (the video
// page's player over the local stand-in of YouTube's player API).
std::vector<ScreenEntry> courseworkEntries();
