/*
 * Runs the Socket.IO protocol on the client's thread, while a SocketIoTransport moved to a socket
 * thread of the client's own holds the WebSocket. The transport's signals come back queued and
 * carry the link number m_link; dropLink raises that number, so anything queued or read for an
 * older link is dropped. Each arriving frame goes through arrived, which either handles it at once
 * or queues it in m_waiting behind a packet read in the background or a spent slice; handleWaiting
 * then drains the queue in order. The open frame leads to CONNECT, the server's CONNECT to
 * onConnected and the flush of held emits, and a lost link goes through linkLost and reportLost to
 * scheduleReconnect. Signals and handlers may close or delete the client, so the code holds a
 * QPointer and the link number across them and stops when either changes.
 */
#include "platform/socketio/socket_io_client.h"

#include "platform/socketio/socket_io_packet.h"
#include "platform/socketio/socket_io_transport.h"

#include "core/async/background.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QRandomGenerator>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <utility>

// Debug lines of this category are off unless logging rules enable them; info and warnings are
// shown.
Q_LOGGING_CATEGORY(lcSocketIo, "korvani.socketio", QtInfoMsg)

using namespace SocketIoWire;

namespace {

// A message larger than this ends the link (QWebSocket closes it).
constexpr qint64 maxIncomingMessageBytes = 32 * 1024 * 1024;

// Runs `call` on the transport's thread, after what was posted to it before.
template <typename Call>
void post(SocketIoTransport* transport, Call call)
{
    // A functor queued to a QObject runs in that object's thread when its event loop picks it up,
    // so calls posted to one transport run in the order they were posted.
    QMetaObject::invokeMethod(transport, std::move(call), Qt::QueuedConnection);
}

// Frames from the server are logged cut to this many characters.
QString excerpt(QStringView text)
{
    constexpr qsizetype shown = 120;
    // For example, a 300-character frame is logged as its first 120 characters followed by an
    // ellipsis.
    return text.size() <= shown ? text.toString() : text.left(shown).toString() + u'…';
}

} // namespace

// A message frame's packet as read, an event taken apart into its name and
// arguments (on the reading thread for a large one, where the copies are made).
struct SocketIoClient::PacketRead {
    std::optional<Packet> packet;   // none: it breaks the protocol
    QString event;
    JsonArray arguments;

    explicit PacketRead(std::optional<Packet> read) : packet(std::move(read))
    {
        // Only event packets are taken apart; the other types keep their data for onPacket, such
        // as the sid of a CONNECT or the message of a CONNECT_ERROR.
        if (packet && packet->type == PacketType::event) {
            event = eventName(*packet);
            arguments = eventArguments(*packet);
            packet->data.reset();   // held once, in the arguments
        }
    }
};

SocketIoClient::SocketIoClient(const QUrl& origin, Options options, QObject* parent)
    : QObject(parent), m_origin(origin), m_options(std::move(options))
{
    // All three timers are single-shot and restarted explicitly, so the silence timer fires only
    // after a full interval without frames.
    m_silence.setSingleShot(true);
    m_connectTimeout.setSingleShot(true);
    m_reconnect.setSingleShot(true);
    connect(&m_silence, &QTimer::timeout, this, [this] { linkLost(QStringLiteral("ping timeout")); });
    connect(&m_connectTimeout, &QTimer::timeout, this, [this] { linkLost(QStringLiteral("timeout")); });
    connect(&m_reconnect, &QTimer::timeout, this, &SocketIoClient::startAttempt);
    // At a stop of the worker threads the link ends and the socket thread
    // with it; the client hears of it as of a link lost, when the event loop
    // runs again (never inside the stop).
    m_stopHook = WorkerThreads::StopHook([this] {
        // dropLink posts the transport's end before stopThread posts the quit, so the link is
        // ended on the socket thread before that thread stops.
        if (m_state != State::closed) {
            const bool wasConnected = m_state == State::connected;
            dropLink();
            QMetaObject::invokeMethod(
                this,
                [this, wasConnected] {
                    // If a new attempt has begun by the time this runs, the loss is no longer
                    // reported.
                    if (m_state == State::closed)
                        reportLost(wasConnected, QStringLiteral("transport close"));
                },
                Qt::QueuedConnection);
        }
        stopThread();
    });
}

