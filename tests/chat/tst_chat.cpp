#include "core/app_scope.h"
#include "core/text/outside_text.h"
#include "platform/environment.h"
#include "platform/socketio/socket_io_client.h"
#include "platform/stored_token.h"
#include "presentation/features/chat/chat_bloc.h"
#include "presentation/features/chat/chat_outbox.h"
#include "presentation/features/chat/conversation/bubble_text.h"
#include "core/text/line_ends.h"
#include "presentation/features/chat/conversation/message_list_model.h"
#include "presentation/features/chat/conversation/message_bubble_delegate.h"
#include "presentation/features/chat/conversation/message_draft.h"
#include "presentation/features/chat/conversation/message_field.h"
#include "presentation/features/chat/conversation/message_list_view.h"
#include "presentation/features/chat/conversation/message_text_view.h"
#include "presentation/features/chat/chat_text.h"
#include "presentation/features/chat/list/chat_list_model.h"
#include "presentation/features/chat/screens/chat_detail_screen.h"
#include "presentation/features/chat/screens/chat_list_screen.h"
#include "presentation/features/chat/screens/whole_message_screen.h"
#include "support/backend_calls.h"
#include "support/child.h"
#include "widgets/card_list/card_list_body.h"
#include "widgets/card_list/card_list_view.h"
#include "widgets/navigation/navigator.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/themed_label.h"
#include "providers/auth_provider.h"
#include "support/dev_server.h"
#include "support/message_bar_text.h"
#include "support/settle.h"
#include "support/task_wait.h"
#include "support/test_app.h"
#include "support/test_environment.h"
#include "support/test_http_server.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <memory>

namespace {

const QString studentId = QStringLiteral("u-student-1");
const QString tutorId = QStringLiteral("u-tutor-1");
const QString directChat = QStringLiteral("chat-student-tutor");
const QString groupChat = QStringLiteral("chat-batch-b-1");
const QString mentorChat = QStringLiteral("chat-student-mentor");

JsonValue parsed(const char* json) { return *Json::parse(QByteArray(json)); }

bool storeToken(const QString& token) { return finishes(Environment::instance().storedToken().write(token)); }

// Whether the server holds exactly one socket of `userId`, set up and in `chatId`'s room.
bool setUpIn(const QString& origin, const QString& userId, const QString& chatId)
{
    const QList<QStringList> sockets = socketRooms(origin, userId);
    return sockets.size() == 1 && sockets[0].contains(QStringLiteral("user:") + userId) && sockets[0].contains(QStringLiteral("chat:") + chatId);
}

// Writes raw Socket.IO frames to the user's sockets, as the server would send them.
void sendFrames(const QString& origin, const QString& userId, const QStringList& frames)
{
    JsonArray list;
    for (const QString& frame : frames)
        list.append(frame);
    callBackend(origin, "POST", QStringLiteral("/api/dev/sockets/send"), {{QStringLiteral("userId"), userId}, {QStringLiteral("frames"), list}});
}

QStringList contents(const MessageLog& messages)
{
    QStringList texts;
    for (const ChatMessage& message : messages)
        texts << message.content();
    return texts;
}

// A message of `senderId` as a server lists it, tagged `clientMessageId` when given.
ChatMessage listed(const QString& id, const QString& senderId, const QString& content, const QString& clientMessageId = {})
{
    JsonObject message{{QStringLiteral("_id"), id},
                       {QStringLiteral("chat"), directChat},
                       {QStringLiteral("sender"), JsonObject{{QStringLiteral("_id"), senderId}}},
                       {QStringLiteral("content"), content},
                       {QStringLiteral("createdAt"), QStringLiteral("2024-05-01T10:00:00.000Z")}};
    if (!clientMessageId.isEmpty())
        message.insert(QStringLiteral("clientMessageId"), clientMessageId);
    return ChatMessage::read(message).value();
}

// Every state a store emits, in order.
struct StateLog {
    QList<ChatState> states;
    explicit StateLog(ChatBloc& bloc)
    {
        QObject::connect(&bloc, &BlocBase::stateChanged, &bloc, [this, &bloc] { states << bloc.state(); });
    }
    int loadsStarted() const
    {
        int count = 0;
        for (qsizetype n = 0; n < states.size(); ++n)
            count += states[n].isLoading && (n == 0 || !states[n - 1].isLoading);
        return count;
    }
};

// The other side of a conversation: a plain socket that sets up and joins
// its chat on every connection and notes what it receives.
struct Peer {
    std::unique_ptr<SocketIoClient> socket;
    QStringList received;
    QStringList senders;

    Peer(const QString& origin, const QString& token, const QString& userId, const QString& chatId)
    {
        SocketIoOptions options;
        options.auth = JsonObject{{QStringLiteral("token"), token}};
        options.reconnectionDelayMs = 50;
        options.reconnectionDelayMaxMs = 200;
        socket = std::make_unique<SocketIoClient>(QUrl(origin), std::move(options));
        SocketIoClient* client = socket.get();
        client->on(QStringLiteral("message_received"), [this](const JsonArray& arguments) {
            received << arguments.at(0).toMap().value(QLatin1String("content")).toString();
            senders << arguments.at(0).toMap().value(QLatin1String("sender")).toMap().value(QLatin1String("_id")).toString();
        });
        QObject::connect(client, &SocketIoClient::connected, client, [client, userId, chatId] {
            client->emit(QStringLiteral("setup"), userId);
            client->emit(QStringLiteral("join_chat"), chatId);
        });
        client->open();
    }

    void send(const QString& chatId, const QString& content)
    {
        socket->emit(QStringLiteral("new_message"), JsonObject{{QStringLiteral("chatId"), chatId}, {QStringLiteral("content"), content}});
    }
};

SocketIoOptions quickRetries()
{
    SocketIoOptions options;
    options.reconnectionDelayMs = 100;
    options.reconnectionDelayMaxMs = 400;
    return options;
}

QByteArray messageJson(const QString& chatId, const QString& content)
{
    return Json::write(JsonObject{{QStringLiteral("_id"), QStringLiteral("m-") + content},
                                  {QStringLiteral("chat"), chatId},
                                  {QStringLiteral("sender"), JsonObject{{QStringLiteral("_id"), tutorId}, {QStringLiteral("name"), QStringLiteral("Ravi Tutor")}}},
                                  {QStringLiteral("content"), content},
                                  {QStringLiteral("createdAt"), QStringLiteral("2024-05-01T10:00:00.000Z")}});
}

// `text` in pieces of `size` bytes.
QList<QByteArray> cutEvery(const QByteArray& text, qsizetype size)
{
    QList<QByteArray> pieces;
    for (qsizetype at = 0; at < text.size(); at += size)
        pieces.append(text.mid(at, size));
    return pieces;
}

// `text` cut after each backslash (inside an escape), each comma (between
// messages, and between fields) and each first byte of a character of
// several bytes.
QList<QByteArray> cutAwkwardly(const QByteArray& text)
{
    QList<QByteArray> pieces;
    qsizetype from = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at] == '\\' || text[at] == ',' || uchar(text[at]) >= 0xC0) {
            pieces.append(text.mid(from, at + 1 - from));
            from = at + 1;
        }
    }
    pieces.append(text.mid(from));
    return pieces;
}

// A list read from `pieces` as they would arrive.
Result<ChatMessageList> readInPieces(const QList<QByteArray>& pieces)
{
    ChatMessageListReader reader;
    for (const QByteArray& piece : pieces)
        reader.read(piece);
    if (!finishes(reader.end()))
        return Result<ChatMessageList>::failure(QStringLiteral("<the reading never ended>"));
    return reader.result().value_or(Result<ChatMessageList>::failure(QStringLiteral("<nothing was read>")));
}

// Whether `lazy` holds the messages of `whole`, or fails with its words,
// having built only the newest ahead; says what differs when not.
bool sameAsWhole(const Result<ChatMessageList>& lazy, const Result<QList<ChatMessage>>& whole)
{
    const auto differs = [](const QString& what) {
        qWarning().noquote() << what;
        return false;
    };
    if (lazy.ok() != whole.ok())
        return differs(QStringLiteral("read: %1 against %2").arg(lazy.ok() ? QStringLiteral("a list") : lazy.error(),
                                                                 whole.ok() ? QStringLiteral("a list") : whole.error()));
    if (!whole.ok())
        return lazy.error() == whole.error() || differs(lazy.error() + QStringLiteral(" against ") + whole.error());
    const ChatMessageList& messages = lazy.value();
    if (messages.size() != whole.value().size())
        return differs(QStringLiteral("%1 messages against %2").arg(messages.size()).arg(whole.value().size()));
    if (messages.builtCount() > ChatMessageList::builtAhead + 64 || (messages.size() >= ChatMessageList::builtAhead && messages.builtCount() >= messages.size()))
        return differs(QStringLiteral("%1 of %2 built ahead").arg(messages.builtCount()).arg(messages.size()));
    if (messages.isEmpty())
        return true;
    const qsizetype before = messages.builtCount();
    if (!(messages.at(messages.size() - 1) == whole.value().last()) || messages.builtCount() != before)
        return differs(QStringLiteral("the newest were not built ahead"));
    if (!messages.containsId(whole.value().first().id()) || messages.containsId(QStringLiteral("m-none")))
        return differs(QStringLiteral("ids not found as they are"));
    for (qsizetype n = 0; n < messages.size(); ++n) {
        if (!(messages.at(n) == whole.value().at(n)))
            return differs(QStringLiteral("message %1 differs").arg(n));
    }
    return messages.builtCount() == messages.size() || differs(QStringLiteral("not every message built when read"));
}

// What the chat list shows: "loading", "rows", or the text in its place.
QString listShows(const ChatListScreen& screen)
{
    switch (screen.listBody()->shown()) {
    case AsyncView::Shown::loading: return QStringLiteral("loading");
    case AsyncView::Shown::error: return screen.listBody()->errorLabel()->text();
    case AsyncView::Shown::empty: return screen.listBody()->emptyLabel()->text();
    case AsyncView::Shown::content: return QStringLiteral("rows");
    }
    return {};
}

const QByteArray twoChats = R"([{"_id":"chat-a","type":"direct","participants":[{"_id":"u-student-1","name":"Asha"},{"_id":"u-tutor-1","name":"Ravi <b>Tutor</b>"}],
                                 "unreadCounts":{"u-student-1":3}},
                                {"_id":"chat-b","type":"group"}])";

} // namespace

