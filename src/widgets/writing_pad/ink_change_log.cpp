/*
 * Keeps the newest ink changes in a bounded list, each change raising the revision, so a reader
 * can ask for everything after a revision it saw. Every recorder goes through record, which drops
 * the oldest entry once capacity is reached; since refuses any request that reaches back past the
 * entries still kept. linesChanged turns lines into areas through reach: one per line for small
 * groups, one joined box for larger ones.
 */
#include "widgets/writing_pad/ink_change_log.h"

#include "widgets/writing_pad/ink_rasterizer.h"

#include <algorithm>

void InkChangeLog::record(Change change)
{
    // The revision still counts a dropped entry, so since detects the gap and returns none rather
    // than a partial list.
    if (m_changes.size() >= capacity)
        m_changes.removeFirst();
    m_changes.append(std::move(change));
    ++m_revision;
}

void InkChangeLog::lineAdded(const DrawnLinePtr& line)
{
    record({Change::Kind::lineAdded, line, {}});
}

void InkChangeLog::areaChanged(const QRectF& world)
{
    record({Change::Kind::areaChanged, nullptr, world});
}

void InkChangeLog::linesChanged(const DrawnLines& lines)
{
    // Lines without points have no ink.
    if (lines.size() <= linesRecordedOneByOne) {
        for (const DrawnLinePtr& line : lines) {
            if (!line->points.isEmpty())
                areaChanged(reach(*line));
        }
        return;
    }
    // (By hand: QRectF's union leaves out rectangles of no size.)
    std::optional<QRectF> box;
    for (const DrawnLinePtr& line : lines) {
        if (line->points.isEmpty())
            continue;
        const QRectF r = reach(*line);
        box = box ? QRectF(QPointF(std::min(box->left(), r.left()), std::min(box->top(), r.top())),
                           QPointF(std::max(box->right(), r.right()), std::max(box->bottom(), r.bottom())))
                  : r;
    }
    if (box)
        areaChanged(*box);
}

void InkChangeLog::everythingChanged()
{
    record({Change::Kind::everything, nullptr, {}});
}

std::optional<QList<InkChangeLog::Change>> InkChangeLog::since(quint64 revision) const
{
    // Example: at revision 300 with 256 changes kept, asking since 40 needs 260 changes, more than
    // are kept, so none is returned.
    if (revision > m_revision || m_revision - revision > quint64(m_changes.size()))
        return std::nullopt;
    return m_changes.mid(m_changes.size() - qsizetype(m_revision - revision));
}

QRectF InkChangeLog::reach(const DrawnLine& line)
{
    const InkRasterizer::LineExtent extent = InkRasterizer::extentOf(line);
    if (extent.isEmpty)
        return {};
    const qreal half = extent.paintWidth / 2;
    return QRectF(QPointF(extent.minX - half, extent.minY - half), QPointF(extent.maxX + half, extent.maxY + half));
}
