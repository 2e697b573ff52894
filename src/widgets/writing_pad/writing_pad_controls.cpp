/*
 * Paints the writing pad's small controls by hand: a text button, a colour swatch, a label and a
 * divider. Each one reads its theme colours through ThemeContextExtension at paint time, so a
 * repaint is enough to follow a theme switch. Setters that change the size call updateGeometry so
 * layouts ask sizeHint again. The button's paintEvent repeats the sizeHint arithmetic (padding,
 * icon, gap, text, chevron), so its content lands in the width that was measured.
 */
#include "widgets/writing_pad/writing_pad_controls.h"

#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/icon_button.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QRadialGradient>
#include <QtMath>

namespace {

constexpr qreal buttonRadius = 9;

// The buttons paint their hover state from underMouse(), so they must repaint on enter and leave
// or the highlight would lag behind the pointer.
bool isHoverEvent(const QEvent* event)
{
    return event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave;
}

void prepareButton(QAbstractButton* button)
{
    // Without WA_Hover, Qt sends no HoverEnter or HoverLeave events, and the repaint in event()
    // would never happen.
    button->setAttribute(Qt::WA_Hover);
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
}

} // namespace

// ---- text button ----------------------------------------------------------

namespace {

constexpr int textButtonHeight = 34;
constexpr int padIconSize = IconButton::toolbar.iconSize;
constexpr int iconGap = 6;
constexpr int chevronWidth = 8;

} // namespace

