/*
 * Runs the REST layer (the static ApiService calls, the typed resource clients and the student
 * dashboard bloc) against local servers and checks both what goes out and what comes back.
 * TestHttpServer serves well-formed routed replies and records each request. BrokenReplyServer, a
 * raw TCP listener, writes fixed bytes so replies can be cut short, stalled, malformed or
 * oversized. Each test starts a server, points a TestEnvironment at its base URL, starts a
 * request, waits on the task, then compares the recorded method, path, headers and body with the
 * result's status, body and error text. Multipart bodies are parsed back with parseFormData, so
 * framing and part headers are checked structurally rather than byte for byte.
 */
#include "platform/environment.h"
#include "core/json/json.h"
#include "platform/key_value_store.h"
#include "platform/stored_token.h"
#include "presentation/features/dashboard/student_dashboard_bloc.h"
#include "services/api_service.h"
#include "services/assessment_submissions_client.h"
#include "services/assignments_client.h"
#include "services/chats_client.h"
#include "services/course_questions_client.h"
#include "services/schedules_client.h"
#include "support/task_wait.h"
#include "support/test_environment.h"
#include "support/test_http_server.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

using Call = std::function<Task<ApiResponse>()>;
// QTest::addColumn needs a registered metatype, so this lets a callable that starts a raw
// ApiService request be a data column.
Q_DECLARE_METATYPE(Call)
using AssignmentsCall = std::function<void(AssignmentsClient&)>;
// Registered for the same reason, so rows can each carry one call on an AssignmentsClient for the
// shared test body to run.
Q_DECLARE_METATYPE(AssignmentsCall)

namespace {

// The resource clients a row of typed failures calls: a record, a list, and
// a call that reads no body and decodes a refusal first.
struct Clients {
    // Answers the record row: myAttendanceSummary decodes a JSON object.
    SchedulesClient schedules;
    // Answers the list row: list decodes a JSON array.
    AssessmentSubmissionsClient submissions;
    // Answers the strict row: uploadMany counts only 201 as success and decodes a refusal's body
    // before anything else.
    CourseQuestionsClient questions;
};

// Reduces a typed result to just its error, or nullopt when it succeeded, so rows for differently
// typed clients share one column type; the continuation is registered with `context`, which the
// tests pass as the test object.
template <typename T>
Task<std::optional<ApiError>> errorOf(const Task<ApiResult<T>>& task, const QObject* context)
{
    return task.then(context, [](const ApiResult<T>& result) {
        return result.ok() ? std::nullopt : std::optional(result.error());
    });
}

} // namespace

using TypedCall = std::function<Task<std::optional<ApiError>>(Clients&, const QObject*)>;
Q_DECLARE_METATYPE(TypedCall)
Q_DECLARE_METATYPE(std::optional<ApiError>)
Q_DECLARE_METATYPE(std::optional<QString>)
Q_DECLARE_METATYPE(std::optional<QByteArray>)

namespace {

// One part of a multipart/form-data body as it arrived.
struct FormPart {
    // Empty when the Content-Disposition header has no name parameter.
    QString name;
    // Stays nullopt when there is no filename parameter, which is how the tests tell field parts
    // from file parts; an empty quoted filename gives an empty string instead.
    std::optional<QString> fileName;
    // Empty when the part has no Content-Type header.
    QByteArray contentType;
    // The raw bytes between the part's blank line and the CRLF before the next delimiter.
    QByteArray body;
};

// Undoes quoted-string escaping: each backslash is dropped and the character after it kept
// literally, so a\"b becomes a"b and a\\b becomes a\b.
QString unquoted(const QString& quoted)
{
    QString text;
    for (qsizetype i = 0; i < quoted.size(); ++i) {
        // The bound check keeps a lone trailing backslash as text instead of stepping past the
        // end.
        if (quoted[i] == QLatin1Char('\\') && i + 1 < quoted.size())
            ++i;
        text += quoted[i];
    }
    return text;
}

// Splits a multipart/form-data body at the boundary its content type names;
// none when the content type or the framing is not what the format requires.
std::optional<QList<FormPart>> parseFormData(const QByteArray& contentType, const QByteArray& body)
{
    // Anchored at the start, so any other media type fails; the boundary may be quoted and stops
    // at a quote or semicolon, e.g. multipart/form-data; boundary="abc" captures abc.
    static const QRegularExpression boundaryPattern(QStringLiteral("^multipart/form-data;.*boundary=\"?([^\";]+)\"?"));
    // Header bytes are read as Latin-1, so every byte maps to one character and the captured
    // boundary converts back losslessly.
    const QRegularExpressionMatch boundaryMatch = boundaryPattern.match(QString::fromLatin1(contentType));
    if (!boundaryMatch.hasMatch())
        return std::nullopt;
    // Delimiter lines are "--" plus the boundary; a body that does not open with one (any
    // preamble) is rejected.
    const QByteArray delimiter = "--" + boundaryMatch.captured(1).toLatin1();
    if (!body.startsWith(delimiter))
        return std::nullopt;

    // Matches name= and filename= parameters with quoted values that may hold escaped quotes;
    // requiring the start or a semicolon before the key stops "name" from also matching the tail
    // of "filename".
    static const QRegularExpression parameterPattern(QStringLiteral("(?:^|;)\\s*(name|filename)=\"((?:[^\"\\\\]|\\\\.)*)\""));
    QList<FormPart> parts;
    // From here on `position` always sits just past a delimiter, where either "--" or CRLF must
    // follow.
    qsizetype position = delimiter.size();
    while (true) {
        // "--" right after a delimiter marks the closing one; any epilogue after it is ignored.
        if (body.mid(position, 2) == "--")
            return parts; // closing delimiter
        // Anything but CRLF or "--" after a delimiter is broken framing.
        if (body.mid(position, 2) != "\r\n")
            return std::nullopt;
        const qsizetype headersStart = position + 2;
        // A part's header block ends at its first empty line.
        const qsizetype headersEnd = body.indexOf("\r\n\r\n", headersStart);
        if (headersEnd < 0)
            return std::nullopt;
        // Searching for CRLF followed by the whole delimiter means "\r\n--" inside binary content
        // does not end a part unless the boundary follows it too, which the upload test's bytes
        // rely on.
        const qsizetype bodyEnd = body.indexOf("\r\n" + delimiter, headersEnd + 4);
        if (bodyEnd < 0)
            return std::nullopt;

        FormPart part;
        bool disposition = false;
        // Splitting at LF and trimming each line drops the CR as well, so CRLF-separated headers
        // come out clean.
        for (const QByteArray& line : body.mid(headersStart, headersEnd - headersStart).split('\n')) {
            const QByteArray header = line.trimmed();
            const qsizetype colon = header.indexOf(':');
            // Header names are compared lowercased, so Content-Type and content-type are treated
            // the same.
            const QByteArray headerName = header.left(colon).trimmed().toLower();
            const QByteArray value = header.mid(colon + 1).trimmed();
            if (headerName == "content-type") {
                part.contentType = value;
            } else if (headerName == "content-disposition") {
                // Only a disposition starting with form-data counts; a part with no such header
                // rejects the whole body below.
                disposition = value.startsWith("form-data");
                // Parameters are matched on the UTF-8 text, so non-ASCII file names survive the
                // round trip.
                auto matches = parameterPattern.globalMatch(QString::fromUtf8(value));
                while (matches.hasNext()) {
                    const QRegularExpressionMatch match = matches.next();
                    // Capture 1 is either name or filename, so any other match fills fileName.
                    if (match.captured(1) == QLatin1String("name"))
                        part.name = unquoted(match.captured(2));
                    else
                        part.fileName = unquoted(match.captured(2));
                }
            }
        }
        // Without a form-data disposition the body is not valid multipart/form-data for these
        // tests.
        if (!disposition)
            return std::nullopt;
        // Skips the 4-byte blank line and stops before the CRLF that precedes the next delimiter.
        part.body = body.mid(headersEnd + 4, bodyEnd - headersEnd - 4);
        parts.append(part);
        // Moves past the CRLF and the delimiter; e.g. with boundary b the delimiter is 3 bytes, so
        // `position` lands 5 bytes after bodyEnd, where "--" or CRLF is checked next.
        position = bodyEnd + 2 + delimiter.size();
    }
}

// Answers every request with the given raw bytes, then closes the
// connection, or, when told to, keeps it open and says nothing more.
class BrokenReplyServer : public QTcpServer {
public:
    // Close hangs up right after the reply; Stall leaves the socket open and silent, so only the
    // client's own limits can end the request.
    enum class Then { Close, Stall };

