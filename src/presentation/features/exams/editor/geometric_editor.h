#pragma once

#include <QWidget>

class NumberBadge;
class QComboBox;
class QStandardItemModel;
class QuestionEditorModel;

// The points of a GEOMETRIC question over its figure: a 4:3 canvas on which
// a tap places a point, one card per point (label, fixed or target, delete),
// the number of lines the student draws, whether the points are hidden, and
// the connections that make the answer.
class GeometricEditor : public QWidget {
    Q_OBJECT

public:
    explicit GeometricEditor(QuestionEditorModel& model, QWidget* parent = nullptr);

private:
    void refreshConnectionNames();

    QuestionEditorModel& m_model;
    QStandardItemModel* m_nodeNames;   // the points' names, the model of every connection drop-down
    QList<NumberBadge*> m_nodeBadges;
};

// The canvas: the figure filling a 4:3 box with the points drawn over it
// (circles overhang the box's edges). A tap released inside the box places a point.
class GeometryCanvas : public QWidget {
    Q_OBJECT

public:
    static constexpr int overhang = 14;
    static constexpr int maxBoxHeight = 420;

    explicit GeometryCanvas(QuestionEditorModel& model, QWidget* parent = nullptr);

    // The figure box in this widget's coordinates.
    QRect box() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QuestionEditorModel& m_model;
    QWidget* m_figure = nullptr;
    QWidget* m_points;
};
