/*
 * Shows an error message with an icon in a tinted rounded box that stays hidden until showMessage
 * and, when asked, shakes sideways as it appears. The shake is a QVariantAnimation from 0 to 1
 * whose value becomes a damped sine offset, applied by moving the widget away from m_restingPos.
 * moveEvent tells the layout's moves from the box's own: a layout move sets a new resting place
 * and the current offset is reapplied on it, while moves made by shakeTo are ignored through
 * m_movingItself.
 */
#include "widgets/error_box.h"

#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "widgets/icon_view.h"
#include "widgets/themed_label.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVariantAnimation>
#include <QtMath>

namespace {

constexpr int iconSize = 20;
constexpr int boxPadding = 14;
// The shake: 8 swings a second, up to 8 pixels to either side, dying away.
constexpr qreal shakeHz = 8;
constexpr qreal shakeAmplitude = 8;

} // namespace

ErrorBox::ErrorBox(bool shakes, QWidget* parent)
    : QWidget(parent), m_shakes(shakes), m_text(new ThemedLabel(QString(), TextTone::error)), m_shake(new QVariantAnimation(this))
{
    m_text->setObjectName(QStringLiteral("errorMessage"));
    m_text->setWordWrap(true);
    m_text->setFont(AppFonts::font(FontTokens::errorText));
    auto* icon = new IconView(AppIcon::errorOutline, iconSize);
    icon->setIconColor(AppColors::error);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(boxPadding, boxPadding - 2, boxPadding, boxPadding - 2);
    row->setSpacing(10);
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addWidget(m_text, 1);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Hidden from the start, so message() is empty until showMessage.
    hide();

    m_shake->setStartValue(0.0);
    m_shake->setEndValue(1.0);
    m_shake->setDuration(shakeMs);
    connect(m_shake, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        const qreal t = value.toReal();
        const qreal seconds = t * shakeMs / 1000.0;
        // The sine makes shakeHz swings a second and (1 - t) shrinks the swing linearly to
        // nothing: at t = 0.5 the peak is 4 pixels.
        shakeTo(qRound(shakeAmplitude * qSin(2 * M_PI * shakeHz * seconds) * (1 - t)));
    });
    connect(m_shake, &QVariantAnimation::finished, this, [this] {
        m_shaking = false;
        // Returns the box to exactly its resting place, since the last frame's offset can be
        // nonzero.
        shakeTo(0);
    });
}

// A hidden box reports no message even though the label keeps its last text.
QString ErrorBox::message() const { return isHidden() ? QString() : m_text->text(); }

void ErrorBox::showMessage(const QString& message)
{
    m_text->setText(message);
    // Already visible: only the text changes, with no new shake.
    if (!isHidden())
        return;
    show();
    if (!m_shakes)
        return;
    m_shaking = true;
    // Stopping first makes the shake start again from t = 0.
    m_shake->stop();
    m_shake->start();
}

void ErrorBox::clear()
{
    // Stopped first so no later frame can move the box after it is put back at rest.
    m_shake->stop();
    m_shaking = false;
    shakeTo(0);
    hide();
}

bool ErrorBox::isShaking() const { return m_shaking; }

void ErrorBox::shakeTo(int offset)
{
    m_offset = offset;
    // Marks the move as the box's own so moveEvent does not take the shaken position as the
    // resting place.
    m_movingItself = true;
    move(m_restingPos + QPoint(offset, 0));
    m_movingItself = false;
}

void ErrorBox::moveEvent(QMoveEvent*)
{
    if (m_movingItself)
        return;
    // The layout placed the box: that is its resting place; keep the swing on it.
    m_restingPos = pos();
    // Mid-shake, the swing is reapplied about the new resting place so the motion carries on after
    // a relayout.
    if (m_offset != 0)
        shakeTo(m_offset);
}

void ErrorBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(withOpacity(AppColors::error, 0.3), 1));
    painter.setBrush(withOpacity(AppColors::error, 0.1));
    painter.drawRoundedRect(box, Radius::md, Radius::md);
}
