#pragma once

#include "core/json/json.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Plain requests to the local back-end beside the client's own: signing in
// its seeded users and driving its test hooks below /api/dev.

// A JSON request to `origin` + `path`; null when it fails.
JsonValue callBackend(const QString& origin, const QByteArray& verb, const QString& path, const JsonObject& body = {});

// The token of a seeded user ("student", "tutor", ...: <who>@korvani.test
// with the password <who>123); empty when the sign-in fails.
QString seededToken(const QString& origin, const QString& who);

// The rooms ("user:…", "chat:…") of each socket the back-end holds for `userId`.
QList<QStringList> socketRooms(const QString& origin, const QString& userId);

// "<prefix>1" to "<prefix><count>".
QStringList numbered(const QString& prefix, int count);
