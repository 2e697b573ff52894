#pragma once

#include "domain/text_style.h"
#include "platform/tex/formula_cache.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <memory>
#include <optional>

class QTextLayout;

// A display-only text whose pieces between "$" signs are typeset as math and
// the rest shown as ordinary text, flowing left to right in one wrapping row.
//
// A text without "$" that still reads as TeX (TexRules::isLatex) is math as a
// whole; "$$" reads as "$"; pieces alternate plain and math from a plain one.
// Math is set one pixel larger than the style's size (16 when unset), in the
// style's colour (white when unset) and weight, with 2 pixels of room on each
// side; a piece the typesetter rejects is shown as plain "$" + piece + "$".
// A text left without any "$" is one plain text in `textAlign` as given;
// otherwise lines are centred for Qt::AlignHCenter and start-aligned for any
// other alignment.
//
// Splitting and typesetting happen once, on construction; the row is laid
// out once per width, and formulas are painted from FormulaCache's pixmaps.
class LatexRichText : public QWidget {
    Q_OBJECT

public:
    enum class Kind { plain, math };
    struct Piece {
        Kind kind;
        QString text;
        bool operator==(const Piece&) const = default;
    };
    // One run as shown: a plain text, or a typeset formula.
    struct Run {
        Kind kind;
        QString text;                    // the plain text shown, or the TeX source
        std::optional<Tex::Formula> formula;
    };
    // Where a run, or one line of a wrapped plain run, sits at a width.
    struct Placement {
        int run;                         // index into runs()
        QRectF rect;                     // in widget coordinates
    };

    // Room left and right of each formula, logical pixels.
    static constexpr qreal mathMargin = 2;

    LatexRichText(const QString& text, const TextStyle& style, Qt::Alignment textAlign = Qt::AlignLeft,
                  QWidget* parent = nullptr);
    ~LatexRichText() override;

    // The pieces of `text` in order, empty plain pieces and blank math
    // pieces left out. A text that ends up without any "$" is one plain piece.
    static QList<Piece> splitRuns(const QString& text);
    // Whether `text` is shown as one plain text in its own alignment.
    static bool isWholePlain(const QString& text);
    // How math is set for `style`.
    static Tex::FormulaStyle mathStyle(const TextStyle& style);

    const QString& text() const { return m_text; }
    const TextStyle& style() const { return m_style; }
    Qt::Alignment textAlign() const { return m_textAlign; }
    const QList<Run>& runs() const { return m_runs; }
    // The runs placed at `width`, in order.
    QList<Placement> placements(int width) const;

    // Paints the text laid out at `box`'s width from its top left, plain text
    // in `plainColor`: a text that is never shown as a widget of its own can
    // be drawn by the widget that holds it (a painted table's cells). The
    // style's own colour, when it has one, comes first.
    void paintInto(QPainter& painter, const QRectF& box, const QColor& plainColor) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Layout;
    // The font plain runs are laid out with, and the scale they are drawn at.
    struct PlainFont {
        QFont font;
        qreal scale = 1;
    };
    const Layout& layoutFor(int width) const;
    PlainFont plainFont() const;
    QColor plainColor() const;
    void invalidate();

    QString m_text;
    TextStyle m_style;
    Qt::Alignment m_textAlign;
    bool m_wholePlain = false;
    Tex::FormulaStyle m_mathStyle;
    QList<Run> m_runs;
    // The last two widths laid out (a layout asks for a height at one width
    // and then paints at it; keeping two avoids thrashing).
    mutable std::shared_ptr<Layout> m_layouts[2];
    mutable std::optional<QSize> m_naturalSize;
};
