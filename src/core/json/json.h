#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

// Reading JSON that comes from outside (a reply body, a stored text).
namespace Json {

// Any JSON text, scalars and null included; none when the text is not JSON.
std::optional<QJsonValue> decode(const QByteArray& text);

// The decoded text when it is a JSON object; none otherwise.
std::optional<QJsonObject> decodeObject(const QByteArray& text);

// The field when it holds text; none when it is missing or of another type.
std::optional<QString> text(const QJsonObject& object, const QString& key);

// Compact JSON text of any value.
QByteArray encode(const QJsonValue& value);

} // namespace Json
