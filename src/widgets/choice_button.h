#pragma once

#include "widgets/theme/colors.h"

#include <QAbstractButton>

// A tick box or a radio button in the look of the theme: the Material box or
// ring, indigo while chosen, with an optional label after it. Radio buttons
// of one parent exclude each other, as Qt's do.
class ChoiceButton : public QAbstractButton {
    Q_OBJECT

public:
    enum class Kind { tick, radio };

    explicit ChoiceButton(Kind kind, const QString& text = {}, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    // The colour of the box or ring while chosen (indigo unless set).
    void setCheckedColor(const QColor& color)
    {
        m_checkedColor = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    Kind m_kind;
    bool m_hovered = false;
    QColor m_checkedColor = AppColors::primary;
};
