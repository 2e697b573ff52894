/*
 * Keeps the whole message, the cursor, the selection's anchor and the window the field holds, all
 * in positions of the whole text. insert, selectAll and moveTo act on the whole text and recentre
 * the window at once, while fieldEdited and fieldMoved only fold the field's own changes in, so
 * the window may grow or the cursor near its edge until needsRecentre() asks for recentre().
 */
#include "presentation/features/chat/conversation/message_draft.h"

#include <algorithm>

bool MessageDraft::selectionBeyondWindow() const
{
    return hasSelection() && (selectionStart() < m_windowStart || selectionEnd() > windowEnd());
}

void MessageDraft::setText(const QString& text)
{
    m_text = text;
    // The window covers all of the new text, to match a field set to it.
    m_cursor = m_anchor = text.size();
    m_windowStart = 0;
    m_windowLength = text.size();
}

void MessageDraft::insert(QStringView text)
{
    const qsizetype from = selectionStart();
    // With no selection this replaces nothing, so the text goes in at the cursor.
    m_text.replace(from, selectionEnd() - from, text.data(), text.size());
    m_cursor = m_anchor = from + text.size();
    recentre();
}

void MessageDraft::selectAll()
{
    m_anchor = 0;
    m_cursor = m_text.size();
    recentre();
}

void MessageDraft::moveTo(qsizetype position, bool select)
{
    m_cursor = std::clamp<qsizetype>(position, 0, m_text.size());
    if (!select)
        m_anchor = m_cursor;
    recentre();
}

void MessageDraft::fieldEdited(const QString& fieldText)
{
    const QStringView before = shown();
    if (selectionBeyondWindow()) {
        // Did the field replace its part of the selection? Then the whole
        // selection goes, for what the field put in its place.
        const qsizetype from = selectionStart();
        const qsizetype to = selectionEnd();
        // Window [100, 200) and selection [50, 150): head is 0 and tail 50, so a field now reading
        // "x" and the old last 50 characters means "x" replaced the whole selection, the window
        // then starts at 50 and is 51 long.
        const qsizetype head = std::clamp(from, m_windowStart, windowEnd()) - m_windowStart;
        const qsizetype tail = windowEnd() - std::clamp(to, m_windowStart, windowEnd());
        const QStringView now(fieldText);
        if (now.size() >= head + tail && now.left(head) == before.left(head) && now.right(tail) == before.right(tail)) {
            const QStringView put = now.mid(head, now.size() - head - tail);
            m_text.replace(from, to - from, put.data(), put.size());
            // The field's first character: where the selection began, when it began before the window.
            m_windowStart = std::min(m_windowStart, from);
            m_windowLength = fieldText.size();
            m_cursor = m_anchor = from + put.size();
            return;
        }
    }
    // Any other edit stays inside the window: its span of the text becomes the field's text.
    m_text.replace(m_windowStart, before.size(), fieldText);
    m_windowLength = fieldText.size();
    m_cursor = std::min(m_cursor, windowEnd());
    // The cursor is kept in the window and the anchor in the text; the field's own move follows
    // through fieldMoved.
    m_anchor = std::min(m_anchor, m_text.size());
}

void MessageDraft::fieldMoved(qsizetype cursor, qsizetype anchor)
{
    const qsizetype shownAnchorBefore = shownAnchor();
    const bool anchorOutside = m_anchor < m_windowStart || m_anchor > windowEnd();
    m_cursor = m_windowStart + std::clamp<qsizetype>(cursor, 0, m_windowLength);
    if (anchor == cursor)
        m_anchor = m_cursor;
    else if (!(anchorOutside && anchor == shownAnchorBefore))   // an anchor beyond the window stays where it is
        m_anchor = m_windowStart + std::clamp<qsizetype>(anchor, 0, m_windowLength);
}

bool MessageDraft::needsRecentre() const
{
    // The field's edits have grown the window past 4,608 characters.
    if (m_windowLength > windowCharacters + edgeCharacters)
        return true;
    if (m_windowStart > 0 && m_cursor - m_windowStart < edgeCharacters)
        return true;
    // Within 512 of the window's end while text goes on beyond it.
    return windowEnd() < m_text.size() && windowEnd() - m_cursor < edgeCharacters;
}

void MessageDraft::recentre()
{
    const qsizetype size = m_text.size();
    qsizetype length = std::min(size, windowCharacters);
    // Text 10,000 long, cursor 9,000: length 4,096, start clamp(6,952, 0, 5,904) = 5,904, so the
    // window is [5,904, 10,000).
    qsizetype start = std::clamp<qsizetype>(m_cursor - length / 2, 0, size - length);
    // Never half of a pair of surrogates at either end.
    if (start > 0 && m_text.at(start).isLowSurrogate()) {
        --start;
        ++length;
    }
    // A low surrogate just past the end belongs to the window's last character, so it is taken in;
    // the window may end up two longer than windowCharacters.
    if (start + length < size && m_text.at(start + length).isLowSurrogate())
        ++length;
    m_windowStart = start;
    m_windowLength = length;
}
