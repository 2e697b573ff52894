#include "widgets/number_badge.h"

#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"

#include <QPainter>

namespace {

// The corners of the rounded square.
constexpr qreal badgeSquareRadius = 10;
// The smallest text, in pixels, whatever the share.
constexpr int smallestText = 9;

} // namespace

NumberBadge::NumberBadge(const QString& text, const QColor& fill, int size, QWidget* parent)
    : QWidget(parent), m_text(text), m_fill(fill), m_size(size)
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

NumberBadge::NumberBadge(int number, const QColor& fill, int size, QWidget* parent)
    : NumberBadge(QString::number(number), fill, size, parent)
{
}

void NumberBadge::setText(const QString& text)
{
    if (text != m_text) {
        m_text = text;
        update();
    }
}

void NumberBadge::setShape(Shape shape)
{
    m_shape = shape;
    update();
}

void NumberBadge::setTextShare(qreal share)
{
    m_textShare = qBound(0.0, share, 1.0);
    m_font.reset();
    update();
}

void NumberBadge::setTextFont(const FontStyle& font)
{
    m_font = font;
    update();
}

QFont NumberBadge::textFont() const
{
    if (m_font)
        return AppFonts::font(*m_font);
    // Whole pixels, rounded down (the nudge keeps a share that lands on a
    // whole number from falling just short of it).
    return AppFonts::outfit(qMax(smallestText, int(m_size * m_textShare + 1e-9)), QFont::Bold);
}

void NumberBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_fill);
    if (m_shape == Shape::circle)
        painter.drawEllipse(QRectF(rect()));
    else
        painter.drawRoundedRect(QRectF(rect()), badgeSquareRadius, badgeSquareRadius);
    painter.setPen(AppColors::onAccent);
    painter.setFont(textFont());
    painter.drawText(rect(), Qt::AlignCenter, m_text);
}
