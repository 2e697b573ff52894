#include "core/json/json_record.h"

#include <QHash>
#include <QSet>

#include <atomic>
#include <cmath>
#include <mutex>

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

// The fields of a large record over text: the values of one value as they
// are, each list or object as an empty one of its kind, with its text beside.
struct JsonRecord::Members {
    bool usable = false;          // false: keys that differ only in their escapes; the object is built whole
    JsonObject fields;            // every key once, in order
    QList<QByteArrayView> texts;  // per field, in the same order: a list's or object's text, else empty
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

    // The text of the list or object under `key`; empty when it is missing or of one value.
    QByteArrayView textOf(QLatin1String key) const
    {
        const auto found = fields.constFind(key);
        return found == fields.constEnd() ? QByteArrayView() : texts.at(found - fields.constBegin());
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
        std::call_once(cut, [this] { members = cutMembers(); });
        return members.usable ? &members : nullptr;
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
            if (first == '"' && member.value.size() >= longTextFrom) {
                const std::optional<JsonValue> decoded = Json::parse(member.value);
                if (!decoded || !decoded->isString() || member.key.contains('\\'))
                    return read;   // not usable: read whole
                read.longTexts.insert(QString::fromUtf8(member.key), decoded->toString());
                shallow += "\"\"";
                read.texts.append(QByteArrayView());
                continue;
            }
            if (first == '[' || first == '{') {
                shallow += first == '[' ? "[]" : "{}";
                read.texts.append(member.value);
            } else {
                shallow += member.value;
                read.texts.append(QByteArrayView());
            }
        }
        shallow += '}';
        const std::optional<JsonObject> fields = Json::parseObject(shallow);
        read.usable = fields && fields->size() == read.texts.size();
        if (read.usable)
            read.fields = *fields;
        return read;
    }
};

JsonRecord::JsonRecord(const QByteArray& source, QByteArrayView text) : m_text(std::make_shared<TextOfObject>())
{
    m_text->source = source;
    m_text->text = text;
}

JsonRecord::JsonRecord(JsonObject json, QByteArray text) : m_text(std::make_shared<TextOfObject>())
{
    m_text->source = std::move(text);
    m_text->text = m_text->source;
    std::call_once(m_text->built, [&] {
        m_text->object = std::move(json);
        m_text->isBuilt.store(true, std::memory_order_release);
    });
}

const JsonObject& JsonRecord::json() const { return m_text ? m_text->get() : m_json; }

const JsonRecord::Members* JsonRecord::members() const { return m_text ? m_text->memberwise() : nullptr; }

void JsonRecord::readAhead() const
{
    if (m_text && m_text->text.size() >= memberwiseFrom && !members())
        m_text->get();   // keys that differ only in their escapes: the object is built whole
}

JsonValue JsonRecord::value(QLatin1String key) const
{
    const Members* read = members();
    if (!read)
        return json().value(key);
    if (const QString* text = read->longText(key))
        return *text;
    const JsonValue field = read->fields.value(key);
    if (!field.isArray() && !field.isMap())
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
    return Json::cutElements(read->textOf(key)).size();
}

std::optional<Json::ListText> JsonRecord::listText(QLatin1String key) const
{
    const Members* read = members();
    if (!read)
        return std::nullopt;
    Json::ListText list;
    list.outcome = Json::ListText::Outcome::list;
    if (read->fields.value(key).isArray()) {
        list.text = m_text->source;
        list.elements = Json::cutElements(read->textOf(key));
    }
    return list;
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
