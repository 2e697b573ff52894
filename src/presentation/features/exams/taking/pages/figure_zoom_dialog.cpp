/*
 * Shows a question's figure enlarged in a frameless, translucent dialog with a close button, a
 * card holding a scroll area, and a caption. The dialog filters events on the scroll area's
 * viewport. Wheel steps change m_scale through setScale, a press followed by moves drags the
 * scroll bars, and viewport resizes re-lay the figure. layOutFigure derives the figure's size from
 * the viewport size and m_scale, so every change of scale or of size passes through it.
 */
#include "presentation/features/exams/taking/pages/figure_zoom_dialog.h"

#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "domain/records/assessment_question.h"
#include "widgets/card.h"
#include "widgets/icon_button.h"
#include "widgets/svg_label_overlay.h"
#include "widgets/themed_label.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

FigureZoomDialog::FigureZoomDialog(const AssessmentQuestion& question, QWidget* parent)
    : QDialog(parent), m_view(new QScrollArea),
      m_figure(new SvgLabelOverlay(question.questionImage(), question.isSvg(), question.svgLabels()))
{
    setObjectName(QStringLiteral("figureZoomDialog"));
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlag(Qt::FramelessWindowHint);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::md, Spacing::md, Spacing::md, Spacing::md);
    layout->setSpacing(Spacing::xs);
    auto* close = new IconButton(AppIcon::cross);
    close->setObjectName(QStringLiteral("closeZoom"));
    close->setToolTip(QStringLiteral("Close"));
    connect(close, &IconButton::clicked, this, &QDialog::reject);
    layout->addWidget(close, 0, Qt::AlignRight);

    auto* card = new Card(Card::Fill::surface);
    auto* cardLayout = new QVBoxLayout(card);
    cardLayout->setContentsMargins(Spacing::sm, Spacing::sm, Spacing::sm, Spacing::sm);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setWidget(m_figure);
    // The scroll area does not resize the figure, so it keeps the size layOutFigure gives it; a
    // figure larger than the viewport can then be scrolled.
    m_view->setWidgetResizable(false);
    m_view->setAlignment(Qt::AlignCenter);
    Look::setSurface(m_view, Surface::clear);
    // Filtering the viewport rather than the figure catches wheel turns and drags anywhere in the
    // visible area, including the margin around a centred figure.
    m_view->viewport()->installEventFilter(this);
    m_view->viewport()->setCursor(Qt::OpenHandCursor);
    cardLayout->addWidget(m_view);
    layout->addWidget(card, 1);

    auto* caption = new ThemedLabel(QStringLiteral("Pinch to zoom / Drag to pan"), TextTone::text70);
    caption->setAlignment(Qt::AlignCenter);
    layout->addWidget(caption);
}

void FigureZoomDialog::setScale(qreal scale)
{
    // The scale is clamped to minScale..maxScale, 1 to 4, so a request for 5 gives 4 and one for
    // 0.8 gives 1.
    m_scale = qBound(minScale, scale, maxScale);
    layOutFigure();
}

void FigureZoomDialog::layOutFigure()
{
    const QSize area = m_view->viewport()->size();
    // The base width is the widest 4:3 box that fits the viewport, multiplied by the scale. For an
    // 800x450 viewport, min(800, 600) is 600, which becomes 900 at scale 1.5.
    const int width = int(qMin<qreal>(area.width(), area.height() * 4.0 / 3) * m_scale);
    // The height follows from heightForWidth, so the figure keeps its own proportions at every
    // scale.
    m_figure->resize(width, m_figure->heightForWidth(width));
}

bool FigureZoomDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_view->viewport()) {
        switch (event->type()) {
        case QEvent::Wheel: {
            const auto* wheel = static_cast<QWheelEvent*>(event);
            // An upward wheel step multiplies the scale by 1.15. Any other step, including a
            // purely horizontal one, divides by 1.15, so one step up from 1 gives 1.15, and a step
            // down from 1 is clamped back to 1.
            setScale(m_scale * (wheel->angleDelta().y() > 0 ? 1.15 : 1 / 1.15));
            return true;
        }
        case QEvent::MouseButtonPress:
            // A press of any button only records the drag anchor; returning true keeps the press
            // from the scroll area.
            m_dragFrom = static_cast<QMouseEvent*>(event)->position().toPoint();
            return true;
        case QEvent::MouseMove: {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            // The anchor moves to the current point, so each move scrolls only by the distance
            // since the previous move.
            const QPoint delta = at - m_dragFrom;
            m_dragFrom = at;
            // The scroll values move opposite to the drag so the figure follows the pointer:
            // dragging 20 pixels right lowers the horizontal value by 20.
            m_view->horizontalScrollBar()->setValue(m_view->horizontalScrollBar()->value() - delta.x());
            m_view->verticalScrollBar()->setValue(m_view->verticalScrollBar()->value() - delta.y());
            return true;
        }
        case QEvent::Resize:
            // A resize is not consumed, so the viewport still handles it after the figure has been
            // laid out again.
            layOutFigure();
            break;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FigureZoomDialog::paintEvent(QPaintEvent*)
{
    // Transparent but for a faint scrim, so the card stands out.
    QPainter painter(this);
    painter.fillRect(rect(), withOpacity(AppColors::shadow, 0.35));
}

void FigureZoomDialog::resizeEvent(QResizeEvent* event)
{
    // The base class runs first. The viewport's own Resize event, caught in eventFilter, lays the
    // figure out again once the layout has sized the viewport.
    QDialog::resizeEvent(event);
    layOutFigure();
}
