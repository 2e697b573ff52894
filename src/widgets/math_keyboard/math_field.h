#pragma once

#include "platform/math_keyboard/math_field_layout.h"
#include "widgets/theme/typography.h"

#include <QTimer>
#include <QWidget>

#include <optional>

class MathFieldController;

// A formula field: the formula of a MathFieldController typeset by our TeX
// typesetter, with placeholder boxes in empty slots, a blinking caret, the
// selection, and a hint while it is empty. Typing, the arrows, Home, End,
// Backspace, Delete, Shift for selecting, undo and the clipboard go to the
// controller; a click or a drag places the caret. Colours come from the theme
// in effect (MathKeyboardColors); a formula wider than the field scrolls to
// keep the caret in view, and the field grows in height with its formula.
class MathField : public QWidget {
    Q_OBJECT

public:
    // Edits `controller`, or a controller of its own when none is given.
    explicit MathField(MathFieldController* controller = nullptr, QWidget* parent = nullptr);

    MathFieldController& controller() const { return *m_controller; }

    QString hintText() const { return m_hint; }
    void setHintText(const QString& hint);
    // The size of the math, logical pixels (that of LatexRichText's math by default).
    qreal mathPixelSize() const { return m_pixelSize; }
    void setMathPixelSize(qreal pixels);
    // Whether the field draws its rounded box (filled and outlined) or sits bare.
    bool hasFrame() const { return m_frame; }
    void setFrame(bool frame);

    // The layout shown now (laid out on demand), and where the formula's
    // baseline origin sits in the widget.
    const MathFieldLayout& currentLayout() const;
    QPointF formulaOrigin() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr int caretBlinkMs = 530;
    static constexpr qreal horizontalPadding = 14;
    static constexpr qreal verticalPadding = 14;
    static constexpr int minimumHeight = 48;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void caretMoved();
    void restartBlink();
    void invalidate();
    // The empty row holding the caret, if the caret is in one.
    std::optional<MathKeyboard::RowPath> activeSlot() const;
    void keepCaretInView();
    bool handleShortcut(QKeyEvent* event);
    MathKeyboard::Position positionAt(const QPointF& widgetPoint) const;

    MathFieldController* m_controller;
    QString m_hint;
    qreal m_pixelSize = FontTokens::mathField.pixelSize;
    bool m_frame = true;
    qreal m_scroll = 0;
    bool m_caretVisible = true;
    QTimer m_blink;
    mutable std::optional<MathFieldLayout> m_layout;
    // What the layout was made for: the formula's revision, and the empty
    // row holding the caret then (its placeholder is drawn in the accent).
    mutable quint64 m_layoutRevision = 0;
    mutable std::optional<MathKeyboard::RowPath> m_layoutActiveSlot;
    int m_laidOutHeight = 0;
};
