/*
 * Holds the pad's state (lines, selection, lasso, pan, scale, tool and pen) and turns the pointer
 * sink's calls into drawing, selecting and view changes. Raw pointer calls track the pointers
 * down, pan with two or more of them and set the eraser flag; the scale gesture calls then decide:
 * one pointer with a drawing tool starts and extends a line, a lasso or a selection drag, while
 * more pointers or the pan tool pan and zoom, ending in an eased fling. Each visible change emits
 * `changed`, with an area when only a live segment changed; m_inkChanges tells the painter which
 * finished ink to redraw.
 */
#include "widgets/writing_pad/writing_pad_controller.h"

#include "widgets/writing_pad/ink_rasterizer.h"
#include "widgets/writing_pad/pad_geometry.h"

#include <QEasingCurve>
#include <QSet>
#include <QTimer>
#include <QVariantAnimation>

#include <cmath>

// With an empty Clock the pen hold runs on m_holdTimer; with a clock, holdCheck records a due time
// that only tick() fires.
WritingPadController::WritingPadController(QObject* parent) : WritingPadController(Clock(), parent) {}

WritingPadController::WritingPadController(Clock now, QObject* parent)
    : QObject(parent), m_now(std::move(now)), m_holdTimer(new QTimer(this)), m_flingAnimation(new QVariantAnimation(this))
{
    m_holdTimer->setSingleShot(true);
    m_holdTimer->setInterval(holdDelayMs);
    connect(m_holdTimer, &QTimer::timeout, this, &WritingPadController::triggerAutoShapeSnap);

    // Progress 0 -> 1 eased by 1 - (1 - t)^2, which is QEasingCurve::OutQuad.
    m_flingAnimation->setStartValue(0.0);
    m_flingAnimation->setEndValue(1.0);
    m_flingAnimation->setEasingCurve(QEasingCurve::OutQuad);
    // Frames reported while the animation is not running are ignored. A running frame sets the pan
    // between start and target: start (0,0), target (100,0) and eased progress 0.75 give (75,0).
    connect(m_flingAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        if (m_flingAnimation->state() != QAbstractAnimation::Running)
            return;
        m_panOffset = m_flingStart + (m_flingTarget - m_flingStart) * value.toReal();
        notify();
    });
    connect(m_flingAnimation, &QVariantAnimation::finished, this, [this] {
        // The last frame lands exactly on the target.
        m_panOffset = m_flingTarget;
        notify();
    });
}

WritingPadController::~WritingPadController()
{
    m_flingAnimation->stop();
    m_holdTimer->stop();
}

void WritingPadController::notify()
{
    // A null changed area tells the canvas to repaint all of it.
    m_changedArea = QRectF();
    Q_EMIT changed();
}

void WritingPadController::notifyArea(const QRectF& area)
{
    // The area is in canvas coordinates; only it needs repainting.
    m_changedArea = area;
    Q_EMIT changed();
}

// ---- pointers -------------------------------------------------------------

QPointF WritingPadController::calculateCentroid() const
{
    // With no pointers down the centroid is the origin.
    if (m_activePointers.isEmpty())
        return {0, 0};
    QPointF sum;
    for (const QPointF& position : m_activePointers)
        sum += position;
    return sum / qreal(m_activePointers.size());
}

bool WritingPadController::isEraserEvent(const PointerEvent& event)
{
    // The eraser end of a pen, or a right or middle button, erases; a right mouse drag, for
    // example.
    return event.kind == PointerDeviceKind::InvertedStylus
        || (event.buttons & (PointerButtons::secondary | PointerButtons::tertiary)) != 0;
}

void WritingPadController::setEraserFlag(bool active)
{
    if (m_stylusEraserActive == active)
        return;
    m_stylusEraserActive = active;
    notify();
}

bool WritingPadController::abortLiveLine()
{
    // The live line is removed only while it is still the newest line. Returns whether a line left
    // the canvas, so callers know to repaint.
    bool removed = false;
    if (m_currentLine && !m_lines.isEmpty() && m_lines.last() == m_currentLine) {
        inkRemoved({m_lines.takeLast()});
        removed = true;
    }
    m_currentLine.reset();
    m_currentLineInInk = false;
    return removed;
}

