#pragma once

#include "core/async/task.h"
#include "core/json/json.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>
#include <utility>

class ReplyPieceReader;

// What the server answered: the status code and the body, unchanged. When the
// server could not be reached (no connection, no name, a refused or broken
// TLS link) `error` holds the failure's text and there is no status: that is
// the failure a caller treats as thrown. A request refused before it was
// sent (its path would not name what it was built to name) has `error` and
// `notSent` set. A body that a piece reader took as it came (get() with a
// reader) is not in `body`: the reader holds what it made of it.
struct ApiResponse {
    int statusCode = 0;
    QByteArray body;
    QString error;
    QByteArray contentType; // as the server named it
    bool notSent = false;

    bool failed() const { return !error.isEmpty(); }
    QString text() const { return QString::fromUtf8(body); }
};

// Text fields of a multipart request, in the order they are sent.
using FormFields = QList<std::pair<QString, QString>>;
// A yes-or-no form field as the server reads it: "true" or "false".
inline QString formFlag(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// The one way to the REST server. It joins the configured base URL and a path
// that begins with "/" (and carries any query string), sends JSON with the
// stored bearer token, and hands back the response unread: the resource
// clients in services/ read it through ApiReply, the one decoding step. Nothing is retried or cached. A request follows redirects
// only within the server's origin, fails when the reply passes the size limit
// or the connection stays silent (Environment::networkLimits), and is aborted
// when nobody waits for its answer any more.
class ApiService {
public:
    ApiService() = delete;

    // `value` as one path segment, percent-encoded ("/", "?", "#", "%" and
    // blanks included): ids and other values placed in a path can never change
    // the rest of the address.
    static QString segment(const QString& value);
    // Why `path` cannot be sent as it is written, or none when it can. An
    // empty segment, "." or ".." (also written with %2E) would change which
    // address the path names once it is resolved (by Qt before sending, or
    // by any server or proxy on the way: "/batches/<id>/students/.." is
    // "/batches/<id>"), so every verb below refuses such a path before
    // anything is sent, with a failure whose `notSent` is set. Only the part
    // before any "?" is looked at.
    static std::optional<QString> unsendable(const QString& path);

    static Task<ApiResponse> get(const QString& path);
    // The same, the body of an answer that `reader` reads (by its status)
    // handed to it piece by piece as it arrives rather than kept; the
    // response comes once the reader has what it made of the whole body.
    static Task<ApiResponse> get(const QString& path, std::shared_ptr<ReplyPieceReader> reader);
    static Task<ApiResponse> deleteResource(const QString& path);
    static Task<ApiResponse> post(const QString& path, const JsonObject& body);
    // The same without the stored token: for what no signed-in user sends (a placement test taken before
    // anyone signed in, sent later, is not the later user's).
    static Task<ApiResponse> postWithoutSignIn(const QString& path, const JsonObject& body);
    static Task<ApiResponse> put(const QString& path, const JsonObject& body);
    // The same with a body already written as JSON text (a large body put
    // together from parts written before).
    static Task<ApiResponse> putJson(const QString& path, const QByteArray& body);
    static Task<ApiResponse> patch(const QString& path, const JsonObject& body);

    // Multipart POST with one file part named `fieldName` and no text parts.
    static Task<ApiResponse> uploadFile(const QString& path, const QByteArray& bytes, const QString& fileName,
                                        const QString& fieldName = QStringLiteral("pdf"));
    // Multipart request of `method` ("POST" or "PUT") with the text fields in
    // order and, only when both bytes and a file name are given, a part "file".
    static Task<ApiResponse> sendMultipartForm(const QString& path, const FormFields& fields,
                                               const std::optional<QByteArray>& bytes = std::nullopt,
                                               const std::optional<QString>& fileName = std::nullopt,
                                               const QString& method = QStringLiteral("POST"));
    // Multipart POST with the text fields in order and the file at
    // `filePath` as the part `partName` under `fileName`. The file is read
    // from disk as the request is sent, never held in memory whole, so a
    // package of any size costs no more memory than a small one. A file that
    // cannot be opened fails the call as a transport failure does, with the
    // reason.
    static Task<ApiResponse> uploadFromDisk(const QString& path, const FormFields& fields, const QString& filePath,
                                            const QString& fileName, const QString& partName = QStringLiteral("file"));
};
