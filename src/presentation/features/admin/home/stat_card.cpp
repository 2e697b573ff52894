/*
 * Draws a statistic card by hand. The constructor stores the label, count, accent and icon and
 * exposes the label and count to accessibility. paintEvent fills a rounded glass card tinted with
 * the accent, then stacks the icon, the count and the label around the vertical centre, with each
 * text shrunk by fitted to the inner width.
 */
#include "presentation/features/admin/home/stat_card.h"

#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// `font` made smaller, if need be, so that `text` fits `width`.
QFont fitted(QFont font, const QString& text, qreal width)
{
    const qreal advance = QFontMetricsF(font).horizontalAdvance(text);
    // The font is scaled by width / advance and floored at 8 pixels. For example, a 32 px count
    // that is 200 wide in 150 of space drops to int(32 × 150 / 200) = 24 px. The advance > 0 test
    // keeps empty text from dividing by zero.
    if (advance > width && advance > 0)
        font.setPixelSize(std::max(8, int(font.pixelSize() * width / advance)));
    return font;
}

} // namespace

StatCard::StatCard(const QString& label, qint64 count, const QColor& accent, AppIcon icon, QWidget* parent)
    : QWidget(parent), m_label(label), m_count(count), m_accent(accent), m_icon(icon)
{
    setAccessibleName(label);
    setAccessibleDescription(countText());
    setMinimumSize(96, 74);
}

void StatCard::paintEvent(QPaintEvent*)
{
    const ThemeContextExtension theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The rectangle is inset by half a pixel so the 1 px border stroke lies inside the widget
    // rather than half outside it.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath card;
    card.addRoundedRect(box, Radius::xl, Radius::xl);
    painter.fillPath(card, theme.glassBg());
    painter.fillPath(card, withOpacity(m_accent, 0.06));
    painter.setPen(QPen(withOpacity(m_accent, 0.3), 1));
    painter.drawPath(card);

    // Icon, count and label, stacked in the middle and scaled to the card.
    const qreal inner = box.width() - 2 * Spacing::sm;
    // The icon is 22% of the card height, held between 18 and 36. A card 74 high (box 73) gives
    // 16.06, which is raised to 18.
    const qreal iconSize = std::clamp(box.height() * 0.22, 18.0, 36.0);
    const QFont countFont = fitted(AppFonts::font(FontTokens::largeFigure), countText(), inner);
    const QFont labelFont = fitted(AppFonts::font(TextRole::caption), m_label, inner);
    const qreal countHeight = QFontMetricsF(countFont).height();
    const qreal labelHeight = QFontMetricsF(labelFont).height();
    const qreal total = iconSize + Spacing::xs + countHeight + labelHeight;
    // Starting half the stack's height above the centre centres the whole stack vertically.
    qreal y = box.center().y() - total / 2;

    Icons::paint(painter, m_icon, QRectF(box.center().x() - iconSize / 2, y, iconSize, iconSize).toAlignedRect(), m_accent);
    y += iconSize + Spacing::xs;
    painter.setPen(theme.textColor());
    painter.setFont(countFont);
    painter.drawText(QRectF(box.left(), y, box.width(), countHeight), Qt::AlignCenter, countText());
    y += countHeight;
    painter.setPen(theme.textColor60());
    painter.setFont(labelFont);
    painter.drawText(QRectF(box.left(), y, box.width(), labelHeight), Qt::AlignCenter, m_label);
}
