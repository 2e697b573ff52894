/*
 * Keeps the pad's area in step with the controller. Each `changed` signal runs repaintChange,
 * which updates the cursor for the tool and repaints either the whole widget or only the
 * controller's changed area. Each paint fills the theme's paper and has WritingPadPainter draw the
 * controller's scene through the layer cache kept across paints. After a paint, a cache that needs
 * another frame gets a queued repaint; otherwise a zero-interval single-shot timer runs prefetch,
 * which restarts it for as long as the painter's prefetch returns true.
 */
#include "widgets/writing_pad/writing_pad_canvas.h"

#include "widgets/theme/theme_context_extension.h"
#include "widgets/theme/theme_tokens.h"
#include "widgets/writing_pad/pointer_input_adapter.h"
#include "widgets/writing_pad/writing_pad_controller.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QtMath>

namespace {

// The area with its two lower corners rounded by `radius`.
QPainterPath lowerRoundedOutline(const QRectF& area, qreal radius)
{
    QPainterPath path;
    path.moveTo(area.topLeft());
    path.lineTo(area.topRight());
    path.lineTo(area.right(), area.bottom() - radius);
    // Angles are in degrees from 3 o'clock, and a sweep of -90 turns clockwise on screen, here
    // from the right edge down to the bottom edge.
    path.arcTo(QRectF(area.right() - 2 * radius, area.bottom() - 2 * radius, 2 * radius, 2 * radius), 0, -90);
    path.lineTo(area.left() + radius, area.bottom());
    path.arcTo(QRectF(area.left(), area.bottom() - 2 * radius, 2 * radius, 2 * radius), 270, -90);
    path.closeSubpath();
    return path;
}

Qt::CursorShape cursorFor(CanvasToolMode mode)
{
    switch (mode) {
    case CanvasToolMode::pen:
    case CanvasToolMode::eraser:
    case CanvasToolMode::lasso: return Qt::CrossCursor;
    case CanvasToolMode::tapSelect: return Qt::PointingHandCursor;
    case CanvasToolMode::pan: return Qt::OpenHandCursor;
    }
    return Qt::ArrowCursor;
}

} // namespace

WritingPadCanvas::WritingPadCanvas(WritingPadController* controller, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_prefetchTimer(new QTimer(this))
{
    // A zero interval times out only once pending events are handled, so prefetching waits for an
    // idle turn.
    m_prefetchTimer->setSingleShot(true);
    m_prefetchTimer->setInterval(0);
    connect(m_prefetchTimer, &QTimer::timeout, this, &WritingPadCanvas::prefetch);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(120, 120);
    // Parented to the canvas, the adapter sends its calls straight to the controller.
    new PointerInputAdapter(this, controller);
    connect(controller, &WritingPadController::changed, this, &WritingPadCanvas::repaintChange);
    followTool();
}

QColor WritingPadCanvas::paperColor(bool isDark)
{
    return ThemeTokens::padPaper(ThemeContextExtension::ofTheme(isDark));
}

void WritingPadCanvas::setLowerCornerRadius(qreal radius)
{
    m_cornerRadius = qMax<qreal>(0, radius);
    update();
}

void WritingPadCanvas::setInkTileSettings(const InkTileCache::Settings& settings)
{
    // A new cache drops what the old one held, so the next paint draws all ink afresh.
    m_cache = PadLayerCache(settings);
    update();
}

void WritingPadCanvas::repaintChange()
{
    followTool();
    const QRectF area = m_controller->changedArea();
    // A null area, which notify leaves, repaints the whole canvas; an area from notifyArea is
    // rounded out to whole pixels.
    if (area.isNull())
        update();
    else
        update(area.toAlignedRect());
}

void WritingPadCanvas::followTool()
{
    const Qt::CursorShape shape = cursorFor(m_controller->toolMode());
    // This runs on every change, so the cursor is set only when the shape differs.
    if (cursor().shape() != shape)
        setCursor(shape);
}

void WritingPadCanvas::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        update();
    QWidget::changeEvent(event);
}

void WritingPadCanvas::paintEvent(QPaintEvent* event)
{
    const bool isDark = ThemeContextExtension(this).isDark();
    const QRect exposed = event->rect();
    QPainter painter(this);

    // Only repaints that reach a lower corner need the rounded outline.
    const int corner = qCeil(m_cornerRadius);
    // A radius of 8.3 gives 9-pixel squares at the two lower corners; an exposed rectangle
    // touching neither skips the clip.
    const bool nearCorner = corner > 0
        && (exposed.intersects(QRect(0, height() - corner, corner, corner))
            || exposed.intersects(QRect(width() - corner, height() - corner, corner, corner)));
    if (nearCorner)
        painter.setClipPath(lowerRoundedOutline(rect(), m_cornerRadius));

    painter.fillRect(exposed, paperColor(isDark));
    WritingPadPainter(m_controller->scene(isDark), &m_cache).paint(painter, size(), exposed);

    // Ink scaled from another zoom is replaced over the next frames; then
    // the idle time goes to the ink beyond the edges.
    if (m_cache.needsAnotherFrame()) {
        m_prefetchTimer->stop();
        // The prefetch timer stops so it does not run between these frames; the update is posted
        // to run after this paint returns.
        QMetaObject::invokeMethod(this, qOverload<>(&QWidget::update), Qt::QueuedConnection);
    } else {
        m_prefetchTimer->start();
    }
}

void WritingPadCanvas::prefetch()
{
    const WritingPadPainter painter(m_controller->scene(ThemeContextExtension(this).isDark()), &m_cache);
    // A true result schedules another turn, after events pending by then.
    if (painter.prefetch(devicePixelRatioF(), prefetchBudgetMs))
        m_prefetchTimer->start();
}