void WritingPadController::onPointerDown(const PointerEvent& event)
{
    // A new pointer stops a running fling, and the centroid is taken again with it so the next
    // two-pointer move starts from here instead of jumping.
    stopFling();
    m_activePointers.insert(event.pointerId, event.position);
    m_lastCentroid = calculateCentroid();
    setEraserFlag(isEraserEvent(event));
}

void WritingPadController::onPointerMove(const PointerEvent& event)
{
    const auto tracked = m_activePointers.find(event.pointerId);
    if (tracked != m_activePointers.end()) {
        *tracked = event.position;
        // Two or more pointers pan by the centroid's travel and cancel drawing: fingers at (0,0)
        // and (10,0) have centroid (5,0); the second moving to (20,0) makes it (10,0), and the pan
        // grows by (5,0).
        if (m_activePointers.size() >= 2) {
            bool visible = abortLiveLine();
            if (!m_lassoPoints.isEmpty()) {
                m_lassoPoints.clear();
                visible = true;
            }
            cancelHoldTimer();
            const QPointF centroid = calculateCentroid();
            if (m_lastCentroid) {
                m_panOffset += centroid - *m_lastCentroid;
                visible = true;
            }
            m_lastCentroid = centroid;
            if (visible)
                notify();
            return;
        }
    }
    // With one pointer, or an untracked one, the eraser flag follows the buttons now held.
    setEraserFlag(isEraserEvent(event));
}

void WritingPadController::forgetPointer(int pointerId)
{
    m_activePointers.remove(pointerId);
    // With pointers left, the centroid is theirs from now on, so lifting one
    // of three fingers does not make the next move jump the view.
    if (m_activePointers.isEmpty())
        m_lastCentroid.reset();
    else
        m_lastCentroid = calculateCentroid();
}

void WritingPadController::onPointerUp(const PointerEvent& event)
{
    forgetPointer(event.pointerId);
    // Any pointer going up clears the eraser flag; a cancel leaves it as it was.
    setEraserFlag(false);
}

void WritingPadController::onPointerCancel(const PointerEvent& event)
{
    forgetPointer(event.pointerId);
}

void WritingPadController::onPointerSignal(const ScrollEvent& event)
{
    stopFling();
    abortLiveLine();
    if (event.controlHeld) {
        // Control zooms by a fixed step, out when delta y is positive: scale 1 becomes 0.93, or
        // 1.07 the other way, then clamped. Otherwise the delta pans, reversed and magnified 1.35
        // times, so (0, -50) pans by (0, 67.5).
        const qreal factor = event.delta.y() > 0 ? 0.93 : 1.07;
        m_scale = PadGeometry::clampScale(m_scale * factor);
    } else {
        m_panOffset += QPointF(-event.delta.x() * 1.35, -event.delta.y() * 1.35);
    }
    notify();
}

// ---- the scale gesture ----------------------------------------------------

void WritingPadController::onScaleStart(const ScaleStart& event)
{
    stopFling();
    // The focal point, pan and scale at the start are the base that multi-pointer updates are
    // measured from.
    m_gestureStartFocal = event.focalPoint;
    m_gestureStartPan = m_panOffset;
    m_gestureStartScale = m_scale;
    m_pinching = false;
    m_hasSnapped = false;
    cancelHoldTimer();
    m_holdAnchor.reset();

    // A one-pointer gesture with fewer than two pointers down draws; a start with no pointers, or
    // with the pan tool, does nothing more.
    if (event.pointerCount <= 1 && m_activePointers.size() < 2) {
        if (event.pointerCount != 1 || m_toolMode == CanvasToolMode::pan)
            return;
        const QPointF world = screenToWorld(event.focalPoint);
        const std::optional<QRectF> bounds = selectionBounds();
        // Pressing inside the selection's bounds drags the selection, whatever the drawing tool.
        if (bounds && PadGeometry::boundsContain(*bounds, world)) {
            startSelectionDrag(world);
            return;
        }
        m_isMovingSelection = false;
        m_lastDragPoint.reset();
        switch (m_toolMode) {
        case CanvasToolMode::tapSelect: tapSelectAt(world); break;
        case CanvasToolMode::lasso: startLasso(world); break;
        case CanvasToolMode::pen:
        case CanvasToolMode::eraser: startLine(world); break;
        case CanvasToolMode::pan: break;
        }
        return;
    }
    // A gesture with more pointers cancels the line or lasso that the first pointer began.
    bool visible = abortLiveLine();
    if (!m_lassoPoints.isEmpty()) {
        m_lassoPoints.clear();
        visible = true;
    }
    if (visible)
        notify();
}

