#pragma once

#include "screen_catalog.h"

#include <vector>

// The administration's users, batches and batch categories pages, the batch
// form, the batch's details sheet and its own page, and the typed-name
// delete confirmation.
std::vector<ScreenEntry> usersBatchesEntries();