    // Listening on loopback with port 0 lets the system pick a free port, which baseUrl then reads
    // back.
    explicit BrokenReplyServer(const QByteArray& reply, Then then = Then::Close)
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this, reply, then] {
            // Drains every pending connection, since one newConnection signal can stand for
            // several.
            while (QTcpSocket* socket = nextPendingConnection()) {
                // One buffer per connection, shared by every copy of the readyRead handler, so the
                // request accumulates across reads.
                auto received = std::make_shared<QByteArray>();
                connect(socket, &QTcpSocket::readyRead, socket, [socket, received, reply, then] {
                    // Computed before appending: it is true only if an earlier read had already
                    // completed the headers, so each connection is answered at most once even when
                    // an upload body keeps arriving afterwards.
                    const bool answered = received->contains("\r\n\r\n");
                    received->append(socket->readAll());
                    // The reply goes out as soon as the blank line ending the request headers is
                    // seen; the request body is never waited for.
                    if (answered || !received->contains("\r\n\r\n"))
                        return;
                    // With an empty reply nothing is written, which the "never answers" row pairs
                    // with Stall to get a connection that stays open and silent.
                    socket->write(reply);
                    if (then == Then::Close)
                        socket->disconnectFromHost();
                });
                // Each socket deletes itself once the client has disconnected.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    // The /api suffix mirrors TestHttpServer's base URL, so relative request paths work the same
    // against either server.
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/api").arg(serverPort()); }
};

// A file of `content` in `folder`.
QString writeFile(const QTemporaryDir& folder, const QByteArray& content)
{
    // The fixed file name means one package per temporary folder, which is how every caller uses
    // it.
    const QString path = folder.filePath(QStringLiteral("package.bin"));
    QFile file(path);
    // An open failure or a short write returns an empty path rather than a partly written file.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return {};
    return path;
}

// The keys are deliberately out of alphabetical order and the list is unsorted, so the expected
// serialization proves both insertion order and array order are kept; alpha holds a comma, quotes,
// a newline and a non-ASCII letter to exercise JSON escaping and UTF-8.
const JsonObject& sampleBody()
{
    // Built once on first use and returned by reference, so every call sends the same object.
    static const JsonObject body{
        {QStringLiteral("zeta"), 1},
        {QStringLiteral("alpha"), QStringLiteral("x, \"y\"\n\u00e9")},
        {QStringLiteral("list"), JsonArray{3, 1, 2}},
    };
    return body;
}

// Maps an HTTP verb to the matching ApiService call on `path`; the three body-carrying verbs send
// sampleBody, and any verb not listed falls through to PATCH.
Call jsonCall(const QByteArray& verb, const QString& path)
{
    if (verb == "GET")
        return [path] { return ApiService::get(path); };
    if (verb == "DELETE")
        return [path] { return ApiService::deleteResource(path); };
    if (verb == "POST")
        return [path] { return ApiService::post(path, sampleBody()); };
    if (verb == "PUT")
        return [path] { return ApiService::put(path, sampleBody()); };
    return [path] { return ApiService::patch(path, sampleBody()); };
}

} // namespace

// Each private slot is a test, and a slot ending in _data supplies the rows that its namesake
// reads with QFETCH.
class ApiServiceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void jsonVerbsSendContentTypeAndTheCurrentToken_data()
    {
        // Rows name the verb and whether sampleBody should arrive as the request body.
        QTest::addColumn<QByteArray>("verb");
        QTest::addColumn<bool>("hasBody");
        QTest::newRow("GET") << QByteArray("GET") << false;
        QTest::newRow("DELETE") << QByteArray("DELETE") << false;
        QTest::newRow("POST") << QByteArray("POST") << true;
        QTest::newRow("PUT") << QByteArray("PUT") << true;
        QTest::newRow("PATCH") << QByteArray("PATCH") << true;
    }

    void jsonVerbsSendContentTypeAndTheCurrentToken()
    {
        QFETCH(QByteArray, verb);
        QFETCH(bool, hasBody);
        TestHttpServer server;
        TestEnvironment environment(server.baseUrl());
        // Routes are keyed by method and full path, so the row's verb must reach the server
        // unchanged for the 200 reply to match.
        server.on(QString::fromLatin1(verb) + QStringLiteral(" /api/items/7"), {200, R"({"ok":true})"});
        const Call call = jsonCall(verb, QStringLiteral("/items/7"));

        // No token stored.
        auto task = call();
        QVERIFY(finishes(task));
        // The status and body come back verbatim from the route's reply.
        QCOMPARE(task.result().statusCode, 200);
        QCOMPARE(task.result().body, QByteArray(R"({"ok":true})"));
        QCOMPARE(server.lastRequest().method, verb);
        QCOMPARE(server.lastRequest().path, QStringLiteral("/api/items/7"));
        // application/json is sent on every verb, GET and DELETE included, even with no body.
        QCOMPARE(server.lastRequest().header("Content-Type"), QByteArray("application/json"));
        QVERIFY(!server.lastRequest().hasHeader("Authorization"));
        QCOMPARE(server.lastRequest().body,
                 hasBody ? QByteArray("{\"zeta\":1,\"alpha\":\"x, \\\"y\\\"\\n\xc3\xa9\",\"list\":[3,1,2]}")
                         : QByteArray());

        // Signed in: the next request carries the token without any other step.
        Environment::instance().storedToken().write(QStringLiteral("eyJhbGciOi.payload.sig"));
        // The stored token is read on each request, so writing it is enough for the very next call
        // to send it.
        task = call();
        QVERIFY(finishes(task));
        QCOMPARE(server.lastRequest().header("Authorization"), QByteArray("Bearer eyJhbGciOi.payload.sig"));
        QCOMPARE(server.lastRequest().header("Content-Type"), QByteArray("application/json"));

        // Signed out: none again.
        Environment::instance().storedToken().remove();
        task = call();
        QVERIFY(finishes(task));
        QVERIFY(!server.lastRequest().hasHeader("Authorization"));
        // Three calls produced exactly three requests, so no call was sent twice.
        QCOMPARE(server.requests().size(), 3);
    }

    void tokenLeftInThePlainStoreIsSent()
    {
        TestHttpServer server;
        TestEnvironment environment(server.baseUrl());
        // A token found only under auth_token in the plain key-value store, with nothing in the
        // stored token, is still sent as a bearer token.
        environment.keyValueStore().setString(QStringLiteral("auth_token"), QStringLiteral("legacy-token"));

        const auto task = ApiService::get(QStringLiteral("/auth/profile"));
        QVERIFY(finishes(task));
        QCOMPARE(server.lastRequest().header("Authorization"), QByteArray("Bearer legacy-token"));
    }