SocketIoClient::~SocketIoClient()
{
    // When connected, a DISCONNECT packet is passed as the farewell with a graceful end;
    // stopThread then blocks until the socket thread has finished.
    dropLink(true, m_state == State::connected ? writePacket({PacketType::disconnect}) : QString());
    stopThread();
}

QUrl SocketIoClient::endpoint(const QUrl& origin)
{
    const QString scheme = origin.scheme().toLower();
    QUrl url;
    // Only https and wss give wss; any other scheme gives ws, and the origin's path and query are
    // dropped.
    url.setScheme(scheme == u"https" || scheme == u"wss" ? QStringLiteral("wss") : QStringLiteral("ws"));
    url.setHost(origin.host());
    url.setPort(origin.port());
    url.setPath(QStringLiteral("/socket.io/"));
    url.setQuery(QStringLiteral("EIO=4&transport=websocket"));
    return url;
}

int SocketIoClient::reconnectDelayMs(int attempt, double random, const Options& options)
{
    const double cap = std::max(0, options.reconnectionDelayMaxMs);
    // With the defaults (1000 ms, cap 5000 ms), attempts 1, 2, 3 and 4 give 1000, 2000, 4000 and
    // min(5000, 8000) = 5000 ms. The exponent is clamped to 0..30, so attempt 0 or less counts as
    // attempt 1.
    const double base = std::min(cap, std::max(0, options.reconnectionDelayMs) * std::pow(2.0, std::clamp(attempt - 1, 0, 30)));
    // The spread lies in [-factor, +factor]: random 0.75 with factor 0.5 gives 0.25, so a base of
    // 2000 ms becomes 2500 ms.
    const double spread = std::clamp(options.randomizationFactor, 0.0, 1.0) * (2 * std::clamp(random, 0.0, 1.0) - 1);
    // The cap is applied again after the spread, so a base of 5000 with a spread of +0.5 still
    // waits 5000 ms; the result is never negative.
    return int(std::min(cap, base * (1 + spread)));
}

void SocketIoClient::open()
{
    // While a reconnection waits on its timer the state is closed, so open() cancels the wait and
    // tries at once.
    if (m_state != State::closed)
        return;
    m_wanted = true;
    m_reconnect.stop();
    startAttempt();
}

void SocketIoClient::close()
{
    // Taken before dropLink resets the state.
    const bool wasConnected = m_state == State::connected;
    m_wanted = false;
    m_attempts = 0;
    m_reconnect.stop();
    m_buffer.clear();
    // Closing an attempt that has not yet connected sends no DISCONNECT and emits no signal.
    dropLink(true, wasConnected ? writePacket({PacketType::disconnect}) : QString());
    if (wasConnected)
        Q_EMIT disconnected(QStringLiteral("io client disconnect"));
}

// Nothing removes duplicates: a handler added twice runs twice. off() removes every handler of the
// event.
void SocketIoClient::on(const QString& event, Handler handler) { m_handlers[event].push_back(std::move(handler)); }

void SocketIoClient::off(const QString& event) { m_handlers.remove(event); }

void SocketIoClient::emitArguments(const QString& event, const JsonArray& arguments)
{
    JsonArray data = arguments;
    data.prepend(event);
    // The frame is encoded now, so a held emit keeps its arguments as they were when emitted.
    const QString frame = writePacket({PacketType::event, QStringLiteral("/"), std::nullopt, JsonValue(data)});
    if (m_state == State::connected) {
        sendFrame(frame);
        return;
    }
    // With the default of 1000, the 1001st emit made while not connected is dropped, and the held
    // ones are kept.
    if (m_buffer.size() >= m_options.maxBufferedPackets) {
        qCWarning(lcSocketIo) << "Socket.IO: too many events held while disconnected; dropped" << event;
        return;
    }
    m_buffer.append(frame);
}

