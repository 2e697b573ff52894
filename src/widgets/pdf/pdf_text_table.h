#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>

class QPdfDocument;

// Where each character of a page's text is, read once (off the UI thread:
// a heavy page takes QtPdf a second a call) so that choosing the text
// between two points is a lookup.
//
// The text and the places are QtPdf's: points, y down from the top of the
// page as shown, x as in user space (see PdfPageLayout::textToUser()). QtPdf
// gives a box per run of text drawn at once (a glyph, a word or a line), not
// per character: with as many runs as characters drawn each has its own
// (files that place glyphs one by one, as QPdfWriter's); with as many runs
// as lines each line has its run; else the characters are shared among the
// runs by their widths. A run's box is then cut in slices as wide as its
// characters are likely to be, along the way the text runs (read from its
// first character). The spaces and line
// breaks QtPdf puts between runs have no box.
//
//     const PdfTextTable table = PdfTextTable::read(document, page);   // on the worker
//     const PdfTextTable::Selection words = table.select(from, to);     // at each move
class PdfTextTable {
public:
    struct Selection {
        QString text;
        QList<QRectF> bounds;   // one per run, in text order
    };

    // A point this far (in points) beside or above a character still takes it.
    static constexpr double hitTolerance = 8;

    // The way the characters of a run follow each other in text coordinates.
    enum class Direction { leftToRight, rightToLeft, downwards, upwards };

    PdfTextTable() = default;
    // The text of `page` as `text`, with `runs` the boxes QtPdf gives for
    // the whole of it; the runs' characters follow each other `direction`,
    // or along the longer side of the run (rightwards or downwards) without one.
    PdfTextTable(QString text, const QList<QRectF>& runs, std::optional<Direction> direction = std::nullopt);

    // One call of QtPdf on `page` of `document`, and one more where runs hold several characters.
    static PdfTextTable read(QPdfDocument& document, int page);

    const QString& text() const { return m_text; }
    int size() const { return int(m_text.size()); }
    // Character `index`'s box; empty for one QtPdf put in (a space or line break between runs).
    QRectF box(int index) const { return m_boxes.value(index); }

    // The character at `point`: the first whose box holds it, else the
    // nearest (by its distances from the box's nearer sides) within
    // hitTolerance; -1 when none is.
    int indexAt(const QPointF& point) const;

    // The text from the character at `from` up to the one at `to`, or back:
    // the later of the two is taken only when `to` lies right of its
    // middle. Empty when either point takes no character or both the same.
    // Its bounds join the boxes of the characters of each run.
    Selection select(const QPointF& from, const QPointF& to) const;
    // The characters from `first` up to (not with) `end`.
    Selection selectIndexes(int first, int end) const;

private:
    QString m_text;
    QList<QRectF> m_boxes;   // per character
    QList<int> m_runs;       // per character: its run, -1 for none
    int m_firstShared = -1;  // the first character of the first run of several, -1 when none is
};
