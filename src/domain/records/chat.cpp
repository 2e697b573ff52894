#include "domain/records/chat.h"

#include "core/async/piece_feed.h"
#include "core/json/json_parser.h"
#include "core/json/shown_number.h"
#include "domain/records/outside_fields.h"

#include <QLocale>

#include <simdjson.h>

#include <algorithm>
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

// What is wrong with a reply's list of messages, as every reading of one words it.
QString listFault(Json::ListRead::Outcome outcome, const QString& problem = {}, qsizetype position = 0, qsizetype count = 0)
{
    switch (outcome) {
    case Json::ListRead::Outcome::notList:
        return QStringLiteral("the reply is not a JSON list");
    case Json::ListRead::Outcome::faultyElement:
        return QStringLiteral("%1 (item %2 of %3)").arg(problem).arg(position + 1).arg(count);
    default:
        return QStringLiteral("the reply is not JSON");
    }
}

// The `count` elements of a list, `readAt(n)` each, or the first that is not
// one, worded as every reading of a list words it.
template <typename Record, typename ReadAt>
Result<QList<Record>> readAll(qsizetype count, ReadAt readAt)
{
    QList<Record> records;
    records.reserve(count);
    for (qsizetype n = 0; n < count; ++n) {
        Result<Record> record = readAt(n);
        if (!record.ok())
            return Result<QList<Record>>::failure(listFault(Json::ListRead::Outcome::faultyElement, record.error(), n, count));
        records.append(record.value());
    }
    return Result<QList<Record>>::success(std::move(records));
}

// `object` with `value` in place of its member `key`, built anew, so that a
// long text replaced is not kept beside the new one.
JsonObject withMember(const JsonObject& object, QLatin1String key, const JsonValue& value)
{
    JsonObject rebuilt;
    for (auto entry = object.constBegin(); entry != object.constEnd(); ++entry) {
        const bool replaced = entry.key().isString() && entry.key().toString() == key;
        rebuilt.insert(entry.key(), replaced ? value : JsonValue(entry.value()));
    }
    return rebuilt;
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
            return Failure::failure(listFault(Json::ListRead::Outcome::notJson));
        simdjson::dom::array array;
        if (root->get(array) != simdjson::SUCCESS)
            return Failure::failure(listFault(Json::ListRead::Outcome::notList));
        QList<ChatMessage> messages;
        messages.reserve(qsizetype(array.size()));
        qsizetype position = 0;
        for (Element element : array) {
            Result<ChatMessage> message = read(element);
            if (!message.ok())
                return Failure::failure(listFault(Json::ListRead::Outcome::faultyElement, message.error(), position, qsizetype(array.size())));
            messages.append(message.value());
            ++position;
        }
        return Failure::success(std::move(messages));
    }
};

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

// A conversation's element is a message as ChatMessageReader::read reads
// it; its key is its id's hash.
class MessageCheck : public Json::ElementCheck {
public:
    std::optional<QString> problem(const simdjson::dom::element& element, quint32& key) const override
    {
        // Looked at without building the message; read (to word its fault) only when it is none.
        simdjson::dom::object object;
        std::string_view texts[4];
        const std::string_view keys[4] = {"_id", "chat", "content", "createdAt"};
        bool isMessage = element.get(object) == simdjson::SUCCESS;
        for (int n = 0; n < 4 && isMessage; ++n)
            isMessage = object.at_key(keys[n]).get(texts[n]) == simdjson::SUCCESS;
        simdjson::dom::object sender;
        if (isMessage && object.at_key("sender").get(sender) == simdjson::SUCCESS && isDateTime(texts[3])) {
            key = hashOf(texts[0]);
            return std::nullopt;
        }
        return ChatMessageReader::read(element).error();
    }

    static const std::shared_ptr<const MessageCheck>& shared()
    {
        static const auto check = std::make_shared<const MessageCheck>();
        return check;
    }
};

} // namespace

struct ChatMessageList::Source {
    static constexpr qsizetype blockSize = Json::ListReading::blockSize;

    // The reply, when read from one: its text, where each message stands in
    // it and each id's hash; for messages already built, the hashes alone.
    Json::ListElements elements;
    qsizetype count = 0;
    // Messages built, `blockSize` a block, each block when first read.
    mutable std::vector<std::unique_ptr<const QList<ChatMessage>>> blocks;

    const QList<ChatMessage>& block(qsizetype index) const
    {
        auto& slot = blocks[size_t(index)];
        if (!slot) {
            const qsizetype first = index * blockSize;
            const qsizetype n = std::min(count, first + blockSize) - first;
            Result<QList<ChatMessage>> read = ChatMessage::readList(elements.listOf(first, n));
            QList<ChatMessage> messages = read.ok() ? read.value() : QList<ChatMessage>();
            // Checked when the reply was read, so this never falls short; a block keeps its size whatever comes.
            messages.resize(n);
            slot = std::make_unique<const QList<ChatMessage>>(std::move(messages));
        }
        return *slot;
    }
};

ChatMessageList::ChatMessageList(const QList<ChatMessage>& messages)
{
    auto source = std::make_shared<Source>();
    source->count = messages.size();
    source->elements.keys.reserve(size_t(messages.size()));
    for (const ChatMessage& message : messages)
        source->elements.keys.push_back(hashOf(message.id()));
    for (qsizetype first = 0; first < messages.size(); first += Source::blockSize)
        source->blocks.push_back(std::make_unique<const QList<ChatMessage>>(messages.mid(first, Source::blockSize)));
    m_source = std::move(source);
}

