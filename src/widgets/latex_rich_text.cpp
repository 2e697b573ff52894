/*
 * Lays out text that mixes plain runs with $-delimited formulas into wrapped lines, and paints it.
 * The constructor splits the text into runs once, typesetting each formula through the shared
 * formula cache. layoutFor builds a Layout for a width and keeps the two most recent;
 * heightForWidth, sizeHint, placements and painting all read them, and invalidate drops them when
 * the font or direction changes. Text with no dollar and no LaTeX skips the run flow and becomes
 * one QTextLayout.
 */
#include "widgets/latex_rich_text.h"

#include "widgets/theme/colors.h"
#include "widgets/theme/typography.h"
#include "domain/tex_rules.h"

#include <QEvent>
#include <QPainter>
#include <QTextLayout>
#include <QtMath>

namespace {

constexpr qreal defaultFontSize = FontTokens::richTextDefault.pixelSize;
const QChar dollar(u'$');

// Hard line breaks in a plain text break the line in QTextLayout too.
QString forLayout(QString text)
{
    text.replace(u'\n', QChar::LineSeparator);
    return text;
}

} // namespace

// One laid-out width. Items are in paint order, with rects relative to the top-left of the
// laid-out area; a plain run wrapped over several lines yields one item per line, all sharing the
// run's QTextLayout.
struct LatexRichText::Layout {
    struct Item {
        int run = 0;
        QRectF rect;
        std::shared_ptr<QTextLayout> text;  // plain runs
        int line = -1;                      // the line of `text`, or -1 for all of it
    };
    int width = -1;
    QSizeF size;
    QList<Item> items;
    qreal textScale = 1;  // plain text is drawn scaled by this (see plainFont)
};

LatexRichText::LatexRichText(const QString& text, const TextStyle& style, Qt::Alignment textAlign, QWidget* parent)
    : QWidget(parent), m_text(text), m_style(style), m_textAlign(textAlign), m_wholePlain(isWholePlain(text)),
      m_mathStyle(mathStyle(style))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Height for width lets a layout give the widget the height its wrapped lines need at the
    // width it is given.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);

    Tex::FormulaCache& cache = Tex::FormulaCache::instance();
    for (const Piece& piece : splitRuns(text)) {
        if (piece.kind == Kind::plain) {
            m_runs.append(Run{Kind::plain, piece.text, std::nullopt});
            continue;
        }
        const Tex::TypesetResult result = cache.typeset(Tex::FormulaKey{piece.text, m_mathStyle});
        // A formula the typesetter rejects is shown as its source with the dollars restored, so
        // none of the text is lost.
        if (result.ok())
            m_runs.append(Run{Kind::math, piece.text, result.formula});
        else
            m_runs.append(Run{Kind::plain, dollar + piece.text + dollar, std::nullopt});
    }
}

LatexRichText::~LatexRichText() = default;

bool LatexRichText::isWholePlain(const QString& text)
{
    // Text with neither a dollar nor LaTeX takes the single-layout path in layoutFor.
    return !text.contains(dollar) && !TexRules::isLatex(text);
}

QList<LatexRichText::Piece> LatexRichText::splitRuns(const QString& text)
{
    QString source = text;
    // LaTeX without dollars is treated as one whole formula.
    if (TexRules::isLatex(source) && !source.contains(dollar))
        source = dollar + source + dollar;
    if (!source.contains(dollar)) {
        if (source.isEmpty())
            return {};
        return {Piece{Kind::plain, source}};
    }

    // Display $$ is folded into $, so "a $$x$$ b" splits the same as "a $x$ b".
    source.replace(QStringLiteral("$$"), QStringLiteral("$"));
    // After the split, even parts lie outside dollars and odd parts inside: "a $x$ b" gives "a ",
    // "x", " b". In "a $x" the part after the lone dollar is a formula; blank formulas are
    // dropped.
    const QStringList parts = source.split(dollar, Qt::KeepEmptyParts);
    QList<Piece> pieces;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        if (i % 2 == 0) {
            if (!part.isEmpty())
                pieces.append(Piece{Kind::plain, part});
        } else if (!part.trimmed().isEmpty()) {
            pieces.append(Piece{Kind::math, part});
        }
    }
    return pieces;
}

