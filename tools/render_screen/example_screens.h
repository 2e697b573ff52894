#pragma once

#include "screen_catalog.h"

// The notice board of docs/adding-a-feature.md, loaded, failed and empty.
std::vector<ScreenEntry> exampleEntries();
