#pragma once

#include <QString>

// The settings of the build: where the REST server is, how to reach DeepSeek
// and where the video player's script comes from. Defaults come from the
// CMake cache; the environment variables KORVANI_API_BASE_URL,
// KORVANI_DEEPSEEK_BASE_URL, KORVANI_DEEPSEEK_API_KEY and
// KORVANI_YOUTUBE_PLAYER_API override them at run time. The API key is never
// logged or shown.
struct BuildSettings {
    QString apiBaseUrl;       // server origin followed by "/api"
    QString deepSeekBaseUrl;  // e.g. "https://api.deepseek.com"
    QString deepSeekApiKey;
    // YouTube's IFrame player API script (the local back-end serves a stand-in).
    QString youtubePlayerApi;

    static BuildSettings fromBuildAndEnvironment();

    // The server origin: the base URL with only a final "/api" removed.
    QString serverOrigin() const;
};
