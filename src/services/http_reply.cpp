#include "services/http_reply.h"

#include "core/async/background.h"
#include "platform/environment.h"
#include "platform/reply_body.h"

#include <QCoreApplication>

#include <QNetworkReply>
#include <QPointer>

#include <variant>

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

namespace {

// What the finished `reply` answered, but its body, or the transport
// failure; its body is taken first (what the reply still holds may pass the limit).
ApiResponse headOf(QNetworkReply& reply, const ReplyBody& body)
{
    ApiResponse response;
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!body.isTooLarge() && isAnswer(reply, status)) {
        response.statusCode = status.toInt();
        response.contentType = reply.header(QNetworkRequest::ContentTypeHeader).toByteArray();
    } else {
        response.error = transportError(reply, body);
    }
    return response;
}

} // namespace

ApiResponse responseOf(QNetworkReply& reply, ReplyBody& body)
{
    QByteArray received = body.take();
    ApiResponse response = headOf(reply, body);
    if (!response.failed())
        response.body = std::move(received);
    return response;
}

Task<ApiResponse> read(QNetworkReply* reply, std::shared_ptr<ReplyPieceReader> reader)
{
    Promise<ApiResponse> promise;
    ReplyBody* body = ReplyBody::collect(reply, Environment::instance().networkLimits().maxReplyBytes, ReplyBody::Keeping::asPieces,
                                         std::move(reader));
    QPointer<QNetworkReply> guard(reply);
    // Nobody waits for the answer any more: stop the transfer.
    promise.setCanceller([guard] {
        if (guard) {
            guard->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [promise, reply, body] {
        QList<QByteArray> pieces = body->takePieces();
        ApiResponse response = headOf(*reply, *body);
        const std::shared_ptr<ReplyPieceReader> pieceReader = body->isRead() ? body->reader() : nullptr;
        reply->deleteLater();
        if (pieceReader) {
            if (response.failed()) {
                // Cut off: what came is no body.
                pieceReader->drop();
                promise.finish(std::move(response));
                return;
            }
            pieceReader->end().map(QCoreApplication::instance(), [promise, response = std::move(response)](std::monostate) {
                promise.finish(response);
                return std::monostate{};
            });
            return;
        }
        qsizetype size = 0;
        for (const QByteArray& piece : std::as_const(pieces))
            size += piece.size();
        if (response.failed() || size < joinedOffThreadFrom || pieces.size() == 1) {
            if (!response.failed())
                response.body = pieces.size() == 1 ? pieces.first() : ReplyBody::join(std::move(pieces));
            promise.finish(std::move(response));
            return;
        }
        // A large body is put together on a reading thread, where it is read
        // next, rather than written on the window's thread.
        inBackground([pieces = std::move(pieces)]() mutable { return ReplyBody::join(std::move(pieces)); }, readingThreads())
            .map(QCoreApplication::instance(), [promise, response = std::move(response)](const QByteArray& joined) {
                ApiResponse whole = response;
                whole.body = joined;
                promise.finish(std::move(whole));
                return std::monostate{};
            });
    });
    return promise.task();
}

} // namespace HttpReply
