#include "widgets/text/visible_text.h"

#include <QFontMetricsF>

#include <cmath>

namespace VisibleText {

qsizetype fitting(const QFont& font, qreal width, int lines)
{
    // The narrowest glyphs of a text face ("i", "l", ".", a thin space) take
    // about a sixth of the line's height; an eighth leaves room to spare.
    const qreal narrowest = std::max<qreal>(1.0, QFontMetricsF(font).height() / 8);
    const qreal perLine = std::ceil(std::max<qreal>(0, width) / narrowest) + 2;
    return qsizetype(perLine) * std::max(1, lines);
}

QString flatPrefix(const QString& text, qsizetype maxChars)
{
    maxChars = std::max<qsizetype>(1, maxChars);
    QString out;
    out.reserve(std::min(text.size(), maxChars + 1));
    bool pendingSpace = false;
    qsizetype at = 0;
    for (; at < text.size(); ++at) {
        const QChar c = text.at(at);
        if (c.isSpace()) {
            pendingSpace = !out.isEmpty();
            continue;
        }
        if (out.size() + (pendingSpace ? 1 : 0) >= maxChars)
            break;
        if (pendingSpace)
            out += QLatin1Char(' ');
        pendingSpace = false;
        out += c;
    }
    if (at >= text.size())
        return out;
    // Cut: never after half of a surrogate pair.
    if (!out.isEmpty() && out.back().isHighSurrogate())
        out.chop(1);
    return out + QChar(0x2026);
}

QString elided(const QString& text, const QFont& font, qreal width, Qt::TextElideMode mode)
{
    if (width <= 0)
        return {};
    const qsizetype room = fitting(font, width);
    QString shown;
    if (text.size() <= room) {
        shown = text;
        shown.replace(QLatin1Char('\n'), QLatin1Char(' '));
    } else if (mode == Qt::ElideRight || mode == Qt::ElideNone) {
        shown = flatPrefix(text, room);
    } else {
        // The two ends, each as much as could fill the width.
        shown = flatPrefix(text.left(room), room) + QChar(0x2026)
                + flatPrefix(text.right(room), room);
    }
    return QFontMetricsF(font).elidedText(shown, mode, width);
}

} // namespace VisibleText
