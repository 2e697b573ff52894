#pragma once

#include "domain/records/chat.h"

#include <QList>

#include <deque>
#include <memory>

// The messages of the open conversation as the chat state holds them: the
// messages of the last load (a ChatMessageList, built as they are read)
// followed by those that arrived live. An immutable list whose copies share
// their buffers, so a live message appended to a conversation of thousands
// costs one message, not a copy of them all.
//
// A log is a view of its loaded messages and the first size() - loaded
// messages of its live buffer. appended() adds to the live buffer in place
// when this view reaches its end (no other view sees past its own size, so
// none sees the change); otherwise it copies its live messages into a buffer
// of its own first. Messages never move, so a reference to one stays good
// while any log holds its buffers.
//
// Two logs are compared without building their loaded messages where both
// were loaded from replies (ChatMessageList::startsLike); live messages are
// compared one by one.
class MessageLog {
public:
    MessageLog() = default;
    // Messages already built, all held as if they had come live.
    explicit MessageLog(const QList<ChatMessage>& messages);
    explicit MessageLog(const ChatMessageList& loaded);

    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    const ChatMessage& at(qsizetype index) const
    {
        const qsizetype loaded = m_loaded.size();
        return index < loaded ? m_loaded.at(index) : (*m_live)[size_t(index - loaded)];
    }
    const ChatMessage& first() const { return at(0); }
    const ChatMessage& last() const { return at(m_size - 1); }
    // The messages of the last load.
    const ChatMessageList& loaded() const { return m_loaded; }
    // Whether one of the messages has `id` (the loaded ones by their ids' hashes).
    bool containsId(const QString& id) const;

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

    ChatMessageList m_loaded;
    std::shared_ptr<Buffer> m_live;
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
