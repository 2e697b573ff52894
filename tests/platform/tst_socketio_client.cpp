#include "core/async/worker_threads.h"
#include "platform/socketio/socket_io_client.h"
#include "support/backend_calls.h"
#include "support/dev_server.h"
#include "support/settle.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

const QString studentId = QStringLiteral("u-student-1");
const QString tutorId = QStringLiteral("u-tutor-1");
const QString directChat = QStringLiteral("chat-student-tutor");

bool inChatRoom(const QString& origin, const QString& userId, const QString& chatId)
{
    for (const QStringList& rooms : socketRooms(origin, userId)) {
        if (rooms.contains(QStringLiteral("chat:") + chatId))
            return true;
    }
    return false;
}

// One chat user's socket: on every connection it sends "setup" and joins its
// chat, as the chat does, and it notes what happens to it.
struct Peer {
    QString userId;
    std::unique_ptr<SocketIoClient> socket;
    QStringList received;        // the contents of "message_received", in order
    QStringList senders;         // and their senders' ids
    int connections = 0;
    QList<int> reconnections;    // the attempts each reconnection took
    QStringList disconnects;     // reasons
    QStringList errors;
    QList<int> delays;           // of each reconnection attempt

    Peer(const QString& origin, const QString& token, const QString& user, SocketIoOptions options = {})
        : userId(user)
    {
        if (!token.isNull())
            options.auth = JsonObject{{QStringLiteral("token"), token}};
        socket = std::make_unique<SocketIoClient>(QUrl(origin), std::move(options));
        SocketIoClient* client = socket.get();
        client->on(QStringLiteral("message_received"), [this](const JsonArray& arguments) {
            const JsonObject message = arguments.at(0).toMap();
            received << message.value(QLatin1String("content")).toString();
            senders << message.value(QLatin1String("sender")).toMap().value(QLatin1String("_id")).toString();
        });
        QObject::connect(client, &SocketIoClient::connected, client, [this, client] {
            ++connections;
            client->emit(QStringLiteral("setup"), userId);
            client->emit(QStringLiteral("join_chat"), directChat);
        });
        QObject::connect(client, &SocketIoClient::reconnected, client, [this](int attempts) { reconnections << attempts; });
        QObject::connect(client, &SocketIoClient::disconnected, client, [this](const QString& reason) { disconnects << reason; });
        QObject::connect(client, &SocketIoClient::connectError, client, [this](const QString& message) { errors << message; });
        QObject::connect(client, &SocketIoClient::reconnecting, client, [this](int, int delayMs) { delays << delayMs; });
    }

    void send(const QString& content)
    {
        // The sender the server records comes from the token, whatever this says.
        socket->emit(QStringLiteral("new_message"), JsonObject{{QStringLiteral("chatId"), directChat}, {QStringLiteral("senderId"), QStringLiteral("someone-else")}, {QStringLiteral("content"), content}});
    }
};

// Whether the server holds a socket of session `id`.
bool serverHolds(const QString& origin, const QString& id)
{
    const JsonArray sockets = callBackend(origin, "GET", QStringLiteral("/api/dev/sockets")).toArray();
    return !id.isEmpty() && std::any_of(sockets.cbegin(), sockets.cend(), [&](const JsonValue& socket) {
        return socket.toMap().value(QLatin1String("id")).toString() == id;
    });
}

// Writes `frames` to the user's sockets as they are.
void sendFrames(const QString& origin, const QString& userId, const QStringList& frames)
{
    JsonArray list;
    for (const QString& frame : frames)
        list.append(frame);
    callBackend(origin, "POST", QStringLiteral("/api/dev/sockets/send"), {{QStringLiteral("userId"), userId}, {QStringLiteral("frames"), list}});
}

// An event "probe" named `name` whose second argument is `text`.
QString probe(const QString& name, const QString& text = {})
{
    return QStringLiteral("42[\"probe\",\"%1\",\"%2\"]").arg(name, text);
}

// A text that makes a packet large enough to be read on a reading thread.
QString largeText() { return QString(SocketIoClient::readOffThreadFrom, u'\u00e4'); }

