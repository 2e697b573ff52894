#pragma once

#include "core/async/worker_threads.h"
#include "core/json/json.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QThread;
class SocketIoTransport;

// How a SocketIoClient connects and reconnects.
struct SocketIoOptions {
    // Sent in the CONNECT packet (the chat sends {"token": …}); none sends
    // a bare CONNECT.
    std::optional<JsonObject> auth;
    bool reconnection = true;
    int reconnectionDelayMs = 1000;
    int reconnectionDelayMaxMs = 5000;
    double randomizationFactor = 0.5;
    // A number in [0, 1) for each delay; the process's generator when empty.
    std::function<double()> random;
    // An attempt not connected by then counts as failed.
    int connectTimeoutMs = 20000;
    // Emits held while there is no connection; later ones are dropped.
    int maxBufferedPackets = 1000;
    // What may wait, in characters, behind a packet being read on a reading
    // thread (a frame of the largest size and some more); a server that
    // sends more meanwhile floods the client, and the link is dropped.
    qsizetype maxWaitingCharacters = 40 * 1024 * 1024;
};

// A Socket.IO 5 client (Engine.IO 4 over a WebSocket only) for the default
// namespace "/" of one server.
//
//     SocketIoClient socket(QUrl(QStringLiteral("https://api.example.org")),
//                           {.auth = JsonObject{{QStringLiteral("token"), token}}});
//     socket.on(QStringLiteral("message_received"), [](const JsonArray& arguments) { … });
//     QObject::connect(&socket, &SocketIoClient::connected, &socket,
//                      [&] { socket.emit(QStringLiteral("setup"), userId); });
//     socket.open();
//     socket.emit(QStringLiteral("new_message"), message);   // held until connected
//
// It connects to "/socket.io/?EIO=4&transport=websocket" on the origin's host
// (wss for an https origin), answers the server's pings, and counts a link
// silent for longer than the ping interval and timeout as lost. A lost link,
// or an attempt that fails, is tried again after 1 s, 2 s, 4 s, then every
// 5 s, each delay moved at random by up to half of itself, for as long as the
// client stays open. Each successful connection (reconnections included)
// runs the `connected` listeners first (those connected directly, as in one
// thread by default) and then sends, in order, what was emitted while there
// was no connection (up to `maxBufferedPackets`). A server that refuses the
// connection (a CONNECT_ERROR, such as a rejected token) or ends the session
// itself is not tried again until open() is called.
//
// The WebSocket lives on a thread of the client's own (the socket thread,
// started by the first attempt and ended as the client goes, or at a stop of
// the worker threads, which the client counts as a link lost), where frames
// are received, decoded and sent; the protocol runs on the client's thread.
// Frames are handled in the order they arrive, from the event loop, so a
// handler may close or delete the client; a burst of them `sliceMs` of a
// pass of the event loop at a time, the rest in the next. A message frame of
// `readOffThreadFrom` or more is read on a reading thread (readingThreads()),
// and what arrives behind it (frames, the end of the link) waits until it has
// been handled; only pings are answered at once meanwhile, as the server ends
// a link whose answer is late (a server that sends more than
// `maxWaitingCharacters` meanwhile loses the link, "transport error"). What
// was read for a link the client has left since (closed, timed out, or the
// client deleted) is dropped. A frame that breaks the protocol is logged and
// ignored. Binary packets and acknowledgements are not supported (ignored
// when they arrive).
class SocketIoClient : public QObject {
    Q_OBJECT

public:
    using Options = SocketIoOptions;

    // A message frame of this many characters or more is read on a reading thread.
    static constexpr qsizetype readOffThreadFrom = WorkerThreads::readOnReadingThreadsFrom;
    // A burst of frames is handled a slice at a time: once frames have taken
    // this long in a pass of the event loop, the rest wait for the next, so
    // the window paints between slices.
    static constexpr int sliceMs = 4;

    explicit SocketIoClient(const QUrl& origin, Options options = {}, QObject* parent = nullptr);
    ~SocketIoClient() override;

    // ws://host:port/socket.io/?EIO=4&transport=websocket for http://host:port
    // (wss for https); the origin's path is not used.
    static QUrl endpoint(const QUrl& origin);
    // The wait before reconnection attempt `attempt` (1, 2, …) with the
    // random number `random` in [0, 1).
    static int reconnectDelayMs(int attempt, double random, const Options& options);

    // Starts connecting (nothing happens while connecting or connected).
    void open();
    // Leaves the namespace, closes the link, stops reconnecting and drops the
    // emits still held.
    void close();

