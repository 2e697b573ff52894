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

    // What a row shows, worked out the first time the row is shown and kept
    // until the chats change: a name or a last message of megabytes is read
    // and cut once, never at each paint.
    struct RowTexts {
        QString name;      // the chat's name for the user, cut to ChatText::nameCharacters
        QString preview;   // preview(), its line ends turned into spaces: one line
        QString time;
    };
    const RowTexts& textsAt(int row) const;
    // The chat's name for the user, cut to ChatText::nameCharacters.
    QString displayNameAt(int row) const { return textsAt(row).name; }

    // The line under the name: the last message's text (cut to
    // ChatText::previewCharacters), or "Start a conversation..." when there is none.
    static QString preview(const Chat& chat);
    // The last message's time as "hh:mm AM"; empty without one or when it cannot be read.
    static QString time(const Chat& chat);

private:
    QList<Chat> m_chats;
    QString m_userId;
    mutable QHash<int, RowTexts> m_texts;
};
