/*
 * Calls a running back-end over HTTP for tests. callBackend sends one JSON request and returns the
 * parsed reply; the other helpers build on it to log in a seeded user and list a user's socket
 * rooms, and numbered() makes numbered names. Each failure path of callBackend gives a null value,
 * so callers see empty results rather than errors.
 */
#include "support/backend_calls.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTest>
#include <QUrl>

#include <memory>

JsonValue callBackend(const QString& origin, const QByteArray& verb, const QString& path, const JsonObject& body)
{
    // One manager shared by every call and kept for the life of the process.
    static QNetworkAccessManager network;
    QNetworkRequest request(QUrl(origin + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    std::unique_ptr<QNetworkReply> reply(network.sendCustomRequest(request, verb, Json::write(body)));
    // Waits ten seconds. A timeout or any network error gives null.
    if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 10000) || reply->error() != QNetworkReply::NoError)
        return JsonValue(QCborValue::Null);
    // A body that does not parse also gives null.
    return Json::parse(reply->readAll()).value_or(JsonValue(QCborValue::Null));
}

QString seededToken(const QString& origin, const QString& who)
{
    // The email is who followed by the test domain, and the password is who followed by "123".
    const JsonValue reply = callBackend(origin, "POST", QStringLiteral("/api/auth/login"),
                                        {{QStringLiteral("email"), who + QStringLiteral("@korvani.test")},
                                         {QStringLiteral("password"), who + QStringLiteral("123")}});
    // Empty when login failed, since a null reply has no token.
    return reply.toMap().value(QLatin1String("token")).toString();
}

QList<QStringList> socketRooms(const QString& origin, const QString& userId)
{
    QList<QStringList> sockets;
    // Keeps one room list per socket of userId, so a user with two sockets gives two lists.
    for (const JsonValue& socket : callBackend(origin, "GET", QStringLiteral("/api/dev/sockets")).toArray()) {
        if (socket.toMap().value(QLatin1String("userId")).toString() != userId)
            continue;
        QStringList rooms;
        for (const JsonValue& room : socket.toMap().value(QLatin1String("rooms")).toArray())
            rooms << room.toString();
        sockets << rooms;
    }
    return sockets;
}

// numbered("b", 3) gives b1, b2, b3; a count of 0 or less gives an empty list.
QStringList numbered(const QString& prefix, int count)
{
    QStringList list;
    for (int n = 1; n <= count; ++n)
        list << prefix + QString::number(n);
    return list;
}
