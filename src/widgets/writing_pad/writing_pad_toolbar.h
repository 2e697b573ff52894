#pragma once

#include "widgets/writing_pad/pad_model.h"
#include "widgets/icons.h"

#include <QWidget>

#include <optional>

class IconButton;
class PadSwatch;
class PadTextButton;
class QMenu;
class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;
class WritingPadController;

// The writing pad's toolbar. From left to right: the tools (pen, eraser,
// tap-select, lasso, pan) in a rounded box and the eight pen colours; then
// the stroke-width and background menus, zoom out, the zoom label (a click
// resets the view), zoom in, undo, redo and clear; and close at the right
// end. Where the pad is too narrow for one line, the groups (tools, colours,
// pen settings, view and history) flow onto more lines (and a group wider
// than the pad scrolls sideways); close always stays in view. It follows the controller's state.
//
// The controls carry object names: the tool buttons "penTool", "eraserTool",
// "tapSelectTool", "lassoTool", "panTool"; "swatch0" to "swatch7";
// "strokeWidth" with its menu "strokeWidthMenu"; "background" with
// "backgroundMenu"; "zoomOut", "zoomLabel", "zoomIn", "undo", "redo",
// "clearCanvas" and "closePad".
class WritingPadToolbar : public QWidget {
    Q_OBJECT

public:
    static constexpr int barHeight = 56;

    // `controller` must outlive the toolbar.
    explicit WritingPadToolbar(WritingPadController* controller, QWidget* parent = nullptr);

    // The lines the controls take: one where the pad is wide enough, more as it narrows.
    int lineCount() const;

Q_SIGNALS:
    // The close button was clicked.
    void closeRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the controls show, to skip refreshes that change nothing.
    struct Shown {
        CanvasToolMode toolMode;
        QRgb penColor;
        qreal strokeWidth;
        CanvasBgMode bgMode;
        int zoomPercent;
        bool canUndo;
        bool canRedo;
        bool operator==(const Shown&) const = default;
    };

    QWidget* buildToolGroup();
    QMenu* buildStrokeWidthMenu();
    QMenu* buildBackgroundMenu();
    IconButton* addIconButton(QHBoxLayout* row, const QString& name, AppIcon icon, const QString& toolTip,
                              void (WritingPadController::*action)());
    // Flows the groups onto lines as the width allows (`force`: even when nothing changed).
    void arrange(bool force);
    void refresh();

    WritingPadController* m_controller;
    QScrollArea* m_scroll;
    QWidget* m_row;
    struct Group {
        QWidget* widget;
        QWidget* divider;   // before the group; none for the first
    };
    QList<Group> m_groups;   // tools, colours, pen settings, view and history
    QWidget* m_close = nullptr;
    QVBoxLayout* m_lines;
    QList<int> m_firstOfLine;
    int m_lineCount = 1;
    QList<IconButton*> m_toolButtons;   // in the order of CanvasToolMode
    QList<PadSwatch*> m_swatches;
    PadTextButton* m_strokeWidth;
    QMenu* m_strokeWidthMenu;
    PadTextButton* m_background;
    QMenu* m_backgroundMenu;
    PadTextButton* m_zoomLabel;
    IconButton* m_undo;
    IconButton* m_redo;
    std::optional<Shown> m_shown;
};
