#pragma once

#include "screen_catalog.h"

#include <vector>

// The schedules screen by role and tab, its seven session dialogs and the
// shared date picker, over sessions dated from today by a server of the
// renderer's own.
std::vector<ScreenEntry> scheduleEntries();
