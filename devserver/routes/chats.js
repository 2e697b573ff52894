// The chats over REST: GET "/chats" (the signed-in user's chats) and GET
// "/chats/<id>/messages" (a chat's messages, which also marks them read for
// the reader). The live side is chat_socket.js.
//
// KORVANI_DEV_LARGE_CHAT=1: the first batch's group holds 10,000 messages.
// KORVANI_DEV_TEST_HOOKS=1 adds the test hooks below "/dev" (no sign-in):
//   POST /dev/chats/<id>/delay {"ms": 1500}   answer that chat's message list late
//   POST /dev/chats/delay {"ms": 1500}        answer the chat list late
// and those of chat_socket.js (the connected sockets).
'use strict';

const express = require('express');
const { createChatData } = require('../chat_data');

// Returns what the socket side shares: the chats, the token check and the
// hooks' router (null without KORVANI_DEV_TEST_HOOKS=1).
module.exports = function registerChatRoutes(api, { requireAuth, userForToken }) {
  const data = createChatData({ large: process.env.KORVANI_DEV_LARGE_CHAT === '1' });
  const delays = new Map(); // chat id -> milliseconds
  let listDelay = 0; // milliseconds before the chat list answers
  const hooks = process.env.KORVANI_DEV_TEST_HOOKS === '1' ? express.Router() : null;

  const memberChat = (req, res) => {
    const chat = data.find(req.params.id);
    if (!chat) {
      res.status(404).json({ message: 'Chat not found' });
      return null;
    }
    if (!data.isMember(chat, req.user._id)) {
      res.status(403).json({ message: 'You are not a member of this chat' });
      return null;
    }
    return chat;
  };

  api.get('/chats', requireAuth, (req, res) => {
    if (!listDelay) return res.json(data.ofUser(req.user._id));
    // Read when it answers, as a slow server would.
    setTimeout(() => res.json(data.ofUser(req.user._id)), listDelay);
  });

  api.get('/chats/:id/messages', requireAuth, (req, res) => {
    const chat = memberChat(req, res);
    if (!chat) return;
    setTimeout(() => {
      data.markRead(chat, req.user._id);
      res.json(data.messages(chat));
    }, delays.get(chat._id) || 0);
  });

  if (hooks) {
    api.use('/dev', hooks);
    hooks.post('/chats/delay', (req, res) => {
      const ms = Number((req.body || {}).ms);
      if (!Number.isFinite(ms) || ms < 0) return res.status(400).json({ message: 'ms must be a number of milliseconds' });
      listDelay = ms;
      res.json({ ms });
    });
    hooks.post('/chats/:id/delay', (req, res) => {
      const ms = Number((req.body || {}).ms);
      if (!data.find(req.params.id)) return res.status(404).json({ message: 'Chat not found' });
      if (!Number.isFinite(ms) || ms < 0) return res.status(400).json({ message: 'ms must be a number of milliseconds' });
      delays.set(req.params.id, ms);
      res.json({ chatId: req.params.id, ms });
    });
  }

  return { data, userForToken, hooks };
};
