#pragma once

#include "screen_catalog.h"

#include <vector>

// The administration: the home with its statistics (loaded, empty, failed),
// the placeholders of the pages still to come, the narrow window's console,
// and the desktop build page (the current build, a picked package, the
// form's checks, a publish on its way).
std::vector<ScreenEntry> adminEntries();