Tex::FormulaStyle LatexRichText::mathStyle(const TextStyle& style)
{
    Tex::FormulaStyle math;
    math.color = style.color.value_or(AppColors::white);
    math.pixelSize = style.fontSize.value_or(defaultFontSize) + 1;
    math.weight = style.weight.value_or(QFont::Normal);
    math.style = Tex::MathStyle::Display;
    return math;
}

// Fonts come in whole pixel sizes only. A fractional size (8.4) is laid out
// at the next whole size (9) and scaled down by their ratio, with design
// metrics so that every advance scales alike: the text is 8.4 pixels tall,
// one pixel smaller than the math beside it.
LatexRichText::PlainFont LatexRichText::plainFont() const
{
    PlainFont plain{font(), 1};
    if (m_style.fontSize) {
        const qreal size = qMax<qreal>(1, *m_style.fontSize);
        // The 0.001 margin keeps a size like 9.0000001 from rounding up to 10.
        const int whole = qCeil(size - 0.001);
        plain.font.setPixelSize(whole);
        if (whole != size)
            plain.scale = size / whole;
    }
    if (m_style.weight)
        plain.font.setWeight(QFont::Weight(qBound(1, *m_style.weight, 1000)));
    return plain;
}

QColor LatexRichText::plainColor() const
{
    // Read on each call, so a palette change needs only a repaint.
    return m_style.color.value_or(palette().color(QPalette::WindowText));
}

