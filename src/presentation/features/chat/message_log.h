#pragma once

#include "domain/records/chat.h"

#include <QList>

#include <deque>
#include <memory>

// The messages of the open conversation as the chat state holds them: an
// immutable list whose copies share one buffer, so a live message appended
// to a conversation of thousands costs one message, not a copy of them all.
//
// A log is a view of the first size() messages of its buffer. appended()
// adds to the buffer in place when this view reaches its end (no other view
// sees past its own size, so none sees the change); otherwise it copies its
// messages into a buffer of its own first. Messages never move in a buffer,
// so a reference to one stays good while any log holds the buffer.
class MessageLog {
public:
    MessageLog() = default;
    explicit MessageLog(const QList<ChatMessage>& messages);

    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    const ChatMessage& at(qsizetype index) const { return (*m_buffer)[size_t(index)]; }
    const ChatMessage& first() const { return at(0); }
    const ChatMessage& last() const { return at(m_size - 1); }

    // These messages followed by `message`.
    MessageLog appended(const ChatMessage& message) const;
    // Whether `other` holds these messages and then maybe more, appended to them.
    bool isPrefixOf(const MessageLog& other) const;

    QList<ChatMessage> toList() const;

    // Same messages in the same order.
    bool operator==(const MessageLog& other) const;

    class const_iterator;
    const_iterator begin() const;
    const_iterator end() const;

private:
    using Buffer = std::deque<ChatMessage>;

    std::shared_ptr<Buffer> m_buffer;
    qsizetype m_size = 0;
};

class MessageLog::const_iterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = ChatMessage;
    using difference_type = std::ptrdiff_t;
    using pointer = const ChatMessage*;
    using reference = const ChatMessage&;

    const_iterator() = default;
    const_iterator(const MessageLog* log, qsizetype index) : m_log(log), m_index(index) {}
    reference operator*() const { return m_log->at(m_index); }
    pointer operator->() const { return &m_log->at(m_index); }
    const_iterator& operator++()
    {
        ++m_index;
        return *this;
    }
    const_iterator operator++(int)
    {
        const_iterator before = *this;
        ++m_index;
        return before;
    }
    bool operator==(const const_iterator& other) const { return m_log == other.m_log && m_index == other.m_index; }

private:
    const MessageLog* m_log = nullptr;
    qsizetype m_index = 0;
};

inline MessageLog::const_iterator MessageLog::begin() const { return {this, 0}; }
inline MessageLog::const_iterator MessageLog::end() const { return {this, m_size}; }
