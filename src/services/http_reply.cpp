#include "services/http_reply.h"

#include "platform/environment.h"

#include <QNetworkReply>
#include <QPointer>

namespace HttpReply {

namespace {

// Whether the reply is the server's answer. The error statuses (4xx, 5xx) set
// an error on the reply too, but they are answers; a link that broke midway, a
// refused redirect or a body that could not be decoded is a transport
// failure, status or not.
bool isAnswer(const QNetworkReply& reply, const QVariant& status)
{
    if (!status.isValid())
        return false;
    const QNetworkReply::NetworkError error = reply.error();
    if (error == QNetworkReply::NoError)
        return true;
    if (error <= QNetworkReply::UnknownNetworkError) // refused, closed, TLS, time-out, redirects
        return false;
    return status.toInt() >= 400; // the error only restates the status
}

const char* const tooLargeProperty = "korvaniReplyTooLarge";

// Ends a reply whose body would pass the limit: announced by its length, or
// once that much has arrived.
void capBody(QNetworkReply* reply)
{
    const qint64 limit = Environment::instance().networkLimits().maxReplyBytes;
    auto stop = [reply] {
        if (reply->property(tooLargeProperty).toBool())
            return;
        reply->setProperty(tooLargeProperty, true);
        reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, limit, stop] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > limit)
            stop();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [limit, stop](qint64 received, qint64) {
        if (received > limit)
            stop();
    });
}

QString transportError(const QNetworkReply& reply)
{
    if (reply.property(tooLargeProperty).toBool())
        return QStringLiteral("The server's reply is too large");
    if (reply.error() == QNetworkReply::OperationCanceledError)
        return QStringLiteral("The server stopped answering");
    if (reply.error() == QNetworkReply::InsecureRedirectError || reply.error() == QNetworkReply::TooManyRedirectsError)
        return QStringLiteral("The server redirected the request elsewhere");
    return reply.errorString();
}

} // namespace

void keepToTheServer(QNetworkRequest& request)
{
    // A credential goes to the origin it was meant for only: a redirect
    // elsewhere (or to plain http) ends the request.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
}

Task<ApiResponse> read(QNetworkReply* reply)
{
    Promise<ApiResponse> promise;
    capBody(reply);
    QPointer<QNetworkReply> guard(reply);
    // Nobody waits for the answer any more: stop the transfer.
    promise.setCanceller([guard] {
        if (guard) {
            guard->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [promise, reply] {
        ApiResponse response;
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!reply->property(tooLargeProperty).toBool() && isAnswer(*reply, status)) {
            response.statusCode = status.toInt();
            response.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
            response.body = reply->readAll();
        } else {
            response.error = transportError(*reply);
        }
        reply->deleteLater();
        promise.finish(std::move(response));
    });
    return promise.task();
}


} // namespace HttpReply
