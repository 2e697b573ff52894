/*
 * Lays out items left to right and wraps them onto a new line when the width runs out, each line
 * as tall as its tallest item. arrange serves both heightForWidth, which only measures, and
 * setGeometry, which also places the items.
 */
#include "presentation/features/exams/taking/inputs/flow_layout.h"

#include <QWidget>

FlowLayout::FlowLayout(int spacing, int lineSpacing, QWidget* parent)
    : QLayout(parent), m_spacing(spacing), m_lineSpacing(lineSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    // The layout owns its items and deletes them here.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

int FlowLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::sizeHint() const
{
    // One line when there is room for it.
    int width = 0;
    int height = 0;
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        // Spacing falls only between visible items; hidden ones are skipped.
        width += hint.width() + (width > 0 ? m_spacing : 0);
        height = qMax(height, hint.height());
    }
    const QMargins margins = contentsMargins();
    return QSize(width, height).grownBy(margins);
}

QSize FlowLayout::minimumSize() const
{
    QSize size;
    for (QLayoutItem* item : m_items)
        size = size.expandedTo(QSize(qMin(item->minimumSize().width(), 120), item->minimumSize().height()));
    return size.grownBy(contentsMargins());
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    // At least 1, so a zero width still places every item, one per line.
    const int available = qMax(1, area.width());
    struct Placed {
        QLayoutItem* item;
        QSize size;
    };
    QList<Placed> line;
    int lineWidth = 0;
    int y = area.y();
    const auto flush = [&] {
        if (line.isEmpty())
            return;
        int lineHeight = 0;
        for (const Placed& placed : line)
            lineHeight = qMax(lineHeight, placed.size.height());
        if (apply) {
            int x = area.x();
            for (const Placed& placed : line) {
                // Items shorter than their line are centred vertically within it.
                placed.item->setGeometry(QRect(QPoint(x, y + (lineHeight - placed.size.height()) / 2), placed.size));
                x += placed.size.width() + m_spacing;
            }
        }
        y += lineHeight + m_lineSpacing;
        line.clear();
        lineWidth = 0;
    };
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        // An item wider than the area is clamped to it, and when it supports height-for-width its
        // height is taken at that clamped width.
        const int width = qMin(item->sizeHint().width(), available);
        const int height = item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
        // Example: with 200 available and spacing 8, items of 120 and 90 would need 218, so the
        // second starts a new line; a first item never breaks a line.
        if (!line.isEmpty() && lineWidth + m_spacing + width > available)
            flush();
        lineWidth += (line.isEmpty() ? 0 : m_spacing) + width;
        line.append({item, QSize(width, height)});
    }
    flush();
    const int used = y - area.y();
    // The spacing after the last line is removed; with no visible items only the margins remain.
    return (used > 0 ? used - m_lineSpacing : 0) + contentsMargins().top() + contentsMargins().bottom();
}
