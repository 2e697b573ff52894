#include "core/json/json_record.h"

#include <QHash>
#include <QSet>

#include <atomic>
#include <cmath>
#include <mutex>
#include <utility>

std::optional<qint64> wholeNumberOf(const JsonValue& value)
{
    if (value.isInteger())
        return value.toInteger();
    if (!value.isDouble())
        return std::nullopt;
    const double number = std::trunc(value.toDouble());
    // The doubles that fit a qint64: below 2^63 in magnitude.
    constexpr double limit = 9223372036854775808.0;
    if (!std::isfinite(number) || number >= limit || number < -limit)
        return std::nullopt;
    return qint64(number);
}

namespace {

std::atomic<qint64> cutsMade{0};

} // namespace

// The fields of a large record over text: the values of one value as they
// are, each list or object as an empty one of its kind, with its text beside.
struct JsonRecord::Members {
    // What a list or object field holds, made when the record is cut.
    struct Nested {
        QList<QByteArrayView> elements;                 // a list's entries' texts
        QList<std::shared_ptr<TextOfObject>> records;   // per entry: the record over it; null for an entry that is no object
        std::shared_ptr<TextOfObject> object;           // an object field's record
    };

    bool usable = false;          // false: keys that differ only in their escapes; the object is built whole
    JsonObject fields;            // every key once, in order
    QList<QByteArrayView> texts;  // per field, in the same order: a list's or object's text, else empty
    QList<Nested> nested;         // per field, in the same order
    // Text fields of `longTextFrom` bytes and more, decoded once (they stand
    // in `fields` as empty text).
    QHash<QString, QString> longTexts;

    // The long text under `key`, when it is one.
    const QString* longText(QLatin1String key) const
    {
        if (longTexts.isEmpty())
            return nullptr;
        const auto found = longTexts.constFind(QString(key));
        return found == longTexts.constEnd() ? nullptr : &*found;
    }

    // The place of `key` among the fields; -1 when it is missing.
    qsizetype indexOf(QLatin1String key) const
    {
        const auto found = fields.constFind(key);
        return found == fields.constEnd() ? -1 : found - fields.constBegin();
    }

    // The text of the list or object under `key`; empty when it is missing or of one value.
    QByteArrayView textOf(QLatin1String key) const
    {
        const qsizetype at = indexOf(key);
        return at < 0 ? QByteArrayView() : texts.at(at);
    }

    // What the list or object under `key` holds; null when it is missing.
    const Nested* nestedOf(QLatin1String key) const
    {
        const qsizetype at = indexOf(key);
        return at < 0 ? nullptr : &nested.at(at);
    }
};

// The object of a record read from a reply's text, built once, whichever copy of the record reads it first.
struct JsonRecord::TextOfObject {
    QByteArray source;   // the whole reply's text, kept while a record needs it
    QByteArrayView text;
    std::once_flag built;
    std::atomic<bool> isBuilt = false;
    JsonObject object;
    std::once_flag cut;
    Members members;

    static std::shared_ptr<TextOfObject> over(const QByteArray& source, QByteArrayView text)
    {
        auto made = std::make_shared<TextOfObject>();
        made->source = source;
        made->text = text;
        return made;
    }

    const JsonObject& get()
    {
        std::call_once(built, [this] {
            object = Json::parseObject(text).value_or(JsonObject());
            isBuilt.store(true, std::memory_order_release);
        });
        return object;
    }

    // Null when the object is built, the text is small, or its keys cannot be told apart unread.
    const Members* memberwise()
    {
        if (text.size() < memberwiseFrom || isBuilt.load(std::memory_order_acquire))
            return nullptr;
        std::call_once(cut, [this] {
            members = cutMembers();
            cutsMade.fetch_add(1, std::memory_order_relaxed);
        });
        return members.usable ? &members : nullptr;
    }

