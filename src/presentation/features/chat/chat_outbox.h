#pragma once

#include "domain/records/chat.h"
#include "presentation/features/chat/message_log.h"

#include <QList>
#include <QSet>
#include <QString>

// The messages the user has sent that the server has not yet sent back.
//
// Socket.IO delivers at most once: a message written into a link that has
// died before the client noticed (the ping timeout has not run out yet) is
// gone. So each message sent keeps an entry here, tagged with a client id of
// its own (`clientMessageId` in the "new_message" payload), until its echo
// ("message_received") comes back. Entries sent on a link that has since
// been lost are checked against the chat's messages as the server lists
// them after the reconnection: one the server has is done, one it lacks is
// sent again. A message is recognised by its client id where the server
// keeps it, else as the user's next message after the last one the chat
// showed when it was sent, with the same text.
//
// Links are counted by the store: the link an entry went out on is the one
// connected when it was sent, or the next one when the socket held it.
class ChatOutbox {
public:
    struct Entry {
        QString clientMessageId;
        QString chatId;
        QString content;
        QString afterId;   // the last message of the chat shown when it was sent; empty when unknown
        quint64 link = 0;
    };

    // Notes a message to send on link `link` and returns its entry.
    const Entry& add(const QString& chatId, const QString& content, const QString& afterId, quint64 link);
    // A message of the user came back from the server: its entry is done.
    void echoed(const ChatMessage& message);
    // The chats of the entries sent on a link before `link`.
    QStringList chatsSentBefore(quint64 link) const;
    // `messages`, the chat's list as the server now has it: its entries sent
    // before `link` that the server has are done and leave; those it lacks
    // are returned, to be sent again (the caller sets their link).
    QList<Entry> missingFrom(const QString& chatId, const QList<ChatMessage>& messages, const QString& userId, quint64 link);
    // A new socket: every entry counts as sent on an earlier link.
    void restartLinks();
    void setLink(const QString& clientMessageId, quint64 link);
    void clear() { m_entries.clear(); }

    bool isEmpty() const { return m_entries.isEmpty(); }
    const QList<Entry>& entries() const { return m_entries; }

private:
    QList<Entry> m_entries;
};