// Keeps the reading threads busy until it is let go of (at the latest as it
// goes, when it waits for what they were given meanwhile), so that a packet
// given to them waits.
class ReadingThreadsHeld {
public:
    static constexpr int threads = 2;   // WorkerThreads::reading()'s

    ReadingThreadsHeld()
    {
        for (int n = 0; n < threads; ++n) {
            WorkerThreads::reading().start([this] {
                m_started.release();
                m_release.acquire();
            });
        }
        m_holding = m_started.tryAcquire(threads, 10000);
    }
    ~ReadingThreadsHeld()
    {
        letGo();
        WorkerThreads::reading().waitForDone();
    }

    // Whether both threads are held.
    bool isHolding() const { return m_holding && !m_let; }
    void letGo()
    {
        if (!std::exchange(m_let, true))
            m_release.release(threads);
    }

private:
    QSemaphore m_started;
    QSemaphore m_release;
    bool m_holding = false;
    bool m_let = false;
};

SocketIoOptions quickRetries()
{
    SocketIoOptions options;
    options.reconnectionDelayMs = 50;
    options.reconnectionDelayMaxMs = 200;
    return options;
}

} // namespace

// The Socket.IO client against the local back-end's real Socket.IO server
// (npm socket.io), which pings every 100 ms here and exposes test hooks.
class SocketIoClientTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<DevServer> m_server;
    QString m_origin;
    QString m_studentToken;
    QString m_tutorToken;

    static QHash<QString, QString> serverEnvironment()
    {
        return {{QStringLiteral("KORVANI_DEV_TEST_HOOKS"), QStringLiteral("1")},
                {QStringLiteral("KORVANI_DEV_PING_INTERVAL_MS"), QStringLiteral("100")},
                {QStringLiteral("KORVANI_DEV_PING_TIMEOUT_MS"), QStringLiteral("500")}};
    }

    // The tutor's side of the direct chat, connected and in the chat's room.
    std::unique_ptr<Peer> connectedTutor(const QString& origin, const QString& token, SocketIoOptions options = {})
    {
        auto tutor = std::make_unique<Peer>(origin, token, tutorId, std::move(options));
        tutor->socket->open();
        if (!QTest::qWaitFor([&] { return inChatRoom(origin, tutorId, directChat); }, 10000))
            return nullptr;
        return tutor;
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty())
            QSKIP("node is not installed: the local back-end (devserver/) cannot run");
        m_server = std::make_unique<DevServer>(serverEnvironment());
        QVERIFY2(m_server->isRunning(), qPrintable(m_server->output()));
        m_origin = m_server->origin();
        m_studentToken = seededToken(m_origin, QStringLiteral("student"));
        m_tutorToken = seededToken(m_origin, QStringLiteral("tutor"));
        QVERIFY(!m_studentToken.isEmpty() && !m_tutorToken.isEmpty());
    }

    void endpointFollowsTheOrigin_data()
    {
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QString>("endpoint");
        QTest::newRow("http") << QStringLiteral("http://127.0.0.1:4780") << QStringLiteral("ws://127.0.0.1:4780/socket.io/?EIO=4&transport=websocket");
        QTest::newRow("https, path and credentials left out")
            << QStringLiteral("https://someone:secret@api.example.org/korvani") << QStringLiteral("wss://api.example.org/socket.io/?EIO=4&transport=websocket");
        QTest::newRow("https with a port") << QStringLiteral("HTTPS://api.example.org:8443/") << QStringLiteral("wss://api.example.org:8443/socket.io/?EIO=4&transport=websocket");
    }
    void endpointFollowsTheOrigin()
    {
        QFETCH(QString, origin);
        QFETCH(QString, endpoint);
        QCOMPARE(SocketIoClient::endpoint(QUrl(origin)).toString(), endpoint);
    }

    // 1 s doubling to 5 s, each moved by up to half of itself at random, never over 5 s.
    void reconnectionBacksOff_data()
    {
        QTest::addColumn<double>("random");
        QTest::addColumn<QList<int>>("delays");
        QTest::newRow("middle") << 0.5 << QList<int>{1000, 2000, 4000, 5000, 5000, 5000};
        QTest::newRow("lowest") << 0.0 << QList<int>{500, 1000, 2000, 2500, 2500, 2500};
        QTest::newRow("highest") << 0.999 << QList<int>{1499, 2998, 5000, 5000, 5000, 5000};
    }
    void reconnectionBacksOff()
    {
        QFETCH(double, random);
        QFETCH(QList<int>, delays);
        QList<int> actual;
        for (int attempt = 1; attempt <= delays.size(); ++attempt)
            actual << SocketIoClient::reconnectDelayMs(attempt, random, {});
        QCOMPARE(actual, delays);
        QCOMPARE(SocketIoClient::reconnectDelayMs(1000000, random, {}), delays.last());
    }

    void tokenTravelsInTheConnectPacket()
    {
        Peer student(m_origin, m_studentToken, studentId);
        QSignalSpy connected(student.socket.get(), &SocketIoClient::connected);
        student.socket->open();
        QVERIFY(connected.wait(10000));
        QVERIFY(student.socket->isConnected());
        QVERIFY(!student.socket->id().isEmpty());
        QCOMPARE(student.socket->pingIntervalMs(), 100);
        QCOMPARE(student.socket->pingTimeoutMs(), 500);
        // The server took the user from the token, and "setup" and "join_chat" put it in its rooms.
        QTRY_VERIFY(inChatRoom(m_origin, studentId, directChat));

        // A token the server does not know, and none at all, are refused once, without retrying.
        for (const QString& token : {QStringLiteral("not-a-token"), QString()}) {
            Peer stranger(m_origin, token, studentId, quickRetries());
            stranger.socket->open();
            QTRY_COMPARE(stranger.errors, QStringList{QStringLiteral("Not authorized, token failed")});
            QTest::qWait(300);
            QCOMPARE(stranger.delays, QList<int>{});
            QCOMPARE(stranger.connections, 0);
            QVERIFY(!stranger.socket->isConnected());
        }
    }

    void pingsKeepTheLinkAndSilenceEndsIt()
    {
        Peer student(m_origin, m_studentToken, studentId, [] {
            SocketIoOptions options = quickRetries();
            options.connectTimeoutMs = 400;   // attempts on the frozen server hang
            return options;
        }());
        student.socket->open();
        QTRY_COMPARE(student.connections, 1);
        const QString session = student.socket->id();

        // The server drops a link whose pings go unanswered within 600 ms.
        QTest::qWait(1200);
        QCOMPARE(student.disconnects, QStringList());
        QCOMPARE(student.socket->id(), session);

        // A server that stops answering: no ping within interval and timeout.
        m_server->freeze();
        QElapsedTimer silent;
        silent.start();
        QTRY_COMPARE_WITH_TIMEOUT(student.disconnects, QStringList{QStringLiteral("ping timeout")}, 5000);
        const qint64 noticedAfter = silent.elapsed();
        m_server->thaw();
        QVERIFY2(noticedAfter >= 400, qPrintable(QString::number(noticedAfter)));
        QTRY_COMPARE_WITH_TIMEOUT(student.connections, 2, 10000);
        QVERIFY(!student.reconnections.isEmpty());
        QVERIFY(student.socket->id() != session);
    }

    void reconnectsAfterADroppedLinkWithNothingLostOrTwice()
    {
        auto tutor = connectedTutor(m_origin, m_tutorToken);
        QVERIFY(tutor);
        SocketIoOptions options;
        options.random = [] { return 0.5; };   // the delays exactly: 1 s for the first attempt
        Peer student(m_origin, m_studentToken, studentId, std::move(options));
        student.socket->open();
        QTRY_VERIFY(inChatRoom(m_origin, studentId, directChat));

        QElapsedTimer down;
        QCOMPARE(callBackend(m_origin, "POST", QStringLiteral("/api/dev/sockets/drop"), {{QStringLiteral("userId"), studentId}}).toMap().value(QLatin1String("dropped")).toInteger(), 1);
        down.start();
        QTRY_COMPARE(student.disconnects, QStringList{QStringLiteral("transport close")});
        QCOMPARE(student.delays, QList<int>{1000});
        // Sent while there is no link: held, and sent once the chat is joined again.
        for (const QString& content : numbered(QStringLiteral("while away "), 3))
            student.send(content);

        QTRY_COMPARE_WITH_TIMEOUT(student.connections, 2, 10000);
        QVERIFY2(down.elapsed() >= 950, qPrintable(QString::number(down.elapsed())));
        QCOMPARE(student.reconnections, QList<int>{1});
        QTRY_VERIFY(inChatRoom(m_origin, studentId, directChat));
        for (const QString& content : numbered(QStringLiteral("after "), 5))
            tutor->send(content);

        const QStringList expected = numbered(QStringLiteral("while away "), 3) + numbered(QStringLiteral("after "), 5);
        QTRY_COMPARE(student.received, expected);
        QTRY_COMPARE(tutor->received, expected);
        // Nothing twice: a later message, which comes after anything sent before it, arrives alone.
        tutor->send(QStringLiteral("last"));
        QTRY_COMPARE(student.received, expected + QStringList{QStringLiteral("last")});
        // One link per client on the server: the old one is gone.
        QCOMPARE(socketRooms(m_origin, studentId).size(), 1);
    }

    void emitsBeforeTheConnectionFollowTheConnectListeners()
    {
        auto tutor = connectedTutor(m_origin, m_tutorToken);
        QVERIFY(tutor);
        Peer student(m_origin, m_studentToken, studentId);
        student.send(QStringLiteral("first"));
        student.send(QStringLiteral("second"));
        student.socket->open();
        // Only a "join_chat" sent before them lets the student hear its own messages.
        QTRY_COMPARE(student.received, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
        QTRY_COMPARE(tutor->received, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
        // The server took the sender from the token, not from "senderId".
        QCOMPARE(tutor->senders, (QStringList{studentId, studentId}));
    }

    void malformedPacketsAreIgnored()
    {
        Peer student(m_origin, m_studentToken, studentId);
        JsonArray probes;
        student.socket->on(QStringLiteral("probe"), [&](const JsonArray& arguments) { probes.append(JsonValue(arguments)); });
        student.socket->open();
        QTRY_VERIFY(inChatRoom(m_origin, studentId, directChat));
        const QString session = student.socket->id();

        const QStringList frames = {
            QStringLiteral(""), QStringLiteral("x"), QStringLiteral("9"), QStringLiteral("4"), QStringLiteral("4x"), QStringLiteral("42"), QStringLiteral("42["), QStringLiteral("42{}"), QStringLiteral("42[]"), QStringLiteral("42[7,1]"),
            QStringLiteral("42[\"probe\"] trailing"), QStringLiteral("42/elsewhere,[\"probe\",0]"), QStringLiteral("43[]"), QStringLiteral("431[1]"),
            QStringLiteral("451-[\"probe\",{\"_placeholder\":true,\"num\":0}]"), QStringLiteral("44"), QStringLiteral("41{}"),
            QStringLiteral("0{\"sid\":\"again\",\"pingInterval\":1,\"pingTimeout\":1}"), QStringLiteral("40{\"sid\":\"again\"}"),
            QStringLiteral("42[\"probe\",{\"n\":1},\"ünïcödé\"]"),
        };
        JsonArray list;
        for (const QString& frame : frames)
            list.append(frame);
        QCOMPARE(callBackend(m_origin, "POST", QStringLiteral("/api/dev/sockets/send"), {{QStringLiteral("userId"), studentId}, {QStringLiteral("frames"), list}})
                     .toMap().value(QLatin1String("sent")).toInteger(), 1);

        QTRY_COMPARE(probes.size(), 1);
        QCOMPARE(Json::write(probes.at(0)), QByteArray(R"([{"n":1},"ünïcödé"])"));
        student.send(QStringLiteral("still here"));
        QTRY_COMPARE(student.received, QStringList{QStringLiteral("still here")});
        QVERIFY(student.socket->isConnected());
        QCOMPARE(student.socket->id(), session);
        QCOMPARE(student.disconnects, QStringList());
        QCOMPARE(probes.size(), 1);
    }

    // A packet of megabytes is read on a reading thread (held busy here for
    // longer than the server waits for a pong): what arrives behind it waits
    // for it, in order, the end of the link included, while pings are
    // answered at once.
    void largePacketsKeepTheirPlace()
    {
        Peer student(m_origin, m_studentToken, studentId);
        QStringList events;
        student.socket->on(QStringLiteral("probe"), [&](const JsonArray& arguments) {
            events << arguments.at(0).toString() + u' ' + QString::number(arguments.at(1).toString().size());
        });
        QObject::connect(student.socket.get(), &SocketIoClient::disconnected, student.socket.get(),
                         [&](const QString& reason) { events << reason; });
        student.socket->open();
        QTRY_VERIFY(inChatRoom(m_origin, studentId, directChat));
        const QString session = student.socket->id();
        const QString large = largeText();
        {
            ReadingThreadsHeld held;
            QVERIFY(held.isHolding());
            sendFrames(m_origin, studentId,
                       {probe(QStringLiteral("large"), large), probe(QStringLiteral("small")),
                        QStringLiteral("42[\"probe\",\"broken\",\"") + large,   // not JSON: ignored where it stands
                        QStringLiteral("42{\"probe\":\"") + large + QStringLiteral("\"}"),   // not a list: ignored too
                        probe(QStringLiteral("last"))});
            // The large packet has come and waits for a reading thread; what
            // came after it waits behind it while pings go on being answered.
            QTRY_VERIFY(student.socket->isReading());
            QTest::qWait(1200);
            QCOMPARE(events, QStringList());
            // The server still holds the link: its pings were answered.
            QVERIFY(serverHolds(m_origin, session));
            callBackend(m_origin, "POST", QStringLiteral("/api/dev/sockets/drop"), {{QStringLiteral("userId"), studentId}});
        }
        QTRY_COMPARE(events, (QStringList{QStringLiteral("large %1").arg(large.size()), QStringLiteral("small 0"),
                                          QStringLiteral("last 0"), QStringLiteral("transport close")}));
    }

    // A burst is handled a slice of a pass of the event loop at a time: the
    // frames, come in together on the socket thread while the window's
    // thread was busy, each take a slice here, so each waits for a pass of
    // its own (a timer of no interval counts the passes).
    void aBurstIsHandledASliceAtATime()
    {
        Peer student(m_origin, m_studentToken, studentId);
        int passes = 0;
        QTimer everyPass;
        everyPass.setInterval(0);
        QObject::connect(&everyPass, &QTimer::timeout, &everyPass, [&] { ++passes; });
        QList<int> passOf;
        student.socket->on(QStringLiteral("probe"), [&](const JsonArray&) {
            passOf << passes;
            QThread::msleep(SocketIoClient::sliceMs);
        });
        student.socket->open();
        QTRY_VERIFY(student.socket->isConnected() && serverHolds(m_origin, student.socket->id()));
        everyPass.start();
        sendFrames(m_origin, studentId, {probe(QStringLiteral("1")), probe(QStringLiteral("2")), probe(QStringLiteral("3")), probe(QStringLiteral("4"))});
        // The window's thread is kept busy while the frames come in together
        // on the socket thread (on a machine so loaded that they come later,
        // each has a pass of its own anyway, and the check below holds).
        QThread::msleep(300);
        QTRY_COMPARE(passOf.size(), 4);
        for (qsizetype n = 1; n < passOf.size(); ++n)
            QVERIFY2(passOf.at(n) > passOf.at(n - 1), qPrintable(QStringLiteral("frames %1 and %2 in pass %3").arg(n).arg(n + 1).arg(passOf.at(n))));
    }

    // A server that sends more than may wait behind a packet being read
    // floods the client: the link is dropped, and what was sent on it with it.
    void aFloodDropsTheLink()
    {
        SocketIoOptions options = quickRetries();
        options.maxWaitingCharacters = 2 * SocketIoClient::readOffThreadFrom;
        Peer student(m_origin, m_studentToken, studentId, options);
        QStringList probes;
        student.socket->on(QStringLiteral("probe"), [&](const JsonArray& arguments) { probes << arguments.at(0).toString(); });
        student.socket->open();
        QTRY_VERIFY(student.socket->isConnected() && serverHolds(m_origin, student.socket->id()));
        {
            ReadingThreadsHeld held;
            QVERIFY(held.isHolding());
            const QString large = largeText();
            sendFrames(m_origin, studentId, {probe(QStringLiteral("read"), large), probe(QStringLiteral("waits"), large), probe(QStringLiteral("floods"), large)});
            QTRY_COMPARE(student.disconnects, QStringList{QStringLiteral("transport error")});
        }
        QTRY_COMPARE(student.connections, 2);
        QTRY_VERIFY(serverHolds(m_origin, student.socket->id()));
        sendFrames(m_origin, studentId, {probe(QStringLiteral("next"))});
        QTRY_COMPARE(probes, QStringList{QStringLiteral("next")});
    }

    // A packet still being read when the client leaves its link, or goes, is
    // dropped with it.
    void readsOutlivedByTheirLinkAreDropped()
    {
        QStringList probes;
        const auto connectedPeer = [&] {
            auto peer = std::make_unique<Peer>(m_origin, m_studentToken, studentId);
            peer->socket->on(QStringLiteral("probe"), [&](const JsonArray& arguments) { probes << arguments.at(0).toString(); });
            peer->socket->open();
            return peer;
        };
        // Hands `peer` a large packet while the reading threads are held, and
        // runs `then` while it is read; false when it never came.
        const auto whileRead = [&](Peer& peer, const std::function<void()>& then) {
            ReadingThreadsHeld held;
            sendFrames(m_origin, studentId, {probe(QStringLiteral("dropped"), largeText())});
            const bool came = held.isHolding() && QTest::qWaitFor([&] { return peer.socket->isReading(); }, 10000);
            then();
            return came;
        };

        std::unique_ptr<Peer> student = connectedPeer();
        QTRY_VERIFY(student->socket->isConnected() && serverHolds(m_origin, student->socket->id()));
        bool reconnected = false;
        QVERIFY(whileRead(*student, [&] {
            student->socket->close();
            student->socket->open();
            reconnected = QTest::qWaitFor([&] { return student->socket->isConnected(); }, 10000);
        }));
        QVERIFY(reconnected);
        settle();
        QCOMPARE(probes, QStringList());
        // The new link hears what is sent on it.
        QTRY_VERIFY(serverHolds(m_origin, student->socket->id()));
        sendFrames(m_origin, studentId, {probe(QStringLiteral("next"))});
        QTRY_COMPARE(probes, QStringList{QStringLiteral("next")});
        student.reset();

        // The client deleted while its packet is read: the result lands on nothing.
        std::unique_ptr<Peer> doomed = connectedPeer();
        QTRY_VERIFY(doomed->socket->isConnected() && serverHolds(m_origin, doomed->socket->id()));
        QVERIFY(whileRead(*doomed, [&] { doomed.reset(); }));
        settle();
        QCOMPARE(probes, QStringList{QStringLiteral("next")});
    }

    // A stop of the worker threads ends the socket thread and the link with
    // it; the client counts the link lost and, the program going on, connects
    // again.
    void aStopOfTheWorkerThreadsEndsTheLink()
    {
        Peer student(m_origin, m_studentToken, studentId, quickRetries());
        student.socket->open();
        QTRY_VERIFY(student.socket->isConnected() && serverHolds(m_origin, student.socket->id()));
        const QString session = student.socket->id();
        WorkerThreads::stopAll();
        QVERIFY(!student.socket->isConnected());
        QCOMPARE(student.disconnects, QStringList());   // said once the event loop runs, never inside the stop
        QTRY_VERIFY(!serverHolds(m_origin, session));
        QCOMPARE(student.disconnects, QStringList{QStringLiteral("transport close")});
        QTRY_COMPARE(student.connections, 2);
        student.send(QStringLiteral("after the stop"));
        QTRY_COMPARE(student.received, QStringList{QStringLiteral("after the stop")});
    }

    void closingEndsTheSessionForGood()
    {
        // The server ending the session: not tried again.
        Peer student(m_origin, m_studentToken, studentId, quickRetries());
        student.socket->open();
        QTRY_VERIFY(inChatRoom(m_origin, studentId, directChat));
        callBackend(m_origin, "POST", QStringLiteral("/api/dev/sockets/send"), {{QStringLiteral("userId"), studentId}, {QStringLiteral("frames"), JsonArray{QStringLiteral("41")}}});
        QTRY_COMPARE(student.disconnects, QStringList{QStringLiteral("io server disconnect")});
        QTest::qWait(300);
        QCOMPARE(student.delays, QList<int>{});

        // The client closing: the server sees it leave; nothing is tried again, nothing held is sent.
        student.socket->open();
        QTRY_COMPARE(student.connections, 2);
        QTRY_VERIFY(inChatRoom(m_origin, studentId, directChat));
        student.socket->close();
        QCOMPARE(student.disconnects.last(), QStringLiteral("io client disconnect"));
        QTRY_VERIFY(!inChatRoom(m_origin, studentId, directChat));
        student.send(QStringLiteral("never sent"));
        QTest::qWait(300);
        QCOMPARE(student.delays, QList<int>{});
        QCOMPARE(student.received, QStringList());

        // A handler may delete the client; the frames after it go nowhere.
        auto* doomed = new Peer(m_origin, m_studentToken, studentId);
        QPointer<SocketIoClient> client = doomed->socket.get();
        int after = 0;
        doomed->socket->on(QStringLiteral("bye"), [&](const JsonArray&) { delete doomed; });
        doomed->socket->on(QStringLiteral("after"), [&](const JsonArray&) { ++after; });
        doomed->socket->open();
        QTRY_VERIFY(inChatRoom(m_origin, studentId, directChat));
        callBackend(m_origin, "POST", QStringLiteral("/api/dev/sockets/send"),
             {{QStringLiteral("userId"), studentId}, {QStringLiteral("frames"), JsonArray{QStringLiteral("42[\"bye\"]"), QStringLiteral("42[\"after\"]")}}});
        QTRY_VERIFY(!client);
        settle();
        QCOMPARE(after, 0);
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
        auto tutor = connectedTutor(origin, seededToken(origin, QStringLiteral("tutor")), quickRetries());
        QVERIFY(tutor);
        Peer student(origin, seededToken(origin, QStringLiteral("student")), studentId, quickRetries());
        student.socket->open();
        QTRY_VERIFY(inChatRoom(origin, studentId, directChat));
        student.send(QStringLiteral("before"));
        QTRY_COMPARE(tutor->received, QStringList{QStringLiteral("before")});

        server.stop();
        QTRY_COMPARE(student.disconnects, QStringList{QStringLiteral("transport close")});
        student.send(QStringLiteral("during"));
        QTRY_VERIFY(student.errors.size() >= 2);   // attempts refused while it is down
        QVERIFY(server.start());
        QCOMPARE(server.origin(), origin);

        QTRY_COMPARE_WITH_TIMEOUT(student.connections, 2, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(tutor->connections, 2, 10000);
        QTRY_COMPARE(student.received, (QStringList{QStringLiteral("before"), QStringLiteral("during")}));
        QTRY_VERIFY(inChatRoom(origin, tutorId, directChat));
        student.send(QStringLiteral("after"));
        QTRY_COMPARE(student.received, (QStringList{QStringLiteral("before"), QStringLiteral("during"), QStringLiteral("after")}));
        QTRY_VERIFY(tutor->received.endsWith(QStringLiteral("after")));
    }
};

QTEST_GUILESS_MAIN(SocketIoClientTest)
#include "tst_socketio_client.moc"
