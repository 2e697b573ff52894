#include "presentation/features/chat/message_log.h"

#include <algorithm>

MessageLog::MessageLog(const QList<ChatMessage>& messages)
    : m_buffer(std::make_shared<Buffer>(messages.cbegin(), messages.cend())), m_size(messages.size())
{
}

MessageLog MessageLog::appended(const ChatMessage& message) const
{
    MessageLog next;
    if (m_buffer && qsizetype(m_buffer->size()) == m_size) {
        next.m_buffer = m_buffer;
    } else {
        next.m_buffer = std::make_shared<Buffer>();
        if (m_buffer)
            next.m_buffer->assign(m_buffer->cbegin(), m_buffer->cbegin() + m_size);
    }
    next.m_buffer->push_back(message);
    next.m_size = m_size + 1;
    return next;
}

bool MessageLog::isPrefixOf(const MessageLog& other) const
{
    if (m_size > other.m_size)
        return false;
    if (m_size == 0 || m_buffer == other.m_buffer)
        return true;
    return std::equal(begin(), end(), other.begin());
}

QList<ChatMessage> MessageLog::toList() const { return QList<ChatMessage>(begin(), end()); }

bool MessageLog::operator==(const MessageLog& other) const
{
    if (m_size != other.m_size)
        return false;
    return m_size == 0 || m_buffer == other.m_buffer || std::equal(begin(), end(), other.begin());
}