Result<ChatMessageList> ChatMessageList::from(Json::ListRead read)
{
    if (read.outcome != Json::ListRead::Outcome::list)
        return Result<ChatMessageList>::failure(listFault(read.outcome, read.problem, read.position, read.count));
    auto source = std::make_shared<Source>();
    source->elements = std::move(*read.elements);
    source->count = source->elements.count();
    constexpr qsizetype blockSize = Source::blockSize;
    const qsizetype blocks = (source->count + blockSize - 1) / blockSize;
    source->blocks.resize(size_t(blocks));
    // The newest, which a conversation shows first, built now, on the thread that reads the reply.
    const qsizetype buildFrom = std::max<qsizetype>(0, source->count - builtAhead) / blockSize;
    for (qsizetype index = buildFrom; index < blocks; ++index)
        source->block(index);
    ChatMessageList list;
    list.m_source = std::move(source);
    return Result<ChatMessageList>::success(std::move(list));
}

Result<ChatMessageList> ChatMessageList::read(const QByteArray& json) { return from(Json::readList(json, MessageCheck::shared())); }

// The list a reader made, handed from the reading thread to whoever asks.
struct ChatMessageListReader::Outcome {
    mutable std::mutex mutex;
    std::optional<Result<ChatMessageList>> result;
};

// What the reader's PieceFeed hands the pieces to.
struct ChatMessageListReader::Reading : PieceFeed::Reader {
    explicit Reading(std::shared_ptr<Outcome> into) : outcome(std::move(into)) {}

    void take(QByteArray piece, bool arriving) override
    {
        if (arriving)
            reading->takeArriving(std::move(piece));
        else
            reading->take(std::move(piece));
    }

    bool finish() override
    {
        Json::ListRead read = reading->finish();
        reading.reset();
        if (read.outcome == Json::ListRead::Outcome::abandoned)
            return false;
        Result<ChatMessageList> list = ChatMessageList::from(std::move(read));
        const std::lock_guard<std::mutex> lock(outcome->mutex);
        outcome->result = std::move(list);
        return true;
    }

    void letGo() override { reading.reset(); }

    std::shared_ptr<Outcome> outcome;
    std::unique_ptr<Json::ListReading> reading = std::make_unique<Json::ListReading>(MessageCheck::shared());
};

ChatMessageListReader::ChatMessageListReader(int status)
    : m_status(status), m_outcome(std::make_shared<Outcome>()),
      m_feed(std::make_unique<PieceFeed>(std::make_unique<Reading>(m_outcome), readOffThreadFrom))
{
}

ChatMessageListReader::~ChatMessageListReader() = default;

void ChatMessageListReader::read(QByteArray piece) { m_feed->add(std::move(piece)); }

Task<std::monostate> ChatMessageListReader::end() { return m_feed->end(); }

void ChatMessageListReader::drop() { m_feed->drop(); }

std::optional<Result<ChatMessageList>> ChatMessageListReader::result() const
{
    const std::lock_guard<std::mutex> lock(m_outcome->mutex);
    return m_outcome->result;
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
    const std::vector<quint32>& hashes = m_source->elements.keys;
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
    const Json::ListElements& mine = m_source->elements;
    const Json::ListElements& theirs = other.m_source->elements;
    if (mine.text.size() > 0 && theirs.text.size() > 0) {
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
    Result<ChatMessage> read = readText(Json::write(withMember(object, QLatin1String("content"), JsonValue(QString()))));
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

// `value` cut to `maxChars` when it is a longer text; none otherwise.
std::optional<QString> cutText(const JsonValue& value, qsizetype maxChars, const char* field)
{
    if (!value.isString())
        return std::nullopt;
    const QString text = value.toString();
    if (text.size() <= maxChars)
        return std::nullopt;
    return OutsideFields::cut(text, maxChars, field);
}

// The chat with the texts the list shows held to what it shows: its name and
// its members' names to a line, its last message's text to a page (the list
// shows a line of it). Cut here, where the reply is read (on a reading thread
// for a long list), so a text of megabytes is decoded once, off the window's
// thread, and not again at every read of the record.
JsonObject withShortTexts(const JsonObject& chat)
{
    JsonObject shortened = chat;
    if (const std::optional<QString> name = cutText(chat.value(QLatin1String("name")), OutsideText::lineChars, "Chat.name"))
        shortened = withMember(shortened, QLatin1String("name"), *name);
    const JsonArray people = chat.value(QLatin1String("participants")).toArray();
    JsonArray shortPeople = people;
    bool peopleCut = false;
    for (qsizetype n = 0; n < people.size(); ++n) {
        const JsonObject person = people.at(n).toMap();
        if (const std::optional<QString> name = cutText(person.value(QLatin1String("name")), OutsideText::lineChars, "ChatPerson.name")) {
            shortPeople[n] = withMember(person, QLatin1String("name"), *name);
            peopleCut = true;
        }
    }
    if (peopleCut)
        shortened = withMember(shortened, QLatin1String("participants"), shortPeople);
    const JsonObject latest = chat.value(QLatin1String("latestMessage")).toMap();
    if (const std::optional<QString> content = cutText(latest.value(QLatin1String("content")), OutsideText::pageChars, "ChatLatestMessage.content"))
        shortened = withMember(shortened, QLatin1String("latestMessage"), withMember(latest, QLatin1String("content"), *content));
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
    return Result<Chat>::success(Chat(withShortTexts(object), unreadCount));
}

Result<QList<Chat>> Chat::readList(const JsonArray& array, const QString& currentUserId)
{
    return readAll<Chat>(array.size(), [&](qsizetype n) { return read(array.at(n), currentUserId); });
}

Result<QList<Chat>> Chat::readList(const QList<QByteArrayView>& elements, const QString& currentUserId)
{
    return readAll<Chat>(elements.size(), [&](qsizetype n) { return read(Json::parse(elements[n]).value_or(JsonValue()), currentUserId); });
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
