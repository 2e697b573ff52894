#pragma once

#include <QAbstractButton>

class QPainter;
class QVariantAnimation;

// An on/off switch: a rounded track with a round thumb that slides to the
// right (on, the track in the accent, or in the colour given) or to the left
// (off, the track grey). Checkable; click, Space and the `toggled` signal
// are QAbstractButton's. `Style::regular` is 52 by 32 pixels, its thumb
// inside the track with a shadow and a focus ring; `Style::compact` (the
// student's settings) 46 by 26, its thumb as tall as the whole box, without
// shadow or ring; `Style::slim` (the question editor's forms) 48 by 40, a
// thin track (the accent at half strength while on) under a larger thumb
// that stands out of it, in the surface colour with a faint edge while off
// and in the accent while on, with a halo while hovered or focused, faded
// while disabled.
class ToggleSwitch : public QAbstractButton {
    Q_OBJECT

public:
    enum class Style { regular, compact, slim };

    explicit ToggleSwitch(Style style = Style::regular, QWidget* parent = nullptr);

    // The track's colour while on; the accent unless set.
    void setOnColor(const QColor& color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    void checkStateSet() override;
    void nextCheckState() override;

private:
    void paintCompact(QPainter& painter);
    void paintSlim(QPainter& painter);

    Style m_style;
    QColor m_onColor;
    qreal m_position = 0;   // 0: off, 1: on
    bool m_hovered = false;
    QVariantAnimation* m_slide;
};
