#pragma once

#include <memory>

#include "core/app_scope.h"

// The holders that live for the whole run, registered outermost first: the
// five root stores, the sign-in notifier and the theme notifier. Each is
// created on its first lookup.
std::unique_ptr<AppScope> createRootScope();
