/*
 * Builds and sends each HTTP request to the API server and hands back a Task of the raw
 * ApiResponse. Each public entry first checks its path with unsendable and, when a segment is
 * empty or a dot segment, answers at once with a notSent response without sending. Otherwise the
 * stored token is read afresh, and only then is the request built, so each send uses the token as
 * it is at that moment. requestFor gives every request the base URL, the bearer header when there
 * is a token, HttpReply::keepToTheServer and the stall time-out. JSON calls go through sendJson,
 * in-memory uploads through sendMultipart, and uploadFromDisk hands the file to DiskUpload;
 * postWithoutSignIn reads no token at all.
 */
#include "services/api_service.h"

#include "platform/environment.h"
#include "core/json/json.h"
#include "services/disk_upload.h"
#include "services/http_reply.h"
#include "platform/stored_token.h"

#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <functional>

namespace {

// Decides whether requestFor sets a JSON content type; a multipart request gets none here.
enum class BodyKind { Json, Multipart };

QNetworkRequest requestFor(const QString& path, const std::optional<QString>& token, BodyKind kind)
{
    // The path is appended to the base URL as plain text, so a value placed in it is expected to
    // be encoded with segment first.
    QNetworkRequest request(QUrl(Environment::instance().settings().apiBaseUrl + path));
    if (kind == BodyKind::Json)
        request.setRawHeader("Content-Type", "application/json");
    // Without a token, as when signed out, no Authorization header is set at all rather than an
    // empty one.
    if (token)
        request.setRawHeader("Authorization", "Bearer " + token->toUtf8());
    HttpReply::keepToTheServer(request);
    // No time-out for a slow transfer, but a connection that delivers
    // nothing for this long has stopped answering.
    request.setTransferTimeout(Environment::instance().networkLimits().stallTimeoutMs);
    return request;
}

// Reads the stored token afresh, then sends the request that `send` makes.
Task<ApiResponse> withToken(std::function<QNetworkReply*(const std::optional<QString>&)> send,
                            std::shared_ptr<ReplyPieceReader> reader = {})
{
    auto& network = Environment::instance().network();
    // The token read finishes first; send then runs with the network object as the continuation's
    // context and its reply is read by HttpReply::read.
    return Environment::instance().storedToken().read().then(
        &network, [send, reader](const std::optional<QString>& token) { return HttpReply::read(send(token), reader); });
}

QNetworkReply* sendJsonWith(const std::optional<QString>& token, const QByteArray& method, const QString& path,
                            const std::optional<QByteArray>& body)
{
    auto& network = Environment::instance().network();
    const QNetworkRequest request = requestFor(path, token, BodyKind::Json);
    // Without a body the overload with no data is used, so GET and DELETE carry no body.
    if (body)
        return network.sendCustomRequest(request, method, *body);
    return network.sendCustomRequest(request, method);
}

// A request refused before anything was sent, or none when `path` can be sent.
std::optional<Task<ApiResponse>> refusedPath(const QString& path)
{
    const std::optional<QString> why = ApiService::unsendable(path);
    if (!why)
        return std::nullopt;
    // The refused response has no status, only the reason as its error and notSent set, which
    // ApiReply turns into ApiError::notSent.
    ApiResponse refused;
    refused.error = *why;
    refused.notSent = true;
    return Task<ApiResponse>::ready(refused);
}

Task<ApiResponse> sendJson(const QByteArray& method, const QString& path, const std::optional<QByteArray>& body)
{
    // The path is checked before the token is read, so a refused path touches neither the stored
    // token nor the network.
    if (auto refused = refusedPath(path))
        return *refused;
    return withToken([method, path, body](const std::optional<QString>& token) { return sendJsonWith(token, method, path, body); });
}

QString quotedHeaderValue(const QString& value)
{
    QString escaped = value;
    // The backslash is escaped before the quote, so the backslash added for a quote is not
    // doubled, e.g. a"b becomes "a\"b"; CR and LF are removed so a value cannot end the header
    // line.
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    escaped.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QHttpPart textPart(const QString& name, const QString& value)
{
    QHttpPart part;
    part.setRawHeader("Content-Disposition", ("form-data; name=" + quotedHeaderValue(name)).toUtf8());
    part.setBody(value.toUtf8());
    return part;
}

QHttpPart filePart(const QString& name, const QString& fileName)
{
    QHttpPart part;
    part.setRawHeader("Content-Disposition",
                      ("form-data; name=" + quotedHeaderValue(name) + "; filename=" + quotedHeaderValue(fileName)).toUtf8());
    // Every file part is sent as generic bytes, whatever the file's real type.
    part.setRawHeader("Content-Type", "application/octet-stream");
    return part;
}

QHttpPart filePart(const QString& name, const QString& fileName, const QByteArray& bytes)
{
    QHttpPart part = filePart(name, fileName);
    part.setBody(bytes);
    return part;
}

Task<ApiResponse> sendMultipart(const QByteArray& method, const QString& path, const QList<QHttpPart>& parts)
{
    if (auto refused = refusedPath(path))
        return *refused;
    return withToken([method, path, parts](const std::optional<QString>& token) {
        // The multipart is built inside the continuation, once per send, and parented to the
        // reply, so it is destroyed with the reply that streams it and not before.
        auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
        for (const QHttpPart& part : parts)
            multipart->append(part);
        QNetworkReply* reply = Environment::instance().network().sendCustomRequest(
            requestFor(path, token, BodyKind::Multipart), method, multipart);
        multipart->setParent(reply);
        return reply;
    });
}

} // namespace

// Percent-encodes a value for a single path segment, "/" included, e.g. "a/b" becomes "a%2Fb", so
// a value cannot add segments; "." and ".." stay as they are and are caught by unsendable.
QString ApiService::segment(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

std::optional<QString> ApiService::unsendable(const QString& path)
{
    // Only text before the first "?" is checked, so values in the query are never taken for
    // segments.
    qsizetype end = path.indexOf(QLatin1Char('?'));
    if (end < 0)
        end = path.size();
    const QStringView pathOnly = QStringView(path).left(end);
    // The text before the leading "/" is no segment.
    const QList<QStringView> segments = pathOnly.split(QLatin1Char('/'));
    // Index 0 is skipped because "/courses/7" splits into "", "courses" and "7"; an empty later
    // segment, as in "/courses//x" or a trailing "/", means a value placed in the path was empty.
    for (qsizetype i = 1; i < segments.size(); ++i) {
        const QStringView written = segments.at(i);
        if (written.isEmpty())
            return QStringLiteral("the request needs an id, and it is empty");
        if (written.size() > 6)   // "%2E%2E" is the longest way to write a dot segment
            continue;
        // Segments are decoded before the comparison, so spellings such as "%2e" or ".%2E" also
        // count as dot segments.
        const QByteArray decoded = QByteArray::fromPercentEncoding(written.toLatin1());
        if (decoded == "." || decoded == "..")
            return QStringLiteral("the id \"%1\" is not valid").arg(QString::fromLatin1(decoded));
    }
    return std::nullopt;
}

Task<ApiResponse> ApiService::get(const QString& path) { return sendJson("GET", path, std::nullopt); }

// Like get, but passes the ReplyPieceReader on to HttpReply::read with the reply.
Task<ApiResponse> ApiService::get(const QString& path, std::shared_ptr<ReplyPieceReader> reader)
{
    if (auto refused = refusedPath(path))
        return *refused;
    return withToken([path](const std::optional<QString>& token) { return sendJsonWith(token, "GET", path, std::nullopt); },
                     std::move(reader));
}

Task<ApiResponse> ApiService::deleteResource(const QString& path) { return sendJson("DELETE", path, std::nullopt); }

Task<ApiResponse> ApiService::post(const QString& path, const JsonObject& body)
{
    return sendJson("POST", path, Json::write(body));
}

Task<ApiResponse> ApiService::postWithoutSignIn(const QString& path, const JsonObject& body)
{
    // Sends at once: no token is read and no Authorization header is set.
    if (auto refused = refusedPath(path))
        return *refused;
    return HttpReply::read(sendJsonWith(std::nullopt, "POST", path, Json::write(body)));
}

Task<ApiResponse> ApiService::put(const QString& path, const JsonObject& body)
{
    return sendJson("PUT", path, Json::write(body));
}

Task<ApiResponse> ApiService::putJson(const QString& path, const QByteArray& body) { return sendJson("PUT", path, body); }

Task<ApiResponse> ApiService::patch(const QString& path, const JsonObject& body)
{
    return sendJson("PATCH", path, Json::write(body));
}

Task<ApiResponse> ApiService::uploadFile(const QString& path, const QByteArray& bytes, const QString& fileName,
                                         const QString& fieldName)
{
    return sendMultipart("POST", path, {filePart(fieldName, fileName, bytes)});
}

Task<ApiResponse> ApiService::sendMultipartForm(const QString& path, const FormFields& fields,
                                                const std::optional<QByteArray>& bytes,
                                                const std::optional<QString>& fileName, const QString& method)
{
    QList<QHttpPart> parts;
    // Text fields come first, in the order the loop gives them; a file part named "file" is added
    // only when both bytes and a file name are given.
    for (const auto& [name, value] : fields)
        parts.append(textPart(name, value));
    if (bytes && fileName)
        parts.append(filePart(QStringLiteral("file"), *fileName, *bytes));
    return sendMultipart(method.toUtf8(), path, parts);
}

Task<ApiResponse> ApiService::uploadFromDisk(const QString& path, const FormFields& fields, const QString& filePath,
                                             const QString& fileName, const QString& partName)
{
    // The path check comes first; the file is then opened only to see that it can be read, and the
    // block closes it again, since only filePath is passed on.
    if (auto refused = refusedPath(path))
        return *refused;
    {
        QFile probe(filePath);
        if (!probe.open(QIODevice::ReadOnly))
            return Task<ApiResponse>::ready(ApiResponse{0, {}, QStringLiteral("Cannot read %1: %2").arg(fileName, probe.errorString()), {}});
    }
    QList<DiskUpload::Part> parts;
    // The dispositions use the same quoting as the QHttpPart helpers, because DiskUpload takes the
    // raw header values and the body of each part instead of QHttpParts.
    for (const auto& [name, value] : fields)
        parts.append({("form-data; name=" + quotedHeaderValue(name)).toUtf8(), value.toUtf8()});
    const QByteArray fileDisposition =
        ("form-data; name=" + quotedHeaderValue(partName) + "; filename=" + quotedHeaderValue(fileName)).toUtf8();
    auto& network = Environment::instance().network();
    const qint64 maxReplyBytes = Environment::instance().networkLimits().maxReplyBytes;
    // As in withToken, the token is read afresh just before the request is built.
    return Environment::instance().storedToken().read().then(
        &network, [path, parts, filePath, fileDisposition, maxReplyBytes](const std::optional<QString>& token) {
            // The file goes out from a thread of its own (DiskUpload), read as
            // it is sent, so a busy window does not slow it.
            return DiskUpload::send({requestFor(path, token, BodyKind::Multipart), "POST", parts, fileDisposition, filePath,
                                     maxReplyBytes});
        });
}
