#pragma once

#include "core/json/json.h"

#include <QList>

#include <memory>
#include <type_traits>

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
// A record read from a reply may be made over the text of its object alone
// (the reply's bytes, kept): the object is built the first time a field is
// read, once for all copies of the record, and a record never changed writes
// back exactly the text it came with. A large one (a course with its
// syllabus) is read member by member instead: its fields of one value are
// read at once, a list field is built from its own text when it is read, an
// object field is built once, and a list of records gives records over their
// own texts, the same ones at every read (each cut and decoded once), so a
// course of thousands of nodes shows its chapters without building their
// topics.
// Its whole object is built only when it is asked for (json(), a change).
//
// Records compare by value (same keys, order and values).
class JsonRecord {
public:
    JsonRecord() = default;
    explicit JsonRecord(JsonObject json) : m_json(std::move(json)) {}
    // A record over `text`, the JSON text of one object within `source`
    // (which it keeps); `text` must be JSON (Json::cutList checked it).
    JsonRecord(const QByteArray& source, QByteArrayView text);
    // A record over `json` whose text, Json::write(json), is already known:
    // it writes back `text` without writing the object again.
    JsonRecord(JsonObject json, QByteArray text);

    const JsonObject& json() const;
    QByteArray toJson() const;
    // Whether toJson() gives back text it holds rather than writing the object.
    bool holdsText() const { return bool(m_text); }
    bool contains(QLatin1String key) const;
    bool isEmpty() const;

    // Two records over the same text are equal without being read.
    bool operator==(const JsonRecord& other) const;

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

    // The JSON text of a list of records, each written by toJson(): a record
    // that holds its text costs a copy, not a write.
    template <typename R>
    static QByteArray writeArrayOf(const QList<R>& records)
    {
        QByteArray out("[");
        for (const R& record : records) {
            if (out.size() > 1)
                out += ',';
            out += record.toJson();
        }
        out += ']';
        return out;
    }

    template <typename R>
    static JsonArray arrayOf(const QList<R>& records)
    {
        JsonArray array;
        for (const R& record : records)
            array.append(record.json());
        return array;
    }

    // From this size on, a record over text is read member by member.
    static constexpr qsizetype memberwiseFrom = 4096;
    // From this size on, a text field of a record read member by member is
    // kept as text once read, and handed out shared.
    static constexpr qsizetype longTextFrom = 64 * 1024;

    // Reads now what the first read of a field reads: a record over a large
    // text is cut into its members and its long texts are decoded, and so,
    // level by level, are the large records nested in it (an object member, or
    // the objects of a list member: a course's chapters, their topics), down
    // to `readAheadLevels` levels below it. A reply read on a worker thread
    // reads its records ahead there, so the window's thread pays for a name of
    // megabytes, however deep it lies, no more than for a short one. A record
    // over a small text is left to be read when it is first read. Each level
    // reads its own text once: the work is at most the levels times the text.
    void readAhead() const;
    static constexpr int readAheadLevels = 6;

    // How many records over text have been cut into their members, on any
    // thread, since the program started (a record is cut once, whichever of
    // its copies reads it first): tells where a record was read.
    static qint64 memberwiseCuts();

protected:
    JsonValue value(QLatin1String key) const;

    // Text, or `fallback` when the field is missing or not text.
    QString text(QLatin1String key, const QString& fallback = {}) const;
    // Text; none when the field is missing or not text.
    std::optional<QString> optionalText(QLatin1String key) const;
    // The record's identifier as Json::identifier reads it: `_id`, else `id`
    // (`id` first with IdFirst::id); none when neither holds text.
    std::optional<QString> identifier(Json::IdFirst first = Json::IdFirst::underscoreId) const;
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
    JsonObject object(QLatin1String key) const { return value(key).toMap(); }
    JsonArray array(QLatin1String key) const { return value(key).toArray(); }
    // Whether the field is a list, without building it.
    bool isList(QLatin1String key) const;
    // How many entries the list under `key` holds (0 when it is no list), without building them.
    qsizetype arraySize(QLatin1String key) const;
    // Each entry of the list as text (numbers written as digits); entries that
    // are not text, numbers or booleans read as empty text.
    QStringList textList(QLatin1String key) const;
    template <typename R>
    QList<R> records(QLatin1String key) const
    {
        if constexpr (std::is_constructible_v<R, const QByteArray&, QByteArrayView>) {
            if (std::optional<QList<JsonRecord>> nested = nestedRecords(key)) {
                // The same records for every read: each is cut and decoded once.
                QList<R> read;
                read.reserve(nested->size());
                for (JsonRecord& record : *nested) {
                    read.append(R());
                    static_cast<JsonRecord&>(read.back()) = std::move(record);
                }
                return read;
            }
        }
        return listOf<R>(array(key));
    }

    // Replaces the field in place, or appends it.
    void set(QLatin1String key, const JsonValue& value);
    void setTextList(QLatin1String key, const QStringList& texts);
    template <typename R>
    void setRecords(QLatin1String key, const QList<R>& records)
    {
        set(key, arrayOf(records));
    }
    void remove(QLatin1String key);

private:
    struct TextOfObject;
    struct Members;
    // The members of a record read member by member; null for any other.
    const Members* members() const;
    // The records of the list under `key`, when the record is read member by
    // member: the same ones, over the entries' texts, for every read (an entry
    // that is no object is an empty record; no records when it is missing or
    // no list). None for a record read whole.
    std::optional<QList<JsonRecord>> nestedRecords(QLatin1String key) const;
    explicit JsonRecord(std::shared_ptr<TextOfObject> text) : m_text(std::move(text)) {}
    // Builds the object of a record made over text, as this record's own, before a change.
    void detach();

    JsonObject m_json;
    std::shared_ptr<TextOfObject> m_text;   // set while the record is its text, unchanged
};

// A whole number from a JSON value, cut toward zero when fractional; none for
// anything else (text, null, a number out of range).
std::optional<qint64> wholeNumberOf(const JsonValue& value);
