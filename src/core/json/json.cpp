#include "core/json/json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace Json {

std::optional<QJsonValue> decode(const QByteArray& text)
{
    // QJsonDocument reads only objects and arrays; wrapping the text in an
    // array lets scalars and null through while still rejecting anything
    // that is not exactly one JSON value.
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson("[" + text + "]", &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    const QJsonArray wrapper = document.array();
    if (wrapper.size() != 1)
        return std::nullopt;
    return wrapper.first();
}

std::optional<QJsonObject> decodeObject(const QByteArray& text)
{
    const auto value = decode(text);
    if (!value || !value->isObject())
        return std::nullopt;
    return value->toObject();
}

std::optional<QString> text(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

QByteArray encode(const QJsonValue& value)
{
    // Serialise inside a one-element array and strip the brackets.
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}

} // namespace Json
