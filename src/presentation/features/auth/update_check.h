#pragma once

#include "core/async/result.h"
#include "core/async/task.h"

#include <QString>

#include <optional>

class QObject;
struct ApiResponse;

// The newest published desktop build, as GET "/updates/windows" describes it,
// with the defaults of the fields the reply leaves out.
struct DesktopUpdate {
    qint64 latestBuildCode = 0;
    QString latestVersion = QStringLiteral("1.0.5");
    QString downloadUrl;
    QString releaseNotes;

    bool operator==(const DesktopUpdate&) const = default;
};

// Whether the server offers a build newer than this one. The check runs once
// per run, signed in or not, and never shows a failure to the user.
namespace UpdateCheck {

// The build code of this client; a published build is newer when its code is greater.
constexpr qint64 currentBuildCode = 6;

constexpr auto path = "/updates/windows";

// What a reply of the server means: a newer build to offer, nothing to offer
// (an older or equal build, or a status other than 200), or a failure whose
// text says why the reply could not be read (not JSON, a build code that is
// not an integer, a field that is not text) or why the server was not reached.
Result<std::optional<DesktopUpdate>> evaluate(const ApiResponse& response);

// Asks the server and gives the build to offer, if any. A failure is written
// to the debug log as "Error checking for updates: " and its text, and gives
// none. Nothing is delivered once `context` is gone.
Task<std::optional<DesktopUpdate>> run(const QObject* context);

} // namespace UpdateCheck