    void pathIsJoinedToTheBaseUrlUnchanged_data()
    {
        QTest::addColumn<QString>("path");
        // Rows cover a plain query, percent-encoded query values (%20, %2B, %26, %23) and an
        // encoded slash and space inside a path segment.
        QTest::newRow("query") << QStringLiteral("/users?page=2&role=TUTOR");
        QTest::newRow("encoded query") << QStringLiteral("/questions/course/c1?chapter=Linear%20Equations&q=a%2Bb%26c%23d");
        QTest::newRow("encoded path") << QStringLiteral("/files/a%2Fb%20c.pdf");
    }

    void pathIsJoinedToTheBaseUrlUnchanged()
    {
        QFETCH(QString, path);
        TestHttpServer server;
        TestEnvironment environment(server.baseUrl());

        const auto task = ApiService::get(path);
        QVERIFY(finishes(task));
        // The path reaches the server with its escapes intact: nothing is decoded, re-encoded or
        // normalized on the way.
        QCOMPARE(server.lastRequest().path, QStringLiteral("/api") + path);
    }

    void errorStatusesComeBackAsResponses_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // Rows span client and server errors with a JSON message, an HTML page and an empty body.
        QTest::newRow("400") << 400 << QByteArray(R"({"message":"Title is required"})");
        QTest::newRow("401") << 401 << QByteArray(R"({"message":"Token expired"})");
        QTest::newRow("403") << 403 << QByteArray(R"({"message":"Forbidden"})");
        QTest::newRow("404") << 404 << QByteArray(R"({"message":"Not found"})");
        QTest::newRow("409") << 409 << QByteArray(R"({"message":"Already exists"})");
        QTest::newRow("500") << 500 << QByteArray("<html>Internal error</html>");
        QTest::newRow("503") << 503 << QByteArray();
    }

    void errorStatusesComeBackAsResponses()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        TestHttpServer server;
        TestEnvironment environment(server.baseUrl());
        server.on(QStringLiteral("POST /api/assignments"), {status, body});

        const auto task = ApiService::post(QStringLiteral("/assignments"), sampleBody());
        QVERIFY(finishes(task));
        // At this layer an error status is not a failure: failed() stays false and the error text
        // is printed only if it is.
        QVERIFY2(!task.result().failed(), qPrintable(task.result().error));
        QCOMPARE(task.result().statusCode, status);
        // The error body comes back byte for byte, whatever its format.
        QCOMPARE(task.result().body, body);
        QCOMPARE(server.requests().size(), 1); // nothing retried
    }

    void unreachableServerIsAFailureWithoutStatus_data()
    {
        // Rows with an empty reply use a closed URL where nothing listens; the rest use
        // BrokenReplyServer.
        QTest::addColumn<QByteArray>("reply"); // empty: nothing listens
        QTest::addColumn<Call>("call");
        const QString path = QStringLiteral("/schedules");
        // A multipart upload with one field and a file, so the failure path of form requests is
        // covered too.
        const Call upload = [path] {
            return ApiService::sendMultipartForm(path, {{QStringLiteral("title"), QStringLiteral("x")}},
                                                 QByteArray("bytes"), QStringLiteral("a.pdf"));
        };
        // Promises 100 body bytes but sends 11 before the server closes.
        const QByteArray cutOff("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100\r\n\r\n"
                                "{\"present\":");
        const QByteArray cutOffError("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 100\r\n\r\n{\"mess");
        // Claims gzip encoding for nine bytes that are not gzip data, so the body cannot be
        // decoded.
        const QByteArray badGzip("HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: 9\r\n\r\nnot gzip!");
        QTest::newRow("refused GET") << QByteArray() << jsonCall("GET", path);
        QTest::newRow("refused POST") << QByteArray() << jsonCall("POST", path);
        QTest::newRow("refused upload") << QByteArray() << upload;
        QTest::newRow("200 cut off") << cutOff << jsonCall("GET", path);
        QTest::newRow("200 cut off, upload") << cutOff << upload;
        QTest::newRow("500 cut off") << cutOffError << jsonCall("DELETE", path);
        QTest::newRow("undecodable body") << badGzip << jsonCall("GET", path);
    }

    void unreachableServerIsAFailureWithoutStatus()
    {
        QFETCH(QByteArray, reply);
        QFETCH(Call, call);
        BrokenReplyServer broken(reply);
        // The broken server is created for every row, even ones that use the closed URL and never
        // reach it.
        TestEnvironment environment(reply.isEmpty() ? TestHttpServer::closedBaseUrl() : broken.baseUrl());

        const auto task = call();
        QVERIFY(finishes(task));
        QVERIFY(task.result().failed());
        QVERIFY(!task.result().error.isEmpty());
        // The status stays 0 even where a 200 or 500 status line had already arrived, and any
        // partial body is dropped.
        QCOMPARE(task.result().statusCode, 0);
        QVERIFY(task.result().body.isEmpty());
    }

    void uploadFileSendsOneFilePart_data()
    {
        QTest::addColumn<std::optional<QString>>("fieldName");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("expectedName");
        // With no field name the file goes under the default field pdf, whether or not a token is
        // stored.
        QTest::newRow("default field, signed out") << std::optional<QString>() << false << QStringLiteral("pdf");
        QTest::newRow("default field, signed in") << std::optional<QString>() << true << QStringLiteral("pdf");
        QTest::newRow("named field") << std::optional<QString>(QStringLiteral("image")) << true << QStringLiteral("image");
    }

    void uploadFileSendsOneFilePart()
    {
        QFETCH(std::optional<QString>, fieldName);
        QFETCH(bool, signedIn);
        QFETCH(QString, expectedName);
        TestHttpServer server;
        TestEnvironment environment(server.baseUrl());
        server.on(QStringLiteral("POST /api/assessment-questions/upload"), {201, R"({"url":"/uploads/q.png"})"});
        if (signedIn)
            Environment::instance().storedToken().write(QStringLiteral("tok-1"));

        // Binary content with line breaks and dashes that must not end the part.
        const QByteArray bytes("%PDF-1.4\r\n\0\x01\xff\r\n--\r\n--x--\r\n", 24);
        // Non-ASCII letters and spaces in the name check that the filename parameter round-trips.
        const QString fileName = QStringLiteral("Week 3 \u062a\u0645\u0631\u064a\u0646.pdf");
        const QString path = QStringLiteral("/assessment-questions/upload");
        const auto task = fieldName ? ApiService::uploadFile(path, bytes, fileName, *fieldName)
                                    : ApiService::uploadFile(path, bytes, fileName);
        QVERIFY(finishes(task));
        QCOMPARE(task.result().statusCode, 201);
        // text() returns the reply body as a string.
        QCOMPARE(task.result().text(), QStringLiteral(R"({"url":"/uploads/q.png"})"));

        const TestHttpServer::Request& request = server.lastRequest();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, QStringLiteral("/api") + path);
        QVERIFY2(request.header("Content-Type").startsWith("multipart/form-data; boundary="),
                 request.header("Content-Type").constData());
        // header() returns empty for an absent header, so the next line separately checks that it
        // is truly absent.
        QCOMPARE(request.header("Authorization"), signedIn ? QByteArray("Bearer tok-1") : QByteArray());
        QCOMPARE(request.hasHeader("Authorization"), signedIn);

        const auto parts = parseFormData(request.header("Content-Type"), request.body);
        QVERIFY(parts);
        QCOMPARE(parts->size(), 1);
        QCOMPARE(parts->first().name, expectedName);
        QCOMPARE(parts->first().fileName, std::optional<QString>(fileName));
        // The file part carries the generic binary content type whatever the file's extension.
        QCOMPARE(parts->first().contentType, QByteArray("application/octet-stream"));
        // The part body must equal the original bytes, so the boundary must not occur in them and
        // no line endings may be rewritten.
        QCOMPARE(parts->first().body, bytes);
    }

    void multipartFormSendsFieldsAndAFileOnlyWithBoth_data()
    {
        QTest::addColumn<std::optional<QByteArray>>("bytes");
        QTest::addColumn<std::optional<QString>>("fileName");
        QTest::addColumn<QString>("method");
        QTest::addColumn<bool>("filePart");
        // Length 11 keeps the NUL and the byte after it.
        const std::optional<QByteArray> bytes(QByteArray("%PDF-1.7\n\x00\xfe", 11));
        const std::optional<QString> name(QStringLiteral("sheet.pdf"));
        // A file part is expected only when both bytes and a file name are given; either alone
        // sends the fields only.
        QTest::newRow("both") << bytes << name << QStringLiteral("POST") << true;
        QTest::newRow("both, PUT") << bytes << name << QStringLiteral("PUT") << true;
        QTest::newRow("bytes only") << bytes << std::optional<QString>() << QStringLiteral("POST") << false;
        QTest::newRow("name only") << std::optional<QByteArray>() << name << QStringLiteral("PUT") << false;
        QTest::newRow("neither") << std::optional<QByteArray>() << std::optional<QString>() << QStringLiteral("POST")
                                 << false;
    }

    void multipartFormSendsFieldsAndAFileOnlyWithBoth()
    {
        QFETCH(std::optional<QByteArray>, bytes);
        QFETCH(std::optional<QString>, fileName);
        QFETCH(QString, method);
        QFETCH(bool, filePart);
        TestHttpServer server;
        TestEnvironment environment(server.baseUrl());
        Environment::instance().storedToken().write(QStringLiteral("tok-2"));

        // FormFields is an ordered list of pairs; the values include a comma, CRLF, quotes, a
        // non-ASCII letter and an empty string.
        const FormFields fields{
            {QStringLiteral("title"), QStringLiteral("Fractions, part 2")},
            {QStringLiteral("isPublished"), QStringLiteral("true")},
            {QStringLiteral("maxScore"), QStringLiteral("20")},
            {QStringLiteral("notes"), QStringLiteral("Line one\r\nline \"two\" \u00e9")},
            {QStringLiteral("description"), QString()},
        };
        // The POST rows rely on the call's default method, while the PUT rows pass it explicitly.
        const auto task = method == QLatin1String("POST")
                              ? ApiService::sendMultipartForm(QStringLiteral("/worksheets"), fields, bytes, fileName)
                              : ApiService::sendMultipartForm(QStringLiteral("/worksheets/w1"), fields, bytes, fileName,
                                                              method);
        QVERIFY(finishes(task));

        const TestHttpServer::Request& request = server.lastRequest();
        QCOMPARE(request.method, method.toLatin1());
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer tok-2"));
        QVERIFY(request.header("Content-Type").startsWith("multipart/form-data; boundary="));

        const auto parts = parseFormData(request.header("Content-Type"), request.body);
        QVERIFY(parts);
        // One part per field, plus one only when both file inputs were given.
        QCOMPARE(parts->size(), fields.size() + (filePart ? 1 : 0));
        for (qsizetype i = 0; i < fields.size(); ++i) {
            // Fields arrive in the given order, each as UTF-8 text with no filename, and the empty
            // value as an empty part.
            QCOMPARE(parts->at(i).name, fields[i].first);
            QCOMPARE(QString::fromUtf8(parts->at(i).body), fields[i].second);
            QVERIFY(!parts->at(i).fileName);
        }
        if (filePart) {
            // When present, the file is the last part and is named file.
            QCOMPARE(parts->last().name, QStringLiteral("file"));
            QCOMPARE(parts->last().fileName, fileName);
            QCOMPARE(parts->last().body, *bytes);
        }
    }

    void assignmentRequests_data()
    {
        QTest::addColumn<AssignmentsCall>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("body");
        // Each row calls one client method and names the method, path and exact JSON body the
        // server should see.
        QTest::newRow("tutor's") << AssignmentsCall([](AssignmentsClient& c) { c.tutorAssignments(); }) << QByteArray("GET")
                                 << QStringLiteral("/api/assignments/tutor") << QByteArray();
        QTest::newRow("student's")
            << AssignmentsCall([](AssignmentsClient& c) { c.studentAssignments(QStringLiteral("s42")); })
            << QByteArray("GET") << QStringLiteral("/api/assignments/student/s42") << QByteArray();
        // An id is percent-encoded as a single path segment: slash, question mark, hash and space
        // are escaped, so it cannot add segments, a query or a fragment.
        QTest::newRow("ids are one path segment")
            << AssignmentsCall([](AssignmentsClient& c) { c.studentAssignments(QStringLiteral("a/../b?c#d e")); })
            << QByteArray("GET") << QStringLiteral("/api/assignments/student/a%2F..%2Fb%3Fc%23d%20e") << QByteArray();
        QTest::newRow("create") << AssignmentsCall([](AssignmentsClient& c) {
            // The object's keys go out in the order they were given.
            c.create(Assignment(
                JsonObject{{QStringLiteral("title"), QStringLiteral("Quiz")}, {QStringLiteral("batchId"), QStringLiteral("b7")}}));
        }) << QByteArray("POST") << QStringLiteral("/api/assignments")
                                << QByteArray(R"({"title":"Quiz","batchId":"b7"})");
        QTest::newRow("due date") << AssignmentsCall([](AssignmentsClient& c) {
            c.updateDueDate(QStringLiteral("a1"), QStringLiteral("2025-03-01T00:00:00.000Z"));
        }) << QByteArray("PUT") << QStringLiteral("/api/assignments/a1")
                                  << QByteArray(R"({"dueDate":"2025-03-01T00:00:00.000Z"})");
        QTest::newRow("delete") << AssignmentsCall([](AssignmentsClient& c) { c.remove(QStringLiteral("a1")); })
                                << QByteArray("DELETE") << QStringLiteral("/api/assignments/a1") << QByteArray();

        const QString complete = QStringLiteral("/api/assignments/a1/complete");
        // With neither count the body is an empty JSON object, not an empty body.
        QTest::newRow("complete, neither") << AssignmentsCall([](AssignmentsClient& c) { c.complete(QStringLiteral("a1")); })
                                           << QByteArray("PATCH") << complete << QByteArray("{}");
        QTest::newRow("complete, score only")
            << AssignmentsCall([](AssignmentsClient& c) { c.complete(QStringLiteral("a1"), 8); }) << QByteArray("PATCH")
            << complete << QByteArray(R"({"score":8})");
        QTest::newRow("complete, count only")
            << AssignmentsCall([](AssignmentsClient& c) { c.complete(QStringLiteral("a1"), std::nullopt, 10); })
            << QByteArray("PATCH") << complete << QByteArray(R"({"totalQuestions":10})");
        QTest::newRow("complete, both")
            << AssignmentsCall([](AssignmentsClient& c) { c.complete(QStringLiteral("a1"), 8, 10); }) << QByteArray("PATCH")
            << complete << QByteArray(R"({"score":8,"totalQuestions":10})");
        // Zeros are sent, so a field is left out only when its optional is empty, never because
        // its value is 0.
        QTest::newRow("complete, zeros are given")
            << AssignmentsCall([](AssignmentsClient& c) { c.complete(QStringLiteral("a1"), 0, 0); }) << QByteArray("PATCH")
            << complete << QByteArray(R"({"score":0,"totalQuestions":0})");
    }

    void assignmentRequests()
    {
        QFETCH(AssignmentsCall, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, body);
        TestHttpServer server;
        TestEnvironment environment(server.baseUrl());

        AssignmentsClient client;
        // The client's return value is discarded here, so the test waits on the server's record
        // rather than on a task.
        call(client);
        QVERIFY(server.waitForRequests(1));
        // Exactly one request, so each client call maps to one HTTP call.
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.lastRequest().method, method);
        QCOMPARE(server.lastRequest().path, path);
        QCOMPARE(server.lastRequest().body, body);
        // Every assignment call sends the JSON content type, including GET and DELETE.
        QCOMPARE(server.lastRequest().header("Content-Type"), QByteArray("application/json"));
    }

    // Replies a hostile or broken server may give: each ends the request as a
    // failure, without the body or the credential going anywhere else.
    void hostileServers_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("error");
        // Announces 40,000,000 body bytes and then sends only one.
        const QByteArray huge("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 40000000\r\n\r\n[");
        QByteArray streamed("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n");
        // No Content-Length: 200 KiB of spaces stream past the 64 KiB set below.
        streamed += QByteArray(200 * 1024, ' ');
        const QByteArray stalled("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 100\r\n\r\n{\"a\":");
        QByteArray chunked("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n");
        // Fifty chunks of 0x1000 bytes each, 200 KiB in all, with a size line matching each chunk.
        for (int i = 0; i < 50; ++i)
            chunked += "1000\r\n" + QByteArray(0x1000, ' ') + "\r\n";
        // Every size row exceeds the first network limit set below, 64 KiB, in a different way:
        // announced, streamed or chunked.
        QTest::newRow("announced body too large") << huge << QStringLiteral("The server's reply is too large");
        QTest::newRow("body grows too large") << streamed << QStringLiteral("The server's reply is too large");
        QTest::newRow("body in chunks grows too large") << chunked << QStringLiteral("The server's reply is too large");
        // Promises 100 bytes, sends five, then falls silent.
        QTest::newRow("stalls after the headers") << stalled << QStringLiteral("The server stopped answering");
        QTest::newRow("never answers") << QByteArray() << QStringLiteral("The server stopped answering");
    }

    void hostileServers()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, error);
        // Stall keeps every connection open, so each row can end only through the client's limits.
        BrokenReplyServer server(reply, BrokenReplyServer::Then::Stall);
        TestEnvironment environment(server.baseUrl());
        // Applied after the environment is set up, so both requests below are bound by it.
        Environment::instance().setNetworkLimits({64 * 1024, 400});

        const auto task = ApiService::get(QStringLiteral("/auth/profile"));
        QVERIFY(finishes(task));
        QVERIFY(task.result().failed());
        // The exact error text is compared, so the wording of both failures is part of the
        // contract.
        QCOMPARE(task.result().error, error);

        // A package sent from disk, over a connection of its own, fails alike.
        QTemporaryDir folder;
        // 1000 bytes written to a temporary folder, which is removed when `folder` goes out of
        // scope.
        const QString path = writeFile(folder, QByteArray(1000, 'p'));
        // The disk upload goes through its own connection code yet must fail with the same text.
        const auto upload = ApiService::uploadFromDisk(QStringLiteral("/updates"), {}, path, QStringLiteral("p.exe"));
        QVERIFY(finishes(upload));
        QVERIFY(upload.result().failed());
        QCOMPARE(upload.result().error, error);
    }

    // A reply that announces more than the limit is refused as soon as its
    // headers are read, on the upload path as on the REST path: its body,
    // trickling a byte at a time, would take hours and never go quiet.
    void anOversizeReplyIsRefusedFromItsLength_data()
    {
        QTest::addColumn<bool>("upload");
        // One row per request path, both meeting the same oversized reply.
        QTest::newRow("REST") << false;
        QTest::newRow("upload from disk") << true;
    }

    void anOversizeReplyIsRefusedFromItsLength()
    {
        QFETCH(bool, upload);
        TestHttpServer server;
        TestEnvironment environment(server.baseUrl());
        Environment::instance().setNetworkLimits({64 * 1024, 5000});
        // A 1 MiB body, far past the 64 KiB limit set above.
        const TestHttpServer::Reply oversize{200, QByteArray(1024 * 1024, ' '), "application/json", 0, {}, 10};
        // Both routes share the reply, so the upload row and the REST row meet the same answer.
        server.on(QStringLiteral("POST /api/updates"), oversize);
        server.on(QStringLiteral("GET /api/updates/windows"), oversize);
        QTemporaryDir folder;
        // 300 KiB package, big enough that sending it takes more than one write.
        const QString path = writeFile(folder, QByteArray(300 * 1024, 'p'));
        const auto task =
            upload ? ApiService::uploadFromDisk(QStringLiteral("/updates"), {}, path, QStringLiteral("p.exe"))
                   : ApiService::get(QStringLiteral("/updates/windows"));
        // Allowed up to 30 seconds, for the 300 KiB upload.
        QVERIFY(finishes(task, 30000));
        QVERIFY(task.result().failed());
        QCOMPARE(task.result().error, QStringLiteral("The server's reply is too large"));
        // Refused without a second attempt.
        QCOMPARE(server.requests().size(), 1);
        if (upload)
            QVERIFY(server.lastRequest().body.size() > 300 * 1024);   // the package went out whole first
    }

    // A conversation's messages are read in pieces as they come, and held
    // to the size limit as any reply is: one that grows past it fails as too
    // large, whatever was read of it; one that ends early is no list.
    void messagesReadInPiecesKeepToTheLimit_data()
    {
        QTest::addColumn<bool>("stalls");
        QTest::addColumn<qsizetype>("bodyBytes");
        QTest::addColumn<QString>("failure");
        // 900 KiB streamed and then stalled exceeds the 800 KiB limit below and fails as
        // unreachable.
        QTest::newRow("grows past the limit") << true << qsizetype(900 * 1024)
                                              << QStringLiteral("unreachable: The server's reply is too large");
        // 600 KiB stays under the limit but the server closes mid-list, so the body fails to parse
        // as JSON.
        QTest::newRow("ends early") << false << qsizetype(600 * 1024)
                                    << QStringLiteral("unreadable (200): the reply is not JSON");
    }
    void messagesReadInPiecesKeepToTheLimit()
    {
        QFETCH(bool, stalls);
        QFETCH(qsizetype, bodyBytes);
        QFETCH(QString, failure);
        // Far past what is read where it arrives: the pieces go to reading threads.
        QByteArray body("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n[");
        // Appends message objects, each with a trailing comma, until the target size is reached;
        // the array is never closed.
        for (int n = 0; body.size() < bodyBytes; ++n)
            body += "{\"_id\":\"m-" + QByteArray::number(n)
                    + "\",\"chat\":\"c\",\"sender\":{\"_id\":\"u\"},\"content\":\"hello \\\"there\\\"\",\"createdAt\":\"2024-05-01T10:00:00Z\"},";
        BrokenReplyServer server(body, stalls ? BrokenReplyServer::Then::Stall : BrokenReplyServer::Then::Close);
        TestEnvironment environment(server.baseUrl());
        // 800 KiB lies between the two rows' sizes, so only the first can hit the limit.
        Environment::instance().setNetworkLimits({800 * 1024, 5000});

        ChatsClient client;
        const auto task = client.messages(QStringLiteral("c"));
        QVERIFY(finishes(task));
        QVERIFY(!task.result().ok());
        // debugText puts the error's kind, any status and its detail in one string, so one
        // comparison checks all three.
        QCOMPARE(task.result().error().debugText(), failure);
    }

    // A package sent from disk: its text fields in order, then the file in
    // blocks, whole, as the last part, with the token.
    void diskUploadsSendTheFileAsTheLastPart()
    {
        TestHttpServer server;
        TestEnvironment environment(server.baseUrl());
        Environment::instance().storedToken().write(QStringLiteral("secret-token"));
        server.on(QStringLiteral("POST /api/updates"), {201, R"({"ok":true})"});
        QByteArray content;
        // Numbered words to a little over 3 MiB: the odd size ends with a partial block, and since
        // no two stretches are alike a misplaced or dropped block would show.
        for (int i = 0; content.size() < 3 * 1024 * 1024 + 17; ++i)
            content += QByteArray::number(i) + ' ';
        QTemporaryDir folder;
        const QString path = writeFile(folder, content);
        // Two text fields in order, then a file name with quotes that must be escaped in its part
        // header and come back through unquoted.
        const auto task = ApiService::uploadFromDisk(
            QStringLiteral("/updates"), {{QStringLiteral("platform"), QStringLiteral("windows")}, {QStringLiteral("notes"), QStringLiteral("a \"b\"")}},
            path, QStringLiteral("setup \"1\".exe"));
        QVERIFY(finishes(task, 30000));
        QVERIFY2(!task.result().failed(), qPrintable(task.result().error));
        QCOMPARE(task.result().statusCode, 201);
        QCOMPARE(task.result().body, QByteArray(R"({"ok":true})"));
        const TestHttpServer::Request& request = server.lastRequest();
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer secret-token"));
        const std::optional<QList<FormPart>> parts = parseFormData(request.header("Content-Type"), request.body);
        QVERIFY(parts);
        QCOMPARE(parts->size(), 3);
        QCOMPARE(parts->at(0).name, QStringLiteral("platform"));
        QCOMPARE(parts->at(0).body, QByteArray("windows"));
        // A field's quotes travel in the part body unescaped.
        QCOMPARE(parts->at(1).body, QByteArray("a \"b\""));
        QCOMPARE(parts->at(2).name, QStringLiteral("file"));
        QCOMPARE(parts->at(2).fileName, std::optional(QStringLiteral("setup \"1\".exe")));
        // The file part is sent with the generic binary content type.
        QCOMPARE(parts->at(2).contentType, QByteArray("application/octet-stream"));
        QVERIFY(parts->at(2).body == content);
    }

    // Its answer is read by its length, in chunks or up to the close, past an
    // interim answer; a redirect is answered as it is, never followed.
    void diskUploadsReadTheirAnswer_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // Each row is the raw answer to the upload and the status and body expected from it;
        // status 0 marks a failure.
        QTest::newRow("by its length") << QByteArray("HTTP/1.1 201 Created\r\nContent-Type: application/json\r\nContent-Length: 11\r\n\r\n"
                                                     "{\"ok\":true}")
                                       << 201 << QByteArray(R"({"ok":true})");
        // A lowercase header name and a chunk extension (;x=y) must both be accepted, and the
        // pieces are joined.
        QTest::newRow("in chunks") << QByteArray("HTTP/1.1 200 OK\r\ntransfer-encoding: chunked\r\n\r\n5\r\n{\"ok\"\r\n"
                                                 "6;x=y\r\n:true}\r\n0\r\n\r\n")
                                   << 200 << QByteArray(R"({"ok":true})");
        // Neither length nor chunking, so the body runs until the server closes.
        QTest::newRow("up to the close") << QByteArray("HTTP/1.1 200 OK\r\n\r\n{\"ok\":true}") << 200 << QByteArray(R"({"ok":true})");
        // An interim 100 Continue is skipped, and the final answer after it is the one returned.
        QTest::newRow("after an interim answer")
            << QByteArray("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}") << 200 << QByteArray("{}");
        // The redirect is returned as it stands with its empty body; its Location is never
        // requested.
        QTest::newRow("a redirect") << QByteArray("HTTP/1.1 307 Temporary Redirect\r\nLocation: http://127.0.0.1:1/api/updates\r\n"
                                                  "Content-Length: 0\r\n\r\n")
                                    << 307 << QByteArray();
        // Fewer bytes than announced before the close is a failure, not a short body.
        QTest::newRow("cut off") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"present\":") << 0 << QByteArray();
        // zz is not a hexadecimal chunk size.
        QTest::newRow("broken chunks") << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n{}") << 0
                                       << QByteArray();
        // No status line at all.
        QTest::newRow("not HTTP") << QByteArray("<html>502</html>\r\n\r\n") << 0 << QByteArray();
    }

    void diskUploadsReadTheirAnswer()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        // Close mode, so the row that reads up to the close can finish.
        BrokenReplyServer server(reply);
        TestEnvironment environment(server.baseUrl());
        QTemporaryDir folder;
        const QString path = writeFile(folder, QByteArray(1000, 'p'));
        const auto task = ApiService::uploadFromDisk(QStringLiteral("/updates"), {{QStringLiteral("a"), QStringLiteral("b")}}, path,
                                                     QStringLiteral("p.exe"));
        QVERIFY(finishes(task));
        QCOMPARE(task.result().statusCode, status);
        QCOMPARE(task.result().body, body);
        // Failure is signaled exactly when no status could be read.
        QCOMPARE(task.result().failed(), status == 0);
    }

    // Bodies come whole and unchanged however they are sent, small ones and
    // those joined from their pieces off the window's thread alike.
    void bodiesArriveWhole_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QByteArray>("body");
        QByteArray large;
        // About 3 MiB of numbered lines, so the large rows arrive in many reads.
        for (int n = 0; large.size() < 3 * 1024 * 1024; ++n)
            large += "line " + QByteArray::number(n) + "\n";
        // Builds a reply that announces the exact body length.
        const auto announced = [](const QByteArray& body) {
            return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
        };
        // Builds a chunked reply in pieces of 10000 bytes, each prefixed with its size in
        // hexadecimal; the last piece may be shorter.
        const auto chunked = [](const QByteArray& body) {
            QByteArray reply("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n");
            for (qsizetype at = 0; at < body.size(); at += 10000) {
                const QByteArray chunk = body.mid(at, 10000);
                reply += QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
            }
            // A zero-size chunk ends the body.
            return reply + "0\r\n\r\n";
        };
        QTest::newRow("small, announced") << announced("[1,2]") << QByteArray("[1,2]");
        QTest::newRow("large, announced") << announced(large) << large;
        QTest::newRow("large, in chunks") << chunked(large) << large;
        // Content-Length 0 must yield an empty body, not a failure.
        QTest::newRow("empty") << announced({}) << QByteArray();
    }
    void bodiesArriveWhole()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QByteArray, body);
        // Stall means the connection never closes, so the end of the body must be found from its
        // length or its final chunk.
        BrokenReplyServer server(reply, BrokenReplyServer::Then::Stall);
        TestEnvironment environment(server.baseUrl());
        const auto task = ApiService::get(QStringLiteral("/auth/profile"));
        QVERIFY(finishes(task));
        QVERIFY2(!task.result().failed(), qPrintable(task.result().error));
        QCOMPARE(task.result().statusCode, 200);
        // Sizes are compared first, so a mismatch is reported as two lengths before the full
        // comparison.
        QCOMPARE(task.result().body.size(), body.size());
        QVERIFY(task.result().body == body);
    }

    void redirectsStayWithinTheServer()
    {
        // A second server on another port stands for a different origin.
        TestHttpServer elsewhere;
        TestHttpServer server;
        TestEnvironment environment(server.baseUrl());
        Environment::instance().storedToken().write(QStringLiteral("secret-token"));
        const auto redirectTo = [](const QString& address) {
            // A 307 whose Location is the given address.
            TestHttpServer::Reply reply{307, "{}"};
            reply.headers = {{"Location", address.toUtf8()}};
            return reply;
        };
        // Both the login POST, with its password, and the token-bearing profile GET are redirected
        // to the other origin.
        server.on(QStringLiteral("POST /api/auth/login"), redirectTo(elsewhere.baseUrl() + QStringLiteral("/auth/login")));
        server.on(QStringLiteral("GET /api/auth/profile"), redirectTo(elsewhere.baseUrl() + QStringLiteral("/auth/profile")));
        // This redirect stays within the same server's base URL.
        server.on(QStringLiteral("GET /api/old"), redirectTo(server.baseUrl() + QStringLiteral("/new")));
        server.on(QStringLiteral("GET /api/new"), {200, R"({"moved":true})"});

        const auto login = ApiService::post(QStringLiteral("/auth/login"),
                                            {{QStringLiteral("email"), QStringLiteral("a@b.c")}, {QStringLiteral("password"), QStringLiteral("pw")}});
        const auto profile = ApiService::get(QStringLiteral("/auth/profile"));
        QVERIFY(finishes(login));
        QVERIFY(finishes(profile));
        // A redirect across origins ends the request as a failure instead of being followed.
        QVERIFY(login.result().failed());
        QVERIFY(profile.result().failed());
        QCOMPARE(elsewhere.requests().size(), 0); // neither the password nor the token left the server

        // Within the server's own origin a redirect is followed, token and all.
        const auto moved = ApiService::get(QStringLiteral("/old"));
        QVERIFY(finishes(moved));
        QCOMPARE(moved.result().statusCode, 200);
        // The followed request, the last one the server saw, still carries the token.
        QCOMPARE(server.lastRequest().header("Authorization"), QByteArray("Bearer secret-token"));
    }

    // A request whose every waiter is gone is aborted, not left running.
    void requestsOfAClosedOwnerAreAborted()
    {
        TestHttpServer server;
        TestEnvironment environment(server.baseUrl());
        // The request is still pending when its only waiter is removed below.
        server.on(QStringLiteral("GET /api/slow"), {200, "{}", "application/json", 2000});
        auto owner = std::make_unique<QObject>();
        bool delivered = false;
        // The task's only continuation is bound to `owner`, so `owner` is its only waiter.
        ApiService::get(QStringLiteral("/slow")).then(owner.get(), [&](const ApiResponse&) { delivered = true; });
        QVERIFY(server.waitForRequests(1));
        // While the request runs, its reply lives as a child of the environment's network access
        // manager.
        QTRY_COMPARE(Environment::instance().network().findChildren<QNetworkReply*>().size(), 1);
        // Destroying the owner leaves the task with no waiter.
        owner.reset();
        // The reply object disappears, so the request was aborted rather than left to finish.
        QTRY_COMPARE(Environment::instance().network().findChildren<QNetworkReply*>().size(), 0);
        // The continuation never ran.
        QVERIFY(!delivered);
    }

    void attendanceSummary_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("error"); // empty: any non-empty text
        // The bloc's text for a reply whose status is anything but 200, so even 201 counts as a
        // failure.
        const QString loadFailure = QStringLiteral("Exception: Failed to load attendance summary");
        QTest::newRow("object") << 200
                                << QByteArray(R"({"present":12,"absent":2,"leave":1,"total":15,"percentage":80,)"
                                              R"("recentAttendance":[{"date":"2025-01-02","status":"PRESENT"}]})")
                                << true << QString();
        QTest::newRow("404") << 404 << QByteArray(R"({"message":"No student"})") << false << loadFailure;
        QTest::newRow("500 with an object") << 500 << QByteArray(R"({"present":1})") << false << loadFailure;
        QTest::newRow("201") << 201 << QByteArray(R"({"present":1})") << false << loadFailure;
        // A 200 reply of the wrong shape, not JSON or empty fails with some other, non-empty
        // message.
        QTest::newRow("list") << 200 << QByteArray(R"([{"present":1}])") << false << QString();
        QTest::newRow("not JSON") << 200 << QByteArray("<html>Bad gateway</html>") << false << QString();
        QTest::newRow("empty") << 200 << QByteArray() << false << QString();
    }

    void attendanceSummary()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, ok);
        QFETCH(QString, error);
        TestHttpServer server;
        TestEnvironment environment(server.baseUrl());
        server.on(QStringLiteral("GET /api/schedules/my-attendance-summary"), {status, body});
        // The request must carry this token, which the bloc gets only through the shared
        // environment.
        Environment::instance().storedToken().write(QStringLiteral("student-token"));

        StudentDashboardBloc bloc;
        bloc.add(FetchStudentDashboardSummary{});
        // The bloc works asynchronously, so the state is polled until it settles on loaded or
        // error.
        QTRY_VERIFY(std::holds_alternative<StudentDashboardLoaded>(bloc.state())
                    || std::holds_alternative<StudentDashboardError>(bloc.state()));
        QCOMPARE(server.lastRequest().header("Authorization"), QByteArray("Bearer student-token"));
        QCOMPARE(std::holds_alternative<StudentDashboardLoaded>(bloc.state()), ok);
        if (ok) {
            // The loaded summary must equal one decoded directly from the same body.
            QCOMPARE(std::get<StudentDashboardLoaded>(bloc.state()).summary, AttendanceSummary(Json::parseObject(body).value()));
        } else {
            const QString message = std::get<StudentDashboardError>(bloc.state()).message;
            QVERIFY(!message.isEmpty());
            if (!error.isEmpty())
                QCOMPARE(message, error);
            else
                QVERIFY(message != QStringLiteral("Exception: Failed to load attendance summary"));
        }
    }

    void attendanceSummaryCarriesTheTransportError()
    {
        TestEnvironment environment(TestHttpServer::closedBaseUrl());
        // A plain request to the same closed URL yields the transport's error text for comparison.
        const auto plain = ApiService::get(QStringLiteral("/schedules/my-attendance-summary"));
        StudentDashboardBloc bloc;
        bloc.add(FetchStudentDashboardSummary{});
        QVERIFY(finishes(plain));
        QVERIFY(plain.result().failed());
        QTRY_VERIFY(std::holds_alternative<StudentDashboardError>(bloc.state()));
        // The bloc shows the transport's text unchanged.
        QCOMPARE(std::get<StudentDashboardError>(bloc.state()).message, plain.result().error);
    }

    // What went wrong, as the one decoding step tells it, and how a screen
    // words it: `worded` reads the server's message, `quiet` does not and has
    // one text for everything but a refusal.
    void typedFailures_data()
    {
        // Each row pairs one client call and one server reply with the expected decoded error and
        // the text each wording gives for it.
        QTest::addColumn<TypedCall>("call");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<std::optional<ApiError>>("expected");
        QTest::addColumn<QString>("worded");
        QTest::addColumn<QString>("quiet");
        // Expects a JSON object on success.
        const TypedCall record = [](Clients& c, const QObject* context) {
            return errorOf(c.schedules.myAttendanceSummary(), context);
        };
        // Expects a JSON array on success.
        const TypedCall list = [](Clients& c, const QObject* context) { return errorOf(c.submissions.list(), context); };
        // Success is 201; a refusal's body is decoded first.
        const TypedCall strict = [](Clients& c, const QObject* context) {
            return errorOf(c.questions.uploadMany({}), context);
        };
        // A refusal: an error status, with the server's message when it sent a string one.
        const auto refused = [](int status, std::optional<QString> message = std::nullopt) {
            return std::optional(ApiError::refused(status, std::move(message)));
        };
        // An unreadable reply: a description of what was wrong with the body, plus the status it
        // came with.
        const auto unreadable = [](const char* what, int status) {
            return std::optional(ApiError::unreadable(QString::fromLatin1(what), status));
        };
        const QByteArray html("<html>Bad gateway</html>");

        // The full wording shows a server message after its prefix; the quiet one says Failed for
        // every refusal.
        QTest::newRow("refused with a message") << record << 404 << QByteArray(R"({"message":"No student"})")
                                                << refused(404, QStringLiteral("No student")) << "P: No student" << "Failed";
        QTest::newRow("refused without a message") << record << 500 << QByteArray("{}") << refused(500) << "P: Failed"
                                                   << "Failed";
        // For non-strict calls an error status with an HTML body is still a plain refusal, just
        // without a message.
        QTest::newRow("refused, body not JSON") << list << 503 << html << refused(503) << "P: Failed" << "Failed";
        QTest::newRow("refused, message not text") << record << 400 << QByteArray(R"({"message":{"text":"x"}})")
                                                   << refused(400) << "P: Failed" << "Failed";
        // For the strict call, an error body is decoded first, so only a well-formed object with a
        // string or null message is a refusal.
        QTest::newRow("decoded first: refused with a message") << strict << 409 << QByteArray(R"({"message":"Exists"})")
                                                               << refused(409, QStringLiteral("Exists")) << "P: Exists"
                                                               << "Failed";
        QTest::newRow("decoded first: message null") << strict << 400 << QByteArray(R"({"message":null})") << refused(400)
                                                     << "P: Failed" << "Failed";
        // A strict refusal with an undecodable body becomes unreadable, so the quiet wording says
        // Offline, not Failed.
        QTest::newRow("decoded first: body not JSON") << strict << 500 << html << unreadable("the reply is not JSON", 500)
                                                      << "E: the reply is not JSON" << "Offline";
        QTest::newRow("decoded first: a list") << strict << 400 << QByteArray(R"(["Invalid"])")
                                               << unreadable("the reply is not a JSON object", 400)
                                               << "E: the reply is not a JSON object" << "Offline";
        QTest::newRow("decoded first: message not text") << strict << 400 << QByteArray(R"({"message":7})")
                                                         << unreadable("the reply's message is not text", 400)
                                                         << "E: the reply's message is not text" << "Offline";
        // A success status with a body that does not decode is unreadable, never a refusal.
        QTest::newRow("accepted, body not JSON") << record << 200 << html << unreadable("the reply is not JSON", 200)
                                                 << "E: the reply is not JSON" << "Offline";
        QTest::newRow("accepted, empty body") << list << 200 << QByteArray() << unreadable("the reply is not JSON", 200)
                                              << "E: the reply is not JSON" << "Offline";
        QTest::newRow("wrong JSON type: a list for a record")
            << record << 200 << QByteArray("[1]") << unreadable("the reply is not a JSON object", 200)
            << "E: the reply is not a JSON object" << "Offline";
        // Surrounding spaces are ignored, but a bare number is still not an object.
        QTest::newRow("wrong JSON type: a number for a record")
            << record << 200 << QByteArray(" 7 ") << unreadable("the reply is not a JSON object", 200)
            << "E: the reply is not a JSON object" << "Offline";
        QTest::newRow("wrong JSON type: an object for a list")
            << list << 200 << QByteArray(R"({"items":[]})") << unreadable("the reply is not a JSON list", 200)
            << "E: the reply is not a JSON list" << "Offline";
        // For the strict call 201 is success and its body is not read, so there is no error and no
        // wording to check.
        QTest::newRow("accepted, a body that is not read") << strict << 201 << html << std::optional<ApiError>()
                                                           << QString() << QString();
    }

    void typedFailures()
    {
        QFETCH(TypedCall, call);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(std::optional<ApiError>, expected);
        QFETCH(QString, worded);
        QFETCH(QString, quiet);
        TestHttpServer server;
        TestEnvironment environment(server.baseUrl());
        // All three routes get the same reply, so whichever client the row calls finds it.
        for (const char* route : {"GET /api/schedules/my-attendance-summary", "GET /api/assessment-submissions",
                                  "POST /api/questions/bulk"})
            server.on(QString::fromLatin1(route), {status, body});

        Clients clients;
        // The test object is the continuation's context.
        const auto error = call(clients, this);
        QVERIFY(finishes(error));
        QCOMPARE(error.result().has_value(), expected.has_value());
        if (!expected)
            return;
        // The debug text is printed if the comparison fails.
        QVERIFY2(*error.result() == *expected, qPrintable(error.result()->debugText()));
        // Designated initializers set only some fields; the rest keep their defaults.
        const FailureWording wording{.refusal = QStringLiteral("Failed"),
                                     .prefix = QStringLiteral("P: "),
                                     .errorPrefix = QStringLiteral("E: ")};
        // Ignores the server's message and gives one error text for every unreadable or
        // unreachable case.
        const FailureWording quietWording{.refusal = QStringLiteral("Failed"),
                                          .readsMessage = false,
                                          .error = QStringLiteral("Offline")};
        QCOMPARE(wording.of(*error.result()), worded);
        QCOMPARE(quietWording.of(*error.result()), quiet);
    }

    void typedFailureOfAnUnreachableServer()
    {
        // Nothing listens at this URL, so the connection is refused.
        TestEnvironment environment(TestHttpServer::closedBaseUrl());
        const auto plain = ApiService::get(QStringLiteral("/assessment-submissions"));
        Clients clients;
        const auto listed = clients.submissions.list();
        QVERIFY(finishes(plain));
        QVERIFY(finishes(listed));
        QVERIFY(!listed.result().ok());
        const ApiError& error = listed.result().error();
        QVERIFY(error.isUnreachable());
        QCOMPARE(error.status, 0);
        // The unreachable error keeps the transport's own text as its detail.
        QCOMPARE(error.detail, plain.result().error); // the transport's own text
        // The default wording shows "Error: " followed by the transport's text.
        QCOMPARE(FailureWording{}.of(error), QStringLiteral("Error: ") + plain.result().error);
        // Setting only the error text replaces the whole message for an unreachable server.
        QCOMPARE(FailureWording{.error = QStringLiteral("Offline")}.of(error), QStringLiteral("Offline"));
    }
};

// Creates a non-GUI application and runs every test slot; moc's output is included here because
// the Q_OBJECT class lives in this file.
QTEST_GUILESS_MAIN(ApiServiceTest)
#include "tst_api_service.moc"
