#pragma once

#include "platform/environment.h"
#include "core/json/json.h"

#include <QByteArray>
#include <QString>

// Points the DeepSeek settings at `baseUrl` with `key`.
inline void useDeepSeek(const QString& baseUrl, const QString& key)
{
    BuildSettings settings = Environment::instance().settings();
    settings.deepSeekBaseUrl = baseUrl;
    settings.deepSeekApiKey = key;
    Environment::instance().setSettings(settings);
}

// A chat-completions reply whose first choice's content is `content`.
inline QByteArray deepSeekCompletion(const QString& content)
{
    return Json::write(JsonObject{
        {QStringLiteral("choices"),
         JsonArray{JsonObject{{QStringLiteral("message"), JsonObject{{QStringLiteral("content"), content}}}}}}});
}
