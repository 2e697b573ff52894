#pragma once

#include <QDialog>

class AssessmentQuestion;
class QScrollArea;
class SvgLabelOverlay;

// The question's figure with its labels, large, in a view that zooms from 1
// to 4 times (wheel or "+"/"-") and pans by dragging; a close button at its
// upper right.
class FigureZoomDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr qreal minScale = 1;
    static constexpr qreal maxScale = 4;

    explicit FigureZoomDialog(const AssessmentQuestion& question, QWidget* parent = nullptr);

    qreal scale() const { return m_scale; }
    void setScale(qreal scale);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOutFigure();

    QScrollArea* m_view;
    SvgLabelOverlay* m_figure;
    qreal m_scale = 1;
    QPoint m_dragFrom;
};
