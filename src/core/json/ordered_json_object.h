#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <initializer_list>
#include <utility>

// A JSON object written with its keys in insertion order.
//
// QJsonObject keeps its keys sorted, which is fine for records held in memory
// but not for request bodies and stored texts whose key order is part of what
// the server or a reader expects. Every body the client sends is built as an
// OrderedJsonObject; a QJsonObject converts to one (keeping its sorted order).
class OrderedJsonObject {
public:
    OrderedJsonObject() = default;
    OrderedJsonObject(std::initializer_list<std::pair<QString, QJsonValue>> entries);
    OrderedJsonObject(const QJsonObject& object); // NOLINT: implicit on purpose

    // Adds the key at the end, or replaces its value in place.
    OrderedJsonObject& insert(const QString& key, const QJsonValue& value);
    OrderedJsonObject& insert(const QString& key, const OrderedJsonObject& nested);
    void remove(const QString& key);

    bool contains(const QString& key) const;
    bool isEmpty() const { return m_entries.isEmpty(); }
    qsizetype size() const { return m_entries.size(); }
    QStringList keys() const;

    // Compact JSON text, keys in order.
    QByteArray toJson() const;
    // The same content as a QJsonObject (keys sorted).
    QJsonObject toJsonObject() const;

    bool operator==(const OrderedJsonObject&) const = default;

private:
    // Each value is kept as its compact JSON text so that nested ordered
    // objects keep their order too.
    QList<std::pair<QString, QByteArray>> m_entries;

    OrderedJsonObject& insertEncoded(const QString& key, QByteArray encoded);
};