    // Cuts this record, when large, and the large records nested in it, `levels` levels down.
    void readAhead(int levels)
    {
        if (text.size() < memberwiseFrom)
            return;
        const Members* read = memberwise();
        if (!read) {
            get();   // keys that differ only in their escapes: the object is built whole
            return;
        }
        if (levels <= 0)
            return;
        for (const Members::Nested& field : read->nested) {
            if (field.object)
                field.object->readAhead(levels - 1);
            for (const std::shared_ptr<TextOfObject>& record : field.records) {
                if (record)
                    record->readAhead(levels - 1);
            }
        }
    }

private:
    Members cutMembers() const
    {
        // The fields of one value are read in one go, from a small object of them
        // in which a list or an object stands as an empty one.
        Members read;
        QByteArray shallow("{");
        QSet<QByteArrayView> keys;
        for (const Json::MemberText& member : Json::cutMembers(text)) {
            if (keys.contains(member.key))
                continue;   // a key given twice keeps its first value
            keys.insert(member.key);
            if (shallow.size() > 1)
                shallow += ',';
            shallow += '"';
            shallow += member.key;
            shallow += "\":";
            const char first = member.value.isEmpty() ? '\0' : member.value.front();
            Members::Nested nested;
            if (first == '"' && member.value.size() >= longTextFrom) {
                const std::optional<JsonValue> decoded = Json::parse(member.value);
                if (!decoded || !decoded->isString() || member.key.contains('\\'))
                    return read;   // not usable: read whole
                read.longTexts.insert(QString::fromUtf8(member.key), decoded->toString());
                shallow += "\"\"";
                read.texts.append(QByteArrayView());
            } else if (first == '[') {
                shallow += "[]";
                read.texts.append(member.value);
                nested.elements = Json::cutElements(member.value);
                nested.records.reserve(nested.elements.size());
                for (const QByteArrayView element : std::as_const(nested.elements))
                    nested.records.append(element.startsWith('{') ? over(source, element) : nullptr);
            } else if (first == '{') {
                shallow += "{}";
                read.texts.append(member.value);
                nested.object = over(source, member.value);
            } else {
                shallow += member.value;
                read.texts.append(QByteArrayView());
            }
            read.nested.append(std::move(nested));
        }
        shallow += '}';
        const std::optional<JsonObject> fields = Json::parseObject(shallow);
        read.usable = fields && fields->size() == read.texts.size();
        if (read.usable)
            read.fields = *fields;
        return read;
    }
};

JsonRecord::JsonRecord(const QByteArray& source, QByteArrayView text) : m_text(TextOfObject::over(source, text)) {}

JsonRecord::JsonRecord(JsonObject json, QByteArray text) : m_text(std::make_shared<TextOfObject>())
{
    m_text->source = std::move(text);
    m_text->text = m_text->source;
    std::call_once(m_text->built, [&] {
        m_text->object = std::move(json);
        m_text->isBuilt.store(true, std::memory_order_release);
    });
}

qint64 JsonRecord::memberwiseCuts() { return cutsMade.load(std::memory_order_relaxed); }

const JsonObject& JsonRecord::json() const { return m_text ? m_text->get() : m_json; }

const JsonRecord::Members* JsonRecord::members() const { return m_text ? m_text->memberwise() : nullptr; }

void JsonRecord::readAhead() const
{
    if (m_text)
        m_text->readAhead(readAheadLevels);
}

JsonValue JsonRecord::value(QLatin1String key) const
{
    const Members* read = members();
    if (!read)
        return json().value(key);
    if (const QString* text = read->longText(key))
        return *text;
    const JsonValue field = read->fields.value(key);
    if (field.isMap()) {
        if (const Members::Nested* nested = read->nestedOf(key); nested && nested->object)
            return nested->object->get();   // built once for every read
    }
    if (!field.isArray())
        return field;
    return Json::parse(read->textOf(key)).value_or(field);
}

bool JsonRecord::contains(QLatin1String key) const
{
    const Members* read = members();
    return read ? read->fields.contains(key) : json().contains(key);
}

bool JsonRecord::isEmpty() const
{
    const Members* read = members();
    return read ? read->fields.isEmpty() : json().isEmpty();
}