    // The `auth` payload of the CONNECT packets from now on (reconnections
    // included), for a credential known only after the client was made.
    void setAuth(std::optional<JsonObject> auth) { m_options.auth = std::move(auth); }

    bool isConnected() const { return m_state == State::connected; }
    // Whether a packet of the link is being read on a reading thread (what
    // arrives meanwhile waits for it).
    bool isReading() const { return m_reading; }
    // The session id the server gave the namespace connection; empty while
    // not connected.
    QString id() const { return m_id; }
    // The server's timings from the open frame of the current link (0 before).
    int pingIntervalMs() const { return m_pingIntervalMs; }
    int pingTimeoutMs() const { return m_pingTimeoutMs; }
    // The largest packet the server accepts, in bytes, from the open frame of
    // the last link (0 before); a larger one is dropped, not sent.
    qint64 maxPayloadBytes() const { return m_maxPayload; }

    using Handler = std::function<void(const JsonArray& arguments)>;
    // Handlers of an event, run in the order they were added.
    void on(const QString& event, Handler handler);
    void off(const QString& event);

    // Sends an event with its arguments (JSON values), or holds it until the
    // next connection.
    template <typename... Arguments>
    void emit(const QString& event, const Arguments&... arguments)
    {
        emitArguments(event, JsonArray{JsonValue(arguments)...});
    }
    void emitArguments(const QString& event, const JsonArray& arguments);

Q_SIGNALS:
    // The namespace is connected, the first time and after each reconnection.
    void connected();
    // A reconnection succeeded after `attempts` attempts (just before `connected`).
    void reconnected(int attempts);
    // The connection ended: "transport close", "transport error", "ping
    // timeout", "io server disconnect" or "io client disconnect".
    void disconnected(const QString& reason);
    // An attempt to connect failed (the link could not be made, timed out, or
    // the server refused it with this message).
    void connectError(const QString& message);
    // Attempt `attempt` starts in `delayMs` milliseconds.
    void reconnecting(int attempt, int delayMs);

private:
    enum class State { closed, opening, handshaking, connecting, connected };

    struct PacketRead;
    // What arrived behind a packet being read, or once the pass's slice was
    // spent: a frame, or the end of the link (its reason, not empty, and
    // detail).
    struct Waiting {
        QString frame;
        QString lostReason;
        QString lostDetail;
    };

    void startAttempt();
    void arrived(Waiting waiting);
    void onFrame(const QString& text);
    void readLater(const QString& text);
    void onPacket(const PacketRead& read, QStringView data);
    void handleWaiting();
    // Whether this pass of the event loop has spent its slice on frames
    // (starting the slice when none is open).
    bool sliceSpent();
    void onConnected(const QString& id);
    void linkLost(const QString& reason, const QString& detail = {});
    void refused(const QString& message);
    void endedByServer();
    void reportLost(bool wasConnected, const QString& reason, const QString& detail = {});
    void scheduleReconnect();
    void startThread();
    void stopThread();
    // Ends the link (`farewell` sent first when the link is up).
    void dropLink(bool gracefully = false, const QString& farewell = {});
    void sendFrame(const QString& frame);
    void flushBuffer();
    void dispatch(const QString& event, const JsonArray& arguments);

    QUrl m_origin;
    Options m_options;
    State m_state = State::closed;
    bool m_wanted = false;          // open() was called and close() not since
    int m_attempts = 0;             // failed attempts since the last connection
    quint64 m_link = 0;             // counts links, so events of an old one are told apart
    std::unique_ptr<QThread> m_thread;   // the socket thread, from the first attempt on
    QObject* m_onThread = nullptr;       // lives there: where the thread's end is posted
    SocketIoTransport* m_transport = nullptr;   // the link, on the socket thread
    QString m_id;
    int m_pingIntervalMs = 0;
    int m_pingTimeoutMs = 0;
    qint64 m_maxPayload = 0;
    QTimer m_silence;     // the link's watchdog: restarted by every frame
    QTimer m_connectTimeout;
    QTimer m_reconnect;
    QList<QString> m_buffer;  // frames emitted while not connected
    bool m_reading = false;   // a packet of this link is read on a reading thread
    QElapsedTimer m_slice;    // since the first frame handled in this pass of the event loop
    bool m_sliceOpen = false;
    std::deque<Waiting> m_waiting;   // what arrived since, in order
    qsizetype m_waitingCharacters = 0;   // of the frames in m_waiting
    QHash<QString, std::vector<Handler>> m_handlers;
    WorkerThreads::StopHook m_stopHook;
};