void SocketIoClient::startAttempt()
{
    // When the reconnect timer fires this ends whatever link is left; the increment after it gives
    // the new attempt a number of its own.
    dropLink();
    const quint64 link = ++m_link;
    m_state = State::opening;
    startThread();
    // The transport has no parent, so it can be moved to the socket thread.
    m_transport = new SocketIoTransport;
    m_transport->moveToThread(m_thread.get());
    // Queued from the socket thread, so that what a frame sets off (a
    // handler closing or deleting this client) runs on this one, never
    // inside the socket's own code.
    const auto current = [this, link] { return link == m_link; };
    connect(
        m_transport, &SocketIoTransport::textReceived, this,
        [this, current](const QString& text) {
            if (current())
                arrived({text, {}, {}});
        },
        Qt::QueuedConnection);
    connect(
        m_transport, &SocketIoTransport::binaryReceived, this,
        [this, current](qint64 bytes) {
            if (!current())
                return;
            // A binary frame still counts as traffic for the watchdog once the server's timings
            // are known.
            if (m_pingIntervalMs > 0)
                m_silence.start(m_pingIntervalMs + m_pingTimeoutMs);
            qCWarning(lcSocketIo) << "Socket.IO: ignored a binary frame of" << bytes << "bytes";
        },
        Qt::QueuedConnection);
    connect(
        m_transport, &SocketIoTransport::lost, this,
        [this, current](const QString& reason, const QString& detail) {
            if (current())
                arrived({{}, reason, detail});
        },
        Qt::QueuedConnection);
    // A connect timeout of zero or less is taken as 1 ms.
    m_connectTimeout.start(std::max(1, m_options.connectTimeoutMs));
    const QUrl url = endpoint(m_origin);
    qCDebug(lcSocketIo) << "Socket.IO: connecting to" << url.toDisplayString();
    post(m_transport, [transport = m_transport, url] { transport->open(url, maxIncomingMessageBytes); });
}

void SocketIoClient::startThread()
{
    // The thread, once made, is reused by every later attempt until stopThread.
    if (m_thread)
        return;
    m_thread = std::make_unique<QThread>();
    m_thread->setObjectName(QStringLiteral("socket"));
    // A receiver that lives on the socket thread, so the quit can be posted there after the posts
    // already queued.
    m_onThread = new QObject;
    m_onThread->moveToThread(m_thread.get());
    m_thread->start();
}

void SocketIoClient::stopThread()
{
    if (!m_thread)
        return;
    // After what was posted before (the ends of links), the thread quits;
    // the transports let go of are deleted as it ends.
    QObject* onThread = std::exchange(m_onThread, nullptr);
    QMetaObject::invokeMethod(
        onThread,
        [onThread] {
            onThread->deleteLater();
            QThread::currentThread()->quit();
        },
        Qt::QueuedConnection);
    // Blocks the client's thread until the socket thread's event loop has returned.
    m_thread->wait();
    m_thread.reset();
}