void WritingPadController::onScaleUpdate(const ScaleUpdate& event)
{
    // A one-pointer update moves, in this order of precedence, a dragged selection, the lasso or
    // the live line.
    if (event.pointerCount <= 1 && m_activePointers.size() < 2 && m_toolMode != CanvasToolMode::pan) {
        if (m_isMovingSelection && m_lastDragPoint) {
            dragSelectionTo(screenToWorld(event.focalPoint));
        } else if (m_toolMode == CanvasToolMode::lasso && !m_lassoPoints.isEmpty()) {
            extendLasso(screenToWorld(event.focalPoint));
        } else if (m_currentLine) {
            const QPointF point = screenToWorld(event.focalPoint);
            const QPointF previous = m_currentLine->points.last().offset;
            m_currentLine->points.append(StrokePoint{point});
            // Only the new segment's pixels change.
            if (m_currentLineInInk) {
                // When the live line is already in the finished ink, its new segment's world
                // rectangle, widened by half the paint width, is marked changed.
                const qreal half = InkRasterizer::paintWidth(*m_currentLine) / 2;
                m_inkChanges.areaChanged(QRectF(previous, point).normalized().adjusted(-half, -half, half, half));
            }
            // The segment is widened on screen by half the painted width at this zoom plus 2
            // pixels: width 4 at scale 1.5 gives 5 pixels each side.
            const qreal reach = InkRasterizer::paintWidth(*m_currentLine) * m_scale / 2 + 2;
            const QRectF segment(worldToScreen(previous), worldToScreen(point));
            notifyArea(segment.normalized().adjusted(-reach, -reach, reach, reach));
            // Only a pen line that is not erasing and has not snapped in this gesture can be held
            // into a shape.
            if (m_toolMode == CanvasToolMode::pen && !m_stylusEraserActive && !m_hasSnapped)
                holdCheck(point);
        }
        return;
    }
    abortLiveLine();
    m_lassoPoints.clear();
    cancelHoldTimer();
    // Scale and pan are set from the gesture's start, not added up: start scale 1 and event scale
    // 1.5 give 1.5 before clamping, and a focal point moved by (30, -10) adds that to the start
    // pan. Pinching means the clamped scale differs from the start.
    m_scale = PadGeometry::clampScale(m_gestureStartScale * event.scale);
    m_pinching = m_scale != m_gestureStartScale;
    m_panOffset = m_gestureStartPan + (event.focalPoint - m_gestureStartFocal);
    notify();
}

void WritingPadController::onScaleEnd(const ScaleEnd& event)
{
    cancelHoldTimer();
    m_holdAnchor.reset();
    if (m_pinching) {
        // The view settles: the ink is drawn again at its zoom.
        m_pinching = false;
        notify();
    }
    // A selection drag ends here, with no lasso, fling or line to finish.
    if (m_isMovingSelection) {
        endSelectionDrag();
        return;
    }
    // A lasso of more than two points selects through PadGeometry::linesInLasso.
    if (m_toolMode == CanvasToolMode::lasso && m_lassoPoints.size() > 2)
        finishLasso();
    // Flings only with the pan tool or while two or more pointers remain down; the raw up calls
    // come before this one, so lifted pointers no longer count.
    if (m_toolMode == CanvasToolMode::pan || m_activePointers.size() > 1)
        startInertialFling(event.velocity);
    // Any live line joins the finished ink.
    finishLiveLine();
    notify();
}

// ---- fling ----------------------------------------------------------------

void WritingPadController::startInertialFling(const QPointF& velocity)
{
    const std::optional<PadGeometry::FlingPlan> plan = PadGeometry::planInertialFling(velocity);
    // Without a plan the pan stays where it is.
    if (!plan)
        return;
    // A running fling is replaced, starting from the pan it reached.
    stopFling();
    m_flingStart = m_panOffset;
    m_flingTarget = m_panOffset + plan->travel;
    m_flingAnimation->setDuration(plan->durationMs);
    m_flingAnimation->start();
}

void WritingPadController::stopFling()
{
    // Stopping emits no `finished`: the pan stays where the last frame put it.
    m_flingAnimation->stop();
}

