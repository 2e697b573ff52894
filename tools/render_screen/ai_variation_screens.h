#pragma once

#include "screen_catalog.h"

#include <vector>

// The question editor's AI section in practice mode: empty (with and without
// the geometric warning), waiting for the AI service, and showing three
// variations, one of them unticked. The AI service is a server of the
// renderer's own on loopback.
std::vector<ScreenEntry> aiVariationEntries();
