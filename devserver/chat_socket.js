// The chat over Socket.IO. A socket connects with the bearer token in its
// CONNECT payload ({"token": "…"}); one without a valid token is refused.
// Everything it does is done as the token's user:
//
//   in  "setup" (the user's id)        joins the user's room, for notifications
//   in  "join_chat" (a chat's id)      joins the chat's room (members only)
//   in  "new_message" {chatId, content, senderId, clientMessageId?}
//                                      stores the message (the sender is the
//                                      token's user, whatever senderId says);
//                                      a clientMessageId the sender has used in
//                                      that chat before is not stored again:
//                                      the stored message goes back to the
//                                      sending socket alone
//   out "message_received" (message)   to the chat's room, the sender included
//   out "new_message_notification" {chatId, message}
//                                      to every other member's room
//
// The server pings every KORVANI_DEV_PING_INTERVAL_MS milliseconds (25,000)
// and waits KORVANI_DEV_PING_TIMEOUT_MS (20,000) for the answer.
//
// With KORVANI_DEV_TEST_HOOKS=1, below "/api/dev":
//   GET  /sockets                          [{id, userId, rooms}] of the connected sockets
//   POST /sockets/drop {"userId"?}         cuts their connections, as a network failure would
//   POST /sockets/send {"userId"?, "frames": ["…"]}
//                                          writes those WebSocket text frames to them as they are
//   POST /sockets/stall {"userId"?}        stops reading from them: what they send is lost, and
//                                          the ping timeout ends their links
//   POST /sockets/mute {"userId"?}         takes them out of every room: they hear nothing until
//                                          they set up and join again
'use strict';

const userRoom = (userId) => `user:${userId}`;
const chatRoom = (chatId) => `chat:${chatId}`;

function pingOptions() {
  const options = {};
  const interval = Number(process.env.KORVANI_DEV_PING_INTERVAL_MS);
  const timeout = Number(process.env.KORVANI_DEV_PING_TIMEOUT_MS);
  if (Number.isInteger(interval) && interval > 0) options.pingInterval = interval;
  if (Number.isInteger(timeout) && timeout > 0) options.pingTimeout = timeout;
  return options;
}

function attachChatSocket(io, { data, userForToken, hooks }) {
  io.use((socket, next) => {
    const token = (socket.handshake.auth || {}).token;
    const user = typeof token === 'string' ? userForToken(token) : null;
    if (!user) return next(new Error('Not authorized, token failed'));
    socket.data.userId = user._id;
    next();
  });

  io.on('connection', (socket) => {
    const userId = socket.data.userId;

    socket.on('setup', (id) => {
      if (id === userId) socket.join(userRoom(userId));
    });

    socket.on('join_chat', (chatId) => {
      const chat = typeof chatId === 'string' ? data.find(chatId) : null;
      if (chat && data.isMember(chat, userId)) socket.join(chatRoom(chat._id));
    });

    socket.on('new_message', (payload) => {
      const { chatId, content, clientMessageId } = payload && typeof payload === 'object' ? payload : {};
      if (typeof chatId !== 'string' || typeof content !== 'string' || !content.trim()) return;
      const chat = data.find(chatId);
      if (!chat || !data.isMember(chat, userId)) return;
      const tag = typeof clientMessageId === 'string' && clientMessageId.length <= 100 ? clientMessageId : null;
      const earlier = tag ? data.sentAs(chat, userId, tag) : null;
      if (earlier) {
        socket.emit('message_received', earlier);
        return;
      }
      const message = data.add(chat, userId, content, tag);
      io.to(chatRoom(chat._id)).emit('message_received', message);
      for (const member of chat.participants) {
        if (member !== userId) io.to(userRoom(member)).emit('new_message_notification', { chatId: chat._id, message });
      }
    });
  });

  if (!hooks) return;
  const socketsOf = (userId) => [...io.of('/').sockets.values()]
    .filter((socket) => !userId || socket.data.userId === userId);
  const webSocketOf = (socket) => (socket.conn.transport.name === 'websocket' ? socket.conn.transport.socket : null);

  hooks.get('/sockets', (req, res) => {
    res.json(socketsOf(null).map((socket) => ({ id: socket.id, userId: socket.data.userId, rooms: [...socket.rooms] })));
  });
  hooks.post('/sockets/drop', (req, res) => {
    let dropped = 0;
    for (const socket of socketsOf((req.body || {}).userId)) {
      const ws = webSocketOf(socket);
      if (ws) { ws.terminate(); ++dropped; }
    }
    res.json({ dropped });
  });
  hooks.post('/sockets/stall', (req, res) => {
    let stalled = 0;
    for (const socket of socketsOf((req.body || {}).userId)) {
      const ws = webSocketOf(socket);
      if (!ws) continue;
      ws.pause();
      ws.removeAllListeners('message');
      ++stalled;
    }
    res.json({ stalled });
  });
  hooks.post('/sockets/mute', (req, res) => {
    let muted = 0;
    for (const socket of socketsOf((req.body || {}).userId)) {
      for (const room of [...socket.rooms]) if (room !== socket.id) socket.leave(room);
      ++muted;
    }
    res.json({ muted });
  });
  hooks.post('/sockets/send', (req, res) => {
    const frames = (req.body || {}).frames;
    if (!Array.isArray(frames) || !frames.every((frame) => typeof frame === 'string'))
      return res.status(400).json({ message: 'frames must be a list of texts' });
    let sent = 0;
    for (const socket of socketsOf((req.body || {}).userId)) {
      const ws = webSocketOf(socket);
      if (!ws) continue;
      for (const frame of frames) ws.send(frame);
      ++sent;
    }
    res.json({ sent });
  });
}

module.exports = { attachChatSocket, pingOptions };
