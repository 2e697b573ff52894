#pragma once

#include <QTableView>

class PerformanceTableModel;
class QVariantAnimation;

// The performance grid on screen: a table whose row headers are the
// students' names (they stay while the tasks scroll sideways) under
// "STUDENTS", whose column headers are each task's type mark above its
// title, and whose cells are painted by their kind. Only the cells in view
// are painted, so a grid of 500 students and 200 tasks scrolls as fast as a
// small one. The red minus marks fade in over 300 ms after each load.
class PerformanceTableView : public QTableView {
    Q_OBJECT

public:
    static constexpr int columnWidth = 150;
    static constexpr int rowHeight = 48;
    static constexpr int headerHeight = 76;
    static constexpr int namesWidth = 220;
    // The widest a task's title is drawn.
    static constexpr int titleWidth = 130;

    explicit PerformanceTableView(PerformanceTableModel* model, QWidget* parent = nullptr);

    PerformanceTableModel* performanceModel() const { return m_model; }
    // Fades the red minus marks in.
    void playPendingFade();
    qreal pendingOpacity() const { return m_pendingOpacity; }

    // The alpha of the cells' hairline bands, from the theme's glass border's.
    static int hairlineAlpha(int alpha);

protected:
    void updateGeometries() override;
    void paintEvent(QPaintEvent* event) override;

private:
    PerformanceTableModel* m_model;
    QVariantAnimation* m_fade;
    QWidget* m_corner;
    qreal m_pendingOpacity = 1;
};
