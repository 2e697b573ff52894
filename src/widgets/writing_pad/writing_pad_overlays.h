#pragma once

#include "widgets/writing_pad/pad_model.h"
#include "widgets/icons.h"

#include <QObject>
#include <QString>
#include <QWidget>

#include <optional>

class IconView;
class PadLabel;
class QVariantAnimation;
class WritingPadController;

// The overlays of the drawing area. Each takes the pointer input where it
// lies (nothing under it reaches the drawing area); elsewhere the drawing
// area gets it.

// The amber pill that says a pen button (or the pen's eraser end, or a
// second mouse button) erases; it grows in over 200 ms when it appears.
class StylusEraserBanner : public QWidget {
    Q_OBJECT

public:
    static constexpr int appearMs = 200;
    static constexpr int shadowMargin = 6;

    explicit StylusEraserBanner(QWidget* parent = nullptr);

    static QString text();
    // Shows the banner, animating its appearance, or hides it.
    void setActive(bool active);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVariantAnimation* m_appear;
    qreal m_progress = 1;
};

// The bar under a selection: "<n> selected • Drag box to move", Duplicate,
// Delete, and a cross that deselects.
class SelectionBar : public QWidget {
    Q_OBJECT

public:
    static constexpr int shadowMargin = 6;

    // `controller` must outlive the bar.
    explicit SelectionBar(WritingPadController* controller, QWidget* parent = nullptr);

    QString text() const;
    void setCount(int count);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PadLabel* m_text;
};

// The translucent chip in the lower right corner with the tool's icon and a
// hint for it.
class CanvasHint : public QWidget {
    Q_OBJECT

public:
    explicit CanvasHint(QWidget* parent = nullptr);

    QString text() const;
    AppIcon padIcon() const;
    void setContent(CanvasToolMode mode, const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    IconView* m_icon;
    PadLabel* m_text;
};

// Puts the three overlays on the drawing area and keeps them in step with
// the controller: the banner while the stylus eraser is active (12 units
// below the top, centred), the selection bar while lines are selected (16
// units above the bottom, centred), and the hint otherwise (12 units from
// the lower right corner).
class WritingPadOverlays : public QObject {
    Q_OBJECT

public:
    static constexpr int bannerTop = 12;
    static constexpr int selectionBarBottom = 16;
    static constexpr int hintInset = 12;

    // The overlays become children of `canvas`; `controller` must outlive them.
    WritingPadOverlays(WritingPadController* controller, QWidget* canvas);

    StylusEraserBanner* banner() const { return m_banner; }
    SelectionBar* selectionBar() const { return m_selectionBar; }
    CanvasHint* hint() const { return m_hint; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the overlays show, to skip refreshes that change nothing.
    struct Shown {
        bool banner;
        int selectionCount;
        QString hint;   // empty while the hint is hidden
        CanvasToolMode toolMode;
        bool operator==(const Shown&) const = default;
    };

    void refresh();
    void place();

    WritingPadController* m_controller;
    QWidget* m_canvas;
    StylusEraserBanner* m_banner;
    SelectionBar* m_selectionBar;
    CanvasHint* m_hint;
    std::optional<Shown> m_shown;
};
