#include "core/json/json.h"

#include "core/json/json_parser.h"
#include "core/json/json_scan.h"

#include <QCborValue>

#include <simdjson.h>

#include <charconv>
#include <climits>
#include <cstring>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Json {

namespace {

// Numbers that JSON allows but simdjson refuses: integers outside the 64-bit
// range and numbers too large for a double. They are read as doubles, as
// JavaScript reads them (an infinity when too large): the text is parsed
// again with each of them written as 0, and the value goes in its place.
struct WideNumber {
    size_t order = 0;   // among all the numbers of the text, in document order
    double value = 0;
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The end of the JSON number at `at`, or `at` when none starts there.
size_t numberEnd(std::string_view text, size_t at)
{
    size_t i = at;
    if (i < text.size() && text[i] == '-')
        ++i;
    if (i >= text.size() || !isDigit(text[i]))
        return at;
    if (text[i] == '0')
        ++i;
    else
        while (i < text.size() && isDigit(text[i]))
            ++i;
    if (i < text.size() && text[i] == '.') {
        if (++i >= text.size() || !isDigit(text[i]))
            return at;
        while (i < text.size() && isDigit(text[i]))
            ++i;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (i >= text.size() || !isDigit(text[i]))
            return at;
        while (i < text.size() && isDigit(text[i]))
            ++i;
    }
    return i;
}

// The value of a number outside what simdjson reads; none when it reads it.
std::optional<double> wideValue(std::string_view number)
{
    const char* first = number.data();
    const char* last = number.data() + number.size();
    if (number.find_first_of(".eE") == std::string_view::npos) {
        int64_t whole = 0;
        uint64_t positive = 0;
        if (std::from_chars(first, last, whole).ec == std::errc()
            || (number.front() != '-' && std::from_chars(first, last, positive).ec == std::errc()))
            return std::nullopt;
    }
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error == std::errc())
        return number.find_first_of(".eE") == std::string_view::npos ? std::optional(value) : std::nullopt;
    if (error != std::errc::result_out_of_range)
        return std::nullopt;
    // Out of range: too large or too small, told apart by the power of ten
    // of the first digit that is not 0.
    const bool negative = number.front() == '-';
    const size_t digits = negative ? 1 : 0;
    const size_t exponentAt = number.find_first_of("eE");
    const std::string_view mantissa = number.substr(digits, exponentAt == std::string_view::npos ? number.npos : exponentAt - digits);
    long long exponent = 0;
    if (exponentAt != std::string_view::npos) {
        std::string_view power = number.substr(exponentAt + 1);
        if (!power.empty() && power.front() == '+')
            power.remove_prefix(1);
        if (std::from_chars(power.data(), power.data() + power.size(), exponent).ec != std::errc())
            exponent = power.front() == '-' ? LLONG_MIN / 2 : LLONG_MAX / 2;
    }
    const size_t point = std::min(mantissa.find('.'), mantissa.size());
    const size_t firstSignificant = mantissa.find_first_of("123456789");
    if (firstSignificant == std::string_view::npos)
        return negative ? -0.0 : 0.0;
    // The power of ten of the first significant digit, without the exponent.
    const long long magnitude = firstSignificant < point ? (long long)(point - firstSignificant - 1)
                                                         : -(long long)(firstSignificant - point);
    const double result = magnitude + exponent >= 0 ? HUGE_VAL : 0.0;
    return negative ? -result : result;
}

// Each number simdjson refuses, with the text they are written as 0 in.
std::vector<WideNumber> findWideNumbers(std::string_view text, std::string& rewritten)
{
    std::vector<WideNumber> found;
    rewritten.clear();
    size_t order = 0;
    size_t copiedTo = 0;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '"') {
            // Past the string, escapes included.
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\')
                    ++i;
            }
            ++i;
            continue;
        }
        const size_t end = c == '-' || isDigit(c) ? numberEnd(text, i) : i;
        if (end == i) {
            ++i;
            continue;
        }
        if (const std::optional<double> value = wideValue(text.substr(i, end - i))) {
            found.push_back({order, *value});
            rewritten.append(text.substr(copiedTo, i - copiedTo));
            rewritten.push_back('0');
            copiedTo = end;
        }
        ++order;
        i = end;
    }
    rewritten.append(text.substr(copiedTo));
    return found;
}

