/*
 * Builds a per-character box table for a page's text from the coarser run boxes QtPdf gives, then
 * answers point and range queries from it. The constructor first decides which characters belong
 * to which run (one each, one line each, or a share by run shape), then slices each run's box
 * along the text's direction by estimated glyph widths. read() builds the table once without a
 * direction, asks QtPdf for the first character of the first shared run to learn the direction,
 * then builds the table again with it. indexAt(), select() and selectIndexes() work only on the
 * stored boxes and runs.
 */
#include "widgets/pdf/pdf_text_table.h"

#include <QPdfDocument>
#include <QPdfSelection>

#include <algorithm>
#include <cmath>

namespace {

// A character QtPdf draws (and so gives a box): not a space, a line break
// or the second half of a surrogate pair.
bool isInked(const QString& text, qsizetype index)
{
    // Characters that are not inked stay out of every run's count; a low surrogate follows its
    // high half, which stands for the pair.
    const QChar c = text.at(index);
    return !c.isSpace() && !c.isLowSurrogate() && c.category() != QChar::Other_Control;
}

// About how wide a character is, in ems, in a common proportional font:
// enough to cut a run's box where its characters are.
double widthOf(QChar c)
{
    static const QString narrow = QStringLiteral(" .,:;'!|`iljIft()[]{}/\\-");
    if (narrow.contains(c))
        return 0.3;
    if (c == u'r')
        return 0.35;
    if (c == u'm' || c == u'w' || c == u'M' || c == u'W' || c == u'@' || c == u'%')
        return 0.85;
    if (c.isUpper())
        return 0.68;
    if (c.isDigit())
        return 0.56;
    // Characters from U+2000 up are treated as a full em wide.
    return c.unicode() < 0x2000 ? 0.54 : 1.0;
}

} // namespace

