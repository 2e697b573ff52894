#include "core/json/json.h"

#include <QCborStreamWriter>

#include <simdjson.h>

#include <charconv>
#include <cmath>
#include <memory>

namespace Json {

namespace {

// simdjson validates the text and hands out its values in document order;
// they are streamed as CBOR and read back as one QCborValue, which builds
// objects without looking keys up again, in time linear in the text.
void writeElement(QCborStreamWriter& out, simdjson::dom::element element)
{
    using Type = simdjson::dom::element_type;
    switch (element.type()) {
    case Type::ARRAY:
        out.startArray();
        for (simdjson::dom::element entry : simdjson::dom::array(element))
            writeElement(out, entry);
        out.endArray();
        return;
    case Type::OBJECT:
        out.startMap();
        for (simdjson::dom::key_value_pair field : simdjson::dom::object(element)) {
            out.appendTextString(field.key.data(), qsizetype(field.key.size()));
            writeElement(out, field.value);
        }
        out.endMap();
        return;
    case Type::INT64:
        out.append(qint64(int64_t(element)));
        return;
    case Type::UINT64: // beyond the signed range: kept as a fractional number, as JavaScript would
        out.append(double(uint64_t(element)));
        return;
    case Type::DOUBLE:
        out.append(double(element));
        return;
    case Type::STRING: {
        const std::string_view text = element;
        out.appendTextString(text.data(), qsizetype(text.size()));
        return;
    }
    case Type::BOOL:
        out.append(bool(element));
        return;
    case Type::NULL_VALUE:
        out.appendNull();
        return;
    }
}

// One parser per thread keeps its buffers between calls; a large text gets a
// parser of its own so that its buffers are given back afterwards.
constexpr size_t keptParserCapacity = 4 * 1024 * 1024;

void appendEscaped(QByteArray& out, const QString& text)
{
    out += '"';
    const QByteArray utf8 = text.toUtf8();
    for (const char c : utf8) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                static const char hex[] = "0123456789abcdef";
                out += "\\u00";
                out += hex[(c >> 4) & 0xF];
                out += hex[c & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

void writeValue(QByteArray& out, const JsonValue& value)
{
    switch (value.type()) {
    case QCborValue::Integer:
        out += QByteArray::number(value.toInteger());
        return;
    case QCborValue::Double:
        if (std::isfinite(value.toDouble()))
            out += numberText(value.toDouble()).toLatin1();
        else
            out += "null";
        return;
    case QCborValue::String:
        appendEscaped(out, value.toString());
        return;
    case QCborValue::True:
        out += "true";
        return;
    case QCborValue::False:
        out += "false";
        return;
    case QCborValue::Array: {
        out += '[';
        const JsonArray array = value.toArray();
        bool first = true;
        for (const JsonValue& entry : array) {
            if (!first)
                out += ',';
            first = false;
            writeValue(out, entry);
        }
        out += ']';
        return;
    }
    case QCborValue::Map: {
        out += '{';
        const JsonObject object = value.toMap();
        bool first = true;
        for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
            if (!first)
                out += ',';
            first = false;
            appendEscaped(out, it.key().isString() ? it.key().toString() : textOf(it.key()));
            out += ':';
            writeValue(out, it.value());
        }
        out += '}';
        return;
    }
    default:
        out += "null";
        return;
    }
}

} // namespace

std::optional<JsonValue> parse(QByteArrayView text)
{
    // Empty text is no JSON; its data pointer may be null, which simdjson
    // would hand to memcpy.
    if (text.isEmpty())
        return std::nullopt;
    thread_local simdjson::dom::parser keptParser;
    std::unique_ptr<simdjson::dom::parser> ownParser;
    simdjson::dom::parser* parser = &keptParser;
    if (size_t(text.size()) > keptParserCapacity) {
        ownParser = std::make_unique<simdjson::dom::parser>();
        parser = ownParser.get();
    }

    simdjson::dom::element root;
    if (parser->parse(text.data(), size_t(text.size())).get(root) != simdjson::SUCCESS)
        return std::nullopt;

    QByteArray cbor;
    {
        QCborStreamWriter out(&cbor);
        writeElement(out, root);
    }
    QCborParserError error{};
    JsonValue value = QCborValue::fromCbor(cbor, &error);
    if (error.error != QCborError::NoError)
        return std::nullopt;
    return value;
}

std::optional<JsonObject> parseObject(QByteArrayView text)
{
    const auto value = parse(text);
    if (!value || !value->isMap())
        return std::nullopt;
    return value->toMap();
}

std::optional<JsonArray> parseArray(QByteArrayView text)
{
    const auto value = parse(text);
    if (!value || !value->isArray())
        return std::nullopt;
    return value->toArray();
}

QByteArray write(const JsonValue& value)
{
    QByteArray out;
    writeValue(out, value);
    return out;
}

QString numberText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");

    char buffer[64];
    const double magnitude = std::abs(value);
    const bool fixed = magnitude == 0 || (magnitude >= 1e-6 && magnitude < 1e21);
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value,
                                         fixed ? std::chars_format::fixed : std::chars_format::scientific);
    QString text = QString::fromLatin1(buffer, ec == std::errc() ? end - buffer : 0);
    if (fixed) {
        if (!text.contains(QLatin1Char('.')))
            text += QLatin1String(".0");
        return text;
    }
    // Exponent without leading zeros and with its sign: "1e-7", "1.5e+21".
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    QString mantissa = text.left(e);
    QString exponent = text.mid(e + 1);
    QChar sign = QLatin1Char('+');
    if (exponent.startsWith(QLatin1Char('-')) || exponent.startsWith(QLatin1Char('+'))) {
        sign = exponent.front();
        exponent.remove(0, 1);
    }
    while (exponent.size() > 1 && exponent.front() == QLatin1Char('0'))
        exponent.remove(0, 1);
    return mantissa + QLatin1Char('e') + sign + exponent;
}

QString textOf(const JsonValue& value, const QString& fallback)
{
    switch (value.type()) {
    case QCborValue::String:
        return value.toString();
    case QCborValue::Integer:
        return QString::number(value.toInteger());
    case QCborValue::Double:
        return numberText(value.toDouble());
    case QCborValue::True:
        return QStringLiteral("true");
    case QCborValue::False:
        return QStringLiteral("false");
    default:
        return fallback;
    }
}

std::optional<QString> text(const JsonObject& object, QLatin1String key)
{
    const JsonValue value = object.value(key);
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

} // namespace Json
