#pragma once

#include "domain/records/figure_label.h"

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QWidget>

#include <functional>
#include <optional>

class FigureView;
class IconButton;
class LabelCanvas;
class QBoxLayout;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSlider;
class QVBoxLayout;
class TextField;
class PaletteSwatch;

// The arithmetic of placing labels on the figure box, in percent.
namespace LabelPlacement {

// A value written with one decimal and read back.
qreal roundToOneDecimal(qreal value);
// Where a tap at `tap` (pixels from the box's top-left) puts a new label.
QPointF tapToPercent(const QPointF& tap, const QSizeF& box);
// Where a drag that began with the label at `startPercent` has moved it after
// the pointer went `delta` pixels: clamped to 0..100, then one decimal.
QPointF dragToPercent(const QPointF& startPercent, const QPointF& delta, const QSizeF& box);

} // namespace LabelPlacement

// The full-window editor in which an author places, moves and styles the
// labels of a question figure. Pushed as a page; "Done" pops it with the
// edited labels (a QList<FigureLabel> in the QVariant), the back arrow or Escape pops
// it with nothing, and the caller keeps its labels. The labels are copied at
// opening, so nothing reaches the caller unless "Done" is pressed. The page is
// always dark, whatever the application's theme.
class SvgLabelEditorDialog : public QWidget {
    Q_OBJECT

public:
    struct PaletteEntry {
        QString name;
        QString hex;
    };
    static const QList<PaletteEntry>& palette();

    SvgLabelEditorDialog(const QString& questionImage, bool isSvg, const QList<FigureLabel>& svgLabels, qreal aspectRatio = 4.0 / 3,
                         QWidget* parent = nullptr);

    const QList<FigureLabel>& labels() const { return m_labels; }
    std::optional<int> selectedIndex() const { return m_selected; }

    // Appends a new label at (x, y) percent and selects it.
    void addNewLabel(qreal x, qreal y);
    // Removes the selected label, then selects the first one left, if any.
    void deleteSelectedLabel();
    void selectLabel(std::optional<int> index);

    // The figure box's inner rectangle, in the figure panel's coordinates,
    // and the panel itself (taps and drags land there).
    QRect figureBox() const;
    QWidget* figurePanel() const;
    // Each label's frame, in the figure panel's coordinates, in list order.
    QList<QRect> labelFrames() const;

    // Presses "Done": pops the page with the labels.
    void finish();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class LabelCanvas;

    // Edits the selected label in place and redraws.
    void editSelected(const std::function<void(FigureLabel&)>& edit);
    void moveLabel(int index, const QPointF& percent);
    void rebuildSidePanel();
    void refreshReadouts();

    QList<FigureLabel> m_labels;
    std::optional<int> m_selected;

    LabelCanvas* m_canvas;
    QBoxLayout* m_body;
    QScrollArea* m_side;
    QWidget* m_sideContent = nullptr;
    QLabel* m_heading = nullptr;
    TextField* m_textField = nullptr;
    QLabel* m_xPos = nullptr;
    QLabel* m_yPos = nullptr;
    QLabel* m_fontSize = nullptr;
    QSlider* m_slider = nullptr;
    QComboBox* m_alignment = nullptr;
    QPushButton* m_weight = nullptr;
    QList<PaletteSwatch*> m_swatches;
};
