#pragma once

#include "widgets/theme/colors.h"

#include <QColor>
#include <QWidget>

class QVariantAnimation;

// A small turning arc that says "working": it turns only while it is visible.
class Spinner : public QWidget {
    Q_OBJECT

public:
    explicit Spinner(int size = 20, QWidget* parent = nullptr);

    void setColor(const QColor& color);
    void setLineWidth(qreal width);

    bool isTurning() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QColor m_color = AppColors::onAccent;
    qreal m_lineWidth = 2;
    qreal m_phase = 0;   // 0 to 1 over one cycle
    QVariantAnimation* m_animation;
};
