#pragma once

#include "screen_catalog.h"

#include <vector>

// The administrator's courses: the list (loaded, failed), a course's details,
// the syllabus editor and a node's resource editor.
std::vector<ScreenEntry> courseEntries();
