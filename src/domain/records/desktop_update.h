#pragma once

#include "core/json/json_record.h"

#include <QString>

#include <optional>

// The newest desktop build of a platform, as the server keeps it: GET
// "/updates/windows" answers it and the multipart POST "/updates" publishes
// it (the server supplies `downloadUrl`). Each field reads as none when it is
// missing or of another kind.
class DesktopUpdate : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    std::optional<QString> platform() const { return optionalText(QLatin1String("platform")); }
    std::optional<QString> latestVersion() const { return optionalText(QLatin1String("latestVersion")); }
    // The build code; none when missing or not a whole number (7.5 and "7" are none).
    std::optional<qint64> latestBuildCode() const
    {
        const JsonValue code = value(QLatin1String("latestBuildCode"));
        const std::optional<qint64> whole = wholeNumberOf(code);
        return whole && (code.isInteger() || double(*whole) == code.toDouble()) ? whole : std::nullopt;
    }
    // Whether the record holds a build code at all (null counts as none).
    bool hasLatestBuildCode() const
    {
        const JsonValue code = value(QLatin1String("latestBuildCode"));
        return !code.isUndefined() && !code.isNull();
    }
    // The build code as it reads ("7"); none when missing or null.
    std::optional<QString> latestBuildCodeText() const
    {
        return hasLatestBuildCode() ? std::optional(textOf(QLatin1String("latestBuildCode"))) : std::nullopt;
    }
    std::optional<QString> releaseNotes() const { return optionalText(QLatin1String("releaseNotes")); }
    std::optional<QString> downloadUrl() const { return optionalText(QLatin1String("downloadUrl")); }
};

// What the start-up check offers: a published build newer than this client,
// its fields with the check's defaults for those the server left out.
struct UpdateOffer {
    qint64 latestBuildCode = 0;
    QString latestVersion = QStringLiteral("1.0.5");
    QString downloadUrl;
    QString releaseNotes;

    bool operator==(const UpdateOffer&) const = default;
};
