#pragma once

#include <memory>

#include "core/app_scope.h"

// The root holders, registered outermost first: the five root stores, the
// sign-in notifier and the theme notifier. Each is created on its first
// lookup. The five stores hold the signed-in user's data and are destroyed at
// sign-out; the two notifiers live for the whole run.
std::unique_ptr<AppScope> createRootScope();
