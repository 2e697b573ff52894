#pragma once

#include "screen_catalog.h"

// The chat list and a conversation, over canned chats from a server of the
// renderer's own (the live socket finds no server there and stays away).
std::vector<ScreenEntry> chatEntries();
