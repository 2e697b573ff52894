/*
 * Guards and performs downloads of stored files. isOnServer() compares an address with the
 * configured server origin. fetch() refuses any other address before a request is made, then
 * returns the body and content type of a 200 reply.
 */
#include "services/stored_files_client.h"

#include "platform/environment.h"
#include "services/http_reply.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

bool StoredFilesClient::isOnServer(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    const QUrl origin(Environment::instance().settings().serverOrigin());
    const QString scheme = url.scheme().toLower();
    // A relative address or one without a host fails here, so it can never match the origin.
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        return false;
    const auto defaultPort = [](const QUrl& u) { return u.port(u.scheme().toLower() == QLatin1String("https") ? 443 : 80); };
    // An address carrying user info is refused even on the right host.
    return scheme == origin.scheme().toLower() && url.host().compare(origin.host(), Qt::CaseInsensitive) == 0
           && defaultPort(url) == defaultPort(origin) && url.userInfo().isEmpty();
}

Task<Result<FetchedFile>> StoredFilesClient::fetch(const QString& address)
{
    if (!isOnServer(address))
        return Task<Result<FetchedFile>>::ready(
            Result<FetchedFile>::failure(QStringLiteral("not an address of the server: ") + address));
    QNetworkRequest request{QUrl(address, QUrl::StrictMode)};
    HttpReply::keepToTheServer(request);
    request.setTransferTimeout(Environment::instance().networkLimits().stallTimeoutMs);
    QNetworkReply* reply = Environment::instance().network().get(request);
    return HttpReply::read(reply).then(this, [](const ApiResponse& response) {
        if (response.failed())
            return Result<FetchedFile>::failure(response.error);
        // Any other status, other 2xx ones included, fails with the status in its text.
        if (response.statusCode != 200)
            return Result<FetchedFile>::failure(QStringLiteral("the server answered %1").arg(response.statusCode));
        return Result<FetchedFile>::success({response.body, response.contentType});
    });
}
