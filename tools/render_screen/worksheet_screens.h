#pragma once

#include "screen_catalog.h"

#include <vector>

// A batch's worksheets for each role, the worksheet form, a student's
// worksheet, a worksheet's submissions with the grade dialog, and a
// submission marked up in the annotation screen, over canned replies of the
// renderer's own server.
std::vector<ScreenEntry> worksheetEntries();