bool WritingPadController::isFlingRunning() const
{
    return m_flingAnimation->state() == QAbstractAnimation::Running;
}

// ---- shape snapping -------------------------------------------------------

void WritingPadController::holdCheck(const QPointF& point)
{
    // The first point is the hold's anchor. Moving holdTolerance or more from it cancels the hold
    // and anchors it anew; points within it start the hold only once, so small jitter does not
    // postpone the snap.
    if (!m_holdAnchor)
        m_holdAnchor = point;
    const QPointF away = point - *m_holdAnchor;
    if (std::hypot(away.x(), away.y()) >= holdTolerance) {
        cancelHoldTimer();
        m_holdAnchor = point;
        return;
    }
    if (!m_holdTimerSet) {
        m_holdTimerSet = true;
        if (m_now)
            m_holdDueAt = m_now() + holdDelayMs;
        else
            m_holdTimer->start();
    }
}

void WritingPadController::cancelHoldTimer()
{
    m_holdTimer->stop();
    m_holdTimerSet = false;
    m_holdDueAt.reset();
}

void WritingPadController::tick()
{
    // Fires only with a clock and a due time that has come.
    if (!m_now || !m_holdDueAt || m_now() < *m_holdDueAt)
        return;
    m_holdDueAt.reset();   // fires once, as the single-shot timer does
    triggerAutoShapeSnap();
}

void WritingPadController::triggerAutoShapeSnap()
{
    // A line of five points or fewer is never snapped.
    if (!m_currentLine || m_currentLine->points.size() <= 5)
        return;
    std::optional<DrawnLine> shape = PadGeometry::recognizeAndSnapAutoShape(*m_currentLine);
    if (!shape)
        return;
    // The recognized shape replaces the live line as a new live line, kept out of the finished
    // ink; m_hasSnapped stops a second snap in this gesture.
    if (!m_lines.isEmpty() && m_lines.last() == m_currentLine)
        inkRemoved({m_lines.takeLast()});
    auto snapped = std::make_shared<DrawnLine>(std::move(*shape));
    m_lines.append(snapped);
    m_currentLine = snapped;
    m_currentLineInInk = false;
    m_hasSnapped = true;
    notify();
}

// ---- selection, lasso and lines -------------------------------------------

bool WritingPadController::isSelected(const DrawnLinePtr& line) const { return m_selectedLines.contains(line); }

std::optional<QRectF> WritingPadController::selectionBounds() const
{
    return PadGeometry::groupBounds(m_selectedLines);
}

DrawnLinePtr WritingPadController::findLineAt(const QPointF& world) const
{
    return PadGeometry::findLineAt(m_lines, world, m_scale);
}

QPointF WritingPadController::screenToWorld(const QPointF& canvas) const
{
    return PadGeometry::screenToWorld(canvas, m_panOffset, m_scale);
}

QPointF WritingPadController::worldToScreen(const QPointF& world) const
{
    return PadGeometry::worldToScreen(world, m_panOffset, m_scale);
}

void WritingPadController::tapSelectAt(const QPointF& world)
{
    // Tapping empty space clears the selection; tapping a line toggles it in or out.
    const DrawnLinePtr hit = findLineAt(world);
    if (!hit)
        m_selectedLines.clear();
    else if (!m_selectedLines.removeOne(hit))
        m_selectedLines.append(hit);
    notify();
}

void WritingPadController::startSelectionDrag(const QPointF& world)
{
    m_isMovingSelection = true;
    m_lastDragPoint = world;
}

void WritingPadController::dragSelectionTo(const QPointF& world)
{
    const QPointF delta = world - *m_lastDragPoint;
    // Marking the lines before and after the move redraws both their old and new areas; every
    // point moves by the same world delta.
    m_inkChanges.linesChanged(m_selectedLines);   // where they were
    for (const DrawnLinePtr& line : std::as_const(m_selectedLines)) {
        for (StrokePoint& point : line->points)
            point.offset += delta;
    }
    m_inkChanges.linesChanged(m_selectedLines);   // where they are
    m_lastDragPoint = world;
    notify();
}

void WritingPadController::endSelectionDrag()
{
    m_isMovingSelection = false;
    m_lastDragPoint.reset();
}

