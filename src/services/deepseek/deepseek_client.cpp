#include "services/deepseek/deepseek_client.h"

#include "core/async/background.h"
#include "core/text/outside_text.h"
#include "platform/environment.h"
#include "services/api_client.h"
#include "services/http_reply.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QUrl>

namespace DeepSeekClient {

const QString missingKeyError =
    QStringLiteral("The DeepSeek API key is not set (KORVANI_DEEPSEEK_API_KEY), so the AI service cannot be asked");

QString decodeBody(const QByteArray& body) { return QString::fromUtf8(body); }

namespace {

DeepSeekResponse responseOf(const ApiResponse& response)
{
    if (response.failed())
        return DeepSeekResponse{0, {}, response.error};
    const QString body = decodeBody(response.body);
    // A refusal's body ends up in a message: a page of it is plenty.
    return DeepSeekResponse{response.statusCode, response.statusCode == 200 ? body : OutsideText::cut(body), {}};
}

} // namespace

Task<DeepSeekResponse> post(const DeepSeekRequest& request)
{
    const BuildSettings& settings = Environment::instance().settings();
    if (settings.deepSeekApiKey.isEmpty())
        return Task<DeepSeekResponse>::ready({0, {}, missingKeyError});

    QString base = settings.deepSeekBaseUrl;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    QNetworkRequest http(QUrl(base + QStringLiteral("/chat/completions")));
    http.setRawHeader("Content-Type", "application/json");
    http.setRawHeader("Authorization", "Bearer " + settings.deepSeekApiKey.toUtf8());
    HttpReply::keepToTheServer(http);
    // As for the REST server: no time limit on a slow answer, but a
    // connection that stays silent this long has stopped answering.
    http.setTransferTimeout(Environment::instance().networkLimits().stallTimeoutMs);

    auto& network = Environment::instance().network();
    return HttpReply::read(network.post(http, Json::write(request.toJson())))
        .then(&network, [](const ApiResponse& response) -> Task<DeepSeekResponse> {
            // A body of megabytes is decoded off the window's thread.
            if (response.body.size() < ApiClient::offThreadFrom)
                return Task<DeepSeekResponse>::ready(responseOf(response));
            return inBackground([response] { return responseOf(response); }, readingThreads());
        });
}

} // namespace DeepSeekClient
