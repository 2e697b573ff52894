#include "services/api_client.h"

#include <utility>

std::shared_ptr<ReplyOrder::Entry> ReplyOrder::enter()
{
    m_entries.push_back(std::make_shared<Entry>());
    return m_entries.back();
}

void ReplyOrder::ready(const std::shared_ptr<Entry>& entry, std::function<void()> handOn)
{
    if (entry->ready)
        return;   // dropped meanwhile
    entry->ready = true;
    entry->handOn = std::move(handOn);
    handOnReady();
}

void ReplyOrder::drop(const std::shared_ptr<Entry>& entry)
{
    entry->ready = true;
    entry->handOn = nullptr;
    handOnReady();
}

void ReplyOrder::handOnReady()
{
    // A reply handed on finishes its task, whose immediate steps run within
    // this call; they never reach this client, but a nested call would hand
    // on out of order, so it leaves the work to the loop below.
    if (m_handingOn)
        return;
    m_handingOn = true;
    while (!m_entries.empty() && m_entries.front()->ready) {
        const std::function<void()> handOn = std::move(m_entries.front()->handOn);
        m_entries.pop_front();
        if (handOn)
            handOn();
    }
    m_handingOn = false;
}
