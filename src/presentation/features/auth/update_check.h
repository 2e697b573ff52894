#pragma once

#include "core/async/task.h"
#include "domain/records/desktop_update.h"
#include "services/updates_client.h"

#include <optional>

class QObject;

// Whether the server offers a build newer than this one. The check runs once
// per run, signed in or not, and never shows a failure to the user.
namespace UpdateCheck {

// The build code of this client; a published build is newer when its code is greater.
constexpr qint64 currentBuildCode = UpdatesClient::currentBuildCode;

// Asks the server through `client` and gives the build to offer, if any. A
// failure is written to the debug log as "Error checking for updates: " and
// its text, and gives none. Nothing is delivered once `context` is gone.
Task<std::optional<UpdateOffer>> run(const QObject* context, UpdatesClient& client);

} // namespace UpdateCheck
