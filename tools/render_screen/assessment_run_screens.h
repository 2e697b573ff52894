#pragma once

#include "screen_catalog.h"

#include <vector>

// The assessment run's pages: the registration form (and its red box), the
// question page in a wide and a narrow window, graded right and wrong, and
// the results.
std::vector<ScreenEntry> assessmentRunEntries();
