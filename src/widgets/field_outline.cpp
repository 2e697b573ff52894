/*
 * Paints a form field's box in one pass: the faded fill, then the border clipped around the
 * floating label's gap, then the label drawn unclipped across the top edge. Sizes and colours come
 * from the input decoration of the theme at `context`, and the painter's state is saved and
 * restored around the whole.
 */
#include "widgets/field_outline.h"

#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/theme_tokens.h"

#include <QPainter>
#include <QPainterPath>

namespace FieldOutline {

namespace {

constexpr qreal gapStart = 12;
constexpr qreal gapPadding = 4;

QColor faded(const QColor& color, qreal fade) { return withOpacity(color, color.alphaF() * fade); }

} // namespace

void paint(QPainter& painter, const QWidget* context, const QRectF& outline, bool focused, const QString& floatingLabel,
           qreal fade)
{
    const InputDecorationTheme decoration = ThemeTokens::themeAt(context).inputDecoration;
    const qreal radius = decoration.borderRadius;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(outline, radius, radius);
    painter.fillPath(shape, faded(decoration.fill, fade));

    const QFont labelFont = AppFonts::font(FontTokens::smallPrint);
    const QFontMetricsF metrics(labelFont);
    if (!floatingLabel.isEmpty()) {
        QPainterPath visible;
        // The clip is the outline grown by 4 on each side and by the headroom above, less a
        // rectangle 12 px in, as wide as the label plus 4 padding each side, reaching 3 px below
        // the top edge; only that stretch of border goes undrawn.
        visible.addRect(outline.adjusted(-4, -labelHeadroom - 4, 4, 4));
        QPainterPath gap;
        gap.addRect(QRectF(outline.left() + gapStart, outline.top() - labelHeadroom,
                           metrics.horizontalAdvance(floatingLabel) + 2 * gapPadding, labelHeadroom + 3));
        painter.setClipPath(visible.subtracted(gap));
    }
    const int borderWidth = focused ? decoration.focusedBorderWidth : decoration.borderWidth;
    painter.setPen(QPen(faded(focused ? decoration.focusedBorder : decoration.border, fade), borderWidth));
    painter.setBrush(Qt::NoBrush);
    // The pen straddles the path, so the rectangle comes in by half the width less half a pixel
    // (width 1 gives 0, width 2 gives 0.5), and the radius shrinks by the same to stay concentric.
    const qreal inset = borderWidth / 2.0 - 0.5;
    painter.drawRoundedRect(outline.adjusted(inset, inset, -inset, -inset), radius - inset, radius - inset);
    painter.setClipping(false);

    if (!floatingLabel.isEmpty()) {
        painter.setFont(labelFont);
        // The label does not follow fade itself: any fade below 1 gives it 0.6, else 1.
        painter.setPen(faded(focused ? decoration.focusedBorder : decoration.label, fade < 1 ? 0.6 : 1));
        // The baseline at the top edge plus half of ascent minus descent centres the glyphs on the
        // edge line.
        painter.drawText(QPointF(outline.left() + gapStart + gapPadding, outline.top() + (metrics.ascent() - metrics.descent()) / 2),
                         floatingLabel);
    }
    painter.restore();
}

} // namespace FieldOutline
