#include "domain/records/chat.h"

#include "core/async/background.h"
#include "core/json/json_parser.h"
#include "core/json/json_scan.h"
#include "core/json/shown_number.h"
#include "core/memory/large_pages.h"
#include "domain/records/outside_fields.h"

#include <QCoreApplication>
#include <QLocale>
#include <QThreadPool>

#include <simdjson.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <atomic>
#include <bit>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <iterator>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

namespace {

bool isNone(const JsonValue& value) { return value.isUndefined() || value.isNull(); }

// Why `key` of `object` is not text, or empty when it is.
QString requireText(const JsonObject& object, QLatin1String key)
{
    const JsonValue value = object.value(key);
    if (value.isString())
        return {};
    return isNone(value) ? QStringLiteral("\"%1\" is missing").arg(key) : QStringLiteral("\"%1\" is not text").arg(key);
}

// Why `key` is neither missing, null nor of kind `isKind`, or empty.
template <typename IsKind>
QString kindProblem(const JsonObject& object, QLatin1String key, IsKind isKind, const char* kind)
{
    const JsonValue value = object.value(key);
    if (isNone(value) || isKind(value))
        return {};
    return QStringLiteral("\"%1\" is not %2").arg(key, QLatin1String(kind));
}

QString personProblem(const JsonValue& person)
{
    if (!person.isMap())
        return QStringLiteral("is not an object");
    const JsonObject object = person.toMap();
    const auto isText = [](const JsonValue& value) { return value.isString(); };
    for (const QLatin1String key : {QLatin1String("_id"), QLatin1String("name")}) {
        if (QString problem = kindProblem(object, key, isText, "text"); !problem.isEmpty())
            return problem;
    }
    return {};
}

template <typename Record, typename Read>
Result<QList<Record>> readAll(const JsonArray& array, Read read)
{
    QList<Record> records;
    records.reserve(array.size());
    for (qsizetype n = 0; n < array.size(); ++n) {
        Result<Record> record = read(array.at(n));
        if (!record.ok())
            return Result<QList<Record>>::failure(QStringLiteral("%1 (item %2 of %3)").arg(record.error()).arg(n + 1).arg(array.size()));
        records.append(record.value());
    }
    return Result<QList<Record>>::success(std::move(records));
}

} // namespace

// Reads messages from simdjson's tree of the text.
struct ChatMessageReader {
    using Element = simdjson::dom::element;

    static QString text(Element element)
    {
        std::string_view view;
        if (element.get(view) != simdjson::SUCCESS)
            return {};
        return QString::fromUtf8(view.data(), qsizetype(view.size()));
    }

    // A field's value; none when the key is missing or null.
    static std::optional<Element> field(simdjson::dom::object object, std::string_view key)
    {
        Element value;
        if (object.at_key(key).get(value) != simdjson::SUCCESS || value.is_null())
            return std::nullopt;
        return value;
    }

    // What a value reads as when taken as text: text itself, a number in digits.
    static QString asText(Element value)
    {
        switch (value.type()) {
        case simdjson::dom::element_type::STRING:
            return text(value);
        case simdjson::dom::element_type::INT64:
            return QString::number(qint64(int64_t(value)));
        case simdjson::dom::element_type::UINT64:
            return QString::number(quint64(uint64_t(value)));
        case simdjson::dom::element_type::DOUBLE:
            return Json::numberText(double(value));
        case simdjson::dom::element_type::BOOL:
            return bool(value) ? QStringLiteral("true") : QStringLiteral("false");
        default:
            return {};
        }
    }

    static Result<ChatMessage> read(Element element)
    {
        const auto invalid = [](const QString& problem) { return Result<ChatMessage>::failure(QStringLiteral("Invalid message: ") + problem); };
        simdjson::dom::object object;
        if (element.get(object) != simdjson::SUCCESS)
            return invalid(QStringLiteral("not an object"));
        ChatMessage message;
        const std::pair<std::string_view, QString*> texts[] = {
            {"_id", &message.d->id}, {"chat", &message.d->chat}, {"content", &message.d->content}, {"createdAt", nullptr}};
        QString createdAt;
        for (const auto& [key, target] : texts) {
            const std::optional<Element> value = field(object, key);
            const QString name = QString::fromLatin1(key.data(), qsizetype(key.size()));
            if (!value)
                return invalid(QStringLiteral("\"%1\" is missing").arg(name));
            if (!value->is_string())
                return invalid(QStringLiteral("\"%1\" is not text").arg(name));
            *(target ? target : &createdAt) = text(*value);
        }
        const std::optional<Element> sender = field(object, "sender");
        if (!sender)
            return invalid(QStringLiteral("\"sender\" is missing"));
        simdjson::dom::object person;
        if (sender->get(person) != simdjson::SUCCESS)
            return invalid(QStringLiteral("\"sender\" is not an object"));
        if (const std::optional<Element> id = field(person, "_id"))
            message.d->sender.idText = asText(*id);
        else if (const std::optional<Element> otherId = field(person, "id"))
            message.d->sender.idText = asText(*otherId);
        if (const std::optional<Element> name = field(person, "name"); name && name->is_string())
            message.d->sender.name = text(*name);
        if (const std::optional<Element> tag = field(object, "clientMessageId"); tag && tag->is_string())
            message.d->clientMessageId = text(*tag);
        const std::optional<QDateTime> time = ChatTimes::parse(createdAt);
        if (!time)
            return invalid(QStringLiteral("\"createdAt\" is not a date-time"));
        message.d->createdAt = *time;
        return Result<ChatMessage>::success(std::move(message));
    }

    // Runs `use` with the tree of `json`, or none when it is not JSON.
    template <typename Use>
    static auto withTree(QByteArrayView json, Use use)
    {
        Json::ThreadParser parser;
        Element root;
        if (parser.parse(json, root) != simdjson::SUCCESS)
            return use(std::optional<Element>());
        return use(std::optional<Element>(root));
    }

    static Result<QList<ChatMessage>> readList(const std::optional<Element>& root)
    {
        using Failure = Result<QList<ChatMessage>>;
        if (!root)
            return Failure::failure(QStringLiteral("the reply is not JSON"));
        simdjson::dom::array array;
        if (root->get(array) != simdjson::SUCCESS)
            return Failure::failure(QStringLiteral("the reply is not a JSON list"));
        QList<ChatMessage> messages;
        messages.reserve(qsizetype(array.size()));
        qsizetype position = 0;
        for (Element element : array) {
            ++position;
            Result<ChatMessage> message = read(element);
            if (!message.ok())
                return Failure::failure(QStringLiteral("%1 (item %2 of %3)").arg(message.error()).arg(position).arg(array.size()));
            messages.append(message.value());
        }
        return Failure::success(std::move(messages));
    }
};

