#pragma once

#include <QColor>

class QWidget;

// Every colour the formula field and the keypad use, read from the theme in
// effect at a widget when it paints.
struct MathKeyboardColors {
    QColor text;              // the formula, key labels
    QColor hint;              // the field's hint, placeholders
    QColor accent;            // caret, the placeholder being filled, operation and action keys
    QColor focusBorder;       // the field's outline while it has the focus
    QColor selection;         // behind selected atoms
    QColor fieldFill;
    QColor fieldBorder;
    QColor keyFill;
    QColor keyPressedFill;
    QColor keyBorder;
    QColor actionKeyFill;     // backspace and the arrows
    int fieldRadius = 12;

    static MathKeyboardColors at(const QWidget* widget);
};
