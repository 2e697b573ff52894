#pragma once

#include <QFont>
#include <QList>
#include <QSizeF>
#include <QString>

#include <array>

class QPainter;

// A message's text wrapped into lines of a width, as a bubble shows it.
struct WrappedText {
    struct Line {
        qsizetype start = 0;
        qsizetype length = 0;
    };
    QList<Line> lines;   // empty for text that needs shaping (laid out by QTextLayout)
    QSizeF size;         // of the widest line by all lines
};

// Wraps and draws plain text in one font at word boundaries (a word longer
// than the width is broken anywhere), line breaks kept.
//
// A long conversation is measured as it opens, so measuring must not shape
// every message: text made only of Latin letters, digits, punctuation and
// spaces is measured from each character's advance, kept in a table, and
// drawn line by line as measured (kerning only ever narrows a line a
// little). Any other text (other scripts, emoji, combining marks) is laid
// out by QTextLayout, which shapes it.
class BubbleText {
public:
    explicit BubbleText(const QFont& font);

    const QFont& font() const { return m_font; }
    qreal lineHeight() const { return m_lineHeight; }

    WrappedText wrap(const QString& text, qreal width) const;
    // Draws `text` as `wrapped` says, its first line's top at `topLeft`, in the painter's pen.
    void draw(QPainter& painter, const QString& text, const WrappedText& wrapped, const QPointF& topLeft, qreal width) const;

    // Whether `text` is measured from the advance table.
    static bool isSimple(const QString& text);

private:
    static constexpr char16_t tableEnd = 0x180;   // Basic Latin, Latin-1 Supplement, Latin Extended-A

    QFont m_font;
    qreal m_lineHeight;
    qreal m_ascent;
    std::array<float, tableEnd> m_advance{};
};
