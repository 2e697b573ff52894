/*
 * Implements MessageLog as a view over loaded messages followed by the first part of a shared live
 * deque. size() marks how far into the deque this view reaches. appended either pushes onto the
 * shared deque or copies its own part first. Comparisons check loaded parts with startsLike and
 * the rest message by message.
 */
#include "presentation/features/chat/message_log.h"

#include <algorithm>

MessageLog::MessageLog(const QList<ChatMessage>& messages)
    : m_live(std::make_shared<Buffer>(messages.cbegin(), messages.cend())), m_size(messages.size())
{
}

MessageLog::MessageLog(const ChatMessageList& loaded) : m_loaded(loaded), m_size(loaded.size()) {}

bool MessageLog::containsId(const QString& id) const
{
    if (m_loaded.containsId(id))
        return true;
    for (qsizetype n = m_loaded.size(); n < m_size; ++n) {
        if (at(n).id() == id)
            return true;
    }
    return false;
}

MessageLog MessageLog::appended(const ChatMessage& message) const
{
    MessageLog next;
    next.m_loaded = m_loaded;
    const qsizetype live = m_size - m_loaded.size();
    // Say there are 10 loaded messages and size is 12. A live buffer of 2 belongs to this view's
    // end, so it is pushed onto in place. A buffer of 3, lengthened by another log, gets its first
    // 2 copied instead.
    if (m_live && qsizetype(m_live->size()) == live) {
        next.m_live = m_live;
    } else {
        next.m_live = std::make_shared<Buffer>();
        if (m_live)
            next.m_live->assign(m_live->cbegin(), m_live->cbegin() + live);
    }
    next.m_live->push_back(message);
    next.m_size = m_size + 1;
    return next;
}

bool MessageLog::isPrefixOf(const MessageLog& other) const
{
    if (m_size > other.m_size)
        return false;
    if (m_size == 0)
        return true;
    // The loaded messages both have, compared as lists; the rest one by one.
    const qsizetype common = std::min({m_loaded.size(), other.m_loaded.size(), m_size});
    if (!m_loaded.startsLike(other.m_loaded, common))
        return false;
    // When neither side has loaded messages beyond common, the live parts match if they share one
    // buffer, or if this log has no live messages at all.
    if (common == m_loaded.size() && common == other.m_loaded.size() && (m_live == other.m_live || m_size == common))
        return true;
    for (qsizetype n = common; n < m_size; ++n) {
        if (!(at(n) == other.at(n)))
            return false;
    }
    return true;
}

QList<ChatMessage> MessageLog::toList() const { return QList<ChatMessage>(begin(), end()); }

// Equal logs are prefixes of each other; the size check makes one direction enough.
bool MessageLog::operator==(const MessageLog& other) const { return m_size == other.m_size && isPrefixOf(other); }
