#include "core/json/json_record.h"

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

// The object of a record read from a list's text, built once, whichever copy of the record reads it first.
struct JsonRecord::TextOfObject {
    QByteArray source;   // the whole list's text, kept while a record needs it
    QByteArrayView text;
    std::once_flag built;
    JsonObject object;

    const JsonObject& get()
    {
        std::call_once(built, [this] { object = Json::parseObject(text).value_or(JsonObject()); });
        return object;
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
    std::call_once(m_text->built, [&] { m_text->object = std::move(json); });
}

const JsonObject& JsonRecord::json() const { return m_text ? m_text->get() : m_json; }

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
    const JsonValue field = json().value(key);
    if (!field.isString())
        return std::nullopt;
    return field.toString();
}

QString JsonRecord::textOf(QLatin1String key, const QString& fallback) const
{
    return Json::textOf(json().value(key), fallback);
}

qint64 JsonRecord::integer(QLatin1String key, qint64 fallback) const
{
    return optionalInteger(key).value_or(fallback);
}

std::optional<qint64> JsonRecord::optionalInteger(QLatin1String key) const
{
    return wholeNumberOf(json().value(key));
}

double JsonRecord::number(QLatin1String key, double fallback) const
{
    return optionalNumber(key).value_or(fallback);
}

std::optional<double> JsonRecord::optionalNumber(QLatin1String key) const
{
    const JsonValue field = json().value(key);
    if (field.isInteger())
        return double(field.toInteger());
    if (field.isDouble())
        return field.toDouble();
    return std::nullopt;
}

bool JsonRecord::flag(QLatin1String key, bool fallback) const { return optionalFlag(key).value_or(fallback); }

std::optional<bool> JsonRecord::optionalFlag(QLatin1String key) const
{
    const JsonValue field = json().value(key);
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