// A growing byte buffer written through a raw pointer: the encoder writes
// one or a few bytes at a time, millions of times for a large reply.
class ByteSink {
public:
    explicit ByteSink(qsizetype capacity) { m_bytes.resize(qMax<qsizetype>(capacity, 64)); m_at = m_bytes.data(); }

    qsizetype size() const { return qsizetype(m_at - m_bytes.constData()); }
    void push_back(char c)
    {
        if (m_at == m_bytes.constData() + m_bytes.size())
            grow(1);
        *m_at++ = c;
    }
    void append(std::string_view text)
    {
        if (text.empty())
            return;
        if (qsizetype(text.size()) > m_bytes.size() - size())
            grow(qsizetype(text.size()));
        std::memcpy(m_at, text.data(), text.size());
        m_at += text.size();
    }
    // The bytes written; the sink is empty afterwards.
    QByteArray take()
    {
        m_bytes.truncate(size());
        m_at = nullptr;
        return std::move(m_bytes);
    }

private:
    void grow(qsizetype needed)
    {
        const qsizetype used = size();
        m_bytes.resize(qMax(m_bytes.size() * 2, used + needed));
        m_at = m_bytes.data() + used;
    }

    QByteArray m_bytes;
    char* m_at = nullptr;
};

// simdjson validates the text and hands out its values in document order;
// they are encoded as CBOR and read back as one QCborValue, which builds
// objects without looking keys up again, in time linear in the text. The
// encoding is written straight into a byte array (containers of indefinite
// length, as QCborStreamWriter writes them without a size).
struct CborWriter {
    ByteSink& out;
    const std::vector<WideNumber>& wide;
    size_t numbers = 0;
    size_t nextWide = 0;

    // The number at this place of the text, when it was one simdjson refused.
    std::optional<double> takeWide()
    {
        const size_t order = numbers++;
        if (nextWide < wide.size() && wide[nextWide].order == order)
            return wide[nextWide++].value;
        return std::nullopt;
    }

    // A head: the major type and its argument, in the shortest form.
    void head(quint8 major, quint64 argument)
    {
        const char type = char(major << 5);
        if (argument < 24) {
            out.push_back(char(type | char(argument)));
        } else if (argument <= 0xFF) {
            out.push_back(char(type | 24));
            out.push_back(char(argument));
        } else if (argument <= 0xFFFF) {
            out.push_back(char(type | 25));
            bigEndian(argument, 2);
        } else if (argument <= 0xFFFFFFFFu) {
            out.push_back(char(type | 26));
            bigEndian(argument, 4);
        } else {
            out.push_back(char(type | 27));
            bigEndian(argument, 8);
        }
    }
    void bigEndian(quint64 value, int bytes)
    {
        for (int shift = (bytes - 1) * 8; shift >= 0; shift -= 8)
            out.push_back(char((value >> shift) & 0xFF));
    }
    void text(std::string_view value)
    {
        head(3, value.size());
        out.append(value);
    }
    void integer(qint64 value)
    {
        if (value >= 0)
            head(0, quint64(value));
        else
            head(1, quint64(-(value + 1)));
    }
    void number(double value)
    {
        quint64 bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        out.push_back(char(0xFB));
        bigEndian(bits, 8);
    }

