#pragma once

#include "core/async/task.h"

#include <optional>

class QWidget;

// The question every home asks before it signs out: "Confirm Logout",
// "Are you sure you want to sign out?", with a flat "Cancel" and "Logout"
// filled in red accent.
namespace SignOutConfirmation {

// Opens the question over the window of `context`: true for "Logout",
// false for "Cancel", none when the dialog was closed otherwise (Escape).
Task<std::optional<bool>> ask(const QWidget* context);

} // namespace SignOutConfirmation
