#pragma once

#include "core/json/json.h"

#include <QString>
#include <QStringView>

#include <optional>

// The wire format of the chat socket: Engine.IO 4 frames over a WebSocket,
// and the Socket.IO 5 packets carried in their "message" frames.
//
//     0{"sid":"…","pingInterval":25000,…}   open (server)
//     2 / 3                                  ping (server) / pong (client)
//     40{"token":"…"}                        connect to "/" (client), 40{"sid":"…"} (server)
//     42["message_received",{…}]             an event with its arguments
//
// Reading never fails loudly: a frame that is not what the protocol allows
// reads as none.
namespace SocketIoWire {

enum class FrameType : char {
    open = '0',
    close = '1',
    ping = '2',
    pong = '3',
    message = '4',
    upgrade = '5',
    noop = '6',
};

struct Frame {
    FrameType type;
    QStringView data;   // a view into the frame read
};

// The frame's type and what follows it; none for an empty frame or an
// unknown type.
std::optional<Frame> readFrame(QStringView text);

// What the open frame tells: the session, how often the server pings and how
// long it waits for the answer, and the largest frame it accepts (0: not
// given).
struct Handshake {
    QString sid;
    int pingIntervalMs = 0;
    int pingTimeoutMs = 0;
    qint64 maxPayload = 0;
};
std::optional<Handshake> readHandshake(QStringView data);

enum class PacketType {
    connect = 0,
    disconnect = 1,
    event = 2,
    ack = 3,
    connectError = 4,
    binaryEvent = 5,
    binaryAck = 6,
};

struct Packet {
    PacketType type = PacketType::event;
    QString nsp = QStringLiteral("/");
    std::optional<qint64> ackId;
    std::optional<JsonValue> data;
};

// A packet from the data of a message frame; none when it breaks the
// protocol: an unknown type, a payload that is not JSON, or a payload of the
// wrong shape for its type (an event must be a list starting with its name,
// a connection an object).
std::optional<Packet> readPacket(QStringView data);
// The same, for the packet that starts at `from` in `text` (1 in a message
// frame, after its "4"), which it lets go of as soon as the payload is
// encoded for the parser: a frame may hold megabytes.
std::optional<Packet> readPacket(QString&& text, qsizetype from);

// The text frame that carries `packet` (the "4" of a message frame included).
QString writePacket(const Packet& packet);

// An event's name and its arguments, from a packet read above.
QString eventName(const Packet& packet);
JsonArray eventArguments(const Packet& packet);

} // namespace SocketIoWire
