#pragma once

#include <QTextLayout>
#include <QTextOption>

// Lays out the text of `layout` wrapped to `width` (at word boundaries, or
// anywhere in a word longer than a line), each line placed under the one
// before, and answers the height of its lines.
inline qreal layOutWrapped(QTextLayout& layout, qreal width)
{
    QTextOption option = layout.textOption();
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
    return y;
}