const LatexRichText::Layout& LatexRichText::layoutFor(int width) const
{
    width = qMax(1, width);
    // Two layouts are kept, most recent first: a hit on the second swaps it to the front, and a
    // new layout pushes the older one out, so alternating between two widths builds nothing new.
    if (m_layouts[0] && m_layouts[0]->width == width)
        return *m_layouts[0];
    if (m_layouts[1] && m_layouts[1]->width == width) {
        std::swap(m_layouts[0], m_layouts[1]);
        return *m_layouts[0];
    }

    auto layout = std::make_shared<Layout>();
    layout->width = width;
    const PlainFont plain = plainFont();
    // Plain text is laid out at the whole font size over the width divided by the scale, and every
    // measure is then multiplied back by the scale: for size 8.4 the scale is 8.4/9, so 180 pixels
    // become about 192.9 layout units.
    const qreal scale = plain.scale;
    layout->textScale = scale;
    const qreal available = width;

    // Whole-plain text: one QTextLayout with the widget's alignment, and one item covering all its
    // lines.
    if (m_wholePlain) {
        auto text = std::make_shared<QTextLayout>(forLayout(m_text), plain.font);
        QTextOption option(m_textAlign & Qt::AlignHorizontal_Mask);
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setTextDirection(layoutDirection());
        option.setUseDesignMetrics(scale != 1);
        text->setTextOption(option);
        text->setCacheEnabled(true);
        qreal y = 0;
        qreal widest = 0;
        text->beginLayout();
        for (QTextLine line = text->createLine(); line.isValid(); line = text->createLine()) {
            line.setLineWidth(available / scale);
            line.setPosition(QPointF(0, y));
            y += line.height();
            widest = qMax(widest, line.naturalTextWidth());
        }
        text->endLayout();
        y *= scale;
        widest *= scale;
        layout->size = QSizeF(widest, y);
        // Text without runs gets no item to paint.
        if (!m_runs.isEmpty())
            layout->items.append(Layout::Item{0, QRectF(0, 0, available, y), text, -1});
        m_layouts[1] = std::move(m_layouts[0]);
        m_layouts[0] = std::move(layout);
        return *m_layouts[0];
    }

    // Runs flow into lines; each line is placed once it is complete.
    QList<Layout::Item> line;
    qreal x = 0;
    qreal y = 0;
    qreal widest = 0;
    const bool centred = (m_textAlign & Qt::AlignHorizontal_Mask) == Qt::AlignHCenter;
    // Closes the current line: its height is its tallest item, each item is centred vertically in
    // it, and the whole line is shifted by half the free width when centred, or by all of it right
    // to left. With 300 available and items ending at 200, the centred offset is 50.
    const auto endLine = [&] {
        qreal height = 0;
        for (const Layout::Item& item : line)
            height = qMax(height, item.rect.height());
        qreal offset = 0;
        if (centred)
            offset = (available - x) / 2;
        else if (layoutDirection() == Qt::RightToLeft)
            offset = available - x;
        for (Layout::Item& item : line) {
            item.rect.moveTo(item.rect.x() + offset, y + (height - item.rect.height()) / 2);
            layout->items.append(item);
        }
        widest = qMax(widest, x);
        y += height;
        line.clear();
        x = 0;
    };

    // Lays one plain run out with its first line limited to firstWidth, the rest of the current
    // line, and later lines to the full width; every line sits at 0 because endLine places the
    // items.
    const auto layText = [&](const QString& source, qreal firstWidth, QTextOption::WrapMode mode) {
        auto text = std::make_shared<QTextLayout>(source, plain.font);
        QTextOption option(Qt::AlignLeft);
        option.setWrapMode(mode);
        option.setTextDirection(layoutDirection());
        option.setUseDesignMetrics(scale != 1);
        text->setTextOption(option);
        text->setCacheEnabled(true);
        text->beginLayout();
        qreal lineWidth = firstWidth;
        for (QTextLine textLine = text->createLine(); textLine.isValid(); textLine = text->createLine()) {
            textLine.setLineWidth(lineWidth / scale);
            textLine.setPosition(QPointF(0, 0));
            lineWidth = available;
        }
        text->endLayout();
        return text;
    };

    for (int index = 0; index < m_runs.size(); ++index) {
        const Run& run = m_runs[index];
        if (run.kind == Kind::math) {
            // A formula never breaks: it starts a new line only when the current line has items
            // and it would overflow, so a formula wider than the widget still gets a line of its
            // own.
            const qreal w = run.formula->width() + 2 * mathMargin;
            if (!line.isEmpty() && x + w > available)
                endLine();
            line.append(Layout::Item{index, QRectF(x, 0, w, run.formula->ascent() + run.formula->descent()), {}, -1});
            x += w;
            continue;
        }

        const QString source = forLayout(run.text);
        std::shared_ptr<QTextLayout> text;
        if (!line.isEmpty()) {
            // Continue the line when at least the first word fits after what is there.
            text = layText(source, available - x, QTextOption::WordWrap);
            // The 0.01 absorbs rounding. When even the first line of the run overflows, or there
            // is none, the current line is closed and the run is laid out again from the left
            // edge.
            if (text->lineCount() == 0 || text->lineAt(0).naturalTextWidth() * scale > available - x + 0.01) {
                endLine();
                text.reset();
            }
        }
        if (!text)
            text = layText(source, available, QTextOption::WrapAtWordBoundaryOrAnywhere);
        for (int k = 0; k < text->lineCount(); ++k) {
            // Each wrapped line after the first closes the line before it.
            if (k > 0)
                endLine();
            const QTextLine textLine = text->lineAt(k);
            // A line that continues into the next run keeps its trailing blanks;
            // one that breaks here lets them hang.
            const bool last = k == text->lineCount() - 1;
            const qreal w = (last ? textLine.horizontalAdvance() : textLine.naturalTextWidth()) * scale;
            line.append(Layout::Item{index, QRectF(x, 0, w, textLine.height() * scale), text, k});
            x += w;
        }
    }
    // The last line is closed too, or its items would never reach the layout.
    if (!line.isEmpty())
        endLine();

    layout->size = QSizeF(widest, y);
    m_layouts[1] = std::move(m_layouts[0]);
    m_layouts[0] = std::move(layout);
    return *m_layouts[0];
}