void SocketIoClient::arrived(Waiting waiting)
{
    // A loss always has a non-empty reason; an empty reason marks a frame.
    const bool frame = waiting.lostReason.isEmpty();
    // The ping timings stay from an earlier link, so they are not used while opening; the open
    // frame starts the watchdog itself.
    if (frame && m_pingIntervalMs > 0 && m_state != State::opening)
        m_silence.start(m_pingIntervalMs + m_pingTimeoutMs);
    // A frame is handled at once only when nothing waits ahead of it, which keeps the order.
    // sliceSpent comes last, so a slice opens only when a frame is about to be handled.
    if (!m_reading && m_waiting.empty() && !sliceSpent()) {
        if (frame)
            onFrame(waiting.frame);
        else
            linkLost(waiting.lostReason, waiting.lostDetail);
        return;
    }
    // Behind a packet being read, or this pass's slice. A ping is answered
    // now: it asks only whether the link is alive, and the server ends a
    // link whose answer is late (a packet of megabytes takes a while to read).
    if (const std::optional<Frame> read = frame ? readFrame(waiting.frame) : std::nullopt; read && read->type == FrameType::ping) {
        sendFrame(QStringLiteral("3"));
        return;
    }
    // A loss adds no characters. Going over the limit drops the link, and dropLink clears the
    // queue.
    if (m_waitingCharacters + waiting.frame.size() > m_options.maxWaitingCharacters) {
        qCWarning(lcSocketIo) << "Socket.IO: the server sends faster than its packets are read; the link is dropped";
        linkLost(QStringLiteral("transport error"), QStringLiteral("Too much arrived while a packet was read"));
        return;
    }
    m_waitingCharacters += waiting.frame.size();
    m_waiting.push_back(std::move(waiting));
}

void SocketIoClient::onFrame(const QString& text)
{
    const std::optional<Frame> frame = readFrame(text);
    if (!frame) {
        qCWarning(lcSocketIo) << "Socket.IO: ignored a frame of unknown type:" << excerpt(text);
        return;
    }
    switch (frame->type) {
    case FrameType::open: {
        // A second open frame inside a session is ignored, without dropping the link.
        if (m_state != State::opening) {
            qCWarning(lcSocketIo) << "Socket.IO: ignored an open frame in the middle of a session";
            return;
        }
        const std::optional<Handshake> handshake = readHandshake(frame->data);
        if (!handshake) {
            qCWarning(lcSocketIo) << "Socket.IO: unreadable open frame:" << excerpt(text);
            linkLost(QStringLiteral("parse error"));
            return;
        }
        m_pingIntervalMs = handshake->pingIntervalMs;
        m_pingTimeoutMs = handshake->pingTimeoutMs;
        m_maxPayload = handshake->maxPayload;
        m_silence.start(m_pingIntervalMs + m_pingTimeoutMs);
        // The connect timeout keeps running through this stage, so a server that never answers the
        // CONNECT also times out.
        m_state = State::connecting;
        Packet connectPacket{PacketType::connect};
        if (m_options.auth)
            connectPacket.data = JsonValue(*m_options.auth);
        sendFrame(writePacket(connectPacket));
        return;
    }
    case FrameType::close:
        linkLost(QStringLiteral("transport close"));
        return;
    case FrameType::ping:
        // The Engine.IO pong.
        sendFrame(QStringLiteral("3"));
        return;
    case FrameType::message:
        // Once the worker threads are stopping, large packets are read here instead, since a
        // background read is not started then.
        if (frame->data.size() >= readOffThreadFrom && !WorkerThreads::isStopping()) {
            readLater(text);
            return;
        }
        // A small packet is read in place; its data is passed along only for the warnings.
        onPacket(PacketRead(readPacket(frame->data)), frame->data);
        return;
    case FrameType::pong:
    case FrameType::upgrade:
    case FrameType::noop:
        return;
    }
}

void SocketIoClient::readLater(const QString& text)
{
    // While set, arrived and handleWaiting queue everything behind this read.
    m_reading = true;
    const quint64 link = m_link;
    // The text is shared, never changed, and let go of there once encoded
    // for the parser; the warnings show no more than its start.
    inBackground([text = QString(text)]() mutable { return PacketRead(readPacket(std::move(text), 1)); }, readingThreads())
        .then(this, [this, link, start = text.mid(1, 200)](const PacketRead& read) {
            if (link != m_link)
                return;   // read for a link left since: dropped with it
            m_reading = false;
            // onPacket may run handlers that close or delete the client, so the queue is drained
            // only if the client and the link are still there.
            const QPointer<SocketIoClient> alive(this);
            onPacket(read, start);
            if (alive && m_link == link)
                handleWaiting();
        });
}

