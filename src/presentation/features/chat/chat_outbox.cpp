/*
 * Holds the user's sent messages until their echo comes back, as one list whose order is the typed
 * order. add queues an entry at link 0, and takeSendable stamps the entries that may go out with
 * the current link. echoed removes the first entry an echo matches. Once a link has died, settle
 * or sendAgain either drops the entries the server has or puts them back to link 0 in their place.
 * A chat's order holds because takeSendable lets no entry of a chat pass one of the same chat
 * written on an older link.
 */
#include "presentation/features/chat/chat_outbox.h"

#include <QUuid>

#include <algorithm>

// The client id is a fresh UUID without braces, so no two entries share one.
const ChatOutbox::Entry& ChatOutbox::add(const QString& chatId, const QString& content, const QString& afterId)
{
    m_entries.append({QUuid::createUuid().toString(QUuid::WithoutBraces), chatId, content, afterId, 0});
    return m_entries.last();
}

void ChatOutbox::echoed(const ChatMessage& message)
{
    const auto entry = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& candidate) {
        // An echo with a client id matches only that entry. Without one, it takes the first entry
        // of the same chat with the same text that has already been written, so two equal texts
        // take one echo each.
        if (!message.clientMessageId().isEmpty())
            return candidate.clientMessageId == message.clientMessageId();
        return candidate.link != 0 && candidate.chatId == message.chat() && candidate.content == message.content();
    });
    if (entry != m_entries.end())
        m_entries.erase(entry);
}

bool ChatOutbox::hasUnconfirmed(const QString& chatId, quint64 deadLinks) const
{
    return std::any_of(m_entries.cbegin(), m_entries.cend(),
                       [&](const Entry& entry) { return entry.chatId == chatId && entry.link != 0 && entry.link <= deadLinks; });
}

void ChatOutbox::settle(const QString& chatId, const MessageLog& messages, const QString& userId, quint64 deadLinks)
{
    QSet<QString> tags;
    for (const ChatMessage& message : messages) {
        if (!message.clientMessageId().isEmpty())
            tags.insert(message.clientMessageId());
    }
    QSet<qsizetype> claimed;   // messages already taken for an earlier entry
    // Where the user's message may stand: after the message `afterId`.
    const auto foundByText = [&](const Entry& entry) {
        // The search starts just after the last occurrence of afterId, or at the start when
        // afterId is empty or not in the list.
        qsizetype from = 0;
        if (!entry.afterId.isEmpty()) {
            for (qsizetype n = messages.size() - 1; n >= 0; --n) {
                if (messages.at(n).id() == entry.afterId) {
                    from = n + 1;
                    break;
                }
            }
        }
        for (qsizetype n = from; n < messages.size(); ++n) {
            const ChatMessage& message = messages.at(n);
            // Each listed message answers for one entry only: a second entry with the same text
            // needs a second match further down.
            if (!claimed.contains(n) && message.clientMessageId().isEmpty() && message.sender().idText.trimmed() == userId.trimmed()
                && message.content() == entry.content) {
                claimed.insert(n);
                return true;
            }
        }
        return false;
    };
    QList<Entry> kept;
    for (Entry entry : std::as_const(m_entries)) {
        // Entries of other chats, and those still waiting or written on the live link, are kept
        // unchanged.
        if (entry.chatId == chatId && entry.link != 0 && entry.link <= deadLinks) {
            if (tags.contains(entry.clientMessageId) || foundByText(entry))
                continue;   // the server has it
            entry.link = 0;   // lost: it goes out again, in its place
        }
        kept << entry;
    }
    m_entries = kept;
}

bool ChatOutbox::sendAgain(quint64 deadLinks, const std::optional<QString>& exceptChatId)
{
    bool any = false;
    for (Entry& entry : m_entries) {
        if (entry.link != 0 && entry.link <= deadLinks && entry.chatId != exceptChatId) {
            entry.link = 0;
            any = true;
        }
    }
    return any;
}

QList<ChatOutbox::Entry> ChatOutbox::takeSendable(quint64 link)
{
    QSet<QString> heldBack;   // chats with an older entry unconfirmed or still waiting
    QList<Entry> sendable;
    for (Entry& entry : m_entries) {
        // For example, at link 3 an entry of chat X written on link 2 holds X back, so a waiting X
        // entry behind it stays at 0. An entry on link 3 holds nothing back.
        if (entry.link != 0 && entry.link < link) {
            heldBack.insert(entry.chatId);
        } else if (entry.link == 0) {
            if (heldBack.contains(entry.chatId))
                continue;
            entry.link = link;
            sendable << entry;
        }
    }
    return sendable;
}
