#pragma once

#include <QString>

// The settings of the build: where the REST server is and how to reach DeepSeek.
// Defaults come from the CMake cache; the environment variables
// KORVANI_API_BASE_URL, KORVANI_DEEPSEEK_BASE_URL and KORVANI_DEEPSEEK_API_KEY
// override them at run time. The API key is never logged or shown.
struct BuildSettings {
    QString apiBaseUrl;       // server origin followed by "/api"
    QString deepSeekBaseUrl;  // e.g. "https://api.deepseek.com"
    QString deepSeekApiKey;

    static BuildSettings fromBuildAndEnvironment();

    // The server origin: the base URL with only a final "/api" removed.
    QString serverOrigin() const;
};