// The reply's text, its scan and a fault found in it: a named namespace, as
// the readers below hold these types.
namespace ChatListText {

// A text kept as the pieces it came in, never joined whole: a span of it is
// copied out where it is read. Offsets are the whole text's.
struct PieceText {
    // The blocks that copied pieces are written into (appendCopy).
    static constexpr qsizetype copyBlockBytes = 2 * LargePages::pageBytes;

    QList<QByteArray> pieces;
    std::vector<qsizetype> offsets;   // where each piece begins
    qsizetype size = 0;               // the whole text's
    // What copied pieces lie in (they are views of these blocks), shared with
    // the parts taken of this text; the last block's free room.
    std::vector<std::shared_ptr<char[]>> blocks;
    char* room = nullptr;
    qsizetype roomBytes = 0;

    void append(QByteArray piece)
    {
        if (piece.isEmpty())
            return;
        offsets.push_back(size);
        size += piece.size();
        pieces.append(std::move(piece));
    }

    // A copy of `piece`, written into blocks of this text's own (backed by
    // large pages), so that the piece itself can be let go of at once: a
    // connection then fills the same warm memory again for the next piece,
    // where pieces kept for the text's whole life make it write megabytes of
    // fresh pages, which slows the transfer itself. Appended as one piece, or
    // more where it runs past the last block's room.
    void appendCopy(const QByteArray& piece)
    {
        for (qsizetype done = 0; done < piece.size();) {
            if (roomBytes == 0) {
                roomBytes = copyBlockBytes;
                blocks.push_back(LargePages::allocate(roomBytes));
                room = blocks.back().get();
            }
            const qsizetype length = std::min(roomBytes, piece.size() - done);
            std::memcpy(room, piece.constData() + done, size_t(length));
            append(QByteArray::fromRawData(room, length));
            room += length;
            roomBytes -= length;
            done += length;
        }
    }

    // The piece that holds `at`.
    qsizetype pieceAt(qsizetype at) const { return qsizetype(std::upper_bound(offsets.begin(), offsets.end(), at) - offsets.begin()) - 1; }

    // [from, to) as a list of its own: "[", the span, "]".
    QByteArray listOf(qsizetype from, qsizetype to) const
    {
        QByteArray list;
        list.reserve(to - from + 2);
        list.append('[');
        for (qsizetype piece = pieceAt(from); from < to; ++piece) {
            const qsizetype begin = offsets[size_t(piece)];
            const qsizetype length = std::min(to, begin + pieces[piece].size()) - from;
            list.append(pieces[piece].constData() + (from - begin), length);
            from += length;
        }
        list.append(']');
        return list;
    }

    // The pieces that hold [from, to), shared, not copied: a part that
    // another thread reads while this text grows.
    PieceText part(qsizetype from, qsizetype to) const
    {
        PieceText part;
        part.size = size;
        if (from >= to)
            return part;
        const qsizetype first = pieceAt(from);
        const qsizetype last = pieceAt(to - 1);
        part.pieces = pieces.mid(first, last - first + 1);
        part.blocks = blocks;
        part.offsets.assign(offsets.begin() + first, offsets.begin() + last + 1);
        return part;
    }

    // Whether `length` bytes from `from` are those of `other` from `otherFrom`.
    bool sameAs(qsizetype from, const PieceText& other, qsizetype otherFrom, qsizetype length) const
    {
        qsizetype piece = pieceAt(from);
        qsizetype otherPiece = other.pieceAt(otherFrom);
        for (qsizetype done = 0; done < length;) {
            const qsizetype at = from + done - offsets[size_t(piece)];
            const qsizetype otherAt = otherFrom + done - other.offsets[size_t(otherPiece)];
            const qsizetype run = std::min({length - done, pieces[piece].size() - at, other.pieces[otherPiece].size() - otherAt});
            if (std::memcmp(pieces[piece].constData() + at, other.pieces[otherPiece].constData() + otherAt, size_t(run)) != 0)
                return false;
            done += run;
            piece += at + run == pieces[piece].size() ? 1 : 0;
            otherPiece += otherAt + run == other.pieces[otherPiece].size() ? 1 : 0;
        }
        return true;
    }

    QByteArray joined() const
    {
        if (pieces.size() == 1 && blocks.empty())
            return pieces.first();
        QByteArray whole;
        whole.reserve(size);
        for (const QByteArray& piece : pieces)
            whole += piece;
        return whole;
    }
};

// Cuts a JSON list into its elements by brackets, quotes, commas and white
// space alone, building nothing, piece by piece as its text comes (an
// element may be cut anywhere: inside a string, an escape or a character).
// On JSON text these are exactly its elements; each is checked as JSON
// where it is read (ChatMessageList). The outcome is `notList` when the text
// does not begin with "[", `broken` when its elements are not separated as
// a list's are (a value cut short, an empty one, text after the list).
class ListScanner {
public:
    enum class Outcome { list, notList, broken };

    std::vector<quint32> starts;   // where each element begins
    std::vector<quint32> ends;     // and where it ends

    // The next piece of the text; it begins at `base`.
    void scan(const char* data, qsizetype size, qsizetype base)
    {
        qsizetype i = 0;
        while (i < size) {
            switch (m_phase) {
            case Phase::opening:
                i = JsonScan::skipSpace(data, size, i);
                if (i < size)
                    m_phase = data[i++] == '[' ? Phase::firstValue : Phase::notList;
                break;
            case Phase::firstValue:
            case Phase::nextValue:
                i = JsonScan::skipSpace(data, size, i);
                if (i < size)
                    i = startValue(data[i], base + i) ? i + 1 : i;
                break;
            case Phase::value:
                i = valueFrom(data, size, base, i);
                break;
            case Phase::afterValue:
                i = JsonScan::skipSpace(data, size, i);
                if (i < size) {
                    const char c = data[i++];
                    m_phase = c == ',' ? Phase::nextValue : c == ']' ? Phase::closed : Phase::broken;
                }
                break;
            case Phase::closed:
                i = JsonScan::skipSpace(data, size, i);
                if (i < size)
                    m_phase = Phase::broken;
                break;
            case Phase::broken:
            case Phase::notList:
                return;
            }
        }
    }

    // No further text changes the outcome.
    bool isOver() const { return m_phase == Phase::broken || m_phase == Phase::notList; }

