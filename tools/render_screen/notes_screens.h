#pragma once

#include "screen_catalog.h"

#include <vector>

// The batch notes list, a session's notes with their forms and dialogs, and
// the file viewer, over canned replies of the renderer's own server.
std::vector<ScreenEntry> notesEntries();
