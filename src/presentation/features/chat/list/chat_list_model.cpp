/*
 * Shows the chats as a Qt list model and works out each row's name, one-line preview and time only
 * when the row is first asked for. The texts are kept in a cache by row until setChats changes the
 * data. setChats chooses one of three paths: do nothing, repaint every row, or reset the model.
 * Both data() and the row delegate read through textsAt, which fills the cache.
 */
#include "presentation/features/chat/list/chat_list_model.h"

#include "presentation/features/chat/chat_text.h"
#include "core/text/line_ends.h"

void ChatListModel::setChats(const QList<Chat>& chats, const QString& userId)
{
    // The same chats for the same user: nothing to repaint, and the cached texts stay good.
    if (chats == m_chats && userId == m_userId)
        return;
    // With the same count and the same user the rows keep their places, so a dataChanged over
    // every row is enough and views are not reset.
    if (chats.size() == m_chats.size() && userId == m_userId) {
        // A reload after a live message: the same rows, new contents.
        m_chats = chats;
        // The cache is keyed by row, and the rows now hold new contents, so every cached text is
        // stale.
        m_texts.clear();
        if (!chats.isEmpty())
            Q_EMIT dataChanged(index(0), index(int(chats.size()) - 1));
        return;
    }
    // A new count or a new user changes the rows themselves (names depend on m_userId), so the
    // views are reset.
    beginResetModel();
    m_chats = chats;
    m_userId = userId;
    m_texts.clear();
    endResetModel();
}

int ChatListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_chats.size()); }

QVariant ChatListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_chats.size())
        return {};
    const Chat& chat = m_chats.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case nameRole:
        return textsAt(index.row()).name;
    case previewRole:
        return textsAt(index.row()).preview;
    case timeRole:
        return textsAt(index.row()).time;
    case unreadRole:
        return chat.unreadCount();
    case isGroupRole:
        return chat.isGroup();
    default:
        return {};
    }
}

const ChatListModel::RowTexts& ChatListModel::textsAt(int row) const
{
    // The cache is mutable, so a const paint can fill it the first time it reads a row.
    auto texts = m_texts.find(row);
    if (texts == m_texts.end()) {
        const Chat& chat = m_chats.at(row);
        QString line = preview(chat);
        // Every line end becomes a space, so the preview always draws as a single line.
        for (QChar& c : line) {
            if (LineEnds::isLineEnd(c.unicode()))
                c = u' ';
        }
        texts = m_texts.insert(row, {ChatText::cut(chat.displayName(m_userId), ChatText::nameCharacters), line, time(chat)});
    }
    return *texts;
}

QString ChatListModel::preview(const Chat& chat)
{
    const std::optional<ChatLatestMessage> latest = chat.latestMessage();
    // A chat with no last message gets the placeholder rather than an empty line.
    if (!latest)
        return QStringLiteral("Start a conversation...");
    // A last message without text (an attachment, say) leaves the line empty.
    return ChatText::cut(latest->content().value_or(QString()), ChatText::previewCharacters);
}

QString ChatListModel::time(const Chat& chat)
{
    const std::optional<ChatLatestMessage> latest = chat.latestMessage();
    // There is no latest message, so there is no time: the result is an empty string.
    return latest ? ChatTimes::format(latest->createdAt()) : QString();
}