    // What the text scanned so far is, taken as the whole text.
    Outcome outcome() const
    {
        switch (m_phase) {
        case Phase::opening:
        case Phase::notList:
            return Outcome::notList;
        case Phase::closed:
            return Outcome::list;
        default:
            return Outcome::broken;
        }
    }

private:
    enum class Phase { opening, firstValue, nextValue, value, afterValue, closed, broken, notList };
    enum class Kind { scalar, string, container };

    // A value begins with `c` at `at`; whether `c` is taken.
    bool startValue(char c, qsizetype at)
    {
        if (c == ']' && m_phase == Phase::firstValue) {
            m_phase = Phase::closed;
            return true;
        }
        if (c == ',' || c == '}' || c == ']') {   // no value where one belongs
            m_phase = Phase::broken;
            return false;
        }
        m_start = at;
        m_phase = Phase::value;
        m_kind = c == '"' ? Kind::string : (c == '{' || c == '[') ? Kind::container : Kind::scalar;
        m_depth = 1;
        m_inString = c == '"';
        m_slashes = 0;
        return m_kind != Kind::scalar;
    }

    void endValue(qsizetype at)
    {
        starts.push_back(quint32(m_start));
        ends.push_back(quint32(at));
        m_phase = Phase::afterValue;
    }

    qsizetype valueFrom(const char* data, qsizetype size, qsizetype base, qsizetype i)
    {
        if (m_kind == Kind::scalar) {
            while (i < size && data[i] != ',' && data[i] != '}' && data[i] != ']' && !JsonScan::isSpace(data[i]))
                ++i;
            if (i < size)
                endValue(base + i);
            return i;
        }
        if (m_kind == Kind::string) {
            i = stringFrom(data, size, i);
            if (!m_inString)
                endValue(base + i);
            return i;
        }
#if defined(__SSE2__)
        return containerFrom(data, size, base, i);
#else
        while (i < size) {
            if (m_inString) {
                i = stringFrom(data, size, i);
                continue;
            }
            const char c = data[i++];
            if (c == '"') {
                m_inString = true;
                m_slashes = 0;
            } else if (c == '{' || c == '[') {
                ++m_depth;
            } else if ((c == '}' || c == ']') && --m_depth == 0) {
                endValue(base + i);
                return i;
            }
        }
        return i;
#endif
    }

#if defined(__SSE2__)
    // Within an object or list from `i`, 64 bytes at a time: a bit for each
    // byte that is a quote, a backslash, an opening or a closing bracket;
    // the quotes that end or begin a string (those after an even run of
    // backslashes) mark what lies within strings, and the brackets outside
    // them are counted until the value closes. Past its end, or `size` when
    // it goes on into the next piece.
    qsizetype containerFrom(const char* data, qsizetype size, qsizetype base, qsizetype i)
    {
        alignas(16) char tail[64];
        while (i < size) {
            const qsizetype valid = std::min<qsizetype>(64, size - i);
            const char* bytes = data + i;
            if (valid < 64) {
                std::memcpy(tail, bytes, size_t(valid));
                std::memset(tail + valid, ' ', size_t(64 - valid));
                bytes = tail;
            }
            quint64 quotes = 0, slashes = 0, opens = 0, closes = 0;
            const __m128i quote = _mm_set1_epi8('"'), slash = _mm_set1_epi8('\\'), open = _mm_set1_epi8('{'), close = _mm_set1_epi8('}');
            const __m128i fold = _mm_set1_epi8(0x20);   // "[" and "]" as "{" and "}"
            for (int k = 0; k < 4; ++k) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * k));
                const __m128i folded = _mm_or_si128(v, fold);
                quotes |= quint64(quint16(_mm_movemask_epi8(_mm_cmpeq_epi8(v, quote)))) << (16 * k);
                slashes |= quint64(quint16(_mm_movemask_epi8(_mm_cmpeq_epi8(v, slash)))) << (16 * k);
                opens |= quint64(quint16(_mm_movemask_epi8(_mm_cmpeq_epi8(folded, open)))) << (16 * k);
                closes |= quint64(quint16(_mm_movemask_epi8(_mm_cmpeq_epi8(folded, close)))) << (16 * k);
            }
            // The bytes after an odd run of backslashes are escaped; the run
            // may go on from the previous 64 bytes.
            const quint64 escaped = escapedBy(slashes);
            quotes &= ~escaped;
            // Within strings: from an opening quote up to its closing one.
            quint64 within = quotes;
            within ^= within << 1;
            within ^= within << 2;
            within ^= within << 4;
            within ^= within << 8;
            within ^= within << 16;
            within ^= within << 32;
            if (m_inString)
                within = ~within;
            const quint64 validBits = valid == 64 ? ~quint64(0) : (quint64(1) << valid) - 1;
            opens &= ~within & validBits;
            closes &= ~within & validBits;
            if (closes) {
                for (quint64 brackets = opens | closes; brackets; brackets &= brackets - 1) {
                    const int at = std::countr_zero(brackets);
                    if (opens >> at & 1) {
                        ++m_depth;
                    } else if (--m_depth == 0) {
                        m_inString = false;
                        m_slashes = 0;
                        endValue(base + i + at + 1);
                        return i + at + 1;
                    }
                }
            } else {
                m_depth += std::popcount(opens);
            }
            m_inString = within >> (valid - 1) & 1;
            m_slashes = valid == 64 ? m_slashes : (escaped >> valid & 1);
            i += valid;
        }
        return i;
    }

    // Which of 64 bytes are escaped, given which are backslashes; carries
    // whether the byte after them is escaped (in m_slashes, 0 or 1).
    quint64 escapedBy(quint64 slashes)
    {
        constexpr quint64 evenBits = 0x5555555555555555ULL;
        const quint64 carried = m_slashes & 1;
        slashes &= ~carried;   // a backslash escaped by the run before escapes nothing
        const quint64 followsSlash = slashes << 1 | carried;
        const quint64 oddStarts = slashes & ~evenBits & ~followsSlash;
        quint64 evenStarts = 0;
        m_slashes = __builtin_add_overflow(oddStarts, slashes, &evenStarts) ? 1 : 0;
        return (evenBits ^ (evenStarts << 1)) & followsSlash;
    }
