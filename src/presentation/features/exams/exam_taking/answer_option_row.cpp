/*
 * Draws a choice option by hand as a rounded box with a marker and wrapped text. One value,
 * m_shown, runs from 0 to 1 and drives every colour: setChosen either jumps it or lets m_fade
 * animate it, and each step repaints. heightForWidth sizes the row from the same text area
 * paintEvent draws into.
 */
#include "presentation/features/exams/exam_taking/answer_option_row.h"

#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/icons.h"

#include <QPainter>
#include <QVariantAnimation>

namespace {

constexpr int optionPaddingX = 16;
constexpr int optionPaddingY = 14;
constexpr int optionMarkerSize = 22;
constexpr int markerGap = 14;
constexpr int fadeMs = 200;

// Blends each RGBA channel linearly: t 0 gives `from`, t 1 gives `to`, and t 0.5 takes alpha 0 and
// 1 to 0.5.
QColor mix(const QColor& from, const QColor& to, qreal t)
{
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t, from.greenF() + (to.greenF() - from.greenF()) * t,
                            from.blueF() + (to.blueF() - from.blueF()) * t,
                            from.alphaF() + (to.alphaF() - from.alphaF()) * t);
}

} // namespace

AnswerOptionRow::AnswerOptionRow(const QString& text, Marker marker, QWidget* parent)
    : QAbstractButton(parent), m_marker(marker), m_fade(new QVariantAnimation(this))
{
    setText(text);
    setCursor(Qt::PointingHandCursor);
    setFont(AppFonts::font(TextRole::bodyLarge));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_fade->setDuration(fadeMs);
    connect(m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_shown = value.toReal();
        update();
    });
}

void AnswerOptionRow::setChosen(bool chosen, bool animated)
{
    // Setting the state a row already has changes nothing and restarts no fade.
    if (chosen == m_chosen)
        return;
    m_chosen = chosen;
    m_fade->stop();
    // A hidden row, or one asked not to animate, jumps straight to its end state.
    if (!animated || !isVisible()) {
        m_shown = chosen ? 1 : 0;
        update();
        return;
    }
    // The fade starts from the current fraction, so reversing midway runs from, say, 0.4 back to
    // 0.
    m_fade->setStartValue(m_shown);
    m_fade->setEndValue(chosen ? 1.0 : 0.0);
    m_fade->start();
}

QRect AnswerOptionRow::textRect(int width) const
{
    const int left = optionPaddingX + optionMarkerSize + markerGap;
    // Text starts after padding, marker and gap, 16 + 22 + 14 = 52 px; width 400 leaves 400 - 52 -
    // 16 = 332, never below 20. Height stays 0 for callers to set.
    return {left, optionPaddingY, qMax(20, width - left - optionPaddingX), 0};
}

int AnswerOptionRow::heightForWidth(int width) const
{
    const QRect area = textRect(width);
    const int textHeight = fontMetrics().boundingRect(QRect(0, 0, area.width(), 10000), Qt::TextWordWrap, text()).height();
    // A 20 px line gives max(22, 20) + 28 = 50.
    return qMax(optionMarkerSize, textHeight) + 2 * optionPaddingY;
}

QSize AnswerOptionRow::sizeHint() const { return {400, heightForWidth(400)}; }

QSize AnswerOptionRow::minimumSizeHint() const { return {120, optionMarkerSize + 2 * optionPaddingY}; }

void AnswerOptionRow::paintEvent(QPaintEvent*)
{
    const ThemeContextExtension theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal t = m_shown;
    // The border widens from 1 to 1.5 px as the row is chosen and is inset by half its width so
    // the stroke stays inside the widget.
    const qreal edge = 1 + 0.5 * t;
    const QRectF box = QRectF(rect()).adjusted(edge / 2, edge / 2, -edge / 2, -edge / 2);
    painter.setPen(QPen(mix(theme.glassBorder(), AppColors::primary, t), edge));
    painter.setBrush(mix(theme.glassBg(), withOpacity(AppColors::primary, 0.15), t));
    painter.drawRoundedRect(box, 14, 14);

    const QRectF marker(optionPaddingX, (height() - optionMarkerSize) / 2.0, optionMarkerSize, optionMarkerSize);
    painter.setPen(QPen(mix(theme.textColor54(), AppColors::primary, t), 2));
    painter.setBrush(withOpacity(AppColors::primary, t));
    const QRectF ring = marker.adjusted(1, 1, -1, -1);
    if (m_marker == Marker::circle)
        painter.drawEllipse(ring);
    else
        painter.drawRoundedRect(ring, 5, 5);
    if (t > 0)
        Icons::paint(painter, AppIcon::check, marker.adjusted(3, 3, -3, -3), withOpacity(AppColors::onAccent, t));

    painter.setFont(font());
    painter.setPen(isEnabled() ? theme.textColor() : theme.textColor60());
    QRect area = textRect(width());
    area.setHeight(height() - 2 * optionPaddingY);
    painter.drawText(area, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, text());
}
