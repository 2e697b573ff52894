/*
 * Sizes and paints the three chip styles: each constructor fixes the style and its font, and
 * sizeHint and paintEvent switch on it. The tinted style is also offered as static font, width and
 * paint helpers for views that draw chips without widgets, and the widget paints its own tinted
 * look through that same helper.
 */
#include "widgets/info_chip.h"

#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int chipIcon = 14;
constexpr int chipPadding = 10;
// Above and below the text of a filled chip.
constexpr int filledPadding = 3;

} // namespace

InfoChip::InfoChip(const QString& text, const QColor& color, std::optional<AppIcon> icon, QWidget* parent)
    : QWidget(parent), m_style(Style::tinted), m_text(text), m_color(color), m_icon(icon)
{
    setFont(tintedFont());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Hidden at once, so an empty chip takes no room in a layout.
    if (m_text.isEmpty())
        hide();
}

InfoChip::InfoChip(const QString& text, const QColor& color, const FontStyle& font, QWidget* parent)
    : QWidget(parent), m_style(Style::outlined), m_text(text), m_color(color)
{
    setFont(AppFonts::font(font));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (m_text.isEmpty())
        hide();
}

InfoChip::InfoChip(const QString& text, const QColor& color, TextTone tone, const FontStyle& font, QWidget* parent)
    : QWidget(parent), m_style(Style::filled), m_text(text), m_color(color), m_tone(tone)
{
    setFont(AppFonts::font(font));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (m_text.isEmpty())
        hide();
}

void InfoChip::setText(const QString& text, const QColor& color)
{
    m_text = text;
    m_color = color;
    // Visibility follows the text, so a chip that is emptied and later refilled reappears;
    // updateGeometry lets the layout take the new width.
    setVisible(!m_text.isEmpty());
    updateGeometry();
    update();
}

QFont InfoChip::tintedFont() { return AppFonts::font(FontTokens::smallNote); }

int InfoChip::tintedWidth(const QFontMetrics& metrics, const QString& text, bool withIcon)
{
    // Padding on both sides, plus the icon and its gap when shown: text 60 pixels wide with an
    // icon gives 20 + 60 + 14 + Spacing::xxs.
    return chipPadding * 2 + metrics.horizontalAdvance(text) + (withIcon ? chipIcon + Spacing::xxs : 0);
}

void InfoChip::paintTinted(QPainter& painter, const QRectF& box, const QString& text, const QColor& color,
                           const std::optional<AppIcon>& icon, const QColor& textColor)
{
    QPainterPath shape;
    // Inset by half a pixel so the 1-pixel edge lies inside the box; radii of half the height
    // round the ends fully.
    shape.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), box.height() / 2, box.height() / 2);
    painter.fillPath(shape, withOpacity(color, 0.12));
    painter.setPen(QPen(withOpacity(color, 0.3), 1));
    painter.drawPath(shape);
    qreal x = box.left() + chipPadding;
    if (icon) {
        Icons::paint(painter, *icon, QRectF(x, box.center().y() - chipIcon / 2.0, chipIcon, chipIcon), color);
        x += chipIcon + Spacing::xxs;
    }
    painter.setPen(textColor);
    // The text runs up to the right padding and is elided to that width, ending in an ellipsis
    // when it does not fit.
    const QRectF textBox(x, box.top(), box.right() - chipPadding - x + 1, box.height());
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                     painter.fontMetrics().elidedText(text, Qt::ElideRight, int(textBox.width())));
}

QSize InfoChip::sizeHint() const
{
    const QFontMetrics metrics(font());
    switch (m_style) {
    // Tinted chips have a fixed 26-pixel height whatever the font; outlined ones are the font's
    // height plus Spacing::xs.
    case Style::tinted:
        return {tintedWidth(metrics, m_text, m_icon.has_value()), tintedHeight};
    case Style::outlined:
        return {metrics.horizontalAdvance(m_text) + 2 * Spacing::sm, metrics.height() + Spacing::xs};
    case Style::filled:
        break;
    }
    // The box of its laid-out line, as a label measures its text.
    const QSize line = metrics.boundingRect(QRect(0, 0, 2000, 2000), Qt::AlignLeft | Qt::TextExpandTabs, m_text).size();
    return line + QSize(2 * chipPadding, 2 * filledPadding);
}

void InfoChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font());
    if (m_style == Style::tinted) {
        paintTinted(painter, QRectF(rect()), m_text, m_color, m_icon, ThemeContextExtension(this).textColor());
        return;
    }
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_style == Style::filled) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(m_color, 0.16));
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        // Filled: a 0.16 fill without an edge, and the text in the tone's colour, read from the
        // theme at paint time.
        painter.setPen(ThemedLabel::colorOf(m_tone, this));
    } else {
        painter.setPen(QPen(withOpacity(m_color, 0.5), 1));
        painter.setBrush(withOpacity(m_color, 0.15));
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        // Outlined: an edge at 0.5 and a fill at 0.15 of the colour, with the text in the full
        // colour.
        painter.setPen(m_color);
    }
    // Centred and not elided: with the Fixed size policy the chip gets its size hint, which holds
    // the whole text.
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}