#endif

    // Within a string from `i`: past its closing quote, or `size` when the
    // string goes on into the next piece. A quote after an odd run of
    // backslashes is escaped, the run counted across pieces.
    qsizetype stringFrom(const char* data, qsizetype size, qsizetype i)
    {
        while (i < size) {
            const void* quote = std::memchr(data + i, '"', size_t(size - i));
            const qsizetype found = quote ? qsizetype(static_cast<const char*>(quote) - data) : size;
            qsizetype run = 0;
            while (found - run > i && data[found - run - 1] == '\\')
                ++run;
            if (found - run == i)
                run += m_slashes;
            if (found == size) {
                m_slashes = run % 2;
                return size;
            }
            if (run % 2 == 0) {
                m_inString = false;
                return found + 1;
            }
            m_slashes = 0;
            i = found + 1;
        }
        return i;
    }

    Phase m_phase = Phase::opening;
    Kind m_kind = Kind::scalar;
    int m_depth = 0;
    bool m_inString = false;
    qsizetype m_slashes = 0;   // 1 when the byte at the place reached is escaped (an odd run of backslashes before it)
    qsizetype m_start = 0;     // where the element being scanned begins
};

// What is wrong with a list's elements: its text is no JSON (no position),
// or element `position` is no message.
struct ElementFault {
    qsizetype position = -1;
    QString problem;

    // As ChatMessage::readList words it, for a list of `count`.
    QString worded(qsizetype count) const
    {
        if (position < 0)
            return QStringLiteral("the reply is not JSON");
        return QStringLiteral("%1 (item %2 of %3)").arg(problem).arg(position + 1).arg(count);
    }
};

} // namespace ChatListText

namespace {

quint32 hashOf(std::string_view text) { return quint32(qHash(QByteArrayView(text.data(), qsizetype(text.size())))); }

quint32 hashOf(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return hashOf(std::string_view(utf8.constData(), size_t(utf8.size())));
}

// Whether `text` reads as a date-time, as ChatTimes::parse reads it, without
// building a QString for the form servers write.
bool isDateTime(std::string_view text)
{
    char16_t wide[40];
    if (text.size() < std::size(wide)) {
        bool ascii = true;
        for (size_t i = 0; i < text.size() && ascii; ++i) {
            ascii = uchar(text[i]) < 0x80;
            wide[i] = char16_t(uchar(text[i]));
        }
        if (ascii && ChatTimes::isCommonForm(QStringView(wide, qsizetype(text.size()))))
            return true;
    }
    return ChatTimes::parse(QString::fromUtf8(text.data(), qsizetype(text.size()))).has_value();
}

// The threads that help check a long conversation: few and kept for a while,
// so that each keeps its JSON parser's buffers warm from one read to the next.
struct CheckingThreads : QThreadPool {
    CheckingThreads()
    {
        setMaxThreadCount(ChatMessageList::maxCheckingThreads - 1);
        setExpiryTimeout(30000);
        setObjectName(QStringLiteral("message checking"));
    }
};

Q_GLOBAL_STATIC(CheckingThreads, checkingThreads)

} // namespace

struct ChatMessageList::Source {
    static constexpr qsizetype blockSize = 64;

    ChatListText::PieceText text;                   // the reply, when read from one, as the pieces it came in
    std::vector<quint32> starts;      // where each element begins in `text`
    std::vector<quint32> ends;        // and where it ends
    std::vector<quint32> idHashes;    // each message's id hashed (hashOf)
    qsizetype count = 0;
    // Messages built, `blockSize` a block, each block when first read.
    mutable std::vector<std::unique_ptr<const QList<ChatMessage>>> blocks;

    // The elements of block `index` as the text of a list of their own.
    QByteArray blockText(qsizetype index) const
    {
        const qsizetype first = index * blockSize;
        const qsizetype last = std::min(count, first + blockSize) - 1;
        return text.listOf(starts[size_t(first)], ends[size_t(last)]);
    }

    const QList<ChatMessage>& block(qsizetype index) const
    {
        auto& slot = blocks[size_t(index)];
        if (!slot) {
            Result<QList<ChatMessage>> read = ChatMessage::readList(blockText(index));
            QList<ChatMessage> messages = read.ok() ? read.value() : QList<ChatMessage>();
            // Checked when the reply was read, so this never falls short; a block keeps its size whatever comes.
            messages.resize(std::min(count, (index + 1) * blockSize) - index * blockSize);
            slot = std::make_unique<const QList<ChatMessage>>(std::move(messages));
        }
        return *slot;
    }
};

// Checks (and builds) a reply's messages a block at a time.
struct ChatMessageChecker {
    using Element = simdjson::dom::element;

    // Whether `element` is a message as ChatMessageReader::read reads it,
    // looked at without building it; the hash of its id.
    static bool isMessage(Element element, quint32& idHash)
    {
        simdjson::dom::object object;
        if (element.get(object) != simdjson::SUCCESS)
            return false;
        std::string_view texts[4];
        const std::string_view keys[4] = {"_id", "chat", "content", "createdAt"};
        for (int n = 0; n < 4; ++n) {
            if (object.at_key(keys[n]).get(texts[n]) != simdjson::SUCCESS)
                return false;
        }
        simdjson::dom::object sender;
        if (object.at_key("sender").get(sender) != simdjson::SUCCESS || !isDateTime(texts[3]))
            return false;
        idHash = hashOf(texts[0]);
        return true;
    }

    // Checks the `n` elements of a block of `text`, the first of them
    // element `first` of the list, whose bounds are at `starts` and `ends`:
    // each as ChatMessageReader::read reads it, its id's hash written to
    // `hashes`, and built into `built` when one is given.
    static std::optional<ChatListText::ElementFault> checkBlock(const ChatListText::PieceText& text, const quint32* starts, const quint32* ends, qsizetype first, qsizetype n,
                                                  quint32* hashes, QList<ChatMessage>* built)
    {
        Json::ThreadParser parser;
        Element root;
        simdjson::dom::array array;
        if (parser.parse(text.listOf(starts[0], ends[n - 1]), root) != simdjson::SUCCESS || root.get(array) != simdjson::SUCCESS
            || qsizetype(array.size()) != n)
            return ChatListText::ElementFault{};
        qsizetype at = 0;
        for (Element element : array) {
            if (built) {
                Result<ChatMessage> message = ChatMessageReader::read(element);
                if (!message.ok())
                    return ChatListText::ElementFault{first + at, message.error()};
                hashes[at] = hashOf(message.value().id());
                built->append(message.value());
            } else if (!isMessage(element, hashes[at])) {
                return ChatListText::ElementFault{first + at, ChatMessageReader::read(element).error()};
            }
            ++at;
        }
        return std::nullopt;
    }

