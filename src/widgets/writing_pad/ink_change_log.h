#pragma once

#include "widgets/writing_pad/pad_model.h"

#include <QList>
#include <QRectF>

#include <optional>

// What changed in the finished ink, so that ink kept between repaints is
// drawn again only where it must be. The finished ink is every line on the
// canvas but the live line while that is the newest line and still drawn
// over the rest on its own.
//
// A change either puts a line on top of the finished ink, or says that the
// ink inside a world rectangle may differ (a line taken away, moved or
// extended below others), or that all of it may. Only the newest changes
// are kept; a reader that missed older ones starts afresh.
class InkChangeLog {
public:
    struct Change {
        enum class Kind { lineAdded, areaChanged, everything };
        Kind kind = Kind::everything;
        DrawnLinePtr line;   // lineAdded: the line now drawn over all other finished ink
        QRectF area;         // areaChanged: world coordinates
    };

    static constexpr int capacity = 256;
    // Beyond this many lines, a change to a group records the group's box.
    static constexpr int linesRecordedOneByOne = 32;

    // Grows by one with every change.
    quint64 revision() const { return m_revision; }

    void lineAdded(const DrawnLinePtr& line);
    void areaChanged(const QRectF& world);
    // The ink of these lines (where they are now) may have changed.
    void linesChanged(const DrawnLines& lines);
    void everythingChanged();

    // The changes after `revision`, oldest first; none when some of them are
    // no longer kept (or `revision` is not one of this log's).
    std::optional<QList<Change>> since(quint64 revision) const;

    // Where a line's ink may lie: the box of its points grown by half its
    // paint width (the faded edge and rounding are the reader's to add).
    static QRectF reach(const DrawnLine& line);

private:
    void record(Change change);

    QList<Change> m_changes;   // the newest, the last at m_revision
    quint64 m_revision = 0;
};
