#include "domain/records/chat.h"

#include "core/json/json_parser.h"
#include "core/json/json_scan.h"
#include "core/json/shown_number.h"
#include "domain/records/outside_fields.h"

#include <QLocale>
#include <QThreadPool>

#include <simdjson.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <iterator>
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

namespace {

// Where each element of a JSON list stands in its text.
struct ListCut {
    enum class Outcome { list, notList, broken };
    Outcome outcome = Outcome::broken;
    std::vector<quint32> starts;
    std::vector<quint32> ends;
};

// Cuts the list `text` into its elements by brackets, quotes, commas and
// white space alone, building nothing. On JSON text these are exactly its
// elements; each is checked as JSON where it is read (ChatMessageList).
// `notList` when the text does not begin with "[", `broken` when its
// elements are not separated as a list's are.
ListCut cutList(QByteArrayView text)
{
    ListCut cut;
    const char* data = text.data();
    const qsizetype size = text.size();
    qsizetype i = JsonScan::skipSpace(data, size, 0);
    if (i >= size || data[i] != '[') {
        cut.outcome = ListCut::Outcome::notList;
        return cut;
    }
    i = JsonScan::skipSpace(data, size, i + 1);
    if (i < size && data[i] == ']') {
        cut.outcome = JsonScan::skipSpace(data, size, i + 1) == size ? ListCut::Outcome::list : ListCut::Outcome::broken;
        return cut;
    }
    while (i < size) {
        const qsizetype end = JsonScan::valueEnd(data, size, i);
        if (end >= size || end == i)
            return cut;
        cut.starts.push_back(quint32(i));
        cut.ends.push_back(quint32(end));
        i = JsonScan::skipSpace(data, size, end);
        if (i < size && data[i] == ',') {
            i = JsonScan::skipSpace(data, size, i + 1);
            continue;
        }
        if (i < size && data[i] == ']' && JsonScan::skipSpace(data, size, i + 1) == size)
            cut.outcome = ListCut::Outcome::list;
        return cut;
    }
    return cut;
}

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

} // namespace

struct ChatMessageList::Source {
    static constexpr qsizetype blockSize = 64;

    QByteArray text;                  // the reply, when read from one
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
        const QByteArrayView span(text.constData() + starts[size_t(first)], qsizetype(ends[size_t(last)] - starts[size_t(first)]));
        QByteArray list;
        list.reserve(span.size() + 2);
        list.append('[').append(span).append(']');
        return list;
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

    // Reads block `index` of `source`: every element checked, those from
    // `buildFrom` on built into the block. The failure is worded as
    // ChatMessage::readList words it.
    static std::optional<QString> readBlock(ChatMessageList::Source& source, qsizetype index, qsizetype buildFrom)
    {
        const qsizetype first = index * ChatMessageList::Source::blockSize;
        const qsizetype past = std::min(source.count, first + ChatMessageList::Source::blockSize);
        Json::ThreadParser parser;
        Element root;
        simdjson::dom::array array;
        if (parser.parse(source.blockText(index), root) != simdjson::SUCCESS || root.get(array) != simdjson::SUCCESS
            || qsizetype(array.size()) != past - first)
            return QStringLiteral("the reply is not JSON");
        QList<ChatMessage> built;
        qsizetype position = first;
        quint32* hashes = source.idHashes.data();
        for (Element element : array) {
            if (position >= buildFrom) {
                Result<ChatMessage> message = ChatMessageReader::read(element);
                if (!message.ok())
                    return QStringLiteral("%1 (item %2 of %3)").arg(message.error()).arg(position + 1).arg(source.count);
                hashes[position] = hashOf(message.value().id());
                built.append(message.value());
            } else if (!isMessage(element, hashes[position])) {
                return QStringLiteral("%1 (item %2 of %3)").arg(ChatMessageReader::read(element).error()).arg(position + 1).arg(source.count);
            }
            ++position;
        }
        if (!built.isEmpty() && built.size() == past - first)
            source.blocks[size_t(index)] = std::make_unique<const QList<ChatMessage>>(std::move(built));
        return std::nullopt;
    }
};

