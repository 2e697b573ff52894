#include "services/http_reply.h"

#include "platform/environment.h"
#include "platform/reply_body.h"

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

QString transportError(const QNetworkReply& reply, const ReplyBody& body)
{
    if (body.isTooLarge())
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

ApiResponse responseOf(QNetworkReply& reply, ReplyBody& body)
{
    ApiResponse response;
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    QByteArray received = body.take();
    if (!body.isTooLarge() && isAnswer(reply, status)) {
        response.statusCode = status.toInt();
        response.contentType = reply.header(QNetworkRequest::ContentTypeHeader).toByteArray();
        response.body = std::move(received);
    } else {
        response.error = transportError(reply, body);
    }
    return response;
}

Task<ApiResponse> read(QNetworkReply* reply)
{
    Promise<ApiResponse> promise;
    ReplyBody* body = ReplyBody::collect(reply, Environment::instance().networkLimits().maxReplyBytes);
    QPointer<QNetworkReply> guard(reply);
    // Nobody waits for the answer any more: stop the transfer.
    promise.setCanceller([guard] {
        if (guard) {
            guard->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [promise, reply, body] {
        ApiResponse response = responseOf(*reply, *body);
        reply->deleteLater();
        promise.finish(std::move(response));
    });
    return promise.task();
}

} // namespace HttpReply
