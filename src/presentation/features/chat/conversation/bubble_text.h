#pragma once

#include <QFont>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <array>

class QPainter;

// A message's text wrapped into lines of a width, as a bubble shows it.
struct WrappedText {
    struct Line {
        qsizetype start = 0;
        qsizetype length = 0;
        float top = 0;               // of the line, from the text's top
        bool shaped = false;         // laid out by QTextLayout (drawn by it again)
        bool startsParagraph = true; // the first line after a line end (or of the text)
    };
    QList<Line> lines;
    QSizeF size;          // of the widest line by all lines
    bool shaped = false;  // some line was laid out by QTextLayout
};

// Wraps and draws plain text in one font at word boundaries (a word longer
// than the width is broken anywhere). A line ends at every line end of
// LineEnds (line_ends.h), in every script: the text is cut there into
// paragraphs, each wrapped on its own.
//
// A long conversation is measured as it opens, so measuring must not shape
// every message: a paragraph made only of Latin letters, digits, punctuation
// and spaces is measured from each character's advance, kept in a table, and
// drawn line by line as measured (kerning only ever narrows a line a
// little). Any other paragraph (other scripts, emoji, combining marks, tabs)
// is laid out by QTextLayout, which shapes it; only the lines drawn are
// shaped again to draw them.
//
// Callers keep what wrap() returns for as long as the width stays (it is the
// costly part) and draw only the lines in view.
class BubbleText {
public:
    explicit BubbleText(const QFont& font);

    const QFont& font() const { return m_font; }
    qreal lineHeight() const { return m_lineHeight; }

    WrappedText wrap(QStringView text, qreal width) const;
    // Draws the lines of `text`, wrapped as `wrapped` says, that meet
    // `visible`; the first line's top at `topLeft`, in the painter's pen.
    void draw(QPainter& painter, QStringView text, const WrappedText& wrapped, const QPointF& topLeft, qreal width,
              const QRectF& visible) const;

    // Whether `text` is measured from the advance table (line ends aside).
    static bool isSimple(QStringView text);

private:
    // Appends the lines of one paragraph (a text without line ends) from
    // `start` in the whole text, the first at `top`; returns the widest.
    qreal wrapParagraph(QStringView paragraph, qsizetype start, qreal width, WrappedText& wrapped, qreal& top) const;
    qreal wrapMeasured(QStringView paragraph, qsizetype start, qreal width, WrappedText& wrapped, qreal& top) const;
    qreal wrapShaped(QStringView paragraph, qsizetype start, qreal width, WrappedText& wrapped, qreal& top) const;

    static constexpr char16_t tableEnd = 0x180;   // Basic Latin, Latin-1 Supplement, Latin Extended-A

    QFont m_font;
    qreal m_lineHeight;
    qreal m_ascent;
    std::array<float, tableEnd> m_advance{};
};