QList<LatexRichText::Placement> LatexRichText::placements(int width) const
{
    QList<Placement> placed;
    for (const Layout::Item& item : layoutFor(width).items)
        placed.append(Placement{item.run, item.rect});
    return placed;
}

int LatexRichText::heightForWidth(int width) const
{
    // The 0.01 keeps a height of 20.004 from becoming 21.
    return qCeil(layoutFor(width).size.height() - 0.01);
}

QSize LatexRichText::sizeHint() const
{
    // The natural size: everything on one line (but hard line breaks).
    if (!m_naturalSize) {
        // A quarter of the widget size limit is wide enough that only hard breaks start new lines;
        // the result is kept until invalidate.
        const QSizeF natural = layoutFor(QWIDGETSIZE_MAX / 4).size;
        m_naturalSize = QSize(qCeil(natural.width() - 0.01), qCeil(natural.height() - 0.01));
    }
    return *m_naturalSize;
}

QSize LatexRichText::minimumSizeHint() const
{
    // Plain text wraps anywhere; a formula does not break. The height a
    // layout gives comes from heightForWidth.
    qreal widest = 0;
    for (const Run& run : m_runs) {
        if (run.kind == Kind::math)
            widest = qMax(widest, run.formula->width() + 2 * mathMargin);
    }
    const QSize natural = sizeHint();
    // So the minimum width is the widest formula with its margins, at least 1 and at most the
    // natural width, at the natural height.
    return QSize(qMin(natural.width(), qMax(qCeil(widest), 1)), natural.height());
}

void LatexRichText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintInto(painter, rect(), plainColor());
}

void LatexRichText::paintInto(QPainter& painter, const QRectF& box, const QColor& plainColor) const
{
    // Floored so that a widget's rect asks for the same integer width as heightForWidth did,
    // finding that layout in the cache.
    const Layout& layout = layoutFor(qFloor(box.width()));
    painter.save();
    painter.translate(box.topLeft());
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // The style's own colour wins over the colour passed in.
    painter.setPen(m_style.color.value_or(plainColor));
    Tex::FormulaCache& cache = Tex::FormulaCache::instance();
    for (const Layout::Item& item : layout.items) {
        const Run& run = m_runs[item.run];
        if (item.text) {
            painter.save();
            painter.translate(item.rect.topLeft());
            // Plain items were laid out at the whole pixel size, so they are drawn scaled down by
            // textScale about their top-left.
            painter.scale(layout.textScale, layout.textScale);
            // A line of -1 draws the whole layout of whole-plain text; otherwise only the one line
            // this item stands for is drawn.
            if (item.line < 0)
                item.text->draw(&painter, QPointF());
            else
                item.text->lineAt(item.line).draw(&painter, QPointF());
            painter.restore();
        } else {
            // mathMargin pads each side of a formula, and the baseline sits at its ascent below
            // the item's top.
            const QPointF baseline(item.rect.x() + mathMargin, item.rect.y() + run.formula->ascent());
            cache.paint(painter, Tex::FormulaKey{run.text, m_mathStyle}, *run.formula, baseline);
        }
    }
    painter.restore();
}

void LatexRichText::invalidate()
{
    // Both cached layouts and the natural size depend on font and direction, so all are dropped
    // before new geometry is requested.
    m_layouts[0].reset();
    m_layouts[1].reset();
    m_naturalSize.reset();
    updateGeometry();
    update();
}

void LatexRichText::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LayoutDirectionChange)
        invalidate();
    else if (event->type() == QEvent::PaletteChange)
        update();
    QWidget::changeEvent(event);
}
