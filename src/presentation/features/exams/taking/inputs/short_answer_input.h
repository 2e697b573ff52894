#pragma once

#include "presentation/features/exams/taking/inputs/answer_input.h"

class BlankField;
class MathBox;
class QAbstractButton;
class QVariantAnimation;

// SHORT_ANSWER: the answer row (prefix, the answer, suffix) on a light panel,
// with the author's hint in a bubble above it while the typed field has focus
// and is empty. When the first correct answer is TeX the answer is a math
// box written with the math keyboard (a tap, or the keyboard button beside
// it before grading); otherwise a typed field.
class ShortAnswerInput : public AnswerInput {
    Q_OBJECT

public:
    static inline const QString fieldHint = QStringLiteral("Type your answer here...");
    static inline const QString mathPlaceholder = QStringLiteral("Tap to write math formula...");
    static inline const QString keyboardTip = QStringLiteral("Open Math Keyboard");

    explicit ShortAnswerInput(AnswerInputContext& context, QWidget* parent = nullptr);

    // Exactly one of the two controls exists.
    BlankField* field() const { return m_field; }
    MathBox* mathBox() const { return m_mathBox; }
    QAbstractButton* keyboardButton() const { return m_keyboard; }
    // Whether the hint bubble is to be shown.
    bool showsHint() const { return m_showHint; }
    QWidget* hintBubble() const { return m_bubble; }

    void sync() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateHintVisibility();
    void openKeyboard();

    BlankField* m_field = nullptr;
    MathBox* m_mathBox = nullptr;
    QAbstractButton* m_keyboard = nullptr;
    QWidget* m_bubble = nullptr;
    QVariantAnimation* m_bubbleIn = nullptr;
    bool m_showHint = false;
};
