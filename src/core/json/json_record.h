#pragma once

#include "core/json/json.h"

#include <QList>

#include <optional>

// Base of the client's records: a typed value over the JSON object that the
// record was received with.
//
// A record keeps that object whole. Its accessors read fields with the
// record's own defaults and never fail: a missing key or a value of another
// type gives the default. Setters change one field in place (or append a new
// key), so writing the record back gives every key it was received with, in
// its order, with only the edited fields changed. A record made by the client
// sets its fields in the order the server expects.
//
//     class UserRecord : public JsonRecord {
//     public:
//         using JsonRecord::JsonRecord;
//         std::optional<QString> role() const { return optionalText("role"); }
//     };
//
// Records compare by value (same keys, order and values).
class JsonRecord {
public:
    JsonRecord() = default;
    explicit JsonRecord(JsonObject json) : m_json(std::move(json)) {}

    const JsonObject& json() const { return m_json; }
    QByteArray toJson() const { return Json::write(m_json); }
    bool contains(QLatin1String key) const { return m_json.contains(key); }
    bool isEmpty() const { return m_json.isEmpty(); }

    bool operator==(const JsonRecord&) const = default;

    // Reads a list of records of type R from a JSON array; entries that are
    // not objects are read as empty records, so positions stay as sent.
    template <typename R>
    static QList<R> listOf(const JsonArray& array)
    {
        QList<R> records;
        records.reserve(array.size());
        for (const JsonValue& entry : array)
            records.append(R(entry.toMap()));
        return records;
    }

    template <typename R>
    static JsonArray arrayOf(const QList<R>& records)
    {
        JsonArray array;
        for (const R& record : records)
            array.append(record.json());
        return array;
    }

protected:
    JsonValue value(QLatin1String key) const { return m_json.value(key); }

    // Text, or `fallback` when the field is missing or not text.
    QString text(QLatin1String key, const QString& fallback = {}) const;
    // Text; none when the field is missing or not text.
    std::optional<QString> optionalText(QLatin1String key) const;
    // Text, or a number or boolean written as text ("2", "2.5"); `fallback` otherwise.
    QString textOf(QLatin1String key, const QString& fallback = {}) const;
    // A whole number; a fractional one is cut toward zero; `fallback` for anything else.
    qint64 integer(QLatin1String key, qint64 fallback = 0) const;
    std::optional<qint64> optionalInteger(QLatin1String key) const;
    // Any number; `fallback` for anything else.
    double number(QLatin1String key, double fallback = 0) const;
    std::optional<double> optionalNumber(QLatin1String key) const;
    bool flag(QLatin1String key, bool fallback = false) const;
    std::optional<bool> optionalFlag(QLatin1String key) const;
    // The object or list under `key`; empty when it is missing or of another kind.
    JsonObject object(QLatin1String key) const { return m_json.value(key).toMap(); }
    JsonArray array(QLatin1String key) const { return m_json.value(key).toArray(); }
    // Each entry of the list as text (numbers written as digits); entries that
    // are not text, numbers or booleans read as empty text.
    QStringList textList(QLatin1String key) const;
    template <typename R>
    QList<R> records(QLatin1String key) const
    {
        return listOf<R>(array(key));
    }

    // Replaces the field in place, or appends it.
    void set(QLatin1String key, const JsonValue& value) { m_json.insert(key, value); }
    void setTextList(QLatin1String key, const QStringList& texts);
    template <typename R>
    void setRecords(QLatin1String key, const QList<R>& records)
    {
        set(key, arrayOf(records));
    }
    void remove(QLatin1String key) { m_json.remove(key); }

private:
    JsonObject m_json;
};

// A whole number from a JSON value, cut toward zero when fractional; none for
// anything else (text, null, a number out of range).
std::optional<qint64> wholeNumberOf(const JsonValue& value);
