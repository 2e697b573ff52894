#pragma once

#include <QString>
#include <QStringView>

#include <algorithm>

// The message being written, of any length, and the part of it that the
// input field holds.
//
// A line edit lays its whole text out again at every change and goes through
// all of it at every paint (each blink of the cursor among them), so a pasted
// text of a megabyte would stall the window at every key and twice a second.
// The field therefore holds a window of the text around the cursor, of at
// most windowCharacters (the whole text when it is shorter: far more than a
// line shows either way), and the draft keeps the whole text, where the
// window starts in it, the cursor and the selection's anchor, in positions of
// the whole text. The anchor may lie outside the window (a selection larger
// than it, Select All); the field then shows the part of the selection inside.
//
// What happens in the field is told to the draft: an edit (fieldEdited),
// which it folds into the whole text (an edit that replaced the field's part
// of a selection reaching beyond the window replaces the whole selection),
// and a move of the cursor or the selection (fieldMoved). When the cursor
// comes within edgeCharacters of an edge of the window with text beyond it,
// or the window has grown well past its size, needsRecentre() says so and
// recentre() moves the window to centre the cursor; the field then shows the
// window anew. What reaches beyond the window is done here: inserting a large
// text, selecting all, the selected text (to copy or cut), moving to the
// start or the end.
class MessageDraft {
public:
    static constexpr qsizetype windowCharacters = 4096;
    static constexpr qsizetype edgeCharacters = 512;

    // The whole text.
    const QString& text() const { return m_text; }
    qsizetype cursor() const { return m_cursor; }
    qsizetype anchor() const { return m_anchor; }
    bool hasSelection() const { return m_anchor != m_cursor; }
    qsizetype selectionStart() const { return std::min(m_anchor, m_cursor); }
    qsizetype selectionEnd() const { return std::max(m_anchor, m_cursor); }
    QString selectedText() const { return m_text.mid(selectionStart(), selectionEnd() - selectionStart()); }
    // Whether the selection reaches beyond the window.
    bool selectionBeyondWindow() const;

    // The window: where it starts in the text, and what the field holds.
    qsizetype windowStart() const { return m_windowStart; }
    qsizetype windowEnd() const { return m_windowStart + m_windowLength; }
    QStringView shown() const { return QStringView(m_text).mid(m_windowStart, m_windowLength); }
    // Whether the window holds the whole text.
    bool showsAll() const { return m_windowStart == 0 && m_windowLength == m_text.size(); }
    // The cursor and the anchor in the field (the anchor brought into the window).
    qsizetype shownCursor() const { return m_cursor - m_windowStart; }
    qsizetype shownAnchor() const { return std::clamp(m_anchor, m_windowStart, windowEnd()) - m_windowStart; }

    // Replaces the whole text, the cursor at its end; the window holds all
    // of it (as a field set to it does) until recentre().
    void setText(const QString& text);
    // Replaces the selection (or inserts at the cursor) with `text`, the cursor after it.
    void insert(QStringView text);
    // Removes the selection.
    void removeSelection() { insert(QStringView()); }
    void selectAll();
    // Moves the cursor to `position`, keeping the anchor when `select`.
    void moveTo(qsizetype position, bool select);

    // The field's text after an edit made there, before its cursor moved.
    void fieldEdited(const QString& fieldText);
    // The field's cursor and selection (positions in the field); `anchor`
    // equals `cursor` when nothing is selected.
    void fieldMoved(qsizetype cursor, qsizetype anchor);

    bool needsRecentre() const;
    // Moves the window to centre the cursor (never inside a pair of surrogates).
    void recentre();

private:
    QString m_text;
    qsizetype m_windowStart = 0;
    qsizetype m_windowLength = 0;
    qsizetype m_cursor = 0;
    qsizetype m_anchor = 0;
};
