#pragma once

#include "widgets/theme/metrics.h"

#include <QPixmap>
#include <QWidget>

#include <functional>
#include <memory>

class WritingPadCanvas;
class WritingPadController;
class WritingPadOverlays;
class WritingPadToolbar;

// The writing pad: an ink canvas for rough work that a host screen places
// beside a question. A rounded panel on the paper of the theme holds the
// toolbar over the drawing area, with the overlays above that. It fills the
// box its host gives it and hands nothing back but the request to close,
// which runs `onClose`; everything drawn is gone when it is destroyed.
class WritingPadWidget : public QWidget {
    Q_OBJECT

public:
    static constexpr int cornerRadius = Radius::xl;
    static constexpr int glowMargin = 8;   // room around the panel for its glow

    explicit WritingPadWidget(std::function<void()> onClose, QWidget* parent = nullptr);
    ~WritingPadWidget() override;

    WritingPadController& controller() const { return *m_controller; }
    WritingPadToolbar* toolbar() const { return m_toolbar; }
    WritingPadCanvas* canvas() const { return m_canvas; }
    WritingPadOverlays* overlays() const { return m_overlays; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRectF panelRect() const;
    const QPixmap& glow();

    std::unique_ptr<WritingPadController> m_controller;
    std::function<void()> m_onClose;
    WritingPadToolbar* m_toolbar;
    WritingPadCanvas* m_canvas;
    WritingPadOverlays* m_overlays;
    QPixmap m_glow;   // the glow around the panel, drawn once per size
};