void SocketIoClient::handleWaiting()
{
    const QPointer<SocketIoClient> alive(this);
    const quint64 link = m_link;
    // The loop stops when a queued large frame starts another background read, when the queue
    // empties, or when the slice is spent; the posted slice end resumes it.
    while (!m_reading && !m_waiting.empty() && !sliceSpent()) {
        Waiting next = std::move(m_waiting.front());
        m_waiting.pop_front();
        // Keeps m_waitingCharacters equal to the sum of the queued frames.
        m_waitingCharacters -= next.frame.size();
        if (next.lostReason.isEmpty())
            onFrame(next.frame);
        else
            linkLost(next.lostReason, next.lostDetail);
        if (!alive || m_link != link)
            return;
    }
}

bool SocketIoClient::sliceSpent()
{
    // The first call in a pass opens the slice and returns false; later calls in that pass return
    // true once 4 ms have passed.
    if (m_sliceOpen)
        return m_slice.elapsed() >= sliceMs;
    m_sliceOpen = true;
    m_slice.start();
    // The slice ends with this pass of the event loop: a call posted now
    // runs in the next one, which goes on with what waits.
    QMetaObject::invokeMethod(
        this,
        [this, link = m_link] {
            m_sliceOpen = false;
            if (link == m_link)
                handleWaiting();
        },
        Qt::QueuedConnection);
    return false;
}

void SocketIoClient::onPacket(const PacketRead& read, QStringView data)
{
    const std::optional<Packet>& packet = read.packet;
    if (!packet) {
        // The message frame's leading type character is restored for the log.
        qCWarning(lcSocketIo) << "Socket.IO: ignored a malformed packet:" << u'4' + excerpt(data);
        return;
    }
    // Packets for other namespaces are dropped without a warning.
    if (packet->nsp != u"/")
        return;
    switch (packet->type) {
    case PacketType::connect:
        if (m_state == State::connecting)
            onConnected(packet->data->toMap().value(QLatin1String("sid")).toString());
        return;
    case PacketType::connectError:
        if (m_state == State::connecting) {
            const JsonValue& error = *packet->data;
            // The message is taken from a map's "message" member, or otherwise from the value
            // itself as text.
            refused(error.isMap() ? error.toMap().value(QLatin1String("message")).toString() : error.toString());
        }
        return;
    case PacketType::disconnect:
        if (m_state == State::connected)
            endedByServer();
        return;
    case PacketType::event:
        if (m_state == State::connected)
            dispatch(read.event, read.arguments);
        return;
    case PacketType::ack:
    case PacketType::binaryEvent:
    case PacketType::binaryAck:
        qCWarning(lcSocketIo) << "Socket.IO: ignored an unsupported packet:" << u'4' + excerpt(data);
        return;
    }
}

void SocketIoClient::onConnected(const QString& id)
{
    m_connectTimeout.stop();
    m_state = State::connected;
    m_id = id;
    // A first connection has 0 attempts, so only a reconnection emits reconnected.
    const int attempts = std::exchange(m_attempts, 0);
    qCDebug(lcSocketIo) << "Socket.IO: connected as" << id;
    const QPointer<SocketIoClient> alive(this);
    const quint64 link = m_link;
    // It is checked after each signal, since a listener may close or delete the client.
    const auto stillConnected = [&] { return alive && m_link == link; };
    if (attempts > 0) {
        Q_EMIT reconnected(attempts);
        if (!stillConnected())
            return;
    }
    Q_EMIT connected();
    // Held frames go out after the connected listeners, so an emit made inside one of them is sent
    // at once, ahead of the held ones.
    if (stillConnected())
        flushBuffer();
}

void SocketIoClient::linkLost(const QString& reason, const QString& detail)
{
    // A second loss of the same link, such as a timer firing after the drop, does nothing.
    if (m_state == State::closed)
        return;
    const bool wasConnected = m_state == State::connected;
    qCDebug(lcSocketIo) << "Socket.IO: link lost:" << reason << detail;
    dropLink();
    reportLost(wasConnected, reason, detail);
}