bool JsonRecord::isList(QLatin1String key) const
{
    const Members* read = members();
    return (read ? read->fields.value(key) : json().value(key)).isArray();
}

qsizetype JsonRecord::arraySize(QLatin1String key) const
{
    const Members* read = members();
    if (!read)
        return json().value(key).toArray().size();
    if (!read->fields.value(key).isArray())
        return 0;
    const Members::Nested* nested = read->nestedOf(key);
    return nested ? nested->elements.size() : 0;
}

std::optional<QList<JsonRecord>> JsonRecord::nestedRecords(QLatin1String key) const
{
    const Members* read = members();
    if (!read)
        return std::nullopt;
    QList<JsonRecord> records;
    const Members::Nested* nested = read->nestedOf(key);
    if (!nested || !read->fields.value(key).isArray())
        return records;
    records.reserve(nested->records.size());
    for (const std::shared_ptr<TextOfObject>& text : nested->records)
        records.append(text ? JsonRecord(text) : JsonRecord(JsonObject()));
    return records;
}

QByteArray JsonRecord::toJson() const { return m_text ? m_text->text.toByteArray() : Json::write(m_json); }

bool JsonRecord::operator==(const JsonRecord& other) const
{
    if (m_text && other.m_text && (m_text == other.m_text || m_text->text == other.m_text->text))
        return true;
    return json() == other.json();
}

void JsonRecord::detach()
{
    if (!m_text)
        return;
    m_json = m_text->get();
    m_text.reset();
}

void JsonRecord::set(QLatin1String key, const JsonValue& value)
{
    detach();
    m_json.insert(key, value);
}

void JsonRecord::remove(QLatin1String key)
{
    detach();
    m_json.remove(key);
}

QString JsonRecord::text(QLatin1String key, const QString& fallback) const
{
    return optionalText(key).value_or(fallback);
}

std::optional<QString> JsonRecord::optionalText(QLatin1String key) const
{
    if (const Members* read = members()) {
        if (const QString* text = read->longText(key))
            return *text;   // shared, not copied
    }
    const JsonValue field = value(key);
    if (!field.isString())
        return std::nullopt;
    return field.toString();
}

std::optional<QString> JsonRecord::identifier(Json::IdFirst first) const
{
    const auto [firstKey, secondKey] = Json::identifierKeys(first);
    if (auto found = optionalText(firstKey))
        return found;
    return optionalText(secondKey);
}

QString JsonRecord::textOf(QLatin1String key, const QString& fallback) const
{
    return Json::textOf(value(key), fallback);
}

qint64 JsonRecord::integer(QLatin1String key, qint64 fallback) const
{
    return optionalInteger(key).value_or(fallback);
}

std::optional<qint64> JsonRecord::optionalInteger(QLatin1String key) const
{
    return wholeNumberOf(value(key));
}

double JsonRecord::number(QLatin1String key, double fallback) const
{
    return optionalNumber(key).value_or(fallback);
}

std::optional<double> JsonRecord::optionalNumber(QLatin1String key) const
{
    const JsonValue field = value(key);
    if (field.isInteger())
        return double(field.toInteger());
    if (field.isDouble())
        return field.toDouble();
    return std::nullopt;
}

bool JsonRecord::flag(QLatin1String key, bool fallback) const { return optionalFlag(key).value_or(fallback); }

std::optional<bool> JsonRecord::optionalFlag(QLatin1String key) const
{
    const JsonValue field = value(key);
    if (!field.isBool())
        return std::nullopt;
    return field.toBool();
}

QStringList JsonRecord::textList(QLatin1String key) const
{
    QStringList texts;
    const JsonArray entries = array(key);
    texts.reserve(entries.size());
    for (const JsonValue& entry : entries)
        texts.append(Json::textOf(entry));
    return texts;
}

void JsonRecord::setTextList(QLatin1String key, const QStringList& texts)
{
    JsonArray entries;
    for (const QString& text : texts)
        entries.append(text);
    set(key, entries);
}