// The chat: its records, its store against the local back-end's REST paths
// and real Socket.IO server (which pings every 100 ms here), and its screens.
class ChatTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<DevServer> m_server;
    QString m_origin;
    QString m_studentToken;
    QString m_tutorToken;
    std::unique_ptr<TestEnvironment> m_environment;

    static QHash<QString, QString> serverEnvironment()
    {
        return {{QStringLiteral("KORVANI_DEV_TEST_HOOKS"), QStringLiteral("1")},
                {QStringLiteral("KORVANI_DEV_PING_INTERVAL_MS"), QStringLiteral("100")},
                {QStringLiteral("KORVANI_DEV_PING_TIMEOUT_MS"), QStringLiteral("500")}};
    }

    // A student's store, connected, set up and showing `chatId`.
    std::unique_ptr<ChatBloc> studentIn(const QString& chatId, const QString& origin = {}, SocketIoOptions options = quickRetries())
    {
        auto bloc = std::make_unique<ChatBloc>(std::move(options));
        bloc->add(ConnectSocket{studentId});
        bloc->add(LoadChats{});
        bloc->add(LoadMessages{chatId});
        if (!QTest::qWaitFor([&] { return setUpIn(origin.isEmpty() ? m_origin : origin, studentId, chatId) && !bloc->state().isLoading; }, 10000))
            return nullptr;
        return bloc;
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (!TestApp::canRunLocalBackend())
            QSKIP("node is not installed: the local back-end (devserver/) cannot run");
        m_server = std::make_unique<DevServer>(serverEnvironment());
        QVERIFY2(m_server->isRunning(), qPrintable(m_server->output()));
        m_origin = m_server->origin();
        m_studentToken = seededToken(m_origin, QStringLiteral("student"));
        m_tutorToken = seededToken(m_origin, QStringLiteral("tutor"));
        QVERIFY(!m_studentToken.isEmpty() && !m_tutorToken.isEmpty());
    }

    void init()
    {
        m_environment = std::make_unique<TestEnvironment>(m_server->baseUrl());
        QVERIFY(storeToken(m_studentToken));
    }

    void cleanup() { m_environment.reset(); }

    // --- Records ---------------------------------------------------------

    void chatsReadStrictly_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("unread");
        const auto row = [](const char* name, const char* json, bool valid, qint64 unread = 0) {
            QTest::newRow(name) << QByteArray(json) << valid << unread;
        };
        row("complete", R"({"_id":"c1","type":"group","name":"G","participants":[{"_id":"a","name":"A"}],"batch":{"_id":"b"},
                           "latestMessage":{"content":"hi","createdAt":"2024-05-01T10:00:00Z"},"unreadCounts":{"u-student-1":3,"a":0}})", true, 3);
        row("only the required keys", R"({"_id":"c1","type":"direct"})", true);
        row("no entry for the user", R"({"_id":"c1","type":"direct","unreadCounts":{"a":4}})", true);
        row("nulls for the optional keys", R"({"_id":"c1","type":"group","name":null,"batch":null,"latestMessage":null,"unreadCounts":null,"participants":null})", true);
        row("another user's count not a number", R"({"_id":"c1","type":"direct","unreadCounts":{"a":"x"}})", true);
        row("a participant without a name", R"({"_id":"c1","type":"direct","participants":[{"_id":"a"}]})", true);
        row("unread count fractional", R"({"_id":"c1","type":"direct","unreadCounts":{"u-student-1":1.5}})", false);
        row("unread count as text", R"({"_id":"c1","type":"direct","unreadCounts":{"u-student-1":"2"}})", false);
        row("unread counts a list", R"({"_id":"c1","type":"direct","unreadCounts":[1]})", false);
        row("no _id", R"({"type":"direct"})", false);
        row("_id a number", R"({"_id":7,"type":"direct"})", false);
        row("no type", R"({"_id":"c1"})", false);
        row("name a number", R"({"_id":"c1","type":"group","name":5})", false);
        row("batch as text", R"({"_id":"c1","type":"group","batch":"b-1"})", false);
        row("participants an object", R"({"_id":"c1","type":"group","participants":{"_id":"a"}})", false);
        row("a participant as text", R"({"_id":"c1","type":"group","participants":["a"]})", false);
        row("a participant's name a number", R"({"_id":"c1","type":"group","participants":[{"_id":"a","name":1}]})", false);
        row("latest message as text", R"({"_id":"c1","type":"group","latestMessage":"hi"})", false);
        row("not an object", R"(["c1"])", false);
    }
    void chatsReadStrictly()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, valid);
        QFETCH(qint64, unread);
        const Result<Chat> chat = Chat::read(*Json::parse(json), studentId);
        QCOMPARE(chat.ok(), valid);
        if (valid)
            QCOMPARE(chat.value().unreadCount(), unread);
        else
            QVERIFY(chat.error().startsWith(QStringLiteral("Invalid chat: ")));
    }

    void messagesReadStrictly_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("valid");
        const auto row = [](const char* name, const char* json, bool valid) { QTest::newRow(name) << QByteArray(json) << valid; };
        row("complete", R"({"_id":"m","chat":"c","sender":{"_id":"a","name":"A"},"content":"hi","createdAt":"2024-05-01T10:00:00.000Z"})", true);
        row("a time with an offset", R"({"_id":"m","chat":"c","sender":{},"content":"","createdAt":"2024-05-01T10:00:00+05:30"})", true);
        row("a time with a space", R"({"_id":"m","chat":"c","sender":{},"content":"x","createdAt":"2024-05-01 10:00:00"})", true);
        row("chat as an object", R"({"_id":"m","chat":{"_id":"c"},"sender":{},"content":"hi","createdAt":"2024-05-01T10:00:00Z"})", false);
        row("no _id", R"({"chat":"c","sender":{},"content":"hi","createdAt":"2024-05-01T10:00:00Z"})", false);
        row("no sender", R"({"_id":"m","chat":"c","content":"hi","createdAt":"2024-05-01T10:00:00Z"})", false);
        row("sender as text", R"({"_id":"m","chat":"c","sender":"a","content":"hi","createdAt":"2024-05-01T10:00:00Z"})", false);
        row("content a number", R"({"_id":"m","chat":"c","sender":{},"content":5,"createdAt":"2024-05-01T10:00:00Z"})", false);
        row("no content", R"({"_id":"m","chat":"c","sender":{},"createdAt":"2024-05-01T10:00:00Z"})", false);
        row("an unreadable time", R"({"_id":"m","chat":"c","sender":{},"content":"hi","createdAt":"yesterday"})", false);
        row("a client id not text (not kept)", R"({"_id":"m","chat":"c","sender":{},"content":"hi","createdAt":"2024-05-01T10:00:00Z","clientMessageId":5})", true);
        row("a time as a number", R"({"_id":"m","chat":"c","sender":{},"content":"hi","createdAt":1714557600000})", false);
    }
    void messagesReadStrictly()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, valid);
        QCOMPARE(ChatMessage::read(*Json::parse(json)).ok(), valid);
    }

    void oneInvalidElementFailsTheList()
    {
        const Result<QList<Chat>> chats = Chat::readList(parsed(R"([{"_id":"a","type":"direct"},{"type":"group"}])").toArray(), studentId);
        QVERIFY(!chats.ok());
        QCOMPARE(chats.error(), QStringLiteral("Invalid chat: \"_id\" is missing (item 2 of 2)"));
        QCOMPARE(Chat::readList(JsonArray(), studentId).value().size(), 0);
    }

    // A long reply's messages are all checked, with the same verdict and
    // wording as the tree reader's, but built only as they are read: the
    // newest when the reply is read, older ones a block at a time.
    void messageListsReadLazilyAndStrictly_data()
    {
        QTest::addColumn<QByteArray>("json");
        constexpr int count = 300;
        QList<QByteArray> elements;
        for (int n = 0; n < count; ++n)
            elements << messageJson(directChat, QStringLiteral("text \"%1\" \\ é ∑ 𝑥%2").arg(n).arg(n % 7 ? QString() : QStringLiteral("\\")));
        const auto list = [](const QList<QByteArray>& items) { return " [ " + items.join(" ,\n") + " ]\n"; };
        const auto with = [&](int at, const QByteArray& element) {
            QList<QByteArray> items = elements;
            items[at] = element;
            return list(items);
        };
        QTest::newRow("valid") << list(elements);
        QTest::newRow("empty") << QByteArray("[ ]");
        QTest::newRow("an old message without _id")
            << with(3, R"({"chat":"c","sender":{},"content":"hi","createdAt":"2024-05-01T10:00:00Z"})");
        QTest::newRow("an old message with an unreadable time")
            << with(70, R"({"_id":"m","chat":"c","sender":{},"content":"hi","createdAt":"2024-13-01T10:00:00Z"})");
        QTest::newRow("an old sender as text") << with(5, R"({"_id":"m","chat":"c","sender":"a","content":"hi","createdAt":"2024-05-01T10:00:00Z"})");
        QTest::newRow("an old content null") << with(6, R"({"_id":"m","chat":"c","sender":{},"content":null,"createdAt":"2024-05-01T10:00:00Z"})");
        QTest::newRow("an old element not an object") << with(7, "42");
        QTest::newRow("a new message without chat") << with(count - 1, R"({"_id":"m","sender":{},"content":"x","createdAt":"2024-05-01T10:00:00Z"})");
        QTest::newRow("an old element broken") << with(9, R"({"_id":"m","chat":"c",,"sender":{}})");
        QTest::newRow("an old string broken") << with(10, "{\"_id\":\"m\xff\",\"chat\":\"c\",\"sender\":{},\"content\":\"x\",\"createdAt\":\"2024-05-01T10:00:00Z\"}");
        // A fault of JSON anywhere is the verdict, even after an element that
        // is JSON but no message: in a later block, and in a later run.
        const QByteArray broken = R"({"_id":"m","chat":"c",,"sender":{}})";
        QTest::newRow("an old element not a message, one broken in a later block") << [&] {
            QList<QByteArray> items = elements;
            items[3] = "42";
            items[200] = broken;
            return list(items);
        }();
        QTest::newRow("no comma between") << list(elements).replace("} ,\n{", "} {");
        QTest::newRow("a comma too many") << list(elements).replace("} ,\n{", "},,{");
        QTest::newRow("text after the list") << list(elements) + "x";
        QTest::newRow("a second list") << list(elements) + "[]";
        QTest::newRow("cut short") << list(elements).left(5000);
        // Long enough to be checked in several runs of blocks at once: the
        // verdict and its wording are still those of the first fault.
        const int runsLong = int(ChatMessageList::maxCheckingThreads * ChatMessageList::blocksPerRun * 64 + 100);
        QList<QByteArray> longElements;
        for (int n = 0; n < runsLong; ++n)
            longElements << messageJson(directChat, QStringLiteral("long \"%1\" \\ é ∑ 𝑥").arg(n));
        const auto longWith = [&](const QList<std::pair<int, QByteArray>>& faults) {
            QList<QByteArray> items = longElements;
            for (const auto& [at, element] : faults)
                items[at] = element;
            return list(items);
        };
        const QByteArray noChat = R"({"_id":"m","sender":{},"content":"x","createdAt":"2024-05-01T10:00:00Z"})";
        const QByteArray badTime = R"({"_id":"m","chat":"c","sender":{},"content":"hi","createdAt":"noon"})";
        QTest::newRow("a long list, checked in runs") << list(longElements);
        QTest::newRow("a long list, faults in its first and last runs") << longWith({{runsLong - 300, noChat}, {200, badTime}});
        QTest::newRow("a long list, faults in its middle runs") << longWith({{2500, badTime}, {1500, noChat}, {1501, "[]"}});
        QTest::newRow("a long list, a fault in its last run") << longWith({{runsLong - 2, badTime}});
        QTest::newRow("a long list, an element not a message, one broken in a later run") << longWith({{100, badTime}, {runsLong - 5, broken}});
        QTest::newRow("a long list, an element not a message, a string broken in a later run")
            << longWith({{1500, noChat}, {3000, "{\"_id\":\"m\xff\",\"chat\":\"c\",\"sender\":{},\"content\":\"x\",\"createdAt\":\"2024-05-01T10:00:00Z\"}"}});
        // A fault found early in the pieces, then a list that is no list: no JSON.
        QTest::newRow("a long list with a fault, cut short") << longWith({{100, badTime}}).chopped(9000);
        QTest::newRow("a long list with a fault, text after it") << longWith({{100, badTime}}) + "]";
        // Pieces arriving from a connection are copied into blocks of a few
        // megabytes: a message, and a piece, that crosses from one to the next.
        QTest::newRow("a list longer than a block of copied text")
            << with(150, messageJson(directChat, QString(4500 * 1000, u'x') + QStringLiteral(" \"\\ é ∑ 𝑥")));
        QTest::newRow("an object") << QByteArray(R"({"messages":[]})");
        QTest::newRow("not JSON") << QByteArray("<html>");
        QTest::newRow("nothing") << QByteArray();
    }

    // Each text is read whole, and as it may arrive from the server: in
    // pieces cut anywhere (inside a string, an escape or a character,
    // between messages), small ones read where they arrive, long ones cut
    // and checked on reading threads as they come. Every way reads the
    // same messages, or fails with the same words, as a tree of the whole.
    void messageListsReadLazilyAndStrictly()
    {
        QFETCH(QByteArray, json);
        const Result<QList<ChatMessage>> whole = ChatMessage::readList(json);
        QList<std::pair<const char*, QList<QByteArray>>> ways{{"whole", {json}}};
        if (json.size() < 64 * 1024)
            ways.append({"a byte a piece", cutEvery(json, 1)});
        ways.append({"cut after each backslash, comma and first byte of a character", cutAwkwardly(json)});
        ways.append({"in pieces of 64 KB and a byte", cutEvery(json, 64 * 1024 + 1)});
        for (const auto& [way, pieces] : ways) {
            const Result<ChatMessageList> lazy = pieces.size() == 1 ? ChatMessageList::read(json) : readInPieces(pieces);
            if (!sameAsWhole(lazy, whole))
                QFAIL(way);
        }
    }

    // Logs of replies are compared by their text, building nothing; the
    // live messages after them one by one.
    void messageLogsOfRepliesCompareWithoutBuilding()
    {
        QList<QByteArray> elements;
        for (int n = 0; n < 500; ++n)
            elements << messageJson(directChat, QStringLiteral("#%1").arg(n));
        const auto read = [](const QList<QByteArray>& items) { return ChatMessageList::read("[" + items.join(',') + "]").value(); };
        const ChatMessageList shorter = read(elements.mid(0, 400));
        const ChatMessageList again = read(elements.mid(0, 400));
        const ChatMessageList longer = read(elements);
        const ChatMessage live = ChatMessage::read(*Json::parse(elements[400])).value();
        QVERIFY(MessageLog(shorter) == MessageLog(again));
        QVERIFY(MessageLog(shorter).isPrefixOf(MessageLog(longer)));
        // A live message that the next load lists, in the same place.
        QVERIFY(MessageLog(shorter).appended(live).isPrefixOf(MessageLog(longer)));
        QVERIFY(!MessageLog(longer).isPrefixOf(MessageLog(shorter).appended(live)));
        QVERIFY(!MessageLog(shorter).appended(longer.at(401)).isPrefixOf(MessageLog(longer)));
        for (const ChatMessageList* list : {&shorter, &again})
            QCOMPARE(list->builtCount(), ChatMessageList::builtAhead + 400 % 64);
        QVERIFY(MessageLog(longer).containsId(QStringLiteral("m-#3")) && MessageLog(shorter).appended(live).containsId(live.id()));
    }

    // Texts of megabytes are held to what the list shows where the chat is
    // read (off the window's thread for a long list): its name and its
    // members' names to a line, its last message to a page; the list's lines
    // are their starts, and the rest of the chat is read as sent.
    void longTextsAreCutWhereTheChatIsRead()
    {
        const QByteArray name(100000, 'n');
        const QByteArray json = "{\"_id\":\"c\",\"type\":\"group\",\"name\":\"" + name + "\",\"participants\":[{\"_id\":\"u-student-1\",\"name\":\"Asha\"},"
                                "{\"_id\":\"u-tutor-1\",\"name\":\"" + name + "\",\"role\":\"TUTOR\"}],\"latestMessage\":{\"_id\":\"m\",\"content\":\""
                                + QByteArray(100000, 'x') + "\",\"createdAt\":\"2024-05-01T15:07:00.000Z\"},\"unreadCounts\":{\"u-student-1\":2}}";
        const JsonObject sent = Json::parse(json)->toMap();
        const Chat chat = Chat::read(JsonValue(sent), studentId).value();
        QCOMPARE(chat.latestMessage()->content()->size(), qsizetype(OutsideText::pageChars));
        QCOMPARE(ChatListModel::preview(chat), QString(ChatText::previewCharacters, u'x'));
        QCOMPARE(chat.latestMessage()->createdAt(), ChatTimes::parse(QStringLiteral("2024-05-01T15:07:00.000Z")));
        QCOMPARE(chat.name(), OutsideText::cut(QString::fromLatin1(name), OutsideText::lineChars));
        QCOMPARE(chat.displayName(studentId), *chat.name());
        QCOMPARE(chat.participants().size(), 2);
        QCOMPARE(chat.participants().at(0).name(), QStringLiteral("Asha"));
        QCOMPARE(chat.participants().at(1).name(), chat.name());
        QCOMPARE(chat.participants().at(1).json().value(QLatin1String("role")).toString(), QStringLiteral("TUTOR"));
        QCOMPARE(chat.unreadCount(), 2);
        // Every member in its place.
        QCOMPARE(chat.json().keys(), sent.keys());
        QCOMPARE(chat.participants().at(1).json().keys(), sent.value(QLatin1String("participants")).toArray().at(1).toMap().keys());
        // A chat of short texts is kept as sent.
        const QByteArray plain = R"({"_id":"c","type":"direct","participants":[{"_id":"u-tutor-1","name":"Ravi"}],"latestMessage":{"content":"Hi"}})";
        QCOMPARE(Chat::read(*Json::parse(plain), studentId).value().json(), Json::parse(plain)->toMap());
    }

    void namesAndTimes_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("name");
        QTest::newRow("direct: the other member") << QByteArray(R"({"_id":"c","type":"direct","participants":[{"_id":"u-student-1","name":"Me"},{"_id":"a","name":"Ravi"}]})") << QStringLiteral("Ravi");
        QTest::newRow("direct: only me") << QByteArray(R"({"_id":"c","type":"direct","participants":[{"_id":"u-student-1","name":"Me"},{"_id":"u-student-1","name":"Me"}]})") << QStringLiteral("Unknown");
        QTest::newRow("direct: the other has no name") << QByteArray(R"({"_id":"c","type":"direct","participants":[{"_id":"a"}]})") << QStringLiteral("Unknown");
        QTest::newRow("direct: no members") << QByteArray(R"({"_id":"c","type":"direct","name":"Ignored"})") << QStringLiteral("Unknown");
        QTest::newRow("group with a name") << QByteArray(R"({"_id":"c","type":"group","name":"Algebra"})") << QStringLiteral("Algebra");
        QTest::newRow("group without a name") << QByteArray(R"({"_id":"c","type":"group"})") << QStringLiteral("Chat");
        QTest::newRow("another type") << QByteArray(R"({"_id":"c","type":"broadcast","name":"News"})") << QStringLiteral("News");
    }
    void namesAndTimes()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, name);
        QCOMPARE(Chat::read(*Json::parse(json), studentId).value().displayName(studentId), name);

        const QDateTime afternoon(QDate(2024, 5, 1), QTime(15, 7));
        QCOMPARE(ChatTimes::format(afternoon), QStringLiteral("03:07 PM"));
        QCOMPARE(ChatTimes::format(QDateTime(QDate(2024, 5, 1), QTime(0, 30))), QStringLiteral("12:30 AM"));
        QCOMPARE(ChatTimes::format(std::nullopt), QString());
        // A time with a zone is shown in local time.
        QCOMPARE(ChatTimes::format(ChatTimes::parse(afternoon.toUTC().toString(Qt::ISODateWithMs))), QStringLiteral("03:07 PM"));
    }

    void messageLogCopiesShareAndNeverChange()
    {
        const auto message = [](const char* content) {
            return ChatMessage::read(*Json::parse(messageJson(directChat, QString::fromLatin1(content)))).value();
        };
        const MessageLog one({message("a")});
        const MessageLog two = one.appended(message("b"));
        const MessageLog three = two.appended(message("c"));
        const MessageLog fork = two.appended(message("x"));   // from an older copy
        const ChatMessage& first = three.first();
        MessageLog grown = three;
        for (int n = 0; n < 1000; ++n)
            grown = grown.appended(message("more"));
        QCOMPARE(contents(one), QStringList{QStringLiteral("a")});
        QCOMPARE(contents(two), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
        QCOMPARE(contents(three), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
        QCOMPARE(contents(fork), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("x")}));
        QCOMPARE(first.content(), QStringLiteral("a"));
        QCOMPARE(grown.size(), 1003);
        QVERIFY(one.isPrefixOf(three) && two.isPrefixOf(fork) && three.isPrefixOf(grown));
        QVERIFY(!three.isPrefixOf(fork) && !fork.isPrefixOf(grown) && !three.isPrefixOf(two));
        QVERIFY(MessageLog(three.toList()) == three);
        QVERIFY(!(fork == three));
        QVERIFY(MessageLog() == MessageLog(QList<ChatMessage>()));
    }

    // Messages go out in the order they were typed: those of a chat written
    // into a lost link hold back its newer ones until the server's list of the
    // chat says which it has (by the client id where it keeps one, else by
    // the user's text after the message last shown when it was sent); the
    // lost ones then go again, in their place.
    void outboxSettlesInTheOrderTyped()
    {
        const auto contentsOf = [](const QList<ChatOutbox::Entry>& entries) {
            QStringList texts;
            for (const ChatOutbox::Entry& entry : entries)
                texts << entry.content;
            return texts;
        };
        ChatOutbox outbox;
        const QString tagged = outbox.add(directChat, QStringLiteral("tagged"), QStringLiteral("m1")).clientMessageId;
        outbox.add(directChat, QStringLiteral("hi"), QStringLiteral("m1"));
        outbox.add(directChat, QStringLiteral("hi"), QStringLiteral("m1"));    // the same text twice
        outbox.add(directChat, QStringLiteral("said before"), QStringLiteral("m2"));
        outbox.add(groupChat, QStringLiteral("elsewhere"), {});
        QCOMPARE(outbox.takeSendable(1).size(), 5);
        QVERIFY(!outbox.hasUnconfirmed(directChat, 0));   // link 1 still up
        QCOMPARE(outbox.takeSendable(1).size(), 0);

        // Link 1 died. Typed meanwhile: they wait behind their chat's unconfirmed ones.
        outbox.add(directChat, QStringLiteral("newer"), {});
        outbox.add(mentorChat, QStringLiteral("other chat"), {});
        QVERIFY(outbox.hasUnconfirmed(directChat, 1) && outbox.hasUnconfirmed(groupChat, 1));
        QVERIFY(!outbox.hasUnconfirmed(mentorChat, 1));
        QCOMPARE(contentsOf(outbox.takeSendable(2)), QStringList{QStringLiteral("other chat")});

        const QList<ChatMessage> server = {
            listed(QStringLiteral("m1"), studentId, QStringLiteral("said before")),   // before m2: not it
            listed(QStringLiteral("m2"), tutorId, QStringLiteral("hi")),              // another's
            listed(QStringLiteral("m3"), studentId, QStringLiteral("hi")),            // one "hi" of two
            listed(QStringLiteral("m4"), studentId, QStringLiteral("tagged"), tagged),
        };
        outbox.settle(directChat, MessageLog(server), studentId, 1);
        QVERIFY(!outbox.hasUnconfirmed(directChat, 1));
        // The lost ones go before the newer one; the group's still wait.
        QCOMPARE(contentsOf(outbox.takeSendable(2)), (QStringList{QStringLiteral("hi"), QStringLiteral("said before"), QStringLiteral("newer")}));
        QVERIFY(outbox.hasUnconfirmed(groupChat, 1));

        // Echoes end entries: by text where the echo has no tag, never by another tag.
        outbox.echoed(listed(QStringLiteral("m5"), studentId, QStringLiteral("hi")));
        outbox.echoed(listed(QStringLiteral("m6"), studentId, QStringLiteral("said before"), QStringLiteral("another tag")));
        QCOMPARE(contentsOf(outbox.entries()),
                 (QStringList{QStringLiteral("said before"), QStringLiteral("elsewhere"), QStringLiteral("newer"), QStringLiteral("other chat")}));
    }

    // --- The store over REST (a scripted server) -------------------------

    void loadsAndTheirFailures()
    {
        TestHttpServer server;
        TestEnvironment environment(server.baseUrl());
        SocketIoOptions noSocket;
        noSocket.reconnection = false;   // this server speaks no Socket.IO
        ChatBloc bloc(noSocket);
        StateLog log(bloc);

        // No user yet: no request, no change.
        bloc.add(LoadChats{});
        QVERIFY(roundTrip(server.origin()));
        QCOMPARE(server.requestsTo(QStringLiteral("GET /api/chats")).size(), 0);
        QCOMPARE(log.states.size(), 0);

        bloc.add(ConnectSocket{studentId});
        const auto load = [&](int status, const char* body) {
            server.on(QStringLiteral("GET /api/chats"), {status, QByteArray(body)});
            bloc.add(LoadChats{});
            return QTest::qWaitFor([&] { return !bloc.state().isLoading; }, 5000);
        };
        QVERIFY(load(200, R"([{"_id":"a","type":"direct","unreadCounts":{"u-student-1":2}},{"_id":"b","type":"group"}])"));
        QCOMPARE(bloc.state().chats.size(), 2);
        QCOMPARE(bloc.state().chats[0].unreadCount(), 2);
        QCOMPARE(bloc.state().error, std::nullopt);

        struct Failure {
            int status;
            const char* body;
            QString error;
        };
        const QList<Failure> failures = {
            {500, R"({"message":"Database down"})", QStringLiteral("Failed to load chats")},
            {200, R"([{"_id":"a","type":"direct"},{"type":"group"}])", QStringLiteral("Invalid chat: \"_id\" is missing (item 2 of 2)")},
            {200, R"([{"_id":"a","type":"direct","unreadCounts":{"u-student-1":"many"}}])", QStringLiteral("Invalid chat: the unread count is not a whole number (item 1 of 1)")},
            {200, R"({"chats":[]})", QStringLiteral("the reply is not a JSON list")},
            {200, "<html>", QStringLiteral("the reply is not JSON")},
        };
        for (const Failure& failure : failures) {
            const qsizetype before = log.states.size();
            QVERIFY(load(failure.status, failure.body));
            QCOMPARE(bloc.state().error, failure.error);
            QCOMPARE(bloc.state().chats.size(), 2);   // the list shown stays
            // The load's first state cleared the previous error.
            QVERIFY(log.states[before].isLoading);
            QCOMPARE(log.states[before].error, std::nullopt);
        }
        QVERIFY(load(200, "[]"));
        QCOMPARE(bloc.state().chats.size(), 0);
        QCOMPARE(bloc.state().error, std::nullopt);

        // Messages: a refusal keeps the messages shown.
        server.on(QStringLiteral("GET /api/chats/a%2Fb/messages"), {200, "[" + messageJson(QStringLiteral("a/b"), QStringLiteral("one")) + "]"});
        bloc.add(LoadMessages{QStringLiteral("a/b")});
        QTRY_COMPARE(contents(bloc.state().activeMessages), QStringList{QStringLiteral("one")});
        server.on(QStringLiteral("GET /api/chats/x/messages"), {404, R"({"message":"Chat not found"})"});
        bloc.add(LoadMessages{QStringLiteral("x")});
        QTRY_COMPARE(bloc.state().error, QStringLiteral("Failed to load messages"));
        QCOMPARE(bloc.state().activeChatId, QStringLiteral("x"));
        QCOMPARE(contents(bloc.state().activeMessages), QStringList{QStringLiteral("one")});
        QVERIFY(!bloc.state().isLoading);
    }

    // --- The store live (the local back-end) ------------------------------

    void liveConversation()
    {
        auto bloc = studentIn(directChat);
        QVERIFY(bloc);
        // The server took the user from the token in the CONNECT packet.
        QVERIFY(bloc->socket()->isConnected());
        QCOMPARE(bloc->state().chats.size(), 5);
        QCOMPARE(bloc->state().activeChatId, directChat);
        const QStringList seeded = contents(bloc->state().activeMessages);
        QVERIFY(!seeded.isEmpty());

        Peer tutor(m_origin, m_tutorToken, tutorId, directChat);
        QTRY_VERIFY(setUpIn(m_origin, tutorId, directChat));
        for (const QString& content : numbered(QStringLiteral("tutor "), 3))
            tutor.send(directChat, content);
        QTRY_COMPARE(contents(bloc->state().activeMessages), seeded + numbered(QStringLiteral("tutor "), 3));
        // Each live message reloads the list: the chat's latest message and unread count.
        QTRY_COMPARE(bloc->state().chats[0].latestMessage()->content(), QStringLiteral("tutor 3"));
        QCOMPARE(bloc->state().chats[0].id(), directChat);

        // Sending adds nothing by itself; the server's echo does, once.
        StateLog log(*bloc);
        bloc->add(SendMessage{directChat, QStringLiteral("hello tutor")});
        QCOMPARE(log.states.size(), 0);
        QTRY_COMPARE(tutor.received.last(), QStringLiteral("hello tutor"));
        QCOMPARE(tutor.senders.last(), studentId);
        QTRY_COMPARE(contents(bloc->state().activeMessages).last(), QStringLiteral("hello tutor"));
        QCOMPARE(bloc->state().activeMessages.last().sender().idText, studentId);
        // A later message arrives after any second echo would have.
        tutor.send(directChat, QStringLiteral("and then"));
        QTRY_COMPARE(contents(bloc->state().activeMessages).last(), QStringLiteral("and then"));
        QCOMPARE(contents(bloc->state().activeMessages).count(QStringLiteral("hello tutor")), 1);
    }

    void liveEventsThatChangeNothing()
    {
        auto bloc = studentIn(directChat);
        QVERIFY(bloc);
        QTRY_VERIFY(!bloc->state().isLoading);
        StateLog log(*bloc);
        const QString other = QString::fromUtf8(messageJson(groupChat, QStringLiteral("elsewhere")));
        const QString here = QString::fromUtf8(messageJson(directChat, QStringLiteral("here")));
        sendFrames(m_origin, studentId, {
            // A message for another chat; malformed ones.
            QStringLiteral("42[\"message_received\",%1]").arg(other),
            QStringLiteral("42[\"message_received\",{\"chat\":\"%1\",\"content\":\"no sender\"}]").arg(directChat),
            QStringLiteral("42[\"message_received\",\"text\"]"),
            // A notification about the open chat; malformed ones.
            QStringLiteral("42[\"new_message_notification\",{\"chatId\":\"%1\",\"message\":%2}]").arg(directChat, here),
            QStringLiteral("42[\"new_message_notification\",{\"chatId\":\"%1\",\"message\":{}}]").arg(groupChat),
            QStringLiteral("42[\"new_message_notification\",{\"message\":%1}]").arg(other),
            QStringLiteral("42[\"probe\"]"),
        });
        QTRY_VERIFY(!socketRooms(m_origin, studentId).isEmpty());

        // A notification about another chat reloads the list. It comes after
        // the frames above on the same link: by then they had changed nothing,
        // so the reload's states are the only ones.
        sendFrames(m_origin, studentId, {QStringLiteral("42[\"new_message_notification\",{\"chatId\":\"%1\",\"message\":%2}]").arg(groupChat, other)});
        QTRY_COMPARE(log.loadsStarted(), 1);
        QVERIFY(log.states.first().isLoading);
        QTRY_VERIFY(!bloc->state().isLoading);
        QCOMPARE(log.loadsStarted(), 1);
        QCOMPARE(bloc->state().activeMessages.size(), contents(bloc->state().activeMessages).size());
        QVERIFY(!contents(bloc->state().activeMessages).contains(QStringLiteral("elsewhere")));
        QVERIFY(bloc->socket()->isConnected());
    }

    void onlyTheLatestMessageLoadLands()
    {
        auto bloc = studentIn(mentorChat);
        QVERIFY(bloc);
        // The group's messages answer late; the direct chat's at once.
        callBackend(m_origin, "POST", QStringLiteral("/api/dev/chats/%1/delay").arg(groupChat), {{QStringLiteral("ms"), 800}});
        bloc->add(LoadMessages{groupChat});
        bloc->add(LoadMessages{directChat});
        QTRY_VERIFY(!bloc->state().isLoading);
        const QStringList direct = contents(bloc->state().activeMessages);
        QCOMPARE(bloc->state().activeMessages.first().chat(), directChat);
        QTest::qWait(1200);
        QCOMPARE(contents(bloc->state().activeMessages), direct);
        QCOMPARE(bloc->state().activeChatId, directChat);
        callBackend(m_origin, "POST", QStringLiteral("/api/dev/chats/%1/delay").arg(groupChat), {{QStringLiteral("ms"), 0}});
    }

    void reconnectsJoinsAgainAndLosesNothing()
    {
        SocketIoOptions oneSecond;
        oneSecond.random = [] { return 0.5; };   // the first attempt exactly 1 s after the drop
        auto bloc = studentIn(directChat, {}, oneSecond);
        QVERIFY(bloc);
        Peer tutor(m_origin, m_tutorToken, tutorId, directChat);
        QTRY_VERIFY(setUpIn(m_origin, tutorId, directChat));
        const QStringList seeded = contents(bloc->state().activeMessages);
        QSignalSpy reconnected(bloc->socket(), &SocketIoClient::reconnected);

        QCOMPARE(callBackend(m_origin, "POST", QStringLiteral("/api/dev/sockets/drop"), {{QStringLiteral("userId"), studentId}}).toMap().value(QLatin1String("dropped")).toInteger(), 1);
        QTRY_VERIFY(!bloc->socket()->isConnected());
        // Said while the student is away: loaded again after the reconnection.
        for (const QString& content : numbered(QStringLiteral("missed "), 3))
            tutor.send(directChat, content);
        QTRY_COMPARE(tutor.received.size(), 3);
        // Sent while the link is down: held and sent after "setup" and "join_chat".
        bloc->add(SendMessage{directChat, QStringLiteral("while away")});
        QVERIFY(reconnected.wait(5000));
        QTRY_VERIFY(setUpIn(m_origin, studentId, directChat));
        for (const QString& content : numbered(QStringLiteral("after "), 5))
            tutor.send(directChat, content);

        const QStringList expected = seeded + numbered(QStringLiteral("missed "), 3) + QStringList{QStringLiteral("while away")}
                                     + numbered(QStringLiteral("after "), 5);
        QTRY_COMPARE_WITH_TIMEOUT(contents(bloc->state().activeMessages).size(), expected.size(), 5000);
        QCOMPARE(contents(bloc->state().activeMessages), expected);
        // Nothing more: a later message arrives after anything sent before it.
        tutor.send(directChat, QStringLiteral("last"));
        QTRY_COMPARE(contents(bloc->state().activeMessages), expected + QStringList{QStringLiteral("last")});
        QTRY_COMPARE(bloc->state().chats[0].latestMessage()->content(), QStringLiteral("last"));
    }

    void aMessageSentIntoADeadLinkArrivesOnce()
    {
        auto bloc = studentIn(directChat);
        QVERIFY(bloc);
        Peer tutor(m_origin, m_tutorToken, tutorId, directChat);
        QTRY_VERIFY(setUpIn(m_origin, tutorId, directChat));
        const QString session = bloc->socket()->id();
        QSignalSpy reconnected(bloc->socket(), &SocketIoClient::reconnected);

        // The server stops reading: the link looks alive to the student, who
        // sends into it, until the server's ping timeout ends it.
        callBackend(m_origin, "POST", QStringLiteral("/api/dev/sockets/stall"), {{QStringLiteral("userId"), studentId}});
        bloc->add(SendMessage{directChat, QStringLiteral("into the void")});
        QVERIFY(bloc->socket()->isConnected());
        QVERIFY(reconnected.wait(5000));
        QVERIFY(bloc->socket()->id() != session);
        QTRY_COMPARE(tutor.received.count(QStringLiteral("into the void")), 1);
        QTRY_COMPARE(contents(bloc->state().activeMessages).count(QStringLiteral("into the void")), 1);
        QTRY_VERIFY(bloc->outbox().isEmpty());

        // The server has the message but its echo is lost with the link: it is
        // not sent again, and shows once (from the reload).
        callBackend(m_origin, "POST", QStringLiteral("/api/dev/sockets/mute"), {{QStringLiteral("userId"), studentId}});
        bloc->add(SendMessage{directChat, QStringLiteral("echo lost")});
        QTRY_COMPARE(tutor.received.count(QStringLiteral("echo lost")), 1);
        QCOMPARE(bloc->outbox().entries().size(), 1);
        QVERIFY(!contents(bloc->state().activeMessages).contains(QStringLiteral("echo lost")));
        callBackend(m_origin, "POST", QStringLiteral("/api/dev/sockets/drop"), {{QStringLiteral("userId"), studentId}});
        QVERIFY(reconnected.wait(5000));
        QTRY_COMPARE(contents(bloc->state().activeMessages).count(QStringLiteral("echo lost")), 1);
        QTRY_VERIFY(bloc->outbox().isEmpty());
        // Sent once: a later message reaches the tutor and comes back after any second sending would have.
        bloc->add(SendMessage{directChat, QStringLiteral("then")});
        QTRY_COMPARE(tutor.received.last(), QStringLiteral("then"));
        QTRY_COMPARE(contents(bloc->state().activeMessages).last(), QStringLiteral("then"));
        QCOMPARE(tutor.received.count(QStringLiteral("echo lost")), 1);
        QCOMPARE(contents(bloc->state().activeMessages).count(QStringLiteral("echo lost")), 1);
        QCOMPARE(contents(bloc->state().activeMessages).count(QStringLiteral("into the void")), 1);

        // The server keeps one message per client id, whoever sends it twice.
        const JsonObject twice{{QStringLiteral("chatId"), directChat},
                               {QStringLiteral("content"), QStringLiteral("sent twice")},
                               {QStringLiteral("clientMessageId"), QStringLiteral("tutor-tag-1")}};
        tutor.socket->emit(QStringLiteral("new_message"), twice);
        tutor.socket->emit(QStringLiteral("new_message"), twice);
        QTRY_COMPARE(tutor.received.count(QStringLiteral("sent twice")), 2);   // the second an echo to the sender alone
        QTRY_COMPARE(contents(bloc->state().activeMessages).count(QStringLiteral("sent twice")), 1);
        // Stored once: a fresh load of the chat shows it once.
        bloc->add(LoadMessages{directChat});
        QTRY_VERIFY(!bloc->state().isLoading);
        QCOMPARE(contents(bloc->state().activeMessages).count(QStringLiteral("sent twice")), 1);
    }

    // Messages written into a link that died unnoticed and those typed while
    // it was down reach the server, the peer and the sender in the order typed.
    void messagesKeepTheirOrderAcrossALostLink_data()
    {
        QTest::addColumn<QString>("hook");
        QTest::newRow("stalled") << QStringLiteral("stall");
        QTest::newRow("dropped") << QStringLiteral("drop");
    }
    void messagesKeepTheirOrderAcrossALostLink()
    {
        QFETCH(QString, hook);
        auto bloc = studentIn(directChat);
        QVERIFY(bloc);
        Peer tutor(m_origin, m_tutorToken, tutorId, directChat);
        QTRY_VERIFY(setUpIn(m_origin, tutorId, directChat));
        QSignalSpy reconnected(bloc->socket(), &SocketIoClient::reconnected);
        QSignalSpy lost(bloc->socket(), &SocketIoClient::disconnected);
        const QString prefix = QStringLiteral("%1 S-").arg(hook);
        const QStringList typed = numbered(prefix, 14);

        callBackend(m_origin, "POST", QStringLiteral("/api/dev/sockets/") + hook, {{QStringLiteral("userId"), studentId}});
        for (const QString& content : typed.mid(0, 9))
            bloc->add(SendMessage{directChat, content});
        QTRY_VERIFY_WITH_TIMEOUT(!lost.isEmpty(), 5000);
        for (const QString& content : typed.mid(9))
            bloc->add(SendMessage{directChat, content});
        QTRY_VERIFY_WITH_TIMEOUT(!reconnected.isEmpty(), 5000);

        const auto ours = [&](const QStringList& texts) { return texts.filter(prefix); };
        QTRY_COMPARE_WITH_TIMEOUT(ours(tutor.received), typed, 5000);
        QTRY_COMPARE(ours(contents(bloc->state().activeMessages)), typed);
        QTRY_VERIFY(bloc->outbox().isEmpty());
        // As the server keeps them.
        bloc->add(LoadMessages{directChat});
        QTRY_VERIFY(!bloc->state().isLoading);
        QCOMPARE(ours(contents(bloc->state().activeMessages)), typed);
    }

    // The server marks what it lists as read: the store's own reads (after a
    // reconnection, and to check what a lost link carried) touch only the
    // chat whose conversation is open, so a closed one keeps its unread count.
    void backgroundReadsLeaveUnreadCounts()
    {
        const auto unread = [](const ChatBloc& bloc) {
            for (const Chat& chat : bloc.state().chats) {
                if (chat.id() == directChat)
                    return chat.unreadCount();
            }
            return qint64(-1);
        };
        SocketIoOptions oneSecond;
        oneSecond.random = [] { return 0.5; };   // back exactly 1 s after a drop: the tutor's messages are in by then
        oneSecond.reconnectionDelayMaxMs = 1000;
        auto bloc = studentIn(directChat, {}, oneSecond);
        QVERIFY(bloc);
        Peer tutor(m_origin, m_tutorToken, tutorId, directChat);
        QTRY_VERIFY(setUpIn(m_origin, tutorId, directChat));
        QSignalSpy reconnected(bloc->socket(), &SocketIoClient::reconnected);
        QSignalSpy lost(bloc->socket(), &SocketIoClient::disconnected);
        bloc->add(LoadChats{});
        QTRY_COMPARE(unread(*bloc), 0);

        // Closed, and the link drops while the tutor writes.
        bloc->add(CloseConversation{directChat});
        QCOMPARE(bloc->state().activeChatId, directChat);   // still the active chat
        callBackend(m_origin, "POST", QStringLiteral("/api/dev/sockets/drop"), {{QStringLiteral("userId"), studentId}});
        QTRY_COMPARE(lost.size(), 1);
        for (const QString& content : numbered(QStringLiteral("unread "), 3))
            tutor.send(directChat, content);
        QTRY_COMPARE(tutor.received.size(), 3);
        QTRY_COMPARE_WITH_TIMEOUT(reconnected.size(), 1, 5000);
        QTRY_COMPARE(unread(*bloc), 3);
        QTest::qWait(300);
        bloc->add(LoadChats{});
        QTRY_VERIFY(!bloc->state().isLoading);
        QCOMPARE(unread(*bloc), 3);
    }

    // A message typed into a link that has stalled, its conversation then
    // left for the list: after the reconnection it reaches the server at once
    // with the chat still closed, exactly once (sent again under its client
    // id), and the chat is not read for it, so its unread count stays.
    void aMessageTypedIntoAStalledLinkGoesOutWithItsChatClosed_data()
    {
        QTest::addColumn<bool>("otherChatOpened");
        QTest::newRow("its chat still the active one") << false;
        QTest::newRow("another chat opened and closed since") << true;
    }
    void aMessageTypedIntoAStalledLinkGoesOutWithItsChatClosed()
    {
        QFETCH(bool, otherChatOpened);
        const auto unread = [](const ChatBloc& bloc) {
            for (const Chat& chat : bloc.state().chats) {
                if (chat.id() == directChat)
                    return chat.unreadCount();
            }
            return qint64(-1);
        };
        auto bloc = studentIn(directChat);
        QVERIFY(bloc);
        Peer tutor(m_origin, m_tutorToken, tutorId, directChat);
        QTRY_VERIFY(setUpIn(m_origin, tutorId, directChat));
        QSignalSpy reconnected(bloc->socket(), &SocketIoClient::reconnected);
        const QString held = QStringLiteral("held, ") + QLatin1String(QTest::currentDataTag());

        callBackend(m_origin, "POST", QStringLiteral("/api/dev/sockets/stall"), {{QStringLiteral("userId"), studentId}});
        bloc->add(SendMessage{directChat, held});
        bloc->add(CloseConversation{directChat});
        if (otherChatOpened) {
            bloc->add(LoadMessages{groupChat});
            QTRY_VERIFY(!bloc->state().isLoading);
            bloc->add(CloseConversation{groupChat});
        }
        // The tutor writes meanwhile: unread for the student.
        const QStringList written = numbered(held + QStringLiteral(" / tutor "), 2);
        for (const QString& content : written)
            tutor.send(directChat, content);
        QTRY_COMPARE(tutor.received.mid(tutor.received.size() - 2), written);
        QCOMPARE(tutor.received.count(held), 0);

        QTRY_COMPARE_WITH_TIMEOUT(reconnected.size(), 1, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(tutor.received.count(held), 1, 5000);
        QCOMPARE(bloc->openChatId(), std::nullopt);
        // Once: a later message of the student reaches the tutor after any second one would have.
        bloc->add(SendMessage{directChat, held + QStringLiteral(", then")});
        QTRY_COMPARE(tutor.received.last(), held + QStringLiteral(", then"));
        QCOMPARE(tutor.received.count(held), 1);
        if (!otherChatOpened)   // its room joined again: the echo comes back
            QTRY_VERIFY(bloc->outbox().isEmpty());

        // The chat was not read: the tutor's two messages are still unread.
        bloc->add(LoadChats{});
        QTRY_VERIFY(!bloc->state().isLoading);
        QCOMPARE(unread(*bloc), 2);
        // And the server keeps it once.
        bloc->add(LoadMessages{directChat});
        QTRY_VERIFY(!bloc->state().isLoading);
        QCOMPARE(contents(bloc->state().activeMessages).count(held), 1);
        QCOMPARE(contents(bloc->state().activeMessages).count(held + QStringLiteral(", then")), 1);
    }

    // Chat list reloads asked for while one runs are served by one more: each
    // answer lands, so a stream of messages faster than a round trip moves the
    // list on and lets it rest, and the last reload ends soon after the stream.
    void theChatListFollowsAStreamOfMessages()
    {
        auto bloc = studentIn(directChat);
        QVERIFY(bloc);
        Peer tutor(m_origin, m_tutorToken, tutorId, directChat);
        QTRY_VERIFY(setUpIn(m_origin, tutorId, directChat));
        constexpr int roundTripMs = 300;
        callBackend(m_origin, "POST", QStringLiteral("/api/dev/chats/delay"), {{QStringLiteral("ms"), roundTripMs}});
        StateLog log(*bloc);
        const QStringList stream = numbered(QStringLiteral("stream "), 24);
        for (const QString& content : stream) {
            tutor.send(directChat, content);
            QTest::qWait(roundTripMs / 5);
        }
        // During the stream the list moved on more than once and came to rest between reloads.
        QSet<QString> shownLast;
        int restingStates = 0;
        for (const ChatState& state : std::as_const(log.states)) {
            if (!state.chats.isEmpty() && state.chats[0].id() == directChat && state.chats[0].latestMessage())
                shownLast.insert(state.chats[0].latestMessage()->content().value_or(QString()));
            restingStates += !state.isLoading;
        }
        QVERIFY2(shownLast.size() >= 3, qPrintable(QStringList(shownLast.values()).join(u',')));
        QVERIFY(restingStates >= 2);
        // After it: the running reload and the one waiting, then rest.
        QTRY_COMPARE_WITH_TIMEOUT(bloc->state().chats[0].latestMessage()->content(), stream.last(), 4 * roundTripMs + 2000);
        QTRY_VERIFY(!bloc->state().isLoading);
        callBackend(m_origin, "POST", QStringLiteral("/api/dev/chats/delay"), {{QStringLiteral("ms"), 0}});
    }

    void emitsBeforeTheConnectionFollowSetup()
    {
        // Everything added before the socket connects: the chat's join (on
        // connection, after "setup") comes before the held message, so the
        // student hears its own message.
        ChatBloc bloc(quickRetries());
        bloc.add(ConnectSocket{studentId});
        bloc.add(LoadMessages{directChat});
        bloc.add(SendMessage{directChat, QStringLiteral("early")});
        QVERIFY(!bloc.socket()->isConnected());
        QTRY_VERIFY(!contents(bloc.state().activeMessages).isEmpty());
        QTRY_COMPARE(contents(bloc.state().activeMessages).last(), QStringLiteral("early"));
        QCOMPARE(bloc.state().activeMessages.last().sender().idText, studentId);
    }

    void connectingAgain()
    {
        auto bloc = studentIn(directChat);
        QVERIFY(bloc);
        const SocketIoClient* first = bloc->socket();
        const QString session = first->id();

        // The same user while connected: nothing changes.
        StateLog log(*bloc);
        bloc->add(ConnectSocket{studentId});
        QCOMPARE(bloc->socket(), first);
        QCOMPARE(bloc->socket()->id(), session);
        QCOMPARE(log.states.size(), 0);

        // Another user: the state empties at once and a new socket opens (as the tutor's token says).
        QVERIFY(storeToken(m_tutorToken));
        bloc->add(ConnectSocket{tutorId});
        QCOMPARE(bloc->state(), ChatState{});
        QCOMPARE(bloc->currentUserId(), tutorId);
        bloc->add(LoadChats{});
        QTRY_VERIFY(!bloc->state().isLoading && !bloc->state().chats.isEmpty());
        QTRY_VERIFY(socketRooms(m_origin, studentId).isEmpty());
        QTRY_COMPARE(socketRooms(m_origin, tutorId).size(), 1);
        QVERIFY(socketRooms(m_origin, tutorId)[0].contains(QStringLiteral("user:") + tutorId));
        for (const Chat& chat : bloc->state().chats)
            QVERIFY(chat.id() != mentorChat);   // the tutor's chats, not the student's
    }

    void serverRestartInTheMiddle()
    {
        // Sign-ins kept in a file survive the restart, as a real server's do.
        QTemporaryDir folder;
        QHash<QString, QString> environment = serverEnvironment();
        environment.insert(QStringLiteral("KORVANI_DEV_SESSIONS_FILE"), folder.filePath(QStringLiteral("sessions.json")));
        DevServer server(environment);
        QVERIFY2(server.isRunning(), qPrintable(server.output()));
        const QString origin = server.origin();
        TestEnvironment local(server.baseUrl());
        QVERIFY(storeToken(seededToken(origin, QStringLiteral("student"))));
        auto bloc = studentIn(directChat, origin);
        QVERIFY(bloc);
        Peer tutor(origin, seededToken(origin, QStringLiteral("tutor")), tutorId, directChat);
        QTRY_VERIFY(setUpIn(origin, tutorId, directChat));
        tutor.send(directChat, QStringLiteral("before"));
        QTRY_COMPARE(contents(bloc->state().activeMessages).last(), QStringLiteral("before"));

        server.stop();
        QTRY_VERIFY(!bloc->socket()->isConnected());
        bloc->add(SendMessage{directChat, QStringLiteral("during")});
        QTest::qWait(300);
        QVERIFY(server.start());

        // Back by itself: set up, in the chat again, the held message sent.
        QTRY_VERIFY_WITH_TIMEOUT(setUpIn(origin, studentId, directChat), 10000);
        QTRY_COMPARE(contents(bloc->state().activeMessages).last(), QStringLiteral("during"));
        QTRY_VERIFY_WITH_TIMEOUT(setUpIn(origin, tutorId, directChat), 10000);
        tutor.send(directChat, QStringLiteral("after"));
        QTRY_COMPARE(contents(bloc->state().activeMessages).last(), QStringLiteral("after"));
        // What the restarted server holds (its memory began afresh), each message once.
        QCOMPARE(contents(bloc->state().activeMessages).count(QStringLiteral("during")), 1);
        QSet<QString> ids;
        for (const ChatMessage& message : bloc->state().activeMessages)
            ids.insert(message.id());
        QCOMPARE(ids.size(), bloc->state().activeMessages.size());
    }

    // --- The screens --------------------------------------------------------

    void listScreenShowsWhatTheStoreHolds()
    {
        TestApp app;
        app.server().on(QStringLiteral("POST /api/auth/login"), {200, R"({"token":"t","user":{"id":"u-student-1","role":"STUDENT"}})"});
        QVERIFY(app.openPageHost());

        // Nobody signed in: no event, and the store's (empty) state.
        auto* anonymous = new ChatListScreen(false);
        app.navigator().push(anonymous);
        QTRY_COMPARE(listShows(*anonymous), QStringLiteral("No conversations yet."));
        QCOMPARE(AppScope::read<ChatBloc>(&app.window()).socket(), nullptr);
        QCOMPARE(app.server().requestsTo(QStringLiteral("GET /api/chats")).size(), 0);
        app.navigator().pop();

        QVERIFY(finishes(app.auth().login(QStringLiteral("student@korvani.test"), QStringLiteral("pw"))));
        app.server().on(QStringLiteral("GET /api/chats"), {200, twoChats, "application/json", 300});
        auto* screen = new ChatListScreen(false);
        app.navigator().push(screen);
        QTRY_COMPARE(listShows(*screen), QStringLiteral("loading"));
        QTRY_COMPARE(listShows(*screen), QStringLiteral("rows"));
        const auto* model = qobject_cast<ChatListModel*>(child<CardListView>(screen, QStringLiteral("chatList"))->model());
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(model->displayNameAt(0), QStringLiteral("Ravi <b>Tutor</b>"));
        QCOMPARE(model->data(model->index(0), ChatListModel::unreadRole).toInt(), 3);
        QCOMPARE(model->displayNameAt(1), QStringLiteral("Chat"));
        QCOMPARE(ChatListModel::preview(model->chatAt(1)), QStringLiteral("Start a conversation..."));
        QCOMPARE(ChatListModel::time(model->chatAt(1)), QString());

        // A reload, and a failed one, leave the rows.
        ChatBloc& chat = AppScope::read<ChatBloc>(&app.window());
        app.server().on(QStringLiteral("GET /api/chats"), {500, R"({"message":"Database down"})", "application/json", 200});
        chat.add(LoadChats{});
        QVERIFY(chat.state().isLoading);
        QCOMPARE(listShows(*screen), QStringLiteral("rows"));
        QTRY_COMPARE(chat.state().error, QStringLiteral("Failed to load chats"));
        QCOMPARE(listShows(*screen), QStringLiteral("rows"));

        // Without chats the error shows, then the empty text.
        app.server().on(QStringLiteral("GET /api/chats"), {200, "[]"});
        chat.add(LoadChats{});
        QTRY_COMPARE(listShows(*screen), QStringLiteral("No conversations yet."));
        app.server().on(QStringLiteral("GET /api/chats"), {502, "{}"});
        chat.add(LoadChats{});
        QTRY_COMPARE(listShows(*screen), QStringLiteral("Failed to load chats"));
        QCOMPARE(screen->listBody()->errorLabel()->tone(), TextTone::error);
        QVERIFY(!child<QWidget>(screen, QStringLiteral("retry"))->isVisibleTo(screen));

        // Tapping a row opens its conversation, under the row's name.
        app.server().on(QStringLiteral("GET /api/chats"), {200, twoChats});
        app.server().on(QStringLiteral("GET /api/chats/chat-a/messages"), {200, "[]"});
        chat.add(LoadChats{});
        QTRY_COMPARE(listShows(*screen), QStringLiteral("rows"));
        auto* list = child<CardListView>(screen, QStringLiteral("chatList"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(model->index(0)).center());
        auto* conversation = qobject_cast<ChatDetailScreen*>(app.navigator().currentPage());
        QVERIFY(conversation);
        QCOMPARE(conversation->chatId(), QStringLiteral("chat-a"));
        QCOMPARE(conversation->chatName(), QStringLiteral("Ravi <b>Tutor</b>"));
        QCOMPARE(chat.state().activeChatId, QStringLiteral("chat-a"));
        QVERIFY(app.server().waitForRequests(1));
        QTRY_COMPARE(app.server().requestsTo(QStringLiteral("GET /api/chats/chat-a/messages")).size(), 1);
    }

    void conversationScreen()
    {
        LOCAL_BACKEND_APP(app, serverEnvironment());
        QVERIFY(app.openPageHostAs(QStringLiteral("student")));
        const QString origin = app.localBackend().origin();

        auto* screen = new ChatListScreen(false);
        app.navigator().push(screen);
        QTRY_COMPARE(listShows(*screen), QStringLiteral("rows"));
        auto* list = child<CardListView>(screen, QStringLiteral("chatList"));
        const auto* chats = qobject_cast<ChatListModel*>(list->model());
        int direct = -1;
        for (int row = 0; row < chats->rowCount(); ++row)
            direct = chats->chatAt(row).id() == directChat ? row : direct;
        QVERIFY(direct >= 0);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(chats->index(direct)).center());
        auto* conversation = qobject_cast<ChatDetailScreen*>(app.navigator().currentPage());
        QVERIFY(conversation);
        QCOMPARE(conversation->chatName(), QStringLiteral("Ravi Tutor"));
        QTRY_VERIFY(setUpIn(origin, studentId, directChat));
        auto* view = child<MessageListView>(conversation, QStringLiteral("messageList"));
        MessageListModel* messages = view->messages();
        QTRY_VERIFY(messages->rowCount() > 0);
        for (int row = 0; row < messages->rowCount(); ++row)
            QCOMPARE(messages->isMine(row), messages->messageAt(row).sender().idText == studentId);

        // Spaces alone send nothing and stay; a text goes trimmed, and shows when the server sends it back.
        ChatBloc& chat = AppScope::read<ChatBloc>(&app.window());
        auto* field = child<MessageField>(conversation, QStringLiteral("messageInput"));
        const int before = messages->rowCount();
        QTest::keyClicks(field, QStringLiteral("   "));
        QTest::mouseClick(child<QWidget>(conversation, QStringLiteral("sendMessage")), Qt::LeftButton);
        QCOMPARE(field->text(), QStringLiteral("   "));
        field->clear();
        QTest::keyClicks(field, QStringLiteral("  see you at five  "));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(field->text(), QString());
        QCOMPARE(messages->rowCount(), before);
        QCOMPARE(chat.state().activeMessages.size(), before);
        QTRY_COMPARE(messages->rowCount(), before + 1);
        QCOMPARE(messages->messageAt(before).content(), QStringLiteral("see you at five"));
        QVERIFY(messages->isMine(before));
        QTest::qWait(300);
        QCOMPARE(messages->rowCount(), before + 1);
        // The list follows to its end.
        QTRY_COMPARE(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());

        // Longer than a line edit takes by default: sent whole, shown cut with
        // a way to read it whole.
        QString longText;
        for (int n = 0; longText.size() < 40000; ++n)
            longText += QStringLiteral("word%1 ").arg(n);
        field->setText(longText);
        QCOMPARE(field->message(), longText);
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_COMPARE(messages->rowCount(), before + 2);
        QCOMPARE(messages->messageAt(before + 1).content(), longText.trimmed());
        QTRY_COMPARE(view->verticalScrollBar()->value(), view->verticalScrollBar()->maximum());
        const QRect more = view->showWholeRect(before + 1);
        QVERIFY(!more.isEmpty());
        QVERIFY(view->viewport()->rect().contains(more.center()));
        QVERIFY(view->showWholeRect(before).isEmpty());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, more.center());
        auto* whole = qobject_cast<WholeMessageScreen*>(app.navigator().currentPage());
        QVERIFY(whole);
        QCOMPARE(whole->textView()->text(), longText.trimmed());
        app.navigator().pop();
        QTRY_COMPARE(app.navigator().currentPage(), conversation);

        // Too long for one packet of the server: said before sending, kept, not sent.
        const QString tooLong(chat.maxMessageBytes() + 1, u'y');
        field->setMessage(tooLong);
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_VERIFY(messageBarText(conversation).startsWith(QStringLiteral("This message is too long to send.")));
        QCOMPARE(field->message(), tooLong);
        QVERIFY(chat.outbox().isEmpty());
        chat.add(SendMessage{directChat, tooLong});   // the store refuses it too
        QVERIFY(chat.outbox().isEmpty());
        QTest::qWait(300);
        QCOMPARE(messages->rowCount(), before + 2);

        // Leaving the conversation closes it in the store; the chat stays active.
        QCOMPARE(chat.openChatId(), directChat);
        app.navigator().pop();
        QTRY_COMPARE(chat.openChatId(), std::nullopt);
        QCOMPARE(chat.state().activeChatId, directChat);
    }

    // A message of any length stays as quick to write as a short one: the
    // field holds a window of it around the cursor, and pasting, typing,
    // moving, selecting, copying and cutting act on the whole message.
    void aMessageOfAnyLengthIsWrittenThroughAWindow()
    {
        QWidget host;
        auto* field = new MessageField(&host);
        field->resize(600, 40);
        host.resize(600, 40);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        field->setFocus();
        const auto holdsAWindow = [&] {
            return field->text().size() <= MessageDraft::windowCharacters + MessageDraft::edgeCharacters && field->text() == field->draft().shown()
                   && field->cursorPosition() == field->draft().shownCursor();
        };
        QClipboard* clipboard = QGuiApplication::clipboard();
        QString words;
        while (words.size() < 1000001)
            words += QStringLiteral("word ");
        words.truncate(1000001);

        // Pasted: the whole message, the field a window of it at its end.
        clipboard->setText(words);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field->message(), words);
        QVERIFY(holdsAWindow());
        QCOMPARE(field->draft().cursor(), words.size());
        QTest::keyClicks(field, QStringLiteral("!?"));
        QString expected = words + QStringLiteral("!?");
        QCOMPARE(field->message(), expected);

        // Home: the message's start, where a key goes.
        QTest::keyClick(field, Qt::Key_Home);
        QCOMPARE(field->draft().cursor(), 0);
        QVERIFY(holdsAWindow());
        QTest::keyClicks(field, QStringLiteral("A"));
        expected.prepend(u'A');
        QCOMPARE(field->message(), expected);
        // Across the window's edge a key at a time: the window follows, edits land in place.
        const int steps = int(MessageDraft::windowCharacters - MessageDraft::edgeCharacters / 2);
        for (int n = 0; n < steps; ++n)
            QTest::keyClick(field, Qt::Key_Right);
        QCOMPARE(field->draft().cursor(), steps + 1);
        QVERIFY(field->draft().windowStart() > 0);
        QVERIFY(holdsAWindow());
        QTest::keyClick(field, Qt::Key_Backspace);
        expected.remove(steps, 1);
        QCOMPARE(field->message(), expected);

        // A selection beyond the window: copied whole, replaced whole by a key.
        QTest::keyClick(field, Qt::Key_End, Qt::ShiftModifier);
        QVERIFY(field->draft().selectionBeyondWindow());
        QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), expected.mid(steps));
        QTest::keyClick(field, Qt::Key_X);
        QCOMPARE(field->message(), expected.left(steps) + u'x');
        QVERIFY(holdsAWindow());

        // Select All, Cut: nothing left, all of it on the clipboard.
        field->setMessage(words);
        QVERIFY(holdsAWindow());
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(field->message(), QString());
        QCOMPARE(field->text(), QString());
        QCOMPARE(clipboard->text(), words);
        // Select All, Backspace.
        field->setMessage(words);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        QCOMPARE(field->message(), QString());
        // The context menu's Select All and Copy: the whole message too.
        field->setMessage(words);
        clipboard->clear();
        for (const char* text : {"Select All", "&Copy"}) {
            QContextMenuEvent asked(QContextMenuEvent::Mouse, field->rect().center(), field->mapToGlobal(field->rect().center()));
            QApplication::sendEvent(field, &asked);
            QTRY_VERIFY(QApplication::activePopupWidget());
            QWidget* menu = QApplication::activePopupWidget();
            QAction* action = nullptr;
            for (QAction* each : menu->actions())
                action = each->text().startsWith(QLineEdit::tr(text)) ? each : action;
            QVERIFY2(action && action->isEnabled(), text);
            action->trigger();
            menu->close();
            QTRY_VERIFY(!QApplication::activePopupWidget());
        }
        QCOMPARE(field->draft().selectionStart(), 0);
        QCOMPARE(field->draft().selectionEnd(), words.size());
        QCOMPARE(clipboard->text(), words);

        // Set from outside, as a line edit is: the whole message.
        field->setText(QStringLiteral("short"));
        QCOMPARE(field->message(), QStringLiteral("short"));
        field->clear();
        QCOMPARE(field->message(), QString());
    }

    // Only the lines that meet the visible band are drawn, at the places the
    // whole text's wrap gave them, for measured and for shaped text alike.
    void bubbleTextDrawsOnlyWhatIsSeen_data()
    {
        QTest::addColumn<QString>("word");
        QTest::newRow("measured") << QStringLiteral("Mmmm");
        QTest::newRow("shaped") << QStringLiteral("ммм");
    }
    void bubbleTextDrawsOnlyWhatIsSeen()
    {
        QFETCH(QString, word);
        AppFonts::load();
        const BubbleText bubble(AppFonts::font(TextRole::bodyLarge));
        QString text;
        for (int n = 0; n < 60; ++n)
            text += word + u' ';
        const qreal width = 120;
        const WrappedText wrapped = bubble.wrap(text, width);
        QCOMPARE(wrapped.shaped, !BubbleText::isSimple(text));
        QVERIFY(wrapped.lines.size() >= 8);
        for (qsizetype n = 1; n < wrapped.lines.size(); ++n)
            QVERIFY(wrapped.lines[n].top > wrapped.lines[n - 1].top);

        QImage image(int(width) + 20, int(wrapped.size.height()) + 20, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        const auto lineBand = [&](qsizetype line) {
            const qreal top = wrapped.lines[line].top;
            const qreal bottom = line + 1 < wrapped.lines.size() ? wrapped.lines[line + 1].top : wrapped.size.height();
            return QRectF(0, top, image.width(), bottom - top);
        };
        {
            QPainter painter(&image);
            painter.setPen(QColor(255, 255, 255));   // colour data
            // Lines 3 and 4 are seen.
            const QRectF seen = lineBand(3).united(lineBand(4)).adjusted(0, 2, 0, -2);
            bubble.draw(painter, text, wrapped, QPointF(0, 0), width, seen);
        }
        const auto inked = [&](qsizetype line) {
            const QRect band = lineBand(line).toAlignedRect().adjusted(0, 2, 0, -2);
            for (int y = band.top(); y <= band.bottom(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (qAlpha(image.pixel(x, y)) > 0)
                        return true;
                }
            }
            return false;
        };
        QVERIFY(!inked(0) && !inked(1) && !inked(6) && !inked(wrapped.lines.size() - 1));
        QVERIFY(inked(3) && inked(4));
    }

    // A text of megabytes is read in a view that wraps only what it shows;
    // its pieces hold the whole text.
    void wholeMessageViewLaysOutLazily()
    {
        AppFonts::load();
        // Lines, blank lines, a word longer than a piece and plain prose.
        QString sample = QStringLiteral("first line\n\nthird line\n") + QString(MessageTextView::pieceCharacters * 2 + 7, u'x') + u'\n';
        for (int n = 0; n < 500; ++n)
            sample += QStringLiteral("sentence %1 of many. ").arg(n);
        const MessageTextView small(sample);
        QString rebuilt;
        for (qsizetype n = 0; n < small.pieceCount(); ++n) {
            const QStringView piece = small.pieceText(n);
            QVERIFY(piece.size() <= MessageTextView::pieceCharacters);
            rebuilt += piece;
            // A piece ends at a line break (no part of it), or inside a line.
            if (small.pieceEnd(n) < sample.size() && sample.at(small.pieceEnd(n)) == u'\n')
                rebuilt += u'\n';
        }
        QCOMPARE(rebuilt, sample);
        QVERIFY(small.pieceCount() >= 6);

        QString huge;
        huge.reserve(3 * 1024 * 1024);
        while (huge.size() < 3 * 1024 * 1024)
            huge += QStringLiteral("A long message, written again and again; ");
        MessageTextView view(huge);
        view.resize(600, 400);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(view.pieceCount() > 1500);
        view.viewport()->repaint();
        QVERIFY(view.wrappedPieces() > 0);
        QVERIFY(view.wrappedPieces() < 20);
        QTest::keyClick(&view, Qt::Key_End);
        view.viewport()->repaint();
        QCOMPARE(view.topPiece(), view.pieceCount() - 1);
        QVERIFY(view.wrappedPieces() < 40);
        view.scrollByPixels(-1000);
        QVERIFY(view.topPiece() < view.pieceCount() - 1);
        QVERIFY(view.wrappedPieces() < 60);
    }

    void ownMessagesByIdTrimmed()
    {
        MessageListModel model;
        model.setUserId(QStringLiteral(" u-student-1 "));
        QList<ChatMessage> list;
        for (const char* sender : {R"({"_id":"u-student-1"})", R"({"id":" u-student-1"})", R"({"_id":"u-tutor-1","id":"u-student-1"})",
                                   R"({"_id":null,"id":"u-student-1"})", R"({"name":"nobody"})", R"({"_id":7})"}) {
            const QByteArray json = R"({"_id":"m","chat":"c","content":"x","createdAt":"2024-05-01T10:00:00Z","sender":)" + QByteArray(sender) + "}";
            list << ChatMessage::read(*Json::parse(json)).value();
        }
        model.setMessages(MessageLog(list));
        QList<bool> mine;
        for (int row = 0; row < model.rowCount(); ++row)
            mine << model.isMine(row);
        QCOMPARE(mine, (QList<bool>{true, true, false, true, false, false}));
        QCOMPARE(MessageListModel::senderName(list[4]), QStringLiteral("nobody"));
        QCOMPARE(MessageListModel::senderName(list[0]), QStringLiteral("User"));

        // A list that grew at its end adds rows; any other replaces them.
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        const MessageLog grown = MessageLog(list).appended(list[0]).appended(list[1]);
        QCOMPARE(model.setMessages(grown), MessageListModel::Change::appended);
        QCOMPARE(model.setMessages(MessageLog(grown.toList())), MessageListModel::Change::none);
        QCOMPARE(model.setMessages(MessageLog(list.mid(1))), MessageListModel::Change::replaced);
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(reset.size(), 1);
    }

    // A long conversation opens at its newest message with only the rows
    // near the end made; scrolling up brings the older ones above, in
    // order, each once, and the message in view stays in view as they come.
    void aLongConversationOpensAtItsEndAndScrollsBackInOrder()
    {
        AppFonts::load();
        constexpr int count = 3000;
        QList<ChatMessage> list;
        for (int n = 0; n < count; ++n) {
            const QString text = n % 4 == 0 ? QStringLiteral("A longer message that wraps over more than one line of its bubble, #%1").arg(n)
                                            : QStringLiteral("#%1").arg(n);
            list << ChatMessage::read(JsonObject{{QStringLiteral("_id"), QStringLiteral("m-%1").arg(n)},
                                                 {QStringLiteral("chat"), groupChat},
                                                 {QStringLiteral("sender"), JsonObject{{QStringLiteral("_id"), n % 3 ? tutorId : studentId}}},
                                                 {QStringLiteral("content"), text},
                                                 {QStringLiteral("createdAt"), QStringLiteral("2024-05-01T10:00:00Z")}})
                        .value();
        }
        // As a reply brings them: built as the list reads them.
        QByteArray reply = "[";
        for (const ChatMessage& message : std::as_const(list)) {
            reply += (reply.size() > 1 ? "," : "") + Json::write(JsonObject{{QStringLiteral("_id"), message.id()},
                                                                           {QStringLiteral("chat"), message.chat()},
                                                                           {QStringLiteral("sender"), JsonObject{{QStringLiteral("_id"), message.sender().idText}}},
                                                                           {QStringLiteral("content"), message.content()},
                                                                           {QStringLiteral("createdAt"), QStringLiteral("2024-05-01T10:00:00Z")}});
        }
        const ChatMessageList loaded = ChatMessageList::read(reply + "]").value();
        MessageListModel model;
        model.setUserId(studentId);
        MessageListView view(&model);
        view.resize(600, 500);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        model.setMessages(MessageLog(loaded));
        view.jumpToEnd();
        const auto rowAt = [&view](int y) { return view.indexAt(QPoint(view.viewport()->width() / 2, y)).row(); };
        const auto idAt = [&](int row) { return model.messageAt(row).id(); };
        QTRY_COMPARE(idAt(rowAt(view.viewport()->height() - MessageBubbleDelegate::listPadding - 2)), QStringLiteral("m-%1").arg(count - 1));
        QCOMPARE(model.messageCount(), count);
        QVERIFY(model.rowCount() < count / 10);
        QVERIFY(loaded.builtCount() < count / 10);

        QScrollBar* bar = view.verticalScrollBar();
        int steps = 0;
        while ((bar->value() > 0 || model.hasOlder()) && steps++ < 2000) {
            const int topBefore = rowAt(0);
            const QString seenBefore = idAt(topBefore);
            const int rowsBefore = model.rowCount();
            bar->setValue(bar->value() - bar->pageStep() / 2);
            const QString seenNow = idAt(rowAt(0));
            QCoreApplication::processEvents();
            // Rows put above leave the message at the top where it was.
            if (model.rowCount() > rowsBefore)
                QCOMPARE(idAt(rowAt(0)), seenNow);
            QVERIFY(idAt(rowAt(0)).mid(2).toInt() <= seenBefore.mid(2).toInt());
        }
        QCOMPARE(model.rowCount(), count);
        QCOMPARE(loaded.builtCount(), count);
        for (int row = 0; row < count; ++row)
            QCOMPARE(idAt(row), list[row].id());
        QCOMPARE(idAt(rowAt(MessageBubbleDelegate::listPadding + 2)), QStringLiteral("m-0"));

        // A live message still lands at the end; a conversation shown anew starts at its end again.
        QCOMPARE(model.setMessages(MessageLog(loaded).appended(list[0])), MessageListModel::Change::appended);
        QCOMPARE(model.rowCount(), count + 1);
        QCOMPARE(model.setMessages(MessageLog(list.mid(1))), MessageListModel::Change::replaced);
        QCOMPARE(model.rowCount(), MessageListModel::firstRows);
        QCOMPARE(idAt(0), list[count - MessageListModel::firstRows].id());
    }

    // Bubble text wraps at word boundaries into lines that fit, measured
    // without shaping for Latin text; what it drops is only spaces at breaks.
    void bubbleTextWraps_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<int>("lines");
        QTest::newRow("fits") << QStringLiteral("Yes, I am on question 4 now.") << 400.0 << 1;
        QTest::newRow("wraps at spaces") << QStringLiteral("Remember: isolate the variable first, then divide both sides.") << 150.0 << -1;
        QTest::newRow("a long word broken anywhere") << QStringLiteral("https://example.org/a/very/long/address/that/keeps/going") << 120.0 << -1;
        QTest::newRow("line breaks kept") << QStringLiteral("one\n\ntwo   \nthree") << 400.0 << 4;
        QTest::newRow("spaces only") << QStringLiteral("     ") << 400.0 << 1;
        QTest::newRow("empty") << QString() << 400.0 << 1;
        QTest::newRow("accents and kerning") << QStringLiteral("AVATAR Toyota café naïve façade WAVE") << 90.0 << -1;
        QTest::newRow("other scripts are shaped") << QStringLiteral("नमस्ते दुनिया مرحبا 👍") << 60.0 << -1;
    }
    void bubbleTextWraps()
    {
        QFETCH(QString, text);
        QFETCH(qreal, width);
        QFETCH(int, lines);
        AppFonts::load();
        const BubbleText bubble(AppFonts::outfit(15));
        const WrappedText wrapped = bubble.wrap(text, width);
        QVERIFY(wrapped.size.width() <= std::ceil(width));
        if (!BubbleText::isSimple(text)) {
            QVERIFY(wrapped.shaped);
            QVERIFY(wrapped.size.height() > bubble.lineHeight());
            return;
        }
        if (lines > 0)
            QCOMPARE(wrapped.lines.size(), lines);
        else
            QVERIFY(wrapped.lines.size() > 1);
        QCOMPARE(wrapped.size.height(), std::ceil(bubble.lineHeight() * wrapped.lines.size()));
        const QFontMetricsF metrics(bubble.font());
        QString joined;
        for (const WrappedText::Line& line : wrapped.lines) {
            const QString shown = text.mid(line.start, line.length);
            QVERIFY2(metrics.horizontalAdvance(shown.trimmed()) <= wrapped.size.width() + 0.5, qPrintable(shown));
            joined += shown;
        }
        QString kept = text;
        kept.remove(u'\n').remove(u' ');
        joined.remove(u' ');
        QCOMPARE(joined, kept);
    }

    // A line ends at every line end, in every script: a bubble lays out and
    // draws one line for each line of the text, and the whole-message view
    // starts a piece at each.
    void linesEndAtEveryLineEnd_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain Latin") << QStringLiteral("first\nsecond\nthird");
        QTest::newRow("one emoji") << QStringLiteral("first \U0001F44D\nsecond\nthird");
        QTest::newRow("Cyrillic") << QStringLiteral("первая\nвторая\nтретья");
        QTest::newRow("Arabic") << QStringLiteral("الأول\nالثاني\nالثالث");
        QTest::newRow("a tab") << QStringLiteral("first\tcolumn\nsecond\nthird");
        QTest::newRow("CR LF") << QStringLiteral("first\r\nsecond\r\nthird");
        QTest::newRow("CR LF, Cyrillic") << QStringLiteral("первая\r\nвторая\r\nтретья");
        QTest::newRow("CR") << QStringLiteral("first\rsecond\rthird");
        QTest::newRow("CR, one emoji") << QStringLiteral("first\rsecond \U0001F44D\rthird");
        QTest::newRow("line and paragraph separators") << QStringLiteral("first\u2028second\u2029third");
        QTest::newRow("mixed, an empty line") << QStringLiteral("первая\r\n\rтретья \U0001F44D");
    }
    void linesEndAtEveryLineEnd()
    {
        QFETCH(QString, text);
        AppFonts::load();
        const BubbleText bubble(AppFonts::font(TextRole::bodyLarge));
        const qreal width = 400;
        const WrappedText wrapped = bubble.wrap(text, width);
        QCOMPARE(wrapped.lines.size(), 3);
        QString kept;
        for (qsizetype n = 0; n < wrapped.lines.size(); ++n) {
            const QString line = text.mid(wrapped.lines[n].start, wrapped.lines[n].length);
            for (const QChar c : line)
                QVERIFY2(!LineEnds::isLineEnd(c.unicode()), qPrintable(QStringLiteral("line %1 holds a line end").arg(n)));
            QVERIFY(wrapped.lines[n].startsParagraph);
            if (n > 0)
                QVERIFY(wrapped.lines[n].top > wrapped.lines[n - 1].top);
            kept += line;
        }
        QString withoutEnds = text;
        withoutEnds.remove(QRegularExpression(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]")));
        QCOMPARE(kept, withoutEnds);
        QVERIFY(wrapped.size.height() >= 3 * bubble.lineHeight() - 1);

        // Drawn where they were laid out: each line that holds text inks its own band.
        QImage image(int(width) + 20, int(wrapped.size.height()) + 20, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setPen(QColor(255, 255, 255));
            bubble.draw(painter, text, wrapped, QPointF(0, 0), width, QRectF(image.rect()));
        }
        for (qsizetype n = 0; n < wrapped.lines.size(); ++n) {
            if (text.mid(wrapped.lines[n].start, wrapped.lines[n].length).trimmed().isEmpty())
                continue;
            const qreal top = wrapped.lines[n].top;
            const qreal bottom = n + 1 < wrapped.lines.size() ? wrapped.lines[n + 1].top : wrapped.size.height();
            bool inked = false;
            for (int y = int(top) + 2; y < int(bottom) - 2 && !inked; ++y) {
                for (int x = 0; x < image.width() && !inked; ++x)
                    inked = qAlpha(image.pixel(x, y)) > 0;
            }
            QVERIFY2(inked, qPrintable(QStringLiteral("line %1 is not drawn in its place").arg(n)));
        }

        const MessageTextView view(text);
        QCOMPARE(view.pieceCount(), 3);
        for (qsizetype n = 0; n < view.pieceCount(); ++n) {
            for (const QChar c : view.pieceText(n))
                QVERIFY(!LineEnds::isLineEnd(c.unicode()));
        }
    }

    void signOutClosesTheSocket()
    {
        LOCAL_BACKEND_APP(app, serverEnvironment());
        QVERIFY(app.openWindowAs(QStringLiteral("student")));
        const QString origin = app.localBackend().origin();

        ChatBloc* bloc = &AppScope::read<ChatBloc>(&app.window());
        bloc->add(ConnectSocket{studentId});
        bloc->add(LoadChats{});
        QTRY_COMPARE(socketRooms(origin, studentId).size(), 1);
        QTRY_VERIFY(!bloc->state().chats.isEmpty());

        QVERIFY(finishes(app.auth().logout()));
        QVERIFY(app.waitForRoute(AuthWrapper::Route::SignIn));
        QTRY_VERIFY(socketRooms(origin, studentId).isEmpty());
        // The next user's store starts empty, without a socket.
        ChatBloc& next = AppScope::read<ChatBloc>(&app.window());
        QCOMPARE(next.state(), ChatState{});
        QCOMPARE(next.socket(), nullptr);
    }
};

QTEST_MAIN(ChatTest)
#include "tst_chat.moc"
