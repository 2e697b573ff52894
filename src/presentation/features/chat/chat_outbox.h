#pragma once

#include "domain/records/chat.h"
#include "presentation/features/chat/message_log.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

// The messages the user has sent that the server has not yet sent back, in
// the order they were typed.
//
// Socket.IO delivers at most once: a message written into a link that has
// died before the client noticed (the ping timeout has not run out yet) is
// gone. So each message keeps an entry here, tagged with a client id of its
// own (`clientMessageId` in the "new_message" payload), until its echo
// ("message_received") comes back.
//
// Links are numbered by the store, one number per connection, never reused.
// An entry waits (link 0) until it may go out; it then notes the link it was
// written on. Once that link is dead, the entry is unconfirmed: the server
// may or may not have it. It is settled in one of two ways:
// - the chat's messages as the server lists them: one the server has is
//   done, one it lacks waits to go out again. A message is recognised by its
//   client id where the server keeps it, else as the user's next message
//   after the last one the chat showed when it was sent, with the same text.
//   (The server marks what it lists as read, so only an open chat is read.)
// - sent again as it is (sendAgain): the server keeps one message per client
//   id, so one it has already is not stored twice. The entry then stays until
//   its echo comes back; a chat whose room is not joined hears none, and its
//   entry is sent again, as harmlessly, after the next lost link.
//
// Order: an entry goes out only when no older entry of its chat is waiting
// or unconfirmed, so the server receives a chat's messages in the order they
// were typed even when some were written into a dead link.
class ChatOutbox {
public:
    struct Entry {
        QString clientMessageId;
        QString chatId;
        QString content;
        QString afterId;   // the last message of the chat shown when it was sent; empty when unknown
        quint64 link = 0;  // the link it was written on; 0 while it waits to go out
    };

    // Notes a message to send; it waits until takeSendable() lets it out.
    const Entry& add(const QString& chatId, const QString& content, const QString& afterId);
    // A message of the user came back from the server: its entry is done.
    void echoed(const ChatMessage& message);

    // Whether an entry of `chatId` was written on a link up to `deadLinks`
    // (all dead) and is not settled yet.
    bool hasUnconfirmed(const QString& chatId, quint64 deadLinks) const;
    // `messages`, the chat's list as the server gave it when every link up to
    // `deadLinks` was dead: its entries written on those links that the server
    // has are done and leave; those it lacks wait to go out again.
    void settle(const QString& chatId, const MessageLog& messages, const QString& userId, quint64 deadLinks);
    // The entries written on links up to `deadLinks` (all dead) of every chat
    // but `exceptChatId` wait to go out again, in their place, with their
    // client ids; returns whether there were any.
    bool sendAgain(quint64 deadLinks, const std::optional<QString>& exceptChatId);
    // The waiting entries that may go out now on link `link`, in order, each
    // noted as written on it: those with no older entry of their chat still
    // unconfirmed or held back.
    QList<Entry> takeSendable(quint64 link);

    void clear() { m_entries.clear(); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    const QList<Entry>& entries() const { return m_entries; }

private:
    QList<Entry> m_entries;
};
