#pragma once

#include "widgets/writing_pad/ink_change_log.h"
#include "widgets/writing_pad/pad_input.h"
#include "widgets/writing_pad/pad_model.h"
#include "widgets/writing_pad/writing_pad_painter.h"

#include <QMap>
#include <QObject>
#include <QPointF>
#include <QRectF>

#include <functional>
#include <optional>

class QTimer;
class QVariantAnimation;

// The state and behaviour of the writing pad, without widgets: the lines and
// their history, the selection and the lasso, the tool and pen settings, the
// view (pan and zoom) with its inertial fling, and shape snapping on a pen
// hold. The drawing area feeds it input through PointerInputSink; the
// toolbar and the overlays call its operations and read its getters.
// `changed` is emitted whenever something visible changes.
class WritingPadController : public QObject, public PointerInputSink {
    Q_OBJECT

public:
    static constexpr int holdDelayMs = 360;
    static constexpr qreal holdTolerance = 5;   // world units

    // Milliseconds from any fixed start; must never go backwards.
    using Clock = std::function<qint64()>;

    explicit WritingPadController(QObject* parent = nullptr);
    // `now`: the clock the pen hold is timed by. With a clock given, no timer
    // runs for the hold: tick() checks it against the clock (tests call it).
    explicit WritingPadController(Clock now, QObject* parent = nullptr);
    ~WritingPadController() override;

    // With a clock given: snaps the shape once the pen has been held still
    // for holdDelayMs by that clock. Does nothing otherwise.
    void tick();

    // Input of the drawing area (canvas coordinates).
    void onPointerDown(const PointerEvent& event) override;
    void onPointerMove(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;
    void onPointerCancel(const PointerEvent& event) override;
    void onPointerSignal(const ScrollEvent& event) override;
    void onScaleStart(const ScaleStart& event) override;
    void onScaleUpdate(const ScaleUpdate& event) override;
    void onScaleEnd(const ScaleEnd& event) override;

    // Toolbar. The pen, eraser, lasso and pan tools empty the selection;
    // tap-select keeps it.
    void setToolMode(CanvasToolMode mode);
    // A palette swatch: that pen colour and the pen tool, selection kept.
    void pickSwatchColor(QRgb color);
    void setPenColor(QRgb color);
    void setStrokeWidth(qreal width);
    void setBgMode(CanvasBgMode mode);
    void zoomIn();
    void zoomOut();
    void resetView();
    void undo();
    void redo();
    void clearCanvas();
    // Selection bar.
    void duplicateSelectedLines();
    void deleteSelectedLines();
    void deselect();

    // The state.
    const DrawnLines& lines() const { return m_lines; }
    const DrawnLines& redoStack() const { return m_redoStack; }
    DrawnLinePtr currentLine() const { return m_currentLine; }
    const DrawnLines& selectedLines() const { return m_selectedLines; }
    int selectionCount() const { return int(m_selectedLines.size()); }
    bool isSelected(const DrawnLinePtr& line) const;
    std::optional<QRectF> selectionBounds() const;   // world coordinates
    const QList<QPointF>& lassoPoints() const { return m_lassoPoints; }
    bool isMovingSelection() const { return m_isMovingSelection; }
    bool canUndo() const { return !m_lines.isEmpty(); }
    bool canRedo() const { return !m_redoStack.isEmpty(); }
    CanvasToolMode toolMode() const { return m_toolMode; }
    QRgb penColor() const { return m_penColor; }
    qreal strokeWidth() const { return m_strokeWidth; }
    CanvasBgMode bgMode() const { return m_bgMode; }
    QPointF panOffset() const { return m_panOffset; }
    qreal scale() const { return m_scale; }
    bool stylusEraserActive() const { return m_stylusEraserActive; }
    bool isFlingRunning() const;

    // Texts of the toolbar and the hint.
    bool isSwatchMarked(QRgb color) const;   // pen tool and that colour
    QString strokeWidthText() const;         // "3px"
    int zoomPercent() const;                 // scale * 100, halves away from zero
    QString zoomText() const;                // "100%"
    QString hintText() const;

    // The line a tap at `world` picks: the topmost within reach; null when none.
    DrawnLinePtr findLineAt(const QPointF& world) const;
    QPointF screenToWorld(const QPointF& canvas) const;
    QPointF worldToScreen(const QPointF& world) const;

    // What the painter needs, with the theme's darkness.
    WritingPadScene scene(bool isDark) const;
    // Every change to the finished ink: the lines on the canvas but the live
    // line while that is the newest and not yet part of it.
    const InkChangeLog& inkChanges() const { return m_inkChanges; }
    // A gesture is changing the zoom (not only the pan).
    bool isPinching() const { return m_pinching; }
    // What the last change may have changed on screen, in canvas
    // coordinates: the area of the newest segment of the live line after a
    // point was added, or a null rectangle for the whole drawing area.
    QRectF changedArea() const { return m_changedArea; }

Q_SIGNALS:
    void changed();

private:
    void notify();
    void notifyArea(const QRectF& area);
    QPointF calculateCentroid() const;
    static bool isEraserEvent(const PointerEvent& event);
    void setEraserFlag(bool active);
    bool abortLiveLine();
    void forgetPointer(int pointerId);

    void startInertialFling(const QPointF& velocity);
    void stopFling();

    void holdCheck(const QPointF& point);
    void cancelHoldTimer();
    void triggerAutoShapeSnap();

    void tapSelectAt(const QPointF& world);
    void startSelectionDrag(const QPointF& world);
    void dragSelectionTo(const QPointF& world);
    void endSelectionDrag();
    void startLasso(const QPointF& world);
    void extendLasso(const QPointF& world);
    void finishLasso();
    void startLine(const QPointF& world);
    void finishLiveLine();
    void addLinesOnTop(const DrawnLines& lines);
    void inkRemoved(const DrawnLines& lines);
    void letGoOfRemovedLiveLine();

    DrawnLines m_lines;
    DrawnLines m_redoStack;
    DrawnLinePtr m_currentLine;
    DrawnLines m_selectedLines;
    bool m_isMovingSelection = false;
    std::optional<QPointF> m_lastDragPoint;
    QList<QPointF> m_lassoPoints;
    QPointF m_panOffset;
    qreal m_scale = 1;
    QPointF m_gestureStartFocal;
    QPointF m_gestureStartPan;
    qreal m_gestureStartScale = 1;
    QMap<int, QPointF> m_activePointers;
    std::optional<QPointF> m_lastCentroid;
    bool m_stylusEraserActive = false;
    Clock m_now;
    QTimer* m_holdTimer;
    bool m_holdTimerSet = false;   // started, and not cancelled since (it may have fired)
    std::optional<qint64> m_holdDueAt;   // with a clock: when the started hold fires, until it has
    std::optional<QPointF> m_holdAnchor;
    bool m_hasSnapped = false;
    CanvasToolMode m_toolMode = CanvasToolMode::pen;
    QRgb m_penColor = PadColors::accent;
    qreal m_strokeWidth = 3;
    CanvasBgMode m_bgMode = CanvasBgMode::grid;
    QVariantAnimation* m_flingAnimation;
    QPointF m_flingStart;
    QPointF m_flingTarget;
    InkChangeLog m_inkChanges;
    // The live line is part of the finished ink: lines were put on top of
    // it while it was drawn, so it is no longer drawn over the rest alone.
    bool m_currentLineInInk = false;
    bool m_pinching = false;
    QRectF m_changedArea;
};