PdfTextTable::PdfTextTable(QString text, const QList<QRectF>& runs, std::optional<Direction> direction)
    : m_text(std::move(text)), m_boxes(m_text.size()), m_runs(m_text.size(), -1)
{
    QList<int> inked;
    for (qsizetype i = 0; i < m_text.size(); ++i)
        if (isInked(m_text, i))
            inked.append(int(i));
    // With nothing drawn or no runs, every character keeps an empty box and run -1, so indexAt()
    // finds nothing.
    if (inked.isEmpty() || runs.isEmpty())
        return;

    // The characters of each run, as index ranges into the text.
    QList<std::pair<int, int>> members;   // first, end
    // The lines: runs of the text between line breaks, with something drawn.
    QList<std::pair<int, int>> lines;
    for (qsizetype i = 0; i < m_text.size();) {
        qsizetype end = i;
        while (end < m_text.size() && m_text.at(end) != u'\r' && m_text.at(end) != u'\n')
            ++end;
        qsizetype first = i, last = end;
        while (first < last && !isInked(m_text, first))
            ++first;
        // The trailing trim stops at a low surrogate so that a line ending in a surrogate pair
        // keeps both halves.
        while (last > first && !isInked(m_text, last - 1) && !m_text.at(last - 1).isLowSurrogate())
            --last;
        if (first < last)
            lines.append({int(first), int(last)});
        i = end;
        while (i < m_text.size() && (m_text.at(i) == u'\r' || m_text.at(i) == u'\n'))
            ++i;
    }
    // The counts are compared in this order: when the runs equal both the characters drawn and the
    // lines, one run per character wins.
    if (runs.size() == inked.size()) {
        for (int index : std::as_const(inked))
            members.append({index, index + 1});
    } else if (runs.size() == lines.size()) {
        members = lines;
    } else {
        // Shared by the runs' widths (a glyph is about half as wide as the
        // run is tall), each run at least one character drawn.
        const qsizetype runCount = std::min(runs.size(), inked.size());
        QList<int> counts(runCount, 1);
        const qsizetype spare = inked.size() - runCount;
        QList<double> weights(runCount);
        double total = 0;
        for (qsizetype r = 0; r < runCount; ++r) {
            const QRectF run = runs.at(r).normalized();
            const double along = std::max(run.width(), run.height()), across = std::min(run.width(), run.height());
            // A 40 by 10 run weighs 40/5 - 1 = 7 and a 10 by 10 one weighs 1; with 10 characters
            // drawn over these two, the 8 spare split 7 and 1, giving counts of 8 and 2.
            weights[r] = std::max(0.0, along / std::max(0.5 * across, 0.1) - 1);
            total += weights[r];
        }
        QList<std::pair<double, qsizetype>> remainders;
        qsizetype given = 0;
        for (qsizetype r = 0; r < runCount; ++r) {
            const double share = total > 0 ? spare * weights[r] / total : double(spare) / runCount;
            const int whole = int(std::floor(share));
            counts[r] += whole;
            given += whole;
            remainders.append({share - whole, r});
        }
        // Largest remainders come first, and the stable sort keeps earlier runs first on ties:
        // shares of 1.5 and 1.5 for 3 spare give the odd one to the first run.
        std::stable_sort(remainders.begin(), remainders.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (qsizetype k = 0; given < spare; ++k, ++given)
            counts[remainders.at(k % remainders.size()).second] += 1;
        qsizetype next = 0;
        for (qsizetype r = 0; r < runCount; ++r) {
            const int first = inked.at(next);
            next += counts.at(r);
            // A run's range spans from its first to its last character drawn, so spaces between
            // them fall inside the run and get a slice too.
            members.append({first, inked.at(next - 1) + 1});
        }
    }

    for (qsizetype r = 0; r < members.size(); ++r) {
        const QRectF run = runs.at(r).normalized();
        const auto [first, end] = members.at(r);
        // The characters of the run, a pair's halves as one.
        QList<int> characters;
        for (int i = first; i < end; ++i)
            if (!m_text.at(i).isLowSurrogate())
                characters.append(i);
        const qsizetype count = characters.size();
        // Only a run of several characters shows which way the text runs; read() asks QtPdf about
        // this character.
        if (count > 1 && m_firstShared < 0)
            m_firstShared = first;
        // Without a given direction, a run at least as wide as it is tall goes rightwards, else
        // downwards.
        const Direction way = direction.value_or(run.width() >= run.height() ? Direction::leftToRight : Direction::downwards);
        // Each character's slice is as long as its likely width.
        QList<double> ends(count);
        double total = 0;
        for (qsizetype c = 0; c < count; ++c) {
            total += widthOf(m_text.at(characters.at(c)));
            ends[c] = total;
        }
        for (qsizetype c = 0; c < count; ++c) {
            QRectF box = run;
            if (count > 1) {
                // For "mi" in a run 23 wide, m takes 0.85/1.15 of it (about 17) and i takes the
                // remaining 6.
                const double from = (c == 0 ? 0 : ends.at(c - 1)) / total, to = ends.at(c) / total;
                switch (way) {
                case Direction::leftToRight:
                    box = QRectF(QPointF(run.left() + run.width() * from, run.top()), QPointF(run.left() + run.width() * to, run.bottom()));
                    break;
                case Direction::rightToLeft:
                    box = QRectF(QPointF(run.right() - run.width() * to, run.top()), QPointF(run.right() - run.width() * from, run.bottom()));
                    break;
                case Direction::downwards:
                    box = QRectF(QPointF(run.left(), run.top() + run.height() * from), QPointF(run.right(), run.top() + run.height() * to));
                    break;
                case Direction::upwards:
                    box = QRectF(QPointF(run.left(), run.bottom() - run.height() * to), QPointF(run.right(), run.bottom() - run.height() * from));
                    break;
                }
            }
            const int index = characters.at(c);
            // A low surrogate after the character shares its box and run, never reaching past the
            // run's end.
            for (int part = index; part < end && (part == index || m_text.at(part).isLowSurrogate()); ++part) {
                m_boxes[part] = box;
                m_runs[part] = int(r);
            }
        }
    }
}

PdfTextTable PdfTextTable::read(QPdfDocument& document, int page)
{
    // The whole text and its run boxes in one call.
    const QPdfSelection all = document.getAllText(page);
    QList<QRectF> runs;
    runs.reserve(all.bounds().size());
    for (const QPolygonF& bounds : all.bounds())
        runs.append(bounds.boundingRect());
    // The first build is made without a direction, only to learn which character begins the first
    // shared run.
    PdfTextTable table(all.text(), runs);
    if (table.m_firstShared < 0)
        return table;
    // Which end of its run the first character of a shared run is at tells the way the text runs.
    const QRectF run = runs.at(table.m_runs.at(table.m_firstShared)).normalized();
    // Asks QtPdf for that single character's own box; without one, the direction guessed from the
    // run's shape stands.
    const QPolygonF firstBounds = document.getSelectionAtIndex(page, table.m_firstShared, 1).bounds().value(0);
    if (firstBounds.isEmpty())
        return table;
    const QPointF centre = firstBounds.boundingRect().center();
    const double left = centre.x() - run.left(), right = run.right() - centre.x();
    const double top = centre.y() - run.top(), bottom = run.bottom() - centre.y();
    // The side of the run nearest the character is where the text starts; on equal distances, left
    // wins, then right, then top.
    const double nearest = std::min({left, right, top, bottom});
    const Direction way = nearest == left ? Direction::leftToRight
                          : nearest == right ? Direction::rightToLeft
                          : nearest == top   ? Direction::downwards
                                             : Direction::upwards;
    // Built a second time so that the slices follow the direction found.
    return PdfTextTable(all.text(), runs, way);
}

int PdfTextTable::indexAt(const QPointF& point) const
{
    int nearest = -1;
    double nearestDistance = 0;
    for (qsizetype i = 0; i < m_boxes.size(); ++i) {
        const QRectF& box = m_boxes.at(i);
        if (m_runs.at(i) < 0)
            continue;
        // A point inside two boxes takes the earlier character.
        if (point.x() >= box.left() && point.x() <= box.right() && point.y() >= box.top() && point.y() <= box.bottom())
            return int(i);
        if (point.x() < box.left() - hitTolerance || point.x() > box.right() + hitTolerance
            || point.y() < box.top() - hitTolerance || point.y() > box.bottom() + hitTolerance)
            continue;
        // The distance adds the gap to the nearer vertical side and the gap to the nearer
        // horizontal side; the strict comparison below keeps the earlier character on ties.
        const double distance = std::min(std::abs(point.x() - box.left()), std::abs(point.x() - box.right()))
                                + std::min(std::abs(point.y() - box.top()), std::abs(point.y() - box.bottom()));
        if (nearest < 0 || distance < nearestDistance) {
            nearest = int(i);
            nearestDistance = distance;
        }
    }
    return nearest;
}

PdfTextTable::Selection PdfTextTable::select(const QPointF& from, const QPointF& to) const
{
    int start = indexAt(from);
    int end = indexAt(to);
    // A drag that starts and ends on the same character selects nothing.
    if (start < 0 || end < 0 || start == end)
        return {};
    if (start > end)
        std::swap(start, end);
    // As QtPdf does: the later character is taken too when the point the
    // drag ends at lies right of its middle (whichever end that is).
    if (to.x() > m_boxes.at(end).center().x())
        ++end;
    return selectIndexes(start, end);
}

PdfTextTable::Selection PdfTextTable::selectIndexes(int first, int end) const
{
    Selection selection;
    // Clamping turns out-of-range or reversed indexes into an empty or shortened selection rather
    // than an out-of-range access.
    first = std::clamp(first, 0, size());
    end = std::clamp(end, first, size());
    selection.text = m_text.mid(first, end - first);
    int run = -1;
    // A new bound starts whenever the run changes; characters with no run are skipped without
    // ending the current bound, so the parts of one run on either side of them are joined.
    for (int i = first; i < end; ++i) {
        if (m_runs.at(i) < 0)
            continue;
        if (m_runs.at(i) != run) {
            run = m_runs.at(i);
            selection.bounds.append(m_boxes.at(i));
        } else {
            selection.bounds.last() |= m_boxes.at(i);
        }
    }
    return selection;
}