    // Reads block `index` of `source`: every element checked, the block
    // built when it begins at `buildFrom` or later.
    static std::optional<ChatListText::ElementFault> readBlock(ChatMessageList::Source& source, qsizetype index, qsizetype buildFrom)
    {
        const qsizetype first = index * ChatMessageList::Source::blockSize;
        const qsizetype n = std::min(source.count, first + ChatMessageList::Source::blockSize) - first;
        QList<ChatMessage> built;
        std::optional<ChatListText::ElementFault> fault =
            checkBlock(source.text, &source.starts[size_t(first)], &source.ends[size_t(first)], first, n, &source.idHashes[size_t(first)],
                       first >= buildFrom ? &built : nullptr);
        if (!fault && built.size() == n)
            source.blocks[size_t(index)] = std::make_unique<const QList<ChatMessage>>(std::move(built));
        return fault;
    }
};

// The blocks of a list from `firstBlock` on, cut into `runs` runs of blocks
// in order, checked by the calling thread and the checking threads at once:
// each takes the next run nobody has taken, so the caller waits only for
// runs being checked (never for a helper still queued). A run stops at its
// first fault; the first run with one holds the first fault of those
// blocks, so the verdict and its wording are those of one thread reading
// every block in turn.
struct BlockRuns {
    std::shared_ptr<ChatMessageList::Source> source;
    qsizetype firstBlock = 0;
    qsizetype buildFrom = 0;
    int runs = 1;
    qsizetype perRun = 0;
    std::vector<std::optional<ChatListText::ElementFault>> faults;
    std::atomic<int> next{0};
    std::mutex mutex;
    std::condition_variable allDone;
    int done = 0;

    // Checks runs until none is left.
    void work()
    {
        const qsizetype blocks = qsizetype(source->blocks.size());
        for (int run = next++; run < runs; run = next++) {
            const qsizetype from = firstBlock + run * perRun;
            for (qsizetype index = from; index < std::min(blocks, from + perRun); ++index) {
                if ((faults[size_t(run)] = ChatMessageChecker::readBlock(*source, index, buildFrom)))
                    break;
            }
            const std::lock_guard<std::mutex> lock(mutex);
            if (++done == runs)
                allDone.notify_all();
        }
    }

    static std::optional<ChatListText::ElementFault> check(const std::shared_ptr<ChatMessageList::Source>& source, qsizetype firstBlock, qsizetype buildFrom)
    {
        const qsizetype blocks = qsizetype(source->blocks.size()) - firstBlock;
        if (blocks <= 0)
            return std::nullopt;
        auto shared = std::make_shared<BlockRuns>();
        shared->source = source;
        shared->firstBlock = firstBlock;
        shared->buildFrom = buildFrom;
        shared->runs = int(std::clamp<qsizetype>(blocks / ChatMessageList::blocksPerRun, 1, ChatMessageList::maxCheckingThreads));
        shared->perRun = (blocks + shared->runs - 1) / shared->runs;
        shared->faults.resize(size_t(shared->runs));
        for (int helper = 1; helper < shared->runs; ++helper)
            checkingThreads()->start([shared] { shared->work(); });
        shared->work();
        std::unique_lock<std::mutex> lock(shared->mutex);
        shared->allDone.wait(lock, [&] { return shared->done == shared->runs; });
        for (const std::optional<ChatListText::ElementFault>& fault : shared->faults) {
            if (fault)
                return fault;
        }
        return std::nullopt;
    }
};

// Blocks checked while the rest of the text is still coming, a run of them
// (`blocksPerRun` blocks) at a time on the checking threads. Each run holds
// what it reads (the pieces of its span, its elements' bounds), so it shares
// nothing with the text that grows meanwhile. The runs are taken in order
// by whoever comes first: a checking thread, or the reading thread once the
// text is whole (it waits only for runs being checked). A run after a fault
// is skipped: the first run with a fault holds the list's first fault.
struct EarlyChecks : std::enable_shared_from_this<EarlyChecks> {
    struct Run {
        ChatListText::PieceText text;
        std::vector<quint32> starts;
        std::vector<quint32> ends;
        qsizetype first = 0;   // its first element's position in the list
        std::vector<quint32> hashes;
        std::optional<ChatListText::ElementFault> fault;
        std::atomic<bool> taken{false};
    };

    std::vector<std::shared_ptr<Run>> runs;   // the reading thread's
    qsizetype elements = 0;                   // how many the runs hold
    std::atomic<qsizetype> firstFault{std::numeric_limits<qsizetype>::max()};
    std::atomic<bool> abandoned{false};
    std::mutex mutex;
    std::condition_variable allDone;
    size_t done = 0;

    void start(const ChatListText::PieceText& text, const std::vector<quint32>& starts, const std::vector<quint32>& ends, qsizetype count)
    {
        auto run = std::make_shared<Run>();
        run->first = elements;
        run->starts.assign(starts.begin() + elements, starts.begin() + elements + count);
        run->ends.assign(ends.begin() + elements, ends.begin() + elements + count);
        run->text = text.part(run->starts.front(), run->ends.back());
        run->hashes.resize(size_t(count));
        elements += count;
        runs.push_back(run);
        checkingThreads()->start([self = shared_from_this(), run] { self->take(*run); });
    }

    // Checks `run` unless someone has taken it.
    void take(Run& run)
    {
        if (run.taken.exchange(true))
            return;
        constexpr qsizetype blockSize = ChatMessageList::Source::blockSize;
        const qsizetype count = qsizetype(run.starts.size());
        for (qsizetype from = 0; from < count && !abandoned && run.first < firstFault; from += blockSize) {
            const qsizetype n = std::min(blockSize, count - from);
            run.fault = ChatMessageChecker::checkBlock(run.text, &run.starts[size_t(from)], &run.ends[size_t(from)], run.first + from, n,
                                                       &run.hashes[size_t(from)], nullptr);
            if (run.fault) {
                for (qsizetype seen = firstFault; run.first < seen && !firstFault.compare_exchange_weak(seen, run.first);) {
                }
                break;
            }
        }
        run.text = ChatListText::PieceText();
        const std::lock_guard<std::mutex> lock(mutex);
        ++done;
        allDone.notify_all();
    }

    // Checks the runs nobody has taken, then waits for those being checked.
    void finish()
    {
        for (const std::shared_ptr<Run>& run : runs)
            take(*run);
        std::unique_lock<std::mutex> lock(mutex);
        allDone.wait(lock, [&] { return done == runs.size(); });
    }
};

