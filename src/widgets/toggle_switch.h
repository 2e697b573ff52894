#pragma once

#include <QAbstractButton>

class QVariantAnimation;

// An on/off switch: a rounded track with a round thumb that slides to the
// right (on, the track in the accent, or in the colour given) or to the left
// (off, the track grey). Checkable; click, Space and the `toggled` signal
// are QAbstractButton's.
class ToggleSwitch : public QAbstractButton {
    Q_OBJECT

public:
    explicit ToggleSwitch(QWidget* parent = nullptr);

    // The track's colour while on; the accent unless set.
    void setOnColor(const QColor& color);

    QSize sizeHint() const override { return {52, 32}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void checkStateSet() override;
    void nextCheckState() override;

private:
    QColor m_onColor;
    qreal m_position = 0;   // 0: off, 1: on
    QVariantAnimation* m_slide;
};
