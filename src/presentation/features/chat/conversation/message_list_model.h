#pragma once

#include "domain/records/chat.h"
#include "presentation/features/chat/message_log.h"

#include <QAbstractListModel>
#include <QElapsedTimer>

// The messages of the open conversation, as the message list shows them.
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

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const ChatMessage& messageAt(int row) const { return m_messages.at(row); }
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
    QString m_userId;
    int m_entranceFrom = 0;   // rows from here on play the entrance
    QElapsedTimer m_entranceClock;
};
