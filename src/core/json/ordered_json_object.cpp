/*
 * Keeps a JSON object as a list of pairs, each a key and its value's compact JSON text, so the
 * keys come out in the order they were first inserted. Every insert encodes its value at once and
 * goes through insertEncoded. A nested ordered object is stored as its own toJson text, so it
 * keeps its order too. toJson then only joins the stored texts.
 */
#include "core/json/ordered_json_object.h"

#include "core/json/json.h"

#include <QJsonDocument>

OrderedJsonObject::OrderedJsonObject(std::initializer_list<std::pair<QString, QJsonValue>> entries)
{
    for (const auto& [key, value] : entries)
        insert(key, value);
}

OrderedJsonObject::OrderedJsonObject(const QJsonObject& object)
{
    // A QJsonObject iterates its keys sorted, so that sorted order is the order this object keeps.
    for (auto it = object.begin(); it != object.end(); ++it)
        insert(it.key(), it.value());
}

OrderedJsonObject& OrderedJsonObject::insert(const QString& key, const QJsonValue& value)
{
    return insertEncoded(key, Json::encode(value));
}

OrderedJsonObject& OrderedJsonObject::insert(const QString& key, const OrderedJsonObject& nested)
{
    return insertEncoded(key, nested.toJson());
}

OrderedJsonObject& OrderedJsonObject::insertEncoded(const QString& key, QByteArray encoded)
{
    for (auto& entry : m_entries) {
        // A key already present keeps its first position: inserting a, b, then a again still
        // writes a before b, with a's new value.
        if (entry.first == key) {
            entry.second = std::move(encoded);
            return *this;
        }
    }
    m_entries.append({key, std::move(encoded)});
    return *this;
}

void OrderedJsonObject::remove(const QString& key)
{
    m_entries.removeIf([&key](const auto& entry) { return entry.first == key; });
}

bool OrderedJsonObject::contains(const QString& key) const
{
    for (const auto& entry : m_entries) {
        if (entry.first == key)
            return true;
    }
    return false;
}

QStringList OrderedJsonObject::keys() const
{
    QStringList result;
    for (const auto& entry : m_entries)
        result.append(entry.first);
    return result;
}

QByteArray OrderedJsonObject::toJson() const
{
    QByteArray text = "{";
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (i > 0)
            text += ',';
        // Keys are encoded here so quotes and escapes apply; the values are already encoded and
        // are appended as they are.
        text += Json::encode(m_entries[i].first);
        text += ':';
        text += m_entries[i].second;
    }
    text += '}';
    return text;
}

QJsonObject OrderedJsonObject::toJsonObject() const
{
    // The text is parsed back, so the resulting object's keys come out sorted.
    return QJsonDocument::fromJson(toJson()).object();
}
