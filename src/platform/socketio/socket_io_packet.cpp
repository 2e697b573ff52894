/*
 * Parses and writes the Engine.IO frames and Socket.IO packets of the chat socket. readFrame
 * splits a frame's type character from its text; the data of an open frame goes to readHandshake
 * and the data of a message frame goes to readPacket. Both readPacket overloads share readHeader,
 * which walks the type, the binary frame count, the namespace and the acknowledgement id. They
 * also share withPayload, which parses the rest as JSON and checks its shape with shapeFits.
 * writePacket goes the other way, and eventName and eventArguments pick apart an event that
 * readPacket accepted.
 */
#include "platform/socketio/socket_io_packet.h"

#include <cmath>
#include <limits>

namespace SocketIoWire {

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// A whole number from 1 to `max` (the open frame's timings and size); 0 for
// anything else.
qint64 wholeNumber(const JsonValue& value, qint64 max)
{
    // A string, a boolean, an object or a missing key gives 0. For example, 25000 gives 25000,
    // while 25000.5, 0, -1 or NaN each give 0.
    if (!value.isInteger() && !value.isDouble())
        return 0;
    const double number = value.toDouble();
    if (!std::isfinite(number) || number < 1 || number > double(max) || number != std::floor(number))
        return 0;
    return qint64(number);
}

// Checks that the payload fits what the packet type allows. Only disconnect may come without a
// payload, and an ack needs an id as well as an array.
bool shapeFits(const Packet& packet)
{
    switch (packet.type) {
    case PacketType::connect:
        return packet.data && packet.data->isMap();
    case PacketType::disconnect:
        return !packet.data;
    case PacketType::event:
    case PacketType::binaryEvent:
        return packet.data && packet.data->isArray() && !packet.data->toArray().isEmpty()
               && packet.data->toArray().at(0).isString();
    case PacketType::ack:
    case PacketType::binaryAck:
        return packet.ackId && packet.data && packet.data->isArray();
    case PacketType::connectError:
        return packet.data && (packet.data->isMap() || packet.data->isString());
    }
    return false;
}

} // namespace

std::optional<Frame> readFrame(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    const QChar type = text.at(0);
    if (type < u'0' || type > u'6')
        return std::nullopt;
    // FrameType's values are the type characters themselves, so the character casts straight to
    // the enum. The data is a view into `text` and lives only as long as `text`.
    return Frame{FrameType(char(type.unicode())), text.mid(1)};
}

std::optional<Handshake> readHandshake(QStringView data)
{
    const std::optional<JsonObject> open = Json::parseObject(data.toUtf8());
    if (!open)
        return std::nullopt;
    // A day in milliseconds is 86,400,000. It bounds both timings and still fits an int.
    constexpr qint64 day = 24 * 60 * 60 * 1000;
    Handshake handshake;
    handshake.sid = open->value(QLatin1String("sid")).toString();
    handshake.pingIntervalMs = int(wholeNumber(open->value(QLatin1String("pingInterval")), day));
    handshake.pingTimeoutMs = int(wholeNumber(open->value(QLatin1String("pingTimeout")), day));
    const JsonValue maxPayload = open->value(QLatin1String("maxPayload"));
    // An absent maxPayload leaves 0 (not given). One that is present but not a whole number from 1
    // up rejects the whole handshake.
    if (!maxPayload.isUndefined()) {
        handshake.maxPayload = wholeNumber(maxPayload, std::numeric_limits<qint64>::max() / 2);
        if (handshake.maxPayload == 0)
            return std::nullopt;
    }
    if (handshake.sid.isEmpty() || handshake.pingIntervalMs == 0 || handshake.pingTimeoutMs == 0)
        return std::nullopt;
    return handshake;
}

