#pragma once

#include "domain/records/chat.h"
#include "presentation/features/chat/message_log.h"

#include <QAbstractListModel>
#include <QElapsedTimer>

// The messages of the open conversation, as the message list shows them.
//
// The rows are the newest messages of the store's log: a conversation shown
// anew starts with its last `firstRows` messages, and showOlder() puts older
// ones above them as the list is scrolled up, so opening a conversation of
// 100,000 messages measures and lays out what can be seen, not the whole of
// it. Row r is message `messageCount() - rowCount() + r` of the log.
//
// setMessages() is called with the store's log on every state: a log that
// grew at its end only appends rows (a live message in a long conversation
// costs one row, not a new list); any other replaces them all. Rows
// that came in last play a short entrance (entranceProgress).
class MessageListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { senderNameRole = Qt::UserRole + 1, isMineRole, timeRole };

    explicit MessageListModel(QObject* parent = nullptr);

    // The signed-in user's id, by which the user's own messages are told
    // (trimmed; empty when signed out).
    void setUserId(const QString& userId);
    enum class Change { none, appended, replaced };
    Change setMessages(const MessageLog& messages);

    // The rows a conversation shown anew starts with.
    static constexpr int firstRows = 100;
    // All the messages of the conversation, shown or not yet.
    qsizetype messageCount() const { return m_messages.size(); }
    // Whether older messages than the first row wait to be shown.
    bool hasOlder() const { return m_first > 0; }
    // Puts up to `count` older messages above the first row; how many it put.
    int showOlder(int count);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const ChatMessage& messageAt(int row) const { return m_messages.at(m_first + row); }
    // Whether the sender's `_id` (else `id`) trimmed is the user's id trimmed.
    bool isMine(int row) const;
    // The sender's name above another's message: its `name`, else "User".
    static QString senderName(const ChatMessage& message);

    // 0 to 1: how far the row's entrance has come (1 for rows that play none).
    qreal entranceProgress(int row) const;
    bool isEntrancePlaying() const;
    static constexpr int entranceMs = 300;

private:
    void startEntrance(int fromRow);

    MessageLog m_messages;
    qsizetype m_first = 0;   // the message of row 0
    QString m_userId;
    int m_entranceFrom = 0;   // rows from here on play the entrance
    QElapsedTimer m_entranceClock;
};
