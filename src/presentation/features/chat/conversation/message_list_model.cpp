/*
 * Presents the newest part of a message log as list rows, with row 0 at message m_first.
 * setMessages compares the new log with the held one: an unchanged log does nothing, a log that
 * grew at its end inserts rows, and anything else resets to the last firstRows messages. showOlder
 * lowers m_first to reveal earlier messages. One shared clock times the entrance of every row from
 * m_entranceFrom on, so all of those rows move together.
 */
#include "presentation/features/chat/conversation/message_list_model.h"

#include "presentation/features/chat/chat_text.h"

#include <algorithm>

namespace {

// Rows of a list shown anew that play the entrance: those that can be in
// view at the bottom.
constexpr int entranceRowsOnReset = 20;

} // namespace

MessageListModel::MessageListModel(QObject* parent) : QAbstractListModel(parent) {}

void MessageListModel::setUserId(const QString& userId)
{
    // The id is trimmed because isMine compares it with the sender's trimmed id, and a new id can
    // flip isMineRole on every row.
    m_userId = userId.trimmed();
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), {isMineRole});
}

MessageListModel::Change MessageListModel::setMessages(const MessageLog& messages)
{
    const qsizetype old = m_messages.size();
    // An identical log emits nothing and does not restart the entrance.
    if (messages == m_messages)
        return Change::none;
    // An empty held log always takes the reset path, so m_first gets set. For example, if 150
    // messages are held with m_first 50 (100 rows) and 153 arrive with the old ones as prefix,
    // rows 100 to 102 are inserted, m_first stays 50, and those three rows play the entrance.
    if (old > 0 && messages.size() > old && m_messages.isPrefixOf(messages)) {
        const int rows = rowCount();
        beginInsertRows({}, rows, rows + int(messages.size() - old) - 1);
        m_messages = messages;
        endInsertRows();
        startEntrance(rows);
        return Change::appended;
    }
    beginResetModel();
    m_messages = messages;
    // For 250 messages, m_first becomes 150 and 100 rows show; for 40 messages, m_first is 0 and
    // all 40 show.
    m_first = std::max<qsizetype>(0, messages.size() - firstRows);
    endResetModel();
    // Only the last entranceRowsOnReset rows animate; with 100 rows, that is rows 80 to 99.
    startEntrance(std::max(0, rowCount() - entranceRowsOnReset));
    return Change::replaced;
}

int MessageListModel::showOlder(int count)
{
    // The count is clamped to between 0 and the number still hidden; with m_first 30,
    // showOlder(100) reveals 30.
    const int shown = int(std::min<qsizetype>(std::max(0, count), m_first));
    if (shown == 0)
        return 0;
    beginInsertRows({}, 0, shown - 1);
    m_first -= shown;
    endInsertRows();
    // The rows playing their entrance moved down.
    m_entranceFrom += shown;
    return shown;
}

int MessageListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_messages.size() - m_first); }

QVariant MessageListModel::data(const QModelIndex& index, int role) const
{
    // Rows past the end and invalid indexes yield an empty QVariant for every role.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const ChatMessage& message = messageAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return ChatText::cut(message.content(), ChatText::previewCharacters);
    case senderNameRole:
        return senderName(message);
    case isMineRole:
        return isMine(index.row());
    case timeRole:
        return ChatTimes::format(message.createdAt());
    default:
        return {};
    }
}

bool MessageListModel::isMine(int row) const { return messageAt(row).sender().idText.trimmed() == m_userId; }

QString MessageListModel::senderName(const ChatMessage& message)
{
    return ChatText::cut(message.sender().name.value_or(QStringLiteral("User")), ChatText::nameCharacters);
}

void MessageListModel::startEntrance(int fromRow)
{
    m_entranceFrom = fromRow;
    m_entranceClock.start();
}

qreal MessageListModel::entranceProgress(int row) const
{
    // Rows above m_entranceFrom, and every row before any entrance was started, are fully in.
    // Otherwise progress is elapsed time over 300 ms, clamped, so 150 ms gives 0.5.
    if (row < m_entranceFrom || !m_entranceClock.isValid())
        return 1;
    return std::clamp(qreal(m_entranceClock.elapsed()) / entranceMs, 0.0, 1.0);
}

bool MessageListModel::isEntrancePlaying() const { return m_entranceClock.isValid() && m_entranceClock.elapsed() < entranceMs; }