PadTextButton::PadTextButton(const QString& text, QWidget* parent) : QAbstractButton(parent)
{
    prepareButton(this);
    setText(text);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QFont PadTextButton::textFont() const { return AppFonts::font(FontTokens::smallLabel); }

void PadTextButton::setPadIcon(std::optional<AppIcon> icon)
{
    if (m_icon == icon)
        return;
    m_icon = icon;
    updateGeometry();
    update();
}

void PadTextButton::setBackground(const QColor& background)
{
    m_background = background;
    update();
}

void PadTextButton::setShowsChevron(bool shows)
{
    m_chevron = shows;
    updateGeometry();
    update();
}

void PadTextButton::setMinimumTextWidth(int width)
{
    m_minimumTextWidth = width;
    updateGeometry();
}

QSize PadTextButton::sizeHint() const
{
    // The 14 or 8 padding must match paintEvent, or the drawn content would overrun or fall short
    // of the measured width. Example: no icon, unfilled, a text advance of 30.2 and a chevron give
    // 16 + 30.2 + 12 = 58.2, rounded up to 59.
    const int padding = m_background.isValid() ? 14 : 8;
    qreal width = 2 * padding;
    const qreal textWidth = text().isEmpty() ? 0 : QFontMetricsF(textFont()).horizontalAdvance(text());
    if (m_icon)
        width += padIconSize + (text().isEmpty() ? 0 : iconGap);
    width += qMax<qreal>(textWidth, m_minimumTextWidth);
    if (m_chevron)
        width += 4 + chevronWidth;
    return {qCeil(width), textButtonHeight};
}

bool PadTextButton::event(QEvent* event)
{
    if (isHoverEvent(event))
        update();
    return QAbstractButton::event(event);
}

void PadTextButton::paintEvent(QPaintEvent*)
{
    const ThemeContextExtension theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    const bool filled = m_background.isValid();

    QColor fill;
    // A filled button darkens when pressed and lightens on hover. An unfilled one gets a faint
    // text-colour wash only while enabled. Otherwise the fill stays invalid and no background is
    // drawn.
    if (filled)
        fill = isDown() ? m_background.darker(112) : underMouse() ? m_background.lighter(108) : m_background;
    else if (isEnabled() && isDown())
        fill = withOpacity(theme.textColor(), 0.12);
    else if (isEnabled() && underMouse())
        fill = withOpacity(theme.textColor(), 0.07);
    if (fill.isValid()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(box, filled ? 10 : buttonRadius, filled ? 10 : buttonRadius);
    }

    QColor color = filled ? AppColors::onAccent : theme.textColor();
    if (!isEnabled())
        color = withOpacity(AppColors::neutral, 0.3);
    const int padding = filled ? 14 : 8;
    qreal x = padding;
    if (m_icon) {
        const QRectF iconBox(x, (height() - padIconSize) / 2.0, padIconSize,
                             padIconSize);
        Icons::paint(painter, *m_icon, iconBox, color);
        x += padIconSize + (text().isEmpty() ? 0 : iconGap);
    }
    if (!text().isEmpty()) {
        const QFont font = textFont();
        // This is the same max as in sizeHint, so the text is centred in the slot that was
        // measured for it, even when the text is narrower than the minimum width.
        const qreal textWidth = qMax<qreal>(QFontMetricsF(font).horizontalAdvance(text()), m_minimumTextWidth);
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(QRectF(x, 0, textWidth, height()), Qt::AlignCenter, text());
        x += textWidth;
    }
    if (m_chevron) {
        // The arrow fills half of its icon's box, centred on its slot.
        x += 4;
        // arrowSide is 20, so the box starts (8 − 20) / 2 = −6 from the slot and spills 6 units
        // past each side of the 8-unit slot.
        constexpr qreal arrowSide = 2.5 * chevronWidth;
        const QRectF arrowBox(x + (chevronWidth - arrowSide) / 2, (height() - arrowSide) / 2, arrowSide, arrowSide);
        // Scaling the current alpha keeps the disabled dimming: a disabled colour at 0.3 draws the
        // arrow at 0.21.
        Icons::paint(painter, AppIcon::dropDown, arrowBox, withOpacity(color, color.alphaF() * 0.7));
    }
}

// ---- swatch ---------------------------------------------------------------

PadSwatch::PadSwatch(QRgb color, QWidget* parent) : QAbstractButton(parent), m_color(color)
{
    prepareButton(this);
    // This pins the swatch at 34 × 36, which leaves room around the 24-unit disc for the glow.
    setFixedSize(sizeHint());
}

void PadSwatch::setMarked(bool marked)
{
    if (m_marked == marked)
        return;
    m_marked = marked;
    update();
}

void PadSwatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    const qreal radius = discSize / 2.0;
    const QColor color = QColor::fromRgba(m_color);

    if (m_marked) {
        constexpr qreal glow = 6;
        QRadialGradient gradient(centre, radius + glow);
        gradient.setColorAt(0, withOpacity(color, 0.6));
        // The glow stays solid up to just inside the disc edge and then fades to nothing 6 units
        // out. With radius 12 the stop is 11 / 18 ≈ 0.61.
        gradient.setColorAt((radius - 1) / (radius + glow), withOpacity(color, 0.6));
        gradient.setColorAt(1, withOpacity(color, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawEllipse(centre, radius + glow, radius + glow);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(centre, radius, radius);
    painter.setBrush(Qt::NoBrush);
    if (m_marked) {
        painter.setPen(QPen(AppColors::primary, 3));
        // The ellipse is inset by half the pen width so the 3-unit ring lies wholly inside the
        // disc edge.
        painter.drawEllipse(centre, radius - 1.5, radius - 1.5);
    } else {
        painter.setPen(QPen(withOpacity(AppColors::neutral, 0.4), 1));
        painter.drawEllipse(centre, radius - 0.5, radius - 0.5);
    }
}

// ---- label ----------------------------------------------------------------

PadLabel::PadLabel(const QFont& font, Tone tone, QWidget* parent) : QWidget(parent), m_font(font), m_tone(tone)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PadLabel::setText(const QString& text)
{
    if (m_text == text)
        return;
    m_text = text;
    updateGeometry();
    update();
}

QSize PadLabel::sizeHint() const
{
    const QFontMetricsF metrics(m_font);
    const QStringList lines = m_text.split(QLatin1Char('\n'));
    qreal width = 0;
    for (const QString& line : lines)
        width = qMax(width, metrics.horizontalAdvance(line));
    // The height is lineSpacing times the number of lines. An empty text still splits into one
    // line, so an empty label keeps the height of one line.
    return QSizeF(width + 1, metrics.lineSpacing() * lines.size()).toSize() + QSize(1, 0);
}

void PadLabel::paintEvent(QPaintEvent*)
{
    const ThemeContextExtension theme(this);
    QPainter painter(this);
    painter.setFont(m_font);
    painter.setPen(m_tone == Tone::text ? theme.textColor() : theme.textColor70());
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, m_text);
}

// ---- divider --------------------------------------------------------------

PadDivider::PadDivider(QWidget* parent) : QWidget(parent) { setFixedSize(9, 22); }

void PadDivider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The 1-unit line is centred in the 9-unit-wide box, at x = 4.
    painter.fillRect(QRectF(width() / 2.0 - 0.5, 0, 1, height()),
                     withOpacity(ThemeContextExtension(this).textColor(), 0.12));
}
