#include "presentation/features/chat/chat_outbox.h"

#include <QUuid>

const ChatOutbox::Entry& ChatOutbox::add(const QString& chatId, const QString& content, const QString& afterId, quint64 link)
{
    m_entries.append({QUuid::createUuid().toString(QUuid::WithoutBraces), chatId, content, afterId, link});
    return m_entries.last();
}

void ChatOutbox::echoed(const ChatMessage& message)
{
    const auto entry = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& candidate) {
        if (!message.clientMessageId().isEmpty())
            return candidate.clientMessageId == message.clientMessageId();
        return candidate.chatId == message.chat() && candidate.content == message.content();
    });
    if (entry != m_entries.end())
        m_entries.erase(entry);
}

QStringList ChatOutbox::chatsSentBefore(quint64 link) const
{
    QStringList chats;
    for (const Entry& entry : m_entries) {
        if (entry.link < link && !chats.contains(entry.chatId))
            chats << entry.chatId;
    }
    return chats;
}

QList<ChatOutbox::Entry> ChatOutbox::missingFrom(const QString& chatId, const QList<ChatMessage>& messages, const QString& userId,
                                                 quint64 link)
{
    QSet<QString> tags;
    for (const ChatMessage& message : messages) {
        if (!message.clientMessageId().isEmpty())
            tags.insert(message.clientMessageId());
    }
    QSet<qsizetype> claimed;   // messages already taken for an earlier entry
    // Where the user's message may stand: after the message `afterId`.
    const auto foundByText = [&](const Entry& entry) {
        qsizetype from = 0;
        if (!entry.afterId.isEmpty()) {
            for (qsizetype n = messages.size() - 1; n >= 0; --n) {
                if (messages[n].id() == entry.afterId) {
                    from = n + 1;
                    break;
                }
            }
        }
        for (qsizetype n = from; n < messages.size(); ++n) {
            const ChatMessage& message = messages[n];
            if (!claimed.contains(n) && message.clientMessageId().isEmpty() && message.sender().idText.trimmed() == userId.trimmed()
                && message.content() == entry.content) {
                claimed.insert(n);
                return true;
            }
        }
        return false;
    };
    QList<Entry> missing;
    QList<Entry> kept;
    for (const Entry& entry : std::as_const(m_entries)) {
        if (entry.chatId != chatId || entry.link >= link) {
            kept << entry;
            continue;
        }
        if (tags.contains(entry.clientMessageId) || foundByText(entry))
            continue;   // the server has it
        missing << entry;
        kept << entry;
    }
    m_entries = kept;
    return missing;
}

void ChatOutbox::restartLinks()
{
    for (Entry& entry : m_entries)
        entry.link = 0;
}

void ChatOutbox::setLink(const QString& clientMessageId, quint64 link)
{
    for (Entry& entry : m_entries) {
        if (entry.clientMessageId == clientMessageId)
            entry.link = link;
    }
}
