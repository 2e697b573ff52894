#pragma once

#include "widgets/writing_pad/writing_pad_painter.h"

#include <QColor>
#include <QWidget>

class QTimer;
class WritingPadController;

// The writing pad's drawing area: it feeds the controller the pointer input
// it receives (through PointerInputAdapter) and paints the controller's
// scene on the paper of the theme in effect. A change confined to a small
// area (a point added to the line being drawn) repaints only that area.
// While the ink of a new zoom is still being drawn it repaints again; when
// the pad is idle it draws the ink just beyond its edges ahead of a pan.
class WritingPadCanvas : public QWidget {
    Q_OBJECT

public:
    // `controller` must outlive the canvas.
    explicit WritingPadCanvas(WritingPadController* controller, QWidget* parent = nullptr);

    // The paper of the dark or the light theme.
    static QColor paperColor(bool isDark);

    // Rounds the two lower corners, so the canvas follows the rounded panel it
    // sits in; 0 keeps them square.
    void setLowerCornerRadius(qreal radius);

    // The ink and pattern kept between repaints; new settings start it
    // afresh (for tests).
    const PadLayerCache& layerCache() const { return m_cache; }
    void setInkTileSettings(const InkTileCache::Settings& settings);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void repaintChange();
    void followTool();
    void prefetch();

    // Time given to drawing ink ahead at each turn of the event loop.
    static constexpr double prefetchBudgetMs = 4;

    WritingPadController* m_controller;
    PadLayerCache m_cache;
    QTimer* m_prefetchTimer;
    qreal m_cornerRadius = 0;
};
