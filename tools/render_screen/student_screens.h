#pragma once

#include "screen_catalog.h"

// The student's dashboard and its own pages: the overview (loaded, loading,
// failed), a batch screen embedded, the batch sheet, settings, attendance,
// payments and performance in their states.
std::vector<ScreenEntry> studentEntries();
