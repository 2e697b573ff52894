// The chats of the local back-end, in memory: a direct chat between every
// two seeded users, a group chat per seeded batch (its tutor, mentors and
// students) and a staff room (every tutor, mentor and administrator), each
// with a few messages and some unread ones.
//
// KORVANI_DEV_LARGE_CHAT=1 fills the first batch's group with 10,000 messages.
'use strict';

const crypto = require('node:crypto');
const seed = require('./seed');
require('./seed_courses'); // adds the course bank's batches to seed.batches

const largeChatSize = 10000;

const staffRoles = new Set(['TUTOR', 'MENTOR', 'ADMIN']);

const directLines = [
  'Hi! Do you have a minute after class today?',
  'Sure, what is it about?',
  'I got stuck on question 4 of the worksheet: why is (a + b)^2 not a^2 + b^2?',
  'Expand it as (a + b)(a + b) and multiply every term by every term: you get a^2 + 2ab + b^2.',
  'That makes sense now, thank you!',
  'Okay 👍',
];
const groupLines = [
  'Good morning! Did everyone get the worksheet?',
  'Yes, I am on question 4 now.',
  'Remember: isolate the variable first, then divide both sides.',
  'Class moves to 17:30 on Friday.',
  'I have uploaded the notes on factorisation. Please read them before the test, especially the part on common factors and the difference of two squares.',
  'Great work in today\'s class!',
];

function createChatData({ large = false } = {}) {
  const users = new Map(seed.users.map((user) => [user._id, user]));
  const person = (id) => ({ _id: id, name: users.get(id) ? users.get(id).name : 'Unknown' });
  const role = (id) => users.get(id).role.toLowerCase();
  const started = Date.now();
  const minutesAgo = (minutes) => new Date(started - minutes * 60000).toISOString();
  const chats = [];
  let messageCount = 0;
  const newMessageId = () => `m-${++messageCount}-${crypto.randomBytes(3).toString('hex')}`;

  const makeChat = (fields) => {
    const chat = { batch: null, ...fields, unreadCounts: {}, messages: [], createdAt: minutesAgo(60 * 24 * 30) };
    for (const id of chat.participants) chat.unreadCounts[id] = 0;
    chats.push(chat);
    return chat;
  };
  const seedMessage = (chat, senderId, content, createdAt) => {
    chat.messages.push({ _id: newMessageId(), chat: chat._id, sender: person(senderId), content, createdAt });
  };
  // `count` messages from the participants in turn, the last one `endMinutesAgo` old.
  const seedConversation = (chat, count, endMinutesAgo, stepMinutes, offset) => {
    const lines = chat.type === 'direct' ? directLines : groupLines;
    for (let n = 0; n < count; ++n) {
      const sender = chat.participants[(n + offset) % chat.participants.length];
      seedMessage(chat, sender, lines[(n + offset) % lines.length], minutesAgo(endMinutesAgo + (count - 1 - n) * stepMinutes));
    }
  };

  // Unread for `userId`: the messages after that user's last one.
  const markUnread = (chat, userId) => {
    let count = 0;
    for (let n = chat.messages.length - 1; n >= 0 && chat.messages[n].sender._id !== userId; --n) ++count;
    chat.unreadCounts[userId] = count;
  };

  const ids = seed.users.map((user) => user._id);
  let pair = 0;
  for (let i = 0; i < ids.length; ++i) {
    for (let j = i + 1; j < ids.length; ++j, ++pair) {
      const chat = makeChat({ _id: `chat-${role(ids[i])}-${role(ids[j])}`, type: 'direct', participants: [ids[i], ids[j]] });
      const count = 3 + (pair % 3);
      seedConversation(chat, count, 30 + pair * 45, 7, count % 2); // the second user speaks last
      if (pair % 2 === 0) for (const id of chat.participants) markUnread(chat, id);
    }
  }
  for (const batch of seed.batches) {
    const members = [batch.tutor, ...batch.mentors, ...batch.students.map((student) => student._id)]
      .filter((id, index, all) => users.has(id) && all.indexOf(id) === index);
    const chat = makeChat({ _id: `chat-batch-${batch._id}`, type: 'group', name: batch.name,
      participants: members, batch: { _id: batch._id, name: batch.name } });
    seedConversation(chat, 6, 10 + chats.length * 5, 3, 1); // the tutor speaks last
    for (const id of members) if (id !== batch.tutor) markUnread(chat, id);
  }
  const staffRoom = makeChat({ _id: 'chat-staff-room', type: 'group', name: 'Staff Room',
    participants: ids.filter((id) => staffRoles.has(users.get(id).role)) });
  seedConversation(staffRoom, 4, 120, 11, 2);

  if (large) {
    const chat = chats.find((candidate) => candidate.type === 'group');
    chat.messages = [];
    for (let n = 0; n < largeChatSize; ++n) {
      const sender = chat.participants[n % chat.participants.length];
      seedMessage(chat, sender, `${n + 1}. ${groupLines[n % groupLines.length]}`, minutesAgo(largeChatSize - n));
    }
    for (const id of chat.participants) markUnread(chat, id);
  }

  const latestAt = (chat) => (chat.messages.length ? chat.messages[chat.messages.length - 1].createdAt : chat.createdAt);

  return {
    find: (chatId) => chats.find((chat) => chat._id === chatId) || null,
    isMember: (chat, userId) => chat.participants.includes(userId),
    // A user's chats as the server sends them, the latest activity first.
    ofUser(userId) {
      return chats.filter((chat) => chat.participants.includes(userId))
        .sort((a, b) => latestAt(b).localeCompare(latestAt(a)))
        .map((chat) => this.view(chat));
    },
    view(chat) {
      const last = chat.messages[chat.messages.length - 1];
      const view = { _id: chat._id, type: chat.type };
      if (chat.name) view.name = chat.name;
      view.participants = chat.participants.map(person);
      view.batch = chat.batch;
      if (last) view.latestMessage = { _id: last._id, sender: last.sender, content: last.content, createdAt: last.createdAt };
      view.unreadCounts = { ...chat.unreadCounts };
      view.createdAt = chat.createdAt;
      view.updatedAt = latestAt(chat);
      return view;
    },
    messages: (chat) => chat.messages,
    markRead(chat, userId) {
      if (userId in chat.unreadCounts) chat.unreadCounts[userId] = 0;
    },
    // The message `senderId` tagged `clientMessageId` in the chat, or null.
    sentAs: (chat, senderId, clientMessageId) =>
      chat.messages.find((message) => message.clientMessageId === clientMessageId && message.sender._id === senderId) || null,
    // A new message from a member: the chat's latest, unread for everyone else.
    add(chat, senderId, content, clientMessageId) {
      const message = { _id: newMessageId(), chat: chat._id, sender: person(senderId), content, createdAt: new Date().toISOString() };
      if (clientMessageId) message.clientMessageId = clientMessageId;
      chat.messages.push(message);
      for (const id of chat.participants) if (id !== senderId) chat.unreadCounts[id] = (chat.unreadCounts[id] || 0) + 1;
      return message;
    },
  };
}

module.exports = { createChatData, largeChatSize };
