#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QVariantAnimation;

// The bar chart of the application: bars painted over a fixed value range,
// with horizontal grid lines, label bands at the left and the bottom, and
// what the screens that show figures need beside (per-bar colours, a bar
// behind each bar, rounded corners, tooltips, rotated labels). Colours and
// fonts come from the caller, taken from the theme.
//
//     BarChart::Options options;
//     options.maxY = 31;
//     options.gridInterval = 5;
//     options.gridColor = theme.glassBorder();
//     options.leftBand = 30;
//     options.leftLabel = [](double value) { return QString::number(value); };
//     chart->setOptions(options);
//     chart->setBars({{12, AppColors::primary}, {25, AppColors::primary}});
//
// Bar i stands in the middle of the i-th of as many equal slots as there are
// bars. A change of bars moves each bar from its old height to its new one
// in `animationMs`, linearly; bars that are new grow from the bottom.
class BarChart : public QWidget {
    Q_OBJECT

public:
    struct Bar {
        double value = 0;
        QColor color;
        // A bar drawn behind this one, from the bottom to this value (the
        // whole range, for a track behind a score); none for no bar behind.
        std::optional<double> background;
        // What the tooltip shows over the bar (plain text); empty for none.
        QString tooltip;

        bool operator==(const Bar&) const = default;
    };

    struct Options {
        // The value range: bottom and top of the plot, fixed.
        double minY = 0;
        double maxY = 1;
        // Horizontal grid lines at minY and every `gridInterval` above it;
        // none for no lines.
        std::optional<double> gridInterval;
        QColor gridColor;
        double gridWidth = 1;
        double barWidth = 16;
        // Radius of the bars' top corners and bottom corners (shrunk to fit a short bar).
        double topRadius = 0;
        double bottomRadius = 0;
        QColor backgroundBarColor;
        // Bands for labels: the left one (its width) holds the label of each
        // grid line, the bottom one (its height) the label of each bar.
        // 0 gives no band and no labels.
        int leftBand = 0;
        int bottomBand = 0;
        // The label at a grid line's value; empty text for none.
        std::function<QString(double)> leftLabel;
        // The label under bar i; empty text for none.
        std::function<QString(int)> bottomLabel;
        // The gap between the axis and the bottom labels.
        int bottomLabelGap = 8;
        // Bottom labels turned by this many degrees (negative: rising to the
        // right), hanging from their bar's middle.
        double bottomLabelAngle = 0;
        QColor labelColor;
        std::optional<QFont> labelFont;   // the widget's font when none
        // Whether hovering a bar shows its tooltip.
        bool tooltips = false;
        int animationMs = 150;
    };

    explicit BarChart(QWidget* parent = nullptr);

    void setOptions(Options options);
    const Options& options() const { return m_options; }
    // Shows `bars`, moving from the bars shown before (see the class comment).
    void setBars(const QList<Bar>& bars);
    const QList<Bar>& bars() const { return m_bars; }

    // The plot area inside the label bands, and bar i's rectangle in it at
    // its full height (what a click or a test looks at).
    QRectF plotRect() const;
    QRectF barRect(int index) const;
    // The values of the grid lines, from the bottom.
    QList<double> gridValues() const;
    // The bar under `point`; -1 for none.
    int barAt(const QPointF& point) const;

    // A grid step of round numbers (1, 2 or 5 times a power of ten, at least
    // `smallest`) that gives at most about `maxLines` lines over `range`.
    static double roundGridInterval(double range, int maxLines = 10, double smallest = 1);

    QSize sizeHint() const override { return {400, 300}; }
    QSize minimumSizeHint() const override { return {80, 60}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    QRectF barRect(int index, double value) const;
    double yOf(double value) const;
    double shownValue(int index) const;

    Options m_options;
    QList<Bar> m_bars;
    QList<double> m_from;   // the heights the animation starts from
    double m_progress = 1;  // 0 to 1 through the animation
    QVariantAnimation* m_animation;
};
