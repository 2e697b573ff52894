#include "presentation/features/chat/conversation/bubble_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

bool isBreak(char16_t c) { return c == u'\n'; }

} // namespace

BubbleText::BubbleText(const QFont& font) : m_font(font)
{
    const QFontMetricsF metrics(font);
    m_lineHeight = metrics.height();
    m_ascent = metrics.ascent();
    for (char16_t c = 0x20; c < tableEnd; ++c)
        m_advance[c] = float(metrics.horizontalAdvance(QChar(c)));
}

bool BubbleText::isSimple(QStringView text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= tableEnd || (u < 0x20 && u != u'\n') || (u >= 0x7F && u < 0xA0) || u == 0xAD)
            return false;
    }
    return true;
}

WrappedText BubbleText::wrap(QStringView text, qreal width) const
{
    WrappedText wrapped;
    if (!isSimple(text)) {
        wrapped.shaped = true;
        QTextLayout layout(text.toString(), m_font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        qreal y = 0;
        qreal widest = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            wrapped.lines.append({line.textStart(), line.textLength(), float(y)});
            y += line.height();
            widest = std::max(widest, line.naturalTextWidth());
        }
        layout.endLayout();
        wrapped.size = QSizeF(std::ceil(widest), std::ceil(y));
        return wrapped;
    }

    const qsizetype end = text.size();
    const char16_t* chars = text.utf16();
    qreal widest = 0;
    const auto addLine = [&](qsizetype start, qsizetype stop, qreal lineWidth) {
        wrapped.lines.append({start, stop - start, float(m_lineHeight * wrapped.lines.size())});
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
        for (; j < end && !isBreak(chars[j]); ++j) {
            const char16_t c = chars[j];
            const qreal advance = m_advance[c];
            if (c == u' ') {
                if (j > lineStart && chars[j - 1] != u' ')
                    breakWidth = trimmed;
                x += advance;
                breakAt = j + 1;
                continue;
            }
            if (x + advance > width && j > lineStart) {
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
        addLine(lineStart, j, trimmed);
        if (j >= end)
            break;
        lineStart = j + 1;   // after the line break
    }
    wrapped.size = QSizeF(std::ceil(widest), std::ceil(m_lineHeight * wrapped.lines.size()));
    return wrapped;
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
    const auto firstBelow = [&](qreal y) {
        return std::upper_bound(wrapped.lines.cbegin(), wrapped.lines.cend(), y, [](qreal value, const WrappedText::Line& line) {
                   return value < line.top;
               }) - wrapped.lines.cbegin();
    };
    const qsizetype first = std::max<qsizetype>(0, firstBelow(from) - 1);
    const qsizetype end = std::min<qsizetype>(wrapped.lines.size(), std::max(first + 1, firstBelow(to)));
    if (first >= end)
        return;
    if (!wrapped.shaped) {
        for (qsizetype n = first; n < end; ++n) {
            const WrappedText::Line& line = wrapped.lines[n];
            painter.drawText(QPointF(topLeft.x(), topLeft.y() + line.top + m_ascent), text.mid(line.start, line.length).toString());
        }
        return;
    }
    // Only those lines are shaped again: they wrap the same from a line's start.
    const qsizetype start = wrapped.lines[first].start;
    const qsizetype stop = wrapped.lines[end - 1].start + wrapped.lines[end - 1].length;
    QTextLayout layout(text.mid(start, stop - start).toString(), m_font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    layout.draw(&painter, QPointF(topLeft.x(), topLeft.y() + wrapped.lines[first].top));
}
