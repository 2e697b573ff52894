/*
 * Lays out and paints a chat bubble's text. wrap splits the text at its line ends into paragraphs
 * and wraps each one into lines that carry offsets and tops; draw paints only the lines within a
 * visible band. A paragraph that the advance table covers is wrapped by summing cached advances,
 * and any other goes through QTextLayout; those lines are marked shaped and laid out again when
 * drawn. Both paths use the metrics cached by the constructor, so one BubbleText serves one font.
 * draw expects the WrappedText that wrap made for the same text and width.
 */
#include "presentation/features/chat/conversation/bubble_text.h"

#include "core/text/line_ends.h"
#include "widgets/text/wrapped_layout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

BubbleText::BubbleText(const QFont& font) : m_font(font)
{
    const QFontMetricsF metrics(font);
    m_lineHeight = metrics.height();
    m_ascent = metrics.ascent();
    // Only characters from 0x20 up to tableEnd get an advance, which is why isSimple sends any
    // other character to shaping.
    for (char16_t c = 0x20; c < tableEnd; ++c)
        m_advance[c] = float(metrics.horizontalAdvance(QChar(c)));
}

bool BubbleText::isSimple(QStringView text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (LineEnds::isLineEnd(u))
            continue;
        // Beyond the table's range, C0 and C1 controls and the soft hyphen also send the paragraph
        // to QTextLayout.
        if (u >= tableEnd || u < 0x20 || (u >= 0x7F && u < 0xA0) || u == 0xAD)
            return false;
    }
    return true;
}

WrappedText BubbleText::wrap(QStringView text, qreal width) const
{
    WrappedText wrapped;
    qreal top = 0;
    qreal widest = 0;
    qsizetype start = 0;
    while (true) {
        // Each line end closes a paragraph, and the text after the last one is a paragraph too.
        // Even when it is empty it adds a line, so a trailing line end adds an empty last line.
        const LineEnds::End end = LineEnds::next(text, start);
        const qsizetype stop = end.at < 0 ? text.size() : end.at;
        widest = std::max(widest, wrapParagraph(text.mid(start, stop - start), start, width, wrapped, top));
        if (end.at < 0)
            break;
        start = end.at + end.length;
    }
    // Width and height are rounded up to whole units; the height is the sum of every line's
    // height.
    wrapped.size = QSizeF(std::ceil(widest), std::ceil(top));
    return wrapped;
}

qreal BubbleText::wrapParagraph(QStringView paragraph, qsizetype start, qreal width, WrappedText& wrapped, qreal& top) const
{
    const qsizetype first = wrapped.lines.size();
    const qreal widest = isSimple(paragraph) ? wrapMeasured(paragraph, start, width, wrapped, top)
                                             : wrapShaped(paragraph, start, width, wrapped, top);
    // Only the paragraph's first line is marked, which lets draw keep a shaped run within one
    // paragraph.
    for (qsizetype n = first; n < wrapped.lines.size(); ++n)
        wrapped.lines[n].startsParagraph = n == first;
    return widest;
}

