#pragma once

#include "widgets/theme/colors.h"

#include <QAbstractButton>

// An on/off switch in the look of the theme: a rounded track with a round
// thumb at its right end and in the accent while on, at its left end and
// grey while off. It is a checkable button: `toggled` says each change.
class SwitchButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit SwitchButton(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool m_hovered = false;
};