void WritingPadController::startLasso(const QPointF& world)
{
    // A new lasso replaces the selection.
    m_lassoPoints = {world};
    m_selectedLines.clear();
    notify();
}

void WritingPadController::extendLasso(const QPointF& world)
{
    m_lassoPoints.append(world);
    notify();
}

void WritingPadController::finishLasso()
{
    m_selectedLines = PadGeometry::linesInLasso(m_lines, m_lassoPoints);
    m_lassoPoints = {};
    notify();
}

void WritingPadController::startLine(const QPointF& world)
{
    // A line already live is finished first. The new line joins m_lines at once but stays out of
    // the ink changes until finished; it erases with the eraser tool or while the eraser flag is
    // set, and new ink empties the redo stack.
    finishLiveLine();
    auto line = std::make_shared<DrawnLine>();
    line->points.append(StrokePoint{world});
    line->color = m_penColor;
    line->strokeWidth = m_strokeWidth;
    line->isEraser = m_toolMode == CanvasToolMode::eraser || m_stylusEraserActive;
    m_currentLine = line;
    m_currentLineInInk = false;
    m_lines.append(line);
    m_redoStack.clear();
    m_selectedLines.clear();
    notify();
}

// The live line becomes part of the finished ink, if it is not yet.
void WritingPadController::finishLiveLine()
{
    // Skipped when the line is already in the ink or is no longer the newest.
    if (m_currentLine && !m_currentLineInInk && !m_lines.isEmpty() && m_lines.last() == m_currentLine)
        m_inkChanges.lineAdded(m_currentLine);
    m_currentLine.reset();
    m_currentLineInInk = false;
}

// Lines put on top of all others. A live line below them joins the
// finished ink first: it is no longer the newest.
void WritingPadController::addLinesOnTop(const DrawnLines& lines)
{
    if (m_currentLine && !m_currentLineInInk && !m_lines.isEmpty() && m_lines.last() == m_currentLine) {
        m_inkChanges.lineAdded(m_currentLine);
        // From here its new segments are marked as ink changes in onScaleUpdate, and scene() no
        // longer passes it as live.
        m_currentLineInInk = true;
    }
    for (const DrawnLinePtr& line : lines) {
        m_lines.append(line);
        m_inkChanges.lineAdded(line);
    }
}

// Lines taken off the canvas; the live line, drawn on its own, takes no ink
// with it.
void WritingPadController::inkRemoved(const DrawnLines& lines)
{
    // A live line not in the finished ink has nothing there to redraw.
    DrawnLines finished = lines;
    if (m_currentLine && !m_currentLineInInk)
        finished.removeOne(m_currentLine);
    m_inkChanges.linesChanged(finished);
}

void WritingPadController::letGoOfRemovedLiveLine()
{
    // A live line taken off the canvas mid-stroke (by Undo, Delete or Clear)
    // is let go of: the rest of that stroke draws nothing, and a pen hold
    // cannot bring it back as a shape.
    if (m_currentLine && !m_lines.contains(m_currentLine)) {
        m_currentLine.reset();
        m_currentLineInInk = false;
    }
}

void WritingPadController::duplicateSelectedLines()
{
    if (m_selectedLines.isEmpty())
        return;
    DrawnLines copies;
    copies.reserve(m_selectedLines.size());
    for (const DrawnLinePtr& source : std::as_const(m_selectedLines)) {
        auto copy = std::make_shared<DrawnLine>();
        copy->points.reserve(source->points.size());
        for (const StrokePoint& point : source->points)
            copy->points.append(StrokePoint{point.offset + QPointF(25, 25)});
        copy->color = source->color;
        copy->strokeWidth = source->strokeWidth;
        copy->isEraser = source->isEraser;
        copies.append(copy);
    }
    addLinesOnTop(copies);
    m_selectedLines = copies;
    notify();
}

void WritingPadController::deleteSelectedLines()
{
    if (m_selectedLines.isEmpty())
        return;
    // The deleted lines go onto the redo stack, and their ink is marked before they leave m_lines;
    // matching by address finds each of them there.
    m_redoStack.append(m_selectedLines);
    QSet<const DrawnLine*> doomed;
    for (const DrawnLinePtr& line : std::as_const(m_selectedLines))
        doomed.insert(line.get());
    inkRemoved(m_selectedLines);
    m_lines.removeIf([&doomed](const DrawnLinePtr& line) { return doomed.contains(line.get()); });
    m_selectedLines.clear();
    letGoOfRemovedLiveLine();
    notify();
}