    void write(simdjson::dom::element element)
    {
        using Type = simdjson::dom::element_type;
        switch (element.type()) {
        case Type::ARRAY:
            out.push_back(char(0x9F));
            for (simdjson::dom::element entry : simdjson::dom::array(element))
                write(entry);
            out.push_back(char(0xFF));
            return;
        case Type::OBJECT:
            out.push_back(char(0xBF));
            for (simdjson::dom::key_value_pair field : simdjson::dom::object(element)) {
                text(field.key);
                write(field.value);
            }
            out.push_back(char(0xFF));
            return;
        case Type::INT64:
            if (const std::optional<double> value = takeWide())
                number(*value);
            else
                integer(int64_t(element));
            return;
        case Type::UINT64: // beyond the signed range: kept as a fractional number, as JavaScript would
            takeWide();
            number(double(uint64_t(element)));
            return;
        case Type::DOUBLE:
            takeWide();
            number(double(element));
            return;
        case Type::STRING:
            text(std::string_view(element));
            return;
        case Type::BOOL:
            out.push_back(bool(element) ? char(0xF5) : char(0xF4));
            return;
        case Type::NULL_VALUE:
            out.push_back(char(0xF6));
            return;
        }
    }

    // Counts the numbers under `element` without writing it.
    void skip(simdjson::dom::element element)
    {
        using Type = simdjson::dom::element_type;
        switch (element.type()) {
        case Type::ARRAY:
            for (simdjson::dom::element entry : simdjson::dom::array(element))
                skip(entry);
            return;
        case Type::OBJECT:
            for (simdjson::dom::key_value_pair field : simdjson::dom::object(element))
                skip(field.value);
            return;
        case Type::INT64:
        case Type::UINT64:
        case Type::DOUBLE:
            takeWide();
            return;
        case Type::STRING:
        case Type::BOOL:
        case Type::NULL_VALUE:
            return;
        }
    }
};

using JsonScan::isSpace;
using JsonScan::skipSpace;
using JsonScan::stringEnd;
using JsonScan::valueEnd;

// Reads `text` with the thread's parser; SUCCESS when it is JSON. Numbers that simdjson
// refuses are written as 0 in `rewritten` and listed in `wide`, and the text is read again from there.
simdjson::error_code readDom(QByteArrayView text, ThreadParser& parser, simdjson::dom::element& root,
                             std::vector<WideNumber>& wide, std::string& rewritten, qsizetype roomAfter = 0)
{
    simdjson::error_code error = parser.parse(text, root, roomAfter);
    if (error == simdjson::NUMBER_ERROR) {
        wide = findWideNumbers(std::string_view(text.data(), size_t(text.size())), rewritten);
        if (!wide.empty())
            error = parser.parse(rewritten, root);
    }
    return error;
}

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