namespace {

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

// The blocks of a list cut into `runs` runs of blocks in order, checked by
// the calling thread and the checking threads at once: each takes the next
// run nobody has taken, so the caller waits only for runs being checked
// (never for a helper still queued). A run stops at its first fault; the
// first run with one holds the list's first fault, so the verdict and its
// wording are those of one thread reading every block in turn.
struct BlockRuns {
    std::shared_ptr<ChatMessageList::Source> source;
    qsizetype buildFrom = 0;
    int runs = 1;
    qsizetype perRun = 0;
    std::vector<std::optional<QString>> problems;
    std::atomic<int> next{0};
    std::mutex mutex;
    std::condition_variable allDone;
    int done = 0;

    // Checks runs until none is left.
    void work()
    {
        const qsizetype blocks = qsizetype(source->blocks.size());
        for (int run = next++; run < runs; run = next++) {
            for (qsizetype index = run * perRun; index < std::min(blocks, (run + 1) * perRun); ++index) {
                if ((problems[size_t(run)] = ChatMessageChecker::readBlock(*source, index, buildFrom)))
                    break;
            }
            const std::lock_guard<std::mutex> lock(mutex);
            if (++done == runs)
                allDone.notify_all();
        }
    }

    static std::optional<QString> check(const std::shared_ptr<ChatMessageList::Source>& source, int runs, qsizetype buildFrom)
    {
        auto shared = std::make_shared<BlockRuns>();
        shared->source = source;
        shared->buildFrom = buildFrom;
        shared->runs = runs;
        shared->perRun = (qsizetype(source->blocks.size()) + runs - 1) / runs;
        shared->problems.resize(size_t(runs));
        for (int helper = 1; helper < runs; ++helper)
            checkingThreads()->start([shared] { shared->work(); });
        shared->work();
        std::unique_lock<std::mutex> lock(shared->mutex);
        shared->allDone.wait(lock, [&] { return shared->done == shared->runs; });
        for (const std::optional<QString>& problem : shared->problems) {
            if (problem)
                return problem;
        }
        return std::nullopt;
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
    ListCut cut = cutList(json);
    if (cut.outcome == ListCut::Outcome::notList) {
        // Not a list: the tree reader tells "not JSON" from "not a JSON list".
        Result<QList<ChatMessage>> messages = ChatMessage::readList(json);
        if (!messages.ok())
            return Result<ChatMessageList>::failure(messages.error());
        return Result<ChatMessageList>::success(ChatMessageList(messages.value()));
    }
    if (cut.outcome == ListCut::Outcome::broken)
        return Result<ChatMessageList>::failure(QStringLiteral("the reply is not JSON"));
    auto source = std::make_shared<Source>();
    source->text = json;
    source->count = qsizetype(cut.starts.size());
    source->starts = std::move(cut.starts);
    source->ends = std::move(cut.ends);
    source->idHashes.resize(size_t(source->count));
    const qsizetype blocks = (source->count + Source::blockSize - 1) / Source::blockSize;
    source->blocks.resize(size_t(blocks));
    // Every element checked, a block at a time with a small tree; the newest,
    // which a conversation shows first, built on the way. A long list is
    // checked on a few threads at once (BlockRuns): the blocks share nothing
    // but the text.
    const qsizetype buildFrom = std::max<qsizetype>(0, source->count - builtAhead) / Source::blockSize * Source::blockSize;
    const int runs = int(std::clamp<qsizetype>(blocks / blocksPerRun, 1, maxCheckingThreads));
    if (const std::optional<QString> problem = BlockRuns::check(source, runs, buildFrom))
        return Result<ChatMessageList>::failure(*problem);
    ChatMessageList list;
    list.m_source = std::move(source);
    return Result<ChatMessageList>::success(std::move(list));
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
    const auto textOf = [count](const Source& source) {
        return QByteArrayView(source.text.constData() + source.starts[0], qsizetype(source.ends[size_t(count - 1)] - source.starts[0]));
    };
    if (!m_source->text.isEmpty() && !other.m_source->text.isEmpty())
        return textOf(*m_source) == textOf(*other.m_source);
    for (qsizetype n = 0; n < count; ++n) {
        if (!(at(n) == other.at(n)))
            return false;
    }
    return true;
}

Result<ChatMessage> ChatMessage::read(const JsonValue& value)
{
    // The one way of reading a message: from its text, as a reply carries it.
    return ChatMessageReader::withTree(Json::write(value), [](const std::optional<ChatMessageReader::Element>& element) {
        return element ? ChatMessageReader::read(*element) : Result<ChatMessage>::failure(QStringLiteral("Invalid message: not JSON"));
    });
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
