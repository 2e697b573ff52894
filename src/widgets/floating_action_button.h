#pragma once

#include "widgets/icons.h"

#include <QAbstractButton>

// The round indigo button that floats over a screen's lower right corner
// ("+" to add), with a soft shadow. It can grow into view from nothing:
// `scale` 0 draws nothing and takes no clicks, 1 is its full size.
class FloatingActionButton : public QAbstractButton {
    Q_OBJECT
    Q_PROPERTY(qreal scale READ scale WRITE setScale)

public:
    static constexpr int diameter = 56;
    // From the corner of the area it floats over.
    static constexpr int margin = 16;

    FloatingActionButton(AppIcon icon, const QString& toolTip, QWidget* parent = nullptr);

    qreal scale() const { return m_scale; }
    void setScale(qreal scale);
    // Grows from nothing to full size over `durationMs`, after `delayMs`.
    void scaleIn(int delayMs, int durationMs = 300);

    // Moves it to the lower right corner of its parent.
    void placeInCorner();

    QSize sizeHint() const override { return {diameter + 12, diameter + 12}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;
    bool event(QEvent* event) override;

private:
    AppIcon m_icon;
    qreal m_scale = 1;
    bool m_hovered = false;
};