void SocketIoClient::reportLost(bool wasConnected, const QString& reason, const QString& detail)
{
    const QPointer<SocketIoClient> alive(this);
    if (wasConnected)
        Q_EMIT disconnected(reason);
    else
        Q_EMIT connectError(detail.isEmpty() ? reason : detail);
    // scheduleReconnect runs only if no listener deleted the client.
    if (alive)
        scheduleReconnect();
}

void SocketIoClient::refused(const QString& message)
{
    qCDebug(lcSocketIo) << "Socket.IO: the server refused the connection:" << message;
    // With m_wanted cleared and no call to scheduleReconnect, nothing tries again until open().
    m_wanted = false;
    m_attempts = 0;
    dropLink();
    Q_EMIT connectError(message);
}

void SocketIoClient::endedByServer()
{
    m_wanted = false;
    m_attempts = 0;
    dropLink();
    Q_EMIT disconnected(QStringLiteral("io server disconnect"));
}

void SocketIoClient::scheduleReconnect()
{
    // This also returns when a listener has already started a new attempt (the state is then not
    // closed) or a reconnection is already pending.
    if (!m_wanted || !m_options.reconnection || m_state != State::closed || m_reconnect.isActive())
        return;
    const int attempt = ++m_attempts;
    // Options.random, when set, replaces the process's generator.
    const double random = m_options.random ? m_options.random() : QRandomGenerator::global()->generateDouble();
    const int delay = reconnectDelayMs(attempt, random, m_options);
    m_reconnect.start(delay);
    Q_EMIT reconnecting(attempt, delay);
}

void SocketIoClient::dropLink(bool gracefully, const QString& farewell)
{
    // The per-link state is reset even when there is no transport, so calling this twice is
    // harmless.
    m_reading = false;
    m_waiting.clear();
    m_waitingCharacters = 0;
    m_silence.stop();
    m_connectTimeout.stop();
    m_state = State::closed;
    m_id.clear();
    if (!m_transport)
        return;
    // Raising the link number makes queued callbacks and background reads of the old link drop
    // themselves.
    ++m_link;
    SocketIoTransport* transport = std::exchange(m_transport, nullptr);
    transport->disconnect(this);
    post(transport, [transport, farewell, gracefully] { transport->end(farewell, gracefully); });
}

void SocketIoClient::sendFrame(const QString& frame)
{
    // A QString of n UTF-16 units encodes to at most 3n UTF-8 bytes, so only frames that might be
    // too large are encoded. With a limit of 1,000,000, a frame of 300,000 characters skips the
    // toUtf8.
    if (m_maxPayload > 0 && frame.size() * 3 > m_maxPayload && frame.toUtf8().size() > m_maxPayload) {
        qCWarning(lcSocketIo) << "Socket.IO: dropped a packet larger than the server accepts:" << excerpt(frame);
        return;
    }
    // With no transport, the frame is not sent.
    if (m_transport)
        post(m_transport, [transport = m_transport, frame] { transport->send(frame); });
}

void SocketIoClient::flushBuffer()
{
    // The buffer is emptied before sending; a held frame larger than the server's limit is dropped
    // by sendFrame.
    const QList<QString> held = std::exchange(m_buffer, {});
    for (const QString& frame : held)
        sendFrame(frame);
}

void SocketIoClient::dispatch(const QString& event, const JsonArray& arguments)
{
    const auto found = m_handlers.constFind(event);
    if (found == m_handlers.cend())
        return;
    const std::vector<Handler> handlers = found.value();   // a handler may add or remove some
    const QPointer<SocketIoClient> alive(this);
    const quint64 link = m_link;
    for (const Handler& handler : handlers) {
        handler(arguments);
        // Later handlers are skipped once one of them deletes the client or ends the link.
        if (!alive || m_link != link)
            return;
    }
}