namespace {

// The text as simdjson's document, with the numbers it refused; none when it is no JSON.
struct Parsed {
    ThreadParser parser;
    simdjson::dom::element root;
    std::vector<WideNumber> wide;
    std::string rewritten;
};

bool parseDocument(QByteArrayView text, Parsed& parsed, qsizetype roomAfter = 0)
{
    // Empty text is no JSON; its data pointer may be null, which simdjson
    // would hand to memcpy.
    if (text.isEmpty())
        return false;
    return readDom(text, parsed.parser, parsed.root, parsed.wide, parsed.rewritten, roomAfter) == simdjson::SUCCESS;
}

std::optional<JsonValue> fromCbor(const QByteArray& cbor)
{
    QCborParserError cborError{};
    JsonValue value = QCborValue::fromCbor(cbor, &cborError);
    if (cborError.error != QCborError::NoError)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<JsonValue> parse(QByteArrayView text)
{
    Parsed parsed;
    if (!parseDocument(text, parsed))
        return std::nullopt;
    ByteSink cbor(text.size() + text.size() / 2);
    CborWriter{cbor, parsed.wide}.write(parsed.root);
    return fromCbor(cbor.take());
}

std::optional<GroupedObject> parseGrouped(const QByteArray& text, QLatin1String listKey, QLatin1String groupKey)
{
    Parsed parsed;
    if (!parseDocument(text, parsed, ThreadParser::roomAfter(text)))
        return std::nullopt;
    GroupedObject result;
    if (parsed.root.type() != simdjson::dom::element_type::OBJECT) {
        result.isObject = false;
        return result;
    }
    const std::string_view list(listKey.data(), size_t(listKey.size()));
    const std::string_view key(groupKey.data(), size_t(groupKey.size()));
    // The members but the list, as one object; the list's entries encoded
    // one after another in one buffer, each group a list of places in it.
    ByteSink cbor(4096);
    ByteSink entries(text.size());
    std::vector<QList<EntryGroups::Place>> places;
    QHash<QString, qsizetype> indexOf;
    CborWriter writer{cbor, parsed.wide};
    CborWriter into{entries, parsed.wide};
    cbor.push_back(char(0xBF));
    for (simdjson::dom::key_value_pair field : simdjson::dom::object(parsed.root)) {
        if (field.key != list) {
            writer.text(field.key);
            writer.write(field.value);
            continue;
        }
        using Type = simdjson::dom::element_type;
        if (field.value.type() == Type::NULL_VALUE)
            continue;
        if (field.value.type() != Type::ARRAY) {
            result.list = GroupedObject::List::notList;
            writer.skip(field.value);
            continue;
        }
        result.list = GroupedObject::List::list;
        // Entries of one group tend to come together: the last group is kept at hand.
        std::string_view lastGroup;
        qsizetype lastIndex = -1;
        for (simdjson::dom::element entry : simdjson::dom::array(field.value)) {
            std::string_view group;
            into.numbers = writer.numbers;
            into.nextWide = writer.nextWide;
            if (entry.type() != Type::OBJECT || entry.at_key(key).get(group) != simdjson::SUCCESS) {
                into.skip(entry);   // not a record of any group
            } else {
                if (lastIndex < 0 || group != lastGroup) {
                    const QString name = QString::fromUtf8(group.data(), qsizetype(group.size()));
                    const auto found = indexOf.constFind(name);
                    lastIndex = found != indexOf.constEnd() ? *found : qsizetype(places.size());
                    if (found == indexOf.constEnd()) {
                        indexOf.insert(name, lastIndex);
                        places.emplace_back();
                    }
                    lastGroup = group;
                }
                const qsizetype from = entries.size();
                into.write(entry);
                places[size_t(lastIndex)].append({from, entries.size() - from});
            }
            writer.numbers = into.numbers;
            writer.nextWide = into.nextWide;
        }
    }
    cbor.push_back(char(0xFF));
    const std::optional<JsonValue> object = fromCbor(cbor.take());
    if (!object)
        return std::nullopt;
    result.object = object->toMap();
    QHash<QString, QList<EntryGroups::Place>> groups;
    groups.reserve(indexOf.size());
    for (auto it = indexOf.cbegin(); it != indexOf.cend(); ++it)
        groups.insert(it.key(), std::move(places[size_t(it.value())]));
    // The entries are kept: room reserved beyond a quarter more than they need is given back.
    QByteArray kept = entries.take();
    if (kept.capacity() - kept.size() > kept.size() / 4)
        kept.squeeze();
    result.groups = EntryGroups(std::move(kept), std::move(groups));
    return result;
}

JsonArray EntryGroups::group(const QString& key) const
{
    const auto found = m_groups.constFind(key);
    if (found == m_groups.constEnd())
        return {};
    // The group's entries, one after another, as the items of a list.
    qsizetype size = 2;
    for (const Place& place : *found)
        size += place.size;
    QByteArray list;
    list.reserve(size);
    list.append(char(0x9F));
    for (const Place& place : *found)
        list.append(m_bytes.constData() + place.from, place.size);
    list.append(char(0xFF));
    const std::optional<JsonValue> read = fromCbor(list);
    return read ? read->toArray() : JsonArray();
}

namespace {

// The deepest nesting read, as simdjson's DOM parser allows.
constexpr int deepestNesting = int(simdjson::DEFAULT_MAX_DEPTH);

// Walks `value` and all it holds as simdjson's DOM parser would read it,
// building nothing: numbers are checked against JSON's grammar only (so those
// simdjson refuses as too wide pass, as they are read), and only strings with
// escapes are unescaped. SUCCESS when the whole value is JSON.
simdjson::error_code walk(simdjson::ondemand::value value, int depth)
{
    using Type = simdjson::ondemand::json_type;
    if (depth > deepestNesting)
        return simdjson::DEPTH_ERROR;
    Type type;
    if (const auto error = value.type().get(type))
        return error;
    switch (type) {
    case Type::array: {
        simdjson::ondemand::array array;
        if (const auto error = value.get_array().get(array))
            return error;
        for (auto entry : array) {
            simdjson::ondemand::value element;
            if (auto error = std::move(entry).get(element))
                return error;
            if (const auto error = walk(element, depth + 1))
                return error;
        }
        return simdjson::SUCCESS;
    }
    case Type::object: {
        simdjson::ondemand::object object;
        if (const auto error = value.get_object().get(object))
            return error;
        for (auto member : object) {
            simdjson::ondemand::field field;
            if (auto error = std::move(member).get(field))
                return error;
            // A key is a whole string (stage one matched its quotes): one with an escape before its end is unescaped.
            const char* at = field.key().raw();
            while (*at != '"' && *at != '\\')
                ++at;
            std::string_view key;
            if (*at == '\\') {
                if (const auto error = field.unescaped_key().get(key))
                    return error;
            }
            if (const auto error = walk(field.value(), depth + 1))
                return error;
        }
        return simdjson::SUCCESS;
    }
    case Type::number: {
        const std::string_view token = value.raw_json_token();
        const size_t end = numberEnd(token, 0);
        if (end == 0)
            return simdjson::NUMBER_ERROR;
        for (size_t i = end; i < token.size(); ++i)
            if (!isSpace(token[i]))
                return simdjson::NUMBER_ERROR;
        return simdjson::SUCCESS;
    }
    case Type::string: {
        const std::string_view token = value.raw_json_token();
        // Stage one has checked the text's UTF-8 and control characters: only escapes are left.
        if (std::memchr(token.data(), '\\', token.size()) == nullptr)
            return simdjson::SUCCESS;
        std::string_view unescaped;
        return value.get_string().get(unescaped);
    }
    case Type::boolean: {
        bool flag = false;
        return value.get_bool().get(flag);
    }
    case Type::null: {
        bool isNull = false;
        if (const auto error = value.is_null().get(isNull))
            return error;
        return isNull ? simdjson::SUCCESS : simdjson::N_ATOM_ERROR;
    }
    }
    return simdjson::TAPE_ERROR;
}

// What the text holds, read by walking it when it is a list or an object;
// none when the walk finds a fault or the text is anything else, which the
// DOM parser then decides. `room` is how many bytes past the text's end may
// be read: with simdjson's padding there, the text is walked where it is.
std::optional<Kind> walkedKind(QByteArrayView text, qsizetype room)
{
    ThreadWalker walker;
    simdjson::padded_string copy;
    simdjson::padded_string_view view;
    if (room >= qsizetype(simdjson::SIMDJSON_PADDING)) {
        view = simdjson::padded_string_view(text.data(), size_t(text.size()), size_t(text.size() + room));
    } else {
        copy = simdjson::padded_string(text.data(), size_t(text.size()));
        view = copy;
    }
    simdjson::ondemand::document document;
    if (walker.parser().iterate(view).get(document) != simdjson::SUCCESS)
        return std::nullopt;
    simdjson::ondemand::json_type type;
    if (document.type().get(type) != simdjson::SUCCESS
        || (type != simdjson::ondemand::json_type::array && type != simdjson::ondemand::json_type::object))
        return std::nullopt;
    simdjson::ondemand::value root;
    if (document.get_value().get(root) != simdjson::SUCCESS || walk(root, 1) != simdjson::SUCCESS)
        return std::nullopt;
    // The value walked is JSON, so its brackets match: nothing but white space may follow it.
    const qsizetype start = skipSpace(text.data(), text.size(), 0);
    if (skipSpace(text.data(), text.size(), valueEnd(text.data(), text.size(), start)) != text.size())
        return std::nullopt;
    return type == simdjson::ondemand::json_type::array ? Kind::list : Kind::object;
}

} // namespace

Kind check(const QByteArray& text)
{
    if (text.isEmpty())
        return Kind::notJson;
    // A list or an object, as nearly every reply is, is walked without a
    // document, which for a reply of megabytes would take several times its
    // size; a fault, or a lone value, is left to the DOM parser, which
    // decides what it is (and reads the numbers simdjson refuses).
    if (const std::optional<Kind> walked = walkedKind(text, ThreadParser::roomAfter(text)))
        return *walked;
    ThreadParser parser;
    simdjson::dom::element root;
    std::vector<WideNumber> wide;
    std::string rewritten;
    if (readDom(text, parser, root, wide, rewritten) != simdjson::SUCCESS)
        return Kind::notJson;
    switch (root.type()) {
    case simdjson::dom::element_type::OBJECT:
        return Kind::object;
    case simdjson::dom::element_type::ARRAY:
        return Kind::list;
    default:
        return Kind::other;
    }
}

QList<QByteArrayView> cutElements(QByteArrayView text)
{
    QList<QByteArrayView> elements;
    const char* data = text.data();
    const qsizetype size = text.size();
    qsizetype i = skipSpace(data, size, 0);
    if (i >= size || data[i] != '[')
        return elements;
    ++i;
    while (true) {
        i = skipSpace(data, size, i);
        if (i >= size || data[i] == ']')
            break;
        const qsizetype end = valueEnd(data, size, i);
        elements.append(QByteArrayView(data + i, end - i));
        i = skipSpace(data, size, end);
        if (i >= size || data[i] != ',')
            break;
        ++i;
    }
    return elements;
}

QList<MemberText> cutMembers(QByteArrayView text)
{
    QList<MemberText> members;
    const char* data = text.data();
    const qsizetype size = text.size();
    qsizetype i = skipSpace(data, size, 0);
    if (i >= size || data[i] != '{')
        return members;
    ++i;
    while (true) {
        i = skipSpace(data, size, i);
        if (i >= size || data[i] != '"')
            break;
        const qsizetype keyEnd = stringEnd(data, size, i);
        const QByteArrayView key(data + i + 1, qMax<qsizetype>(keyEnd - i - 2, 0));
        i = skipSpace(data, size, keyEnd) + 1;   // past ":"
        i = skipSpace(data, size, i);
        if (i >= size)
            break;
        const qsizetype end = valueEnd(data, size, i);
        members.append({key, QByteArrayView(data + i, end - i)});
        i = skipSpace(data, size, end);
        if (i >= size || data[i] != ',')
            break;
        ++i;
    }
    return members;
}

ListText cutList(const QByteArray& text)
{
    ListText list;
    switch (check(text)) {
    case Kind::notJson:
        return list;
    case Kind::object:
    case Kind::other:
        list.outcome = ListText::Outcome::notList;
        return list;
    case Kind::list:
        break;
    }
    list.outcome = ListText::Outcome::list;
    list.text = text;
    list.elements = cutElements(list.text);
    return list;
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

std::pair<QLatin1String, QLatin1String> identifierKeys(IdFirst first)
{
    const QLatin1String underscoreId("_id");
    const QLatin1String id("id");
    return first == IdFirst::underscoreId ? std::pair(underscoreId, id) : std::pair(id, underscoreId);
}

std::optional<QString> identifier(const JsonObject& object, IdFirst first)
{
    const auto [firstKey, secondKey] = identifierKeys(first);
    if (auto found = text(object, firstKey))
        return found;
    return text(object, secondKey);
}

} // namespace Json
