#pragma once

#include "domain/records/chat.h"

#include <QAbstractListModel>
#include <QHash>

// The user's chats as the chat list shows them: one row per chat in the
// store's order, with the name worked out for the signed-in user.
class ChatListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { nameRole = Qt::UserRole + 1, previewRole, timeRole, unreadRole, isGroupRole };

    using QAbstractListModel::QAbstractListModel;

    void setChats(const QList<Chat>& chats, const QString& userId);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const Chat& chatAt(int row) const { return m_chats.at(row); }
    // The chat's name for the user, cut to ChatText::nameCharacters.
    QString displayNameAt(int row) const;

    // The line under the name: the last message's text (cut to
    // ChatText::previewCharacters), or "Start a conversation..." when there is none.
    static QString preview(const Chat& chat);
    // The last message's time as "hh:mm AM"; empty without one or when it cannot be read.
    static QString time(const Chat& chat);

private:
    // A row's texts, worked out the first time the row is shown: a last
    // message of megabytes is read once, not at every paint.
    struct RowTexts {
        QString name;
        QString preview;
        QString time;
    };
    const RowTexts& textsAt(int row) const;

    QList<Chat> m_chats;
    QString m_userId;
    mutable QHash<int, RowTexts> m_texts;
};
