#include "presentation/features/exams/taking/pages/page_effects.h"

#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QVBoxLayout>

CircleBadge::CircleBadge(AppIcon icon, const QColor& color, int size, QWidget* parent)
    : QWidget(parent), m_icon(icon), m_color(color), m_size(size)
{
    setFixedSize(size, size);
}

void CircleBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(m_color, 0.15));
    painter.drawEllipse(rect());
    const int iconSize = m_size / 2;
    Icons::paint(painter, m_icon, QRect((m_size - iconSize) / 2, (m_size - iconSize) / 2, iconSize, iconSize), m_color);
}

void makeTransparentScroll(QScrollArea* scroll)
{
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Look::setSurface(scroll, Surface::clear);
    scroll->viewport()->setAutoFillBackground(false);
}

void showCentredCard(QWidget* page, QWidget* card, int maxWidth)
{
    card->setMaximumWidth(maxWidth);
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    auto* content = new QWidget;
    content->setAttribute(Qt::WA_TranslucentBackground);
    auto* centre = new QVBoxLayout(content);
    centre->setContentsMargins(Spacing::lg, Spacing::xl, Spacing::lg, Spacing::xl);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(card, 1);
    row->addStretch();
    centre->addStretch();
    centre->addLayout(row);
    centre->addStretch();

    auto* scroll = new QScrollArea;
    makeTransparentScroll(scroll);
    scroll->setWidget(content);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
}

void fadeIn(QWidget* widget, int ms)
{
    auto* effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(0);
    widget->setGraphicsEffect(effect);
    auto* animation = new QPropertyAnimation(effect, "opacity", widget);
    animation->setDuration(ms);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    QObject::connect(animation, &QAbstractAnimation::finished, widget, [widget] { widget->setGraphicsEffect(nullptr); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void makeGreen(QAbstractButton* button)
{
    Look::setButton(button, ButtonVariant::filled, ButtonShape::form, Accent::success);
}

QIcon tintedIcon(AppIcon icon, const QColor& color, int size)
{
    QPixmap pixmap(size * 2, size * 2);
    pixmap.fill(Qt::transparent);
    pixmap.setDevicePixelRatio(2);
    QPainter painter(&pixmap);
    Icons::paint(painter, icon, QRectF(0, 0, size, size), color);
    painter.end();
    return QIcon(pixmap);
}
