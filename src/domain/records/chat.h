#pragma once

#include "core/async/result.h"
#include "core/async/worker_threads.h"
#include "core/json/json_record.h"
#include "core/json/list_reading.h"
#include "platform/reply_body.h"

#include <QDateTime>
#include <QList>
#include <QSharedData>
#include <QString>

#include <memory>
#include <optional>

class PieceFeed;

// A member of a chat: `_id` and `name`, each none when missing.
class ChatPerson : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    std::optional<QString> id() const { return optionalText(QLatin1String("_id")); }
    std::optional<QString> name() const { return optionalText(QLatin1String("name")); }
};

// Who sent a message, as a conversation reads it.
struct MessageSender {
    // `_id` (or `id` when `_id` is missing or null) as text, a number written
    // as digits; empty otherwise.
    QString idText;
    std::optional<QString> name;

    bool operator==(const MessageSender&) const = default;
};

// One message of a chat, from a message list or the socket.
//
// Strict: only an object with text `_id`, `chat` and `content`, an object
// `sender` and a `createdAt` that reads as an ISO-8601 date-time is a
// message; reading says what is wrong otherwise. The client never writes a
// message back, so it keeps the fields it reads, not the JSON: a conversation
// of 10,000 messages is read straight from the reply's text, without
// building a JSON tree (see readList).
class ChatMessage {
public:
    ChatMessage() = default;

    static Result<ChatMessage> read(const JsonValue& value);
    // A reply's JSON text: every element read, or what is wrong with it ("the
    // reply is not JSON", "the reply is not a JSON list", or the first
    // element that is not a message, with its position).
    static Result<QList<ChatMessage>> readList(QByteArrayView json);

    const QString& id() const { return d->id; }
    const QString& chat() const { return d->chat; }
    const MessageSender& sender() const { return d->sender; }
    const QString& content() const { return d->content; }
    const QDateTime& createdAt() const { return d->createdAt; }
    // The sender's own tag for the message (`clientMessageId`), when the
    // server keeps it; empty otherwise. Not required.
    const QString& clientMessageId() const { return d->clientMessageId; }

    bool operator==(const ChatMessage& other) const { return d == other.d || *d == *other.d; }

private:
    friend struct ChatMessageReader;

    struct Data : QSharedData {
        QString id;
        QString chat;
        MessageSender sender;
        QString content;
        QDateTime createdAt;
        QString clientMessageId;
        bool operator==(const Data& other) const
        {
            return id == other.id && chat == other.chat && sender == other.sender && content == other.content && createdAt == other.createdAt
                   && clientMessageId == other.clientMessageId;
        }
    };
    // Shared: the open conversation's list is copied whole for each live
    // message, one pointer a message.
    QSharedDataPointer<Data> d{new Data};
};

// The messages of a conversation as a reply lists them, each built when it
// is first read.
//
// read() checks every element of the reply as ChatMessage::read does, on the
// thread that reads the reply (Json::ListReading, with the help of the
// checking threads for a long list), but builds only the newest messages: a
// conversation of 100,000 messages costs a check of its text (a scan for
// where each message stands, then a small JSON tree for each block of 64),
// and the older messages are built from that text, a block at a time, when
// something reads them (the conversation scrolled up). The text is kept,
// shared by the copies. A reply whose reading fails says why as readList()
// does, in the same words.
//
// Built messages are kept by the list, so a reference from at() stays good
// while any copy lives. Not for two threads at once: the reading thread
// hands the list on, and from then on one thread reads it.
class ChatMessageList {
public:
    ChatMessageList() = default;
    // Messages already built (a list read otherwise, or made in a test).
    explicit ChatMessageList(const QList<ChatMessage>& messages);

    // The newest messages built ahead (the rest when first read).
    static constexpr qsizetype builtAhead = 128;
    // A list of more blocks (of 64) than this is checked on up to
    // `maxCheckingThreads` threads at once, at least this many blocks each.
    static constexpr qsizetype blocksPerRun = Json::ListReading::blocksPerRun;
    static constexpr int maxCheckingThreads = Json::ListReading::maxCheckingThreads;
    // A reply's JSON text: every element checked, or what is wrong with it
    // (as ChatMessage::readList words it).
    static Result<ChatMessageList> read(const QByteArray& json);

    qsizetype size() const;
    bool isEmpty() const { return size() == 0; }
    // Message `index`, built with those around it when first read.
    const ChatMessage& at(qsizetype index) const;
    // Whether a message of the list has `id` (building at most the messages
    // whose ids share its hash).
    bool containsId(const QString& id) const;
    // How many of the messages are built (for tests and benchmarks).
    qsizetype builtCount() const;

