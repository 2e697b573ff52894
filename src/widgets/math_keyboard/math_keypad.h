#pragma once

#include "platform/math_keyboard/math_formula.h"

#include <QAbstractButton>
#include <QWidget>

#include <functional>
#include <vector>

class MathField;
class MathFieldController;

// The on-screen keypad for expressions in x, y and z: the variables and pi,
// fraction, square, power, square root and parentheses on the left; digits,
// the decimal point, the four operations, Backspace and the caret arrows on
// the right. Every key that writes goes through MathFieldController::insert
// with a template (the multiplication key writes \cdot); the keys never take
// the focus from the field, work by mouse and by touch, and Backspace and the
// arrows repeat while held.
class MathKeypad : public QWidget {
    Q_OBJECT

public:
    enum class Icon { none, backspace, left, right };
    enum class Role { input, operation, action };

    struct Key {
        QString name;        // object name of the key's button ("key-frac")
        QString label;       // TeX drawn on the key, when it has no icon
        Icon icon = Icon::none;
        Role role = Role::input;
        int row = 0;
        int column = 0;
        std::function<void(MathFieldController&)> press;
    };

    explicit MathKeypad(MathField* field, QWidget* parent = nullptr);

    // The keys, in the order they are laid out.
    static const std::vector<Key>& keys();
    // Presses the key named `name`, as a tap would; false when there is none.
    bool press(const QString& name);

    // As wide as it may grow; narrower windows squeeze the keys.
    QSize sizeHint() const override;

    static constexpr int keyHeight = 46;
    static constexpr int maximumWidth = 760;
    static constexpr int spacing = 6;

private:
    MathField* m_field;
};

// One key of the keypad.
class MathKeypadKey : public QAbstractButton {
    Q_OBJECT

public:
    MathKeypadKey(const MathKeypad::Key& key, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const MathKeypad::Key& m_key;
};
