#include "presentation/features/exams/taking/pages/page_effects.h"

#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"

#include <QEasingCurve>
#include <QGraphicsEffect>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QVBoxLayout>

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

namespace {

// Draws its widget as an entrance has it at `progress` (0 to 1 of the time).
class EntranceEffect : public QGraphicsEffect {
public:
    EntranceEffect(const Entrance& entrance, QObject* parent) : QGraphicsEffect(parent), m_entrance(entrance) {}

    void setProgress(qreal progress)
    {
        m_progress = progress;
        update();
    }

protected:
    QRectF boundingRectFor(const QRectF& rect) const override
    {
        // Room for the drop below and for an overshoot beyond the edges.
        const qreal grow = m_entrance.overshoots || m_entrance.scaleFrom != 1 ? 0.06 : 0;
        return rect.adjusted(-rect.width() * grow, -rect.height() * grow, rect.width() * grow,
                             rect.height() * (grow + m_entrance.rise));
    }

    void draw(QPainter* painter) override
    {
        QPoint offset;
        const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
        if (pixmap.isNull())
            return;
        const QEasingCurve motion(m_entrance.overshoots ? QEasingCurve::OutBack : QEasingCurve::OutCubic);
        const qreal moved = motion.valueForProgress(m_progress);
        const QSizeF size = QSizeF(pixmap.size()) / pixmap.devicePixelRatio();
        const QPointF centre = QPointF(offset) + QPointF(size.width() / 2, size.height() / 2);
        const qreal scale = m_entrance.scaleFrom + (1 - m_entrance.scaleFrom) * moved;
        painter->save();
        if (m_entrance.fades)
            painter->setOpacity(painter->opacity() * qBound(0.0, m_progress, 1.0));
        painter->translate(0, size.height() * m_entrance.rise * (1 - moved));
        painter->translate(centre);
        painter->scale(scale, scale);
        painter->translate(-centre);
        painter->setRenderHint(QPainter::SmoothPixmapTransform, scale != 1);
        painter->drawPixmap(offset, pixmap);
        painter->restore();
    }

private:
    Entrance m_entrance;
    qreal m_progress = 0;
};

} // namespace

void playEntrance(QWidget* widget, const Entrance& entrance)
{
    auto* effect = new EntranceEffect(entrance, widget);
    widget->setGraphicsEffect(effect);
    auto* animation = new QVariantAnimation(widget);
    animation->setDuration(entrance.ms);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    QObject::connect(animation, &QVariantAnimation::valueChanged, effect,
                     [effect](const QVariant& value) { effect->setProgress(value.toReal()); });
    QObject::connect(animation, &QAbstractAnimation::finished, widget, [widget, effect] {
        if (widget->graphicsEffect() == effect)
            widget->setGraphicsEffect(nullptr);
    });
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