// Reading one reply's list: its text taken piece by piece and cut into its
// elements as it comes, whole runs of blocks checked early when asked, and
// the rest checked (and the newest built) once the text is whole.
struct ChatListReading {
    ChatListText::PieceText text;
    ChatListText::ListScanner scanner;
    std::shared_ptr<EarlyChecks> early;   // none: everything is checked at the end

    // The next piece, kept as it is (a whole reply read at once).
    void take(QByteArray piece)
    {
        const qsizetype first = text.pieces.size();
        text.append(std::move(piece));   // the bytes stay where they are
        scanFrom(first);
    }

    // The next piece as it arrives from a connection: copied, and let go of
    // at once (PieceText::appendCopy).
    void takeCopy(QByteArray piece)
    {
        const qsizetype first = text.pieces.size();
        text.appendCopy(piece);
        piece = QByteArray();
        scanFrom(first);
    }

    // Scans the pieces from `first` on, and starts early checks of the runs of blocks now whole.
    void scanFrom(qsizetype first)
    {
        for (qsizetype piece = first; piece < text.pieces.size() && !scanner.isOver(); ++piece)
            scanner.scan(text.pieces[piece].constData(), text.pieces[piece].size(), text.offsets[size_t(piece)]);
        if (!early)
            return;
        constexpr qsizetype perRun = ChatMessageList::blocksPerRun * ChatMessageList::Source::blockSize;
        while (qsizetype(scanner.starts.size()) - early->elements >= perRun)
            early->start(text, scanner.starts, scanner.ends, perRun);
    }

    Result<ChatMessageList> finish()
    {
        if (early)
            early->finish();
        const ChatListText::ListScanner::Outcome outcome = scanner.outcome();
        if (outcome == ChatListText::ListScanner::Outcome::notList) {
            // Not a list: the tree reader tells "not JSON" from "not a JSON list".
            Result<QList<ChatMessage>> messages = ChatMessage::readList(text.joined());
            if (!messages.ok())
                return Result<ChatMessageList>::failure(messages.error());
            return Result<ChatMessageList>::success(ChatMessageList(messages.value()));
        }
        if (outcome == ChatListText::ListScanner::Outcome::broken)
            return Result<ChatMessageList>::failure(QStringLiteral("the reply is not JSON"));
        auto source = std::make_shared<ChatMessageList::Source>();
        source->text = std::move(text);
        source->count = qsizetype(scanner.starts.size());
        source->starts = std::move(scanner.starts);
        source->ends = std::move(scanner.ends);
        source->idHashes.resize(size_t(source->count));
        constexpr qsizetype blockSize = ChatMessageList::Source::blockSize;
        const qsizetype blocks = (source->count + blockSize - 1) / blockSize;
        source->blocks.resize(size_t(blocks));
        std::optional<ChatListText::ElementFault> fault;
        qsizetype checked = 0;
        if (early) {
            for (const std::shared_ptr<EarlyChecks::Run>& run : early->runs) {
                if (!fault && run->fault)
                    fault = run->fault;
                std::copy(run->hashes.begin(), run->hashes.end(), source->idHashes.begin() + run->first);
            }
            checked = early->elements / blockSize;
        }
        // Every element checked, a block at a time with a small tree; the
        // newest, which a conversation shows first, built on the way or
        // after (those checked early). A long list is checked on a few
        // threads at once (BlockRuns): the blocks share nothing but the text.
        const qsizetype buildFrom = std::max<qsizetype>(0, source->count - ChatMessageList::builtAhead) / blockSize * blockSize;
        if (!fault)
            fault = BlockRuns::check(source, checked, buildFrom);
        if (fault)
            return Result<ChatMessageList>::failure(fault->worded(source->count));
        for (qsizetype index = buildFrom / blockSize; index < blocks; ++index)
            source->block(index);
        ChatMessageList list;
        list.m_source = std::move(source);
        return Result<ChatMessageList>::success(std::move(list));
    }
};

ChatMessageList::ChatMessageList(const QList<ChatMessage>& messages)
{
    auto source = std::make_shared<Source>();
    source->count = messages.size();
    source->idHashes.reserve(size_t(messages.size()));
    for (const ChatMessage& message : messages)
        source->idHashes.push_back(hashOf(message.id()));
    for (qsizetype first = 0; first < messages.size(); first += Source::blockSize)
        source->blocks.push_back(std::make_unique<const QList<ChatMessage>>(messages.mid(first, Source::blockSize)));
    m_source = std::move(source);
}

Result<ChatMessageList> ChatMessageList::read(const QByteArray& json)
{
    ChatListReading reading;
    reading.take(json);
    return reading.finish();
}

// Between the reply's thread, which hands the pieces over, and the reading
// thread that takes them, one job at a time (started when pieces wait and
// none runs, ending when none is left), so no thread waits for the server.
struct ChatMessageListReader::Stream : std::enable_shared_from_this<Stream> {
    std::mutex mutex;
    std::deque<QByteArray> waiting;   // pieces not taken yet
    qsizetype arrived = 0;            // bytes handed over
    bool offThread = false;           // the pieces go to a reading thread
    bool taking = false;              // a reading thread's job takes them
    bool ended = false;
    bool dropped = false;
    std::optional<Promise<std::monostate>> promise;
    std::optional<Result<ChatMessageList>> result;
    // Whoever takes the pieces: the reading thread's job, or the reply's
    // thread for a small body (never both).
    ChatListReading reading;

    // Starts the reading thread's job unless it runs; under `mutex`.
    void startTaking()
    {
        if (taking)
            return;
        taking = true;
        readingThreads().start([self = shared_from_this()] { self->take(); });
    }

    void take()
    {
        for (;;) {
            QByteArray piece;
            {
                const std::lock_guard<std::mutex> lock(mutex);
                if (dropped) {
                    letGo();
                    taking = false;
                    return;
                }
                if (waiting.empty() && !ended) {
                    taking = false;
                    return;
                }
                if (!waiting.empty()) {
                    piece = std::move(waiting.front());
                    waiting.pop_front();
                }
            }
            if (!piece.isNull()) {
                reading.takeCopy(std::move(piece));
                continue;
            }
            Result<ChatMessageList> read = reading.finish();
            reading = ChatListReading();
            Promise<std::monostate> done;
            {
                const std::lock_guard<std::mutex> lock(mutex);
                result = std::move(read);
                done = std::move(*promise);
                promise.reset();
                taking = false;
            }
            // Finished on the application's thread, where the promise's state is let go of.
            if (QCoreApplication* application = QCoreApplication::instance()) {
                QMetaObject::invokeMethod(
                    application, [done = std::move(done)]() mutable { done.finish(std::monostate{}); }, Qt::QueuedConnection);
            }
            return;
        }
    }