qreal BubbleText::wrapShaped(QStringView paragraph, qsizetype start, qreal width, WrappedText& wrapped, qreal& top) const
{
    // One shaped paragraph flags the whole text as shaped.
    wrapped.shaped = true;
    QTextLayout layout(paragraph.toString(), m_font);
    layOutWrapped(layout, width);
    qreal widest = 0;
    for (int n = 0; n < layout.lineCount(); ++n) {
        const QTextLine line = layout.lineAt(n);
        // The layout's offsets are relative to the paragraph, so start shifts them into the whole
        // text. Heights come from the layout, not from m_lineHeight.
        wrapped.lines.append({start + line.textStart(), line.textLength(), float(top), true});
        top += line.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    return widest;
}

qreal BubbleText::wrapMeasured(QStringView paragraph, qsizetype start, qreal width, WrappedText& wrapped, qreal& top) const
{
    const qsizetype end = paragraph.size();
    const char16_t* chars = paragraph.utf16();
    qreal widest = 0;
    const auto addLine = [&](qsizetype from, qsizetype stop, qreal lineWidth) {
        wrapped.lines.append({start + from, stop - from, float(top)});
        top += m_lineHeight;
        widest = std::max(widest, lineWidth);
    };
    qsizetype lineStart = 0;
    while (true) {
        qreal x = 0;
        qreal trimmed = 0;            // the width up to the last character that is not a space
        qsizetype breakAt = -1;       // where the word after the last spaces starts
        qreal breakWidth = 0;         // the line's width before those spaces
        qsizetype j = lineStart;
        bool wrappedHere = false;
        for (; j < end; ++j) {
            const char16_t c = chars[j];
            const qreal advance = m_advance[c];
            // Spaces never overflow: they hang at the line's end, and a break after them reports
            // the width up to the last non-space.
            if (c == u' ') {
                if (j > lineStart && chars[j - 1] != u' ')
                    breakWidth = trimmed;
                x += advance;
                breakAt = j + 1;
                continue;
            }
            // Requiring j > lineStart puts at least one character on each line, even one wider
            // than width. For example, with width 50, every advance 10 and "ab cdef", x is 50 when
            // e arrives, so the line [0,3) "ab " ends with width 20 and "cdef" fits on the next
            // line.
            if (x + advance > width && j > lineStart) {
                // breakWidth stays 0 while the line so far is only spaces, so such a line is cut
                // mid-word at j instead.
                if (breakAt > lineStart && breakWidth > 0) {
                    addLine(lineStart, breakAt, breakWidth);
                    lineStart = breakAt;
                } else {
                    addLine(lineStart, j, trimmed);
                    lineStart = j;
                }
                wrappedHere = true;
                break;
            }
            x += advance;
            trimmed = x;
        }
        if (wrappedHere)
            continue;
        // The rest of the paragraph, possibly empty, becomes its last line.
        addLine(lineStart, j, trimmed);
        return widest;
    }
}

void BubbleText::draw(QPainter& painter, QStringView text, const WrappedText& wrapped, const QPointF& topLeft, qreal width,
                      const QRectF& visible) const
{
    if (wrapped.lines.isEmpty())
        return;
    painter.setFont(m_font);
    // The lines that meet the visible band, found by their tops.
    const qreal from = visible.top() - topLeft.y();
    const qreal to = visible.bottom() - topLeft.y();
    // Gives the index of the first line whose top lies below y; this relies on lines being stored
    // in top order.
    const auto firstBelow = [&](qreal y) {
        return std::upper_bound(wrapped.lines.cbegin(), wrapped.lines.cend(), y, [](qreal value, const WrappedText::Line& line) {
                   return value < line.top;
               }) - wrapped.lines.cbegin();
    };
    // Stepping back one takes the line that starts above the band but reaches into it. For
    // example, with tops 0, 20, 40, 60 and a band from 25 to 45, first is 1 and end is 3.
    const qsizetype first = std::max<qsizetype>(0, firstBelow(from) - 1);
    // At least one line is drawn, even for a band of zero height.
    const qsizetype end = std::min<qsizetype>(wrapped.lines.size(), std::max(first + 1, firstBelow(to)));
    if (first >= end)
        return;
    for (qsizetype n = first; n < end;) {
        const WrappedText::Line& line = wrapped.lines[n];
        if (!line.shaped) {
            // Measured lines are drawn at their baseline, which lies one ascent below their top.
            painter.drawText(QPointF(topLeft.x(), topLeft.y() + line.top + m_ascent), text.mid(line.start, line.length).toString());
            ++n;
            continue;
        }
        // The shaped lines in view of one paragraph are shaped again, from
        // the first: they wrap the same from a line's start.
        qsizetype last = n;
        // A run stops at the band's end or at the next paragraph's first line, so one layout never
        // spans a line end.
        while (last + 1 < end && wrapped.lines[last + 1].shaped && !wrapped.lines[last + 1].startsParagraph)
            ++last;
        const qsizetype start = line.start;
        const qsizetype stop = wrapped.lines[last].start + wrapped.lines[last].length;
        QTextLayout layout(text.mid(start, stop - start).toString(), m_font);
        layOutWrapped(layout, width);
        layout.draw(&painter, QPointF(topLeft.x(), topLeft.y() + line.top));
        n = last + 1;
    }
}
