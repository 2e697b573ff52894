/*
 * Fills the build settings from environment variables, each one replacing its build default when
 * set to non-empty text, and derives the server origin from the API base URL.
 */
#include "core/config/build_settings.h"

#include "build_config.h"

#include <QtGlobal>

namespace {

QString settingOr(const char* environmentName, const char* fallback)
{
    const QString value = qEnvironmentVariable(environmentName);
    // A variable set to empty text counts as unset, so it cannot clear a build default.
    return value.isEmpty() ? QString::fromUtf8(fallback) : value;
}

} // namespace

BuildSettings BuildSettings::fromBuildAndEnvironment()
{
    return BuildSettings{
        settingOr("KORVANI_API_BASE_URL", KORVANI_DEFAULT_API_BASE_URL),
        settingOr("KORVANI_DEEPSEEK_BASE_URL", KORVANI_DEFAULT_DEEPSEEK_BASE_URL),
        settingOr("KORVANI_DEEPSEEK_API_KEY", KORVANI_DEFAULT_DEEPSEEK_API_KEY),
        settingOr("KORVANI_YOUTUBE_PLAYER_API", KORVANI_DEFAULT_YOUTUBE_PLAYER_API),
    };
}

QString BuildSettings::serverOrigin() const
{
    static const QString suffix = QStringLiteral("/api");
    return apiBaseUrl.endsWith(suffix) ? apiBaseUrl.chopped(suffix.size()) : apiBaseUrl;
}