    // What was read goes; under `mutex`, while no job takes pieces.
    void letGo()
    {
        if (reading.early)
            reading.early->abandoned = true;
        reading = ChatListReading();
        waiting.clear();
    }
};

ChatMessageListReader::ChatMessageListReader(int status) : m_status(status), m_stream(std::make_shared<Stream>())
{
    m_stream->reading.early = std::make_shared<EarlyChecks>();
}

ChatMessageListReader::~ChatMessageListReader()
{
    // A body that never ended: its job stops at the next piece.
    const std::lock_guard<std::mutex> lock(m_stream->mutex);
    if (!m_stream->ended)
        m_stream->dropped = true;
}

void ChatMessageListReader::read(QByteArray piece)
{
    Stream& stream = *m_stream;
    const std::lock_guard<std::mutex> lock(stream.mutex);
    if (stream.dropped || stream.ended || piece.isEmpty())
        return;
    stream.arrived += piece.size();
    stream.waiting.push_back(std::move(piece));
    stream.offThread = stream.offThread || stream.arrived >= readOffThreadFrom;
    if (stream.offThread)
        stream.startTaking();
}

Task<std::monostate> ChatMessageListReader::end()
{
    Stream& stream = *m_stream;
    std::unique_lock<std::mutex> lock(stream.mutex);
    if (stream.dropped || stream.ended)
        return Task<std::monostate>::ready(std::monostate{});
    stream.ended = true;
    if (stream.offThread) {
        Promise<std::monostate> done;
        stream.promise = done;
        stream.startTaking();
        return done.task();
    }
    // A small body, read here at once, as a whole reply of its size would be.
    std::deque<QByteArray> pieces = std::exchange(stream.waiting, {});
    lock.unlock();
    stream.reading.early.reset();
    for (QByteArray& piece : pieces)
        stream.reading.take(std::move(piece));
    Result<ChatMessageList> read = stream.reading.finish();
    lock.lock();
    stream.reading = ChatListReading();
    stream.result = std::move(read);
    return Task<std::monostate>::ready(std::monostate{});
}

void ChatMessageListReader::drop()
{
    Stream& stream = *m_stream;
    const std::lock_guard<std::mutex> lock(stream.mutex);
    if (stream.dropped || stream.ended)
        return;
    stream.dropped = true;
    if (!stream.taking)
        stream.letGo();
}

std::optional<Result<ChatMessageList>> ChatMessageListReader::result() const
{
    const std::lock_guard<std::mutex> lock(m_stream->mutex);
    return m_stream->result;
}

qsizetype ChatMessageList::size() const { return m_source ? m_source->count : 0; }

const ChatMessage& ChatMessageList::at(qsizetype index) const
{
    return m_source->block(index / Source::blockSize).at(index % Source::blockSize);
}

bool ChatMessageList::containsId(const QString& id) const
{
    if (!m_source)
        return false;
    const quint32 hash = hashOf(id);
    const std::vector<quint32>& hashes = m_source->idHashes;
    for (size_t n = 0; n < hashes.size(); ++n) {
        if (hashes[n] == hash && at(qsizetype(n)).id() == id)
            return true;
    }
    return false;
}

qsizetype ChatMessageList::builtCount() const
{
    if (!m_source)
        return 0;
    qsizetype built = 0;
    for (const auto& block : m_source->blocks)
        built += block ? block->size() : 0;
    return built;
}

bool ChatMessageList::startsLike(const ChatMessageList& other, qsizetype count) const
{
    if (count <= 0 || m_source == other.m_source)
        return true;
    if (count > size() || count > other.size())
        return false;
    const Source& mine = *m_source;
    const Source& theirs = *other.m_source;
    if (mine.text.size > 0 && theirs.text.size > 0) {
        // The same bytes, the same messages.
        const qsizetype length = qsizetype(mine.ends[size_t(count - 1)] - mine.starts[0]);
        return length == qsizetype(theirs.ends[size_t(count - 1)] - theirs.starts[0])
               && mine.text.sameAs(mine.starts[0], theirs.text, theirs.starts[0], length);
    }
    for (qsizetype n = 0; n < count; ++n) {
        if (!(at(n) == other.at(n)))
            return false;
    }
    return true;
}

Result<ChatMessage> ChatMessage::read(const JsonValue& value)
{
    // The one way of reading a message: from its text, as a reply carries it.
    const auto readText = [](const QByteArray& text) {
        return ChatMessageReader::withTree(text, [](const std::optional<ChatMessageReader::Element>& element) {
            return element ? ChatMessageReader::read(*element) : Result<ChatMessage>::failure(QStringLiteral("Invalid message: not JSON"));
        });
    };
    const JsonObject object = value.toMap();
    const JsonValue content = object.value(QLatin1String("content"));
    if (!value.isMap() || !content.isString())
        return readText(Json::write(value));
    // Text content, which may run to megabytes, is taken as it is: written
    // out and read back it would be held four times over at once (the
    // text, the reader's copy of it, its unescaped string and the message's).
    JsonObject rest;
    for (auto entry = object.constBegin(); entry != object.constEnd(); ++entry) {
        const bool isContent = entry.key().isString() && entry.key().toString() == u"content";
        rest.insert(entry.key(), isContent ? JsonValue(QString()) : JsonValue(entry.value()));
    }
    Result<ChatMessage> read = readText(Json::write(rest));
    if (!read.ok())
        return read;
    ChatMessage message = read.value();
    message.d->content = content.toString();
    return Result<ChatMessage>::success(std::move(message));
}

Result<QList<ChatMessage>> ChatMessage::readList(QByteArrayView json)
{
    return ChatMessageReader::withTree(json, [](const std::optional<ChatMessageReader::Element>& root) { return ChatMessageReader::readList(root); });
}

std::optional<QDateTime> ChatLatestMessage::createdAt() const
{
    const std::optional<QString> text = optionalText(QLatin1String("createdAt"));
    return text ? ChatTimes::parse(*text) : std::nullopt;
}