namespace {

// A packet's type, namespace and acknowledgement id, with `at` set where its
// payload starts; none when they break the protocol.
std::optional<Packet> readHeader(QStringView data, qsizetype& at)
{
    if (data.isEmpty() || data.at(0) < u'0' || data.at(0) > u'6')
        return std::nullopt;
    Packet packet;
    packet.type = PacketType(data.at(0).unicode() - u'0');
    at = 1;
    if (packet.type == PacketType::binaryEvent || packet.type == PacketType::binaryAck) {
        // The count of binary frames that follow, then "-".
        const qsizetype start = at;
        while (at < data.size() && isDigit(data.at(at)))
            ++at;
        // The count needs at least one digit followed by '-'. It is skipped, not kept, so
        // "51-[...]" goes on after the '-' and "5[...]" is rejected.
        if (at == start || at >= data.size() || data.at(at) != u'-')
            return std::nullopt;
        ++at;
    }
    // A namespace runs from '/' to the first comma, and the comma is consumed. With no comma the
    // namespace takes the rest of the text and leaves no payload, so "0/admin" gives nsp "/admin".
    if (at < data.size() && data.at(at) == u'/') {
        const qsizetype comma = data.indexOf(u',', at);
        const qsizetype end = comma < 0 ? data.size() : comma;
        packet.nsp = data.mid(at, end - at).toString();
        at = comma < 0 ? data.size() : comma + 1;
    }
    const qsizetype idStart = at;
    while (at < data.size() && isDigit(data.at(at)))
        ++at;
    if (at > idStart) {
        // Digits right after the header are the id, as in "3/chat,17[]" giving 17. More than 15
        // digits rejects the packet, which keeps the value well inside qint64.
        if (at - idStart > 15)
            return std::nullopt;
        packet.ackId = data.mid(idStart, at - idStart).toLongLong();
    }
    return packet;
}

// The packet with its payload, the UTF-8 text `payload` (none: it has none).
std::optional<Packet> withPayload(Packet packet, const std::optional<QByteArray>& payload)
{
    // With no payload, data stays empty, and shapeFits accepts that only for disconnect.
    if (payload) {
        std::optional<JsonValue> value = Json::parse(*payload);
        if (!value)
            return std::nullopt;
        packet.data = std::move(*value);
    }
    if (!shapeFits(packet))
        return std::nullopt;
    return packet;
}

} // namespace

std::optional<Packet> readPacket(QStringView data)
{
    qsizetype at = 0;
    std::optional<Packet> packet = readHeader(data, at);
    if (!packet)
        return std::nullopt;
    return withPayload(std::move(*packet), at < data.size() ? std::optional(data.mid(at).toUtf8()) : std::nullopt);
}

std::optional<Packet> readPacket(QString&& text, qsizetype from)
{
    // Taking the string into a local lets it be dropped below while only its UTF-8 copy is parsed.
    QString held = std::move(text);
    qsizetype at = 0;
    std::optional<Packet> packet = readHeader(QStringView(held).mid(from), at);
    if (!packet)
        return std::nullopt;
    // readHeader counted from `from`, so its offset is shifted back into `held`.
    at += from;
    std::optional<QByteArray> payload;
    if (at < held.size())
        payload = QStringView(held).mid(at).toUtf8();
    held = QString();   // the text goes before the parser takes its room
    return withPayload(std::move(*packet), payload);
}

QString writePacket(const Packet& packet)
{
    QString text = QStringLiteral("4");   // a message frame
    text += QChar(u'0' + int(packet.type));
    // The default namespace is left implicit. Any other namespace is written with a trailing
    // comma, the form readHeader expects.
    if (packet.nsp != u"/")
        text += packet.nsp + u',';
    // The id and then the JSON follow directly. For example, an ack with id 17 on "/" with data []
    // becomes "4317[]".
    if (packet.ackId)
        text += QString::number(*packet.ackId);
    if (packet.data)
        text += QString::fromUtf8(Json::write(*packet.data));
    return text;
}

QString eventName(const Packet& packet)
{
    // This relies on an event that readPacket accepted, whose data shapeFits proved to be a
    // non-empty array starting with a string.
    return packet.data ? packet.data->toArray().at(0).toString() : QString();
}

JsonArray eventArguments(const Packet& packet)
{
    if (!packet.data)
        return {};
    JsonArray arguments = packet.data->toArray();
    // Removing the name leaves only the arguments, so an event holding just its name gives an
    // empty array.
    arguments.removeFirst();
    return arguments;
}

} // namespace SocketIoWire