void WritingPadController::deselect()
{
    m_selectedLines.clear();
    notify();
}

void WritingPadController::undo()
{
    if (m_lines.isEmpty())
        return;
    // Undo takes the newest line, which may be the one being drawn; letGoOfRemovedLiveLine then
    // drops it.
    m_redoStack.append(m_lines.takeLast());
    inkRemoved({m_redoStack.last()});
    m_selectedLines.clear();
    letGoOfRemovedLiveLine();
    notify();
}

void WritingPadController::redo()
{
    if (m_redoStack.isEmpty())
        return;
    // The redone line goes on top of all others, whatever its earlier place.
    addLinesOnTop({m_redoStack.takeLast()});
    m_selectedLines.clear();
    notify();
}

void WritingPadController::clearCanvas()
{
    m_lines.clear();
    // All ink is redrawn, and with the lines gone any live line is let go of.
    m_inkChanges.everythingChanged();
    m_redoStack.clear();
    m_selectedLines.clear();
    m_lassoPoints.clear();
    letGoOfRemovedLiveLine();
    notify();
}

// ---- toolbar --------------------------------------------------------------

void WritingPadController::setToolMode(CanvasToolMode mode)
{
    m_toolMode = mode;
    // Only tap-select keeps the selection.
    if (mode != CanvasToolMode::tapSelect)
        m_selectedLines.clear();
    notify();
}

void WritingPadController::pickSwatchColor(QRgb color)
{
    m_penColor = color;
    // Picking a swatch also switches to the pen.
    m_toolMode = CanvasToolMode::pen;
    notify();
}

void WritingPadController::setPenColor(QRgb color)
{
    m_penColor = color;
    notify();
}

void WritingPadController::setStrokeWidth(qreal width)
{
    m_strokeWidth = width;
    notify();
}

void WritingPadController::setBgMode(CanvasBgMode mode)
{
    m_bgMode = mode;
    notify();
}

void WritingPadController::zoomIn()
{
    stopFling();
    m_scale = PadGeometry::clampScale(m_scale * 1.2);
    notify();
}

void WritingPadController::zoomOut()
{
    stopFling();
    m_scale = PadGeometry::clampScale(m_scale / 1.2);
    notify();
}

void WritingPadController::resetView()
{
    stopFling();
    m_panOffset = {0, 0};
    m_scale = 1;
    notify();
}

// ---- texts ----------------------------------------------------------------

bool WritingPadController::isSwatchMarked(QRgb color) const
{
    return m_toolMode == CanvasToolMode::pen && m_penColor == color;
}

QString WritingPadController::strokeWidthText() const
{
    // Truncates: a width of 2.7 shows as 2px.
    return QString::number(qint64(m_strokeWidth)) + QStringLiteral("px");
}

// Rounded to a whole percent: scale 1.234 gives 123.
int WritingPadController::zoomPercent() const { return int(std::round(m_scale * 100)); }

QString WritingPadController::zoomText() const { return QString::number(zoomPercent()) + QStringLiteral("%"); }

QString WritingPadController::hintText() const
{
    switch (m_toolMode) {
    case CanvasToolMode::tapSelect: return QStringLiteral("Tap any line to select & move/duplicate");
    case CanvasToolMode::lasso: return QStringLiteral("Draw loop around items to select & move/duplicate");
    default:
        return QStringLiteral("Infinite Canvas \u2022 ") + QString::number(zoomPercent())
            + QStringLiteral("%\n(Butter-smooth 360\u00B0 2-Finger / Trackpad Pan)");
    }
}

WritingPadScene WritingPadController::scene(bool isDark) const
{
    WritingPadScene scene;
    scene.lines = m_lines;
    scene.selection = m_selectedLines;
    scene.lassoPoints = m_lassoPoints;
    scene.bgMode = m_bgMode;
    scene.isDark = isDark;
    scene.panOffset = m_panOffset;
    scene.scale = m_scale;
    // A live line already in the finished ink is not drawn a second time.
    scene.liveLine = m_currentLineInInk ? nullptr : m_currentLine;
    scene.inkChanges = m_inkChanges;
    scene.pinching = m_pinching;
    return scene;
}