    // Whether the first `count` messages of this list and of `other` are
    // the same: lists read from replies are compared by the text of those
    // messages, building none (the same bytes, the same messages; a reply
    // written otherwise counts as other messages), any other message by
    // message.
    bool startsLike(const ChatMessageList& other, qsizetype count) const;

private:
    friend class ChatMessageListReader;
    // What reading a reply's list found, as a list or in readList()'s words.
    static Result<ChatMessageList> from(Json::ListRead read);

    struct Source;
    std::shared_ptr<const Source> m_source;
};

// Reads a conversation's messages from a reply as its pieces arrive, for
// the one request it is given to (ApiService::get with a reader). A body of
// `readOffThreadFrom` or more goes to a reading thread as it comes
// (PieceFeed), where each piece is cut into messages while the checking
// threads check whole runs of blocks, so once the last byte is in only the
// last piece and the last blocks are left; a smaller one is read where it
// arrived, once whole. Either way the pieces are the list's text (never
// joined), and what it reads is what ChatMessageList::read reads of the
// whole text: the same messages, or the same verdict in the same words.
class ChatMessageListReader : public ReplyPieceReader {
public:
    static constexpr qsizetype readOffThreadFrom = WorkerThreads::readOnReadingThreadsFrom;

    // Reads the body of an answer of `status` (the one that carries messages).
    explicit ChatMessageListReader(int status = 200);
    ~ChatMessageListReader() override;

    bool reads(int status) const override { return status == m_status; }
    void read(QByteArray piece) override;
    Task<std::monostate> end() override;
    void drop() override;

    // The list read, once end()'s task has finished; none before, and when
    // it was given no body.
    std::optional<Result<ChatMessageList>> result() const;

private:
    struct Outcome;
    struct Reading;
    int m_status;
    std::shared_ptr<Outcome> m_outcome;
    std::unique_ptr<PieceFeed> m_feed;
};

// The last message of a chat as the chat list carries it. Loose: a missing
// or unreadable field reads as none. Its text is held to a page when the
// chat is read (Chat::read).
class ChatLatestMessage : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    std::optional<QString> content() const { return optionalText(QLatin1String("content")); }
    // None when `createdAt` is missing or no ISO-8601 date-time.
    std::optional<QDateTime> createdAt() const;
};

// A conversation of the signed-in user, from the chat list.
//
// Strict: read() accepts only an object with text `_id` and `type`, `name`
// text or none, `participants` a list of people or none, `latestMessage` and
// `batch` objects or none, and `unreadCounts` an object or none whose entry
// for the current user, if any, is an integer. The unread count is the
// current user's, fixed when the chat is read. What the chat list shows is
// held to what it shows when the chat is read: its name and its members'
// names to a line, its last message's text to a page (OutsideFields).
class Chat : public JsonRecord {
public:
    Chat() = default;

    static Result<Chat> read(const JsonValue& value, const QString& currentUserId);
    // Every element read, or the first that is not a chat (with its position).
    static Result<QList<Chat>> readList(const JsonArray& array, const QString& currentUserId);
    // The same, of a list already cut into the text of its elements: each is
    // read from its own text, so a long list never becomes one parser tree.
    static Result<QList<Chat>> readList(const QList<QByteArrayView>& elements, const QString& currentUserId);

    QString id() const { return text(QLatin1String("_id")); }
    QString type() const { return text(QLatin1String("type")); }
    bool isDirect() const { return type() == u"direct"; }
    bool isGroup() const { return type() == u"group"; }
    std::optional<QString> name() const { return optionalText(QLatin1String("name")); }
    QList<ChatPerson> participants() const { return records<ChatPerson>(QLatin1String("participants")); }
    std::optional<ChatLatestMessage> latestMessage() const;
    qint64 unreadCount() const { return m_unreadCount; }

    // What the chat is called for `userId`: a direct chat by its first
    // member other than that user ("Unknown" when there is none, or it has no
    // name), any other chat by its name ("Chat" without one).
    QString displayName(const QString& userId) const;

    bool operator==(const Chat&) const = default;

private:
    Chat(JsonObject json, qint64 unreadCount) : JsonRecord(std::move(json)), m_unreadCount(unreadCount) {}

    qint64 m_unreadCount = 0;
};

namespace ChatTimes {

// An ISO-8601 date-time ("2024-05-01T15:07:00.000Z", with or without a zone);
// none when the text is not one.
std::optional<QDateTime> parse(const QString& text);
// Whether `text` is a valid date-time in the form servers write
// ("2024-05-01T15:07:00.123Z"), which parse() reads without Qt's general parser.
bool isCommonForm(QStringView text);

// "hh:mm a" in local time, in US English ("03:07 PM"); empty for none.
QString format(const std::optional<QDateTime>& time);

} // namespace ChatTimes
