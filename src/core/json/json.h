#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QHash>
#include <QLatin1String>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// JSON in memory.
//
// Records keep the JSON they were received with and write it back with every
// key in its place, so the in-memory form must keep the order of keys, which
// QJsonObject does not (it sorts them). Qt's CBOR containers hold exactly
// JSON's kinds of value (text, whole and fractional numbers, booleans, null,
// lists and objects), keep insertion order and share their data on copy; they
// are the client's JSON values under these names:
using JsonValue = QCborValue;
using JsonObject = QCborMap;   // insert() replaces a key in place or appends it
using JsonArray = QCborArray;

namespace Json {

// Exactly one JSON value of any kind, keys in the order of the text; none
// when the text is not JSON. Whole numbers stay whole ("30" and "30.0" are
// told apart); a key given twice keeps its first value.
std::optional<JsonValue> parse(QByteArrayView text);
std::optional<JsonObject> parseObject(QByteArrayView text);
std::optional<JsonArray> parseArray(QByteArrayView text);

// Compact JSON text, keys in their order. Fractional numbers keep a decimal
// point ("30.0"); numbers that are not finite, and anything JSON cannot hold,
// are written as null.
QByteArray write(const JsonValue& value);
inline QByteArray write(const JsonObject& object) { return write(JsonValue(object)); }
inline QByteArray write(const JsonArray& array) { return write(JsonValue(array)); }

// The entries of a list grouped by the text of one of their members, kept
// encoded until a group is read: a large list of which a screen reads a few
// entries at a time (the attendance of one session among thousands) costs
// no values until then. Groups compare by their entries.
class EntryGroups {
public:
    // Where one entry's encoding lies in the shared bytes.
    struct Place {
        qsizetype from = 0;
        qsizetype size = 0;
        bool operator==(const Place&) const = default;
    };

    EntryGroups() = default;
    EntryGroups(QByteArray bytes, QHash<QString, QList<Place>> groups) : m_bytes(std::move(bytes)), m_groups(std::move(groups)) {}

    // The entries whose member had the text `key`, in the list's order; empty when none.
    JsonArray group(const QString& key) const;
    qsizetype groupCount() const { return m_groups.size(); }
    bool isEmpty() const { return m_groups.isEmpty(); }

    bool operator==(const EntryGroups&) const = default;

private:
    QByteArray m_bytes;                        // every entry, encoded, one after another
    QHash<QString, QList<Place>> m_groups;     // key -> its entries' places in m_bytes
};

// A JSON object read with one of its lists grouped rather than built.
struct GroupedObject {
    enum class List { missing, notList, list };

    bool isObject = true;    // false: the text was JSON, but not an object
    JsonObject object;       // every member but the grouped list
    List list = List::missing;   // null counts as missing
    EntryGroups groups;      // the list's object entries by the text of their group member
};

// Reads the JSON object `text`, its member `listKey` (a list of objects)
// grouped by each entry's text member `groupKey` instead of built: entries
// that are no objects, or whose `groupKey` is not text, are left out. None
// when the text is not JSON.
std::optional<GroupedObject> parseGrouped(const QByteArray& text, QLatin1String listKey, QLatin1String groupKey);

// A JSON list kept as text: the reply's bytes, shared, and where each of its
// elements stands in them.
struct ListText {
    enum class Outcome { list, notJson, notList };
    Outcome outcome = Outcome::notJson;
    QByteArray text;
    QList<QByteArrayView> elements;   // views into `text`, in list order
};

// A JSON object kept as text: the reply's bytes, shared, and the object's
// text in them (without white space around it).
struct ObjectText {
    QByteArray text;
    QByteArrayView object;
};

// One pass over `text` that checks that it is JSON and, when it is a list,
// cuts it into the text of each element (without white space around it),
// building no value: each element is read later, when it is needed.
ListText cutList(const QByteArray& text);

// What a text holds, checked in one pass that builds no value (nor a
// document: the text is walked where it is when room for simdjson's padding
// is reserved past its end, and copied once otherwise).
enum class Kind { notJson, object, list, other };
Kind check(const QByteArray& text);

// The following cut text already known to be JSON (check() passed on it, or
// on a text it was cut from) and read nothing but strings and nesting.

// The text of each element of the list `text`, in order.
QList<QByteArrayView> cutElements(QByteArrayView text);
// One member of an object: its key as written between the quotes (escapes
// left as they are) and its value's text.
struct MemberText {
    QByteArrayView key;
    QByteArrayView value;
};
// The members of the object `text`, in order (a key given twice, twice).
QList<MemberText> cutMembers(QByteArrayView text);

// A value as text, the way a record field is shown or compared: text as it
// is, whole numbers in digits ("2"), fractional ones in their shortest form
// with a decimal point ("2.5", "2.0", "1e-7"), booleans as "true"/"false";
// `fallback` for null, a missing value, a list or an object.
QString textOf(const JsonValue& value, const QString& fallback = {});

// A number's shortest text as above.
QString numberText(double value);

// The value when it holds text; none otherwise.
std::optional<QString> text(const JsonObject& object, QLatin1String key);

// Which of a record's two identifier keys is read first.
enum class IdFirst { underscoreId, id };
// A record's identifier, the one rule for the server's two spellings: the
// text of `_id`, else of `id` (`id` first with IdFirst::id); none when
// neither holds text.
std::optional<QString> identifier(const JsonObject& object, IdFirst first = IdFirst::underscoreId);
// The two identifier keys in the order `first` reads them (JsonRecord::identifier reads them so).
std::pair<QLatin1String, QLatin1String> identifierKeys(IdFirst first);

} // namespace Json
