#pragma once

#include "presentation/features/exams/taking/inputs/answer_input.h"
#include "presentation/features/exams/taking/inputs/geometry_canvas_model.h"

#include <optional>

class FigureView;

// GEOMETRIC: the question's figure with its points, and the lines whose ends
// the student drags onto points. The canvas is as wide as its place allows,
// at most 650 pixels, three quarters as high, centred. While an end is
// dragged only the canvas changes; its release snaps the end and hands the
// lines and their connections to the context in one change. Once graded it
// ignores every drag and keeps its look.
class GeometryCanvasInput : public AnswerInput {
    Q_OBJECT

public:
    explicit GeometryCanvasInput(AnswerInputContext& context, QWidget* parent = nullptr);

    const GeometryCanvasModel& model() const { return m_model; }
    // The canvas box inside this widget.
    QRect canvasRect() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    void sync() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    class Layers;
    friend class Layers;

    void paintLayers(QPainter& painter) const;

    GeometryCanvasModel m_model;
    FigureView* m_figure = nullptr;
    QWidget* m_layers;
    std::optional<GeometryCanvasModel::EndRef> m_dragged;
    QPointF m_lastPoint;
};