namespace {

// The chat with its last message's text held to a page: the list shows a
// line of it. Cut here, where the reply is read (on a reading thread for a
// long list), so a text of megabytes is decoded once, off the window's
// thread, and not again at every read of the record.
JsonObject withShortLatestMessage(const JsonObject& chat)
{
    JsonObject latest = chat.value(QLatin1String("latestMessage")).toMap();
    const JsonValue content = latest.value(QLatin1String("content"));
    if (!content.isString())
        return chat;
    const QString text = content.toString();
    if (text.size() <= OutsideText::pageChars)
        return chat;
    latest.insert(QLatin1String("content"), OutsideFields::page(text, "ChatLatestMessage.content"));
    JsonObject shortened = chat;
    shortened.insert(QLatin1String("latestMessage"), latest);
    return shortened;
}

} // namespace

Result<Chat> Chat::read(const JsonValue& value, const QString& currentUserId)
{
    const auto invalid = [](const QString& problem) { return Result<Chat>::failure(QStringLiteral("Invalid chat: ") + problem); };
    if (!value.isMap())
        return invalid(QStringLiteral("not an object"));
    const JsonObject object = value.toMap();
    for (const QLatin1String key : {QLatin1String("_id"), QLatin1String("type")}) {
        if (QString problem = requireText(object, key); !problem.isEmpty())
            return invalid(problem);
    }
    const auto isText = [](const JsonValue& v) { return v.isString(); };
    const auto isObject = [](const JsonValue& v) { return v.isMap(); };
    const auto isList = [](const JsonValue& v) { return v.isArray(); };
    for (QString problem : {kindProblem(object, QLatin1String("name"), isText, "text"),
                            kindProblem(object, QLatin1String("participants"), isList, "a list"),
                            kindProblem(object, QLatin1String("latestMessage"), isObject, "an object"),
                            kindProblem(object, QLatin1String("batch"), isObject, "an object"),
                            kindProblem(object, QLatin1String("unreadCounts"), isObject, "an object")}) {
        if (!problem.isEmpty())
            return invalid(problem);
    }
    const JsonArray participants = object.value(QLatin1String("participants")).toArray();
    for (qsizetype n = 0; n < participants.size(); ++n) {
        if (QString problem = personProblem(participants.at(n)); !problem.isEmpty())
            return invalid(QStringLiteral("participant %1 %2").arg(n + 1).arg(problem));
    }
    qint64 unreadCount = 0;
    const JsonValue count = object.value(QLatin1String("unreadCounts")).toMap().value(currentUserId);
    if (count.isInteger())
        unreadCount = ShownNumber::countOf(count);
    else if (!isNone(count))
        return invalid(QStringLiteral("the unread count is not a whole number"));
    return Result<Chat>::success(Chat(withShortLatestMessage(object), unreadCount));
}

Result<QList<Chat>> Chat::readList(const JsonArray& array, const QString& currentUserId)
{
    return readAll<Chat>(array, [&](const JsonValue& value) { return read(value, currentUserId); });
}

std::optional<ChatLatestMessage> Chat::latestMessage() const
{
    const JsonValue latest = value(QLatin1String("latestMessage"));
    return latest.isMap() ? std::optional(ChatLatestMessage(latest.toMap())) : std::nullopt;
}

QString Chat::displayName(const QString& userId) const
{
    if (type() != u"direct")
        return name().value_or(QStringLiteral("Chat"));
    for (const ChatPerson& person : participants()) {
        if (person.id() != userId)
            return person.name().value_or(QStringLiteral("Unknown"));
    }
    return QStringLiteral("Unknown");
}

namespace ChatTimes {

namespace {

// The `count` digits at `at` as a number; none unless they are all digits.
std::optional<int> digitsAt(QStringView text, qsizetype at, int count)
{
    if (at + count > text.size())
        return std::nullopt;
    int value = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// The form servers write, "2024-05-01T15:07:00.123Z" (a space for the "T",
// any number of fractional digits, "Z", an offset or no zone), read without
// Qt's general parser: a conversation of thousands of messages reads
// thousands of them. None for anything else.
std::optional<QDateTime> parseCommonForm(QStringView text)
{
    const auto year = digitsAt(text, 0, 4), month = digitsAt(text, 5, 2), day = digitsAt(text, 8, 2);
    const auto hour = digitsAt(text, 11, 2), minute = digitsAt(text, 14, 2), second = digitsAt(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second || text[4] != u'-' || text[7] != u'-'
        || (text[10] != u'T' && text[10] != u' ') || text[13] != u':' || text[16] != u':')
        return std::nullopt;
    qsizetype at = 19;
    int milliseconds = 0;
    if (at < text.size() && text[at] == u'.') {
        int digits = 0;
        for (++at; at < text.size() && text[at].isDigit(); ++at, ++digits) {
            if (digits < 3)
                milliseconds = milliseconds * 10 + text[at].digitValue();
        }
        if (digits == 0)
            return std::nullopt;
        for (; digits < 3; ++digits)
            milliseconds *= 10;
    }
    const QDate date(*year, *month, *day);
    const QTime time(*hour, *minute, *second, milliseconds);
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    if (at == text.size())
        return QDateTime(date, time, Qt::LocalTime);
    if (text[at] == u'Z' && at + 1 == text.size())
        return QDateTime(date, time, Qt::UTC);
    const auto offsetHours = digitsAt(text, at + 1, 2), offsetMinutes = digitsAt(text, at + 4, 2);
    if ((text[at] == u'+' || text[at] == u'-') && at + 6 == text.size() && text[at + 3] == u':' && offsetHours && offsetMinutes
        && *offsetHours < 24 && *offsetMinutes < 60) {
        const int offset = (*offsetHours * 3600 + *offsetMinutes * 60) * (text[at] == u'-' ? -1 : 1);
        return QDateTime(date, time, Qt::OffsetFromUTC, offset);
    }
    return std::nullopt;
}

} // namespace

bool isCommonForm(QStringView text) { return text.size() >= 19 && parseCommonForm(text).has_value(); }

std::optional<QDateTime> parse(const QString& text)
{
    if (text.size() >= 19) {
        if (std::optional<QDateTime> time = parseCommonForm(text))
            return time;
    }
    QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid()) {
        // A space for the "T", as many servers write it.
        const qsizetype space = text.indexOf(u' ');
        if (space == 10)
            time = QDateTime::fromString(QString(text).replace(space, 1, u'T'), Qt::ISODateWithMs);
    }
    return time.isValid() ? std::optional(time) : std::nullopt;
}

QString format(const std::optional<QDateTime>& time)
{
    if (!time)
        return {};
    static const QLocale usEnglish(QLocale::English, QLocale::UnitedStates);
    return usEnglish.toString(time->toLocalTime(), QStringLiteral("hh:mm AP"));
}

} // namespace ChatTimes
