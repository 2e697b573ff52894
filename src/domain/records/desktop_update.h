#pragma once

#include <QString>

// The newest published desktop build, as GET "/updates/windows" describes it,
// with the defaults of the fields the reply leaves out. Read once at start-up
// and never written back, so it keeps only what is offered.
struct DesktopUpdate {
    qint64 latestBuildCode = 0;
    QString latestVersion = QStringLiteral("1.0.5");
    QString downloadUrl;
    QString releaseNotes;

    bool operator==(const DesktopUpdate&) const = default;
};
