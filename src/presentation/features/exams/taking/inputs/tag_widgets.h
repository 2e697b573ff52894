#pragma once

#include "presentation/features/exams/taking/inputs/answer_look.h"
#include "widgets/theme/typography.h"

#include <QFrame>
#include <QPointer>
#include <QStringList>

#include <optional>

class LatexRichText;
class QHBoxLayout;
class QScrollArea;

// The grading look of a blank or a drop-down list: neutral (thin border,
// radius 8) before grading; green or red, each fill at 10 % under a border
// 1.5 wide (red accent for wrong), after it.
AnswerBox::Look blankLook(const QWidget* context, std::optional<bool> right);

// The drop-down list of a select tag: a box 38 pixels high showing the
// picked choice (through LatexRichText), or the grey hint "Select..." while
// none is picked; a click opens the choices below it. Locked, it opens nothing.
class ChoiceDropdown : public AnswerBox {
    Q_OBJECT

public:
    static constexpr int boxHeight = 38;
    static inline const QString hint = QStringLiteral("Select...");

    ChoiceDropdown(const QStringList& choices, QWidget* parent = nullptr);

    const QStringList& choices() const { return m_choices; }
    QString value() const { return m_value; }
    // Shows `value` (empty: the hint).
    void showValue(const QString& value);
    void setGraded(std::optional<bool> right);
    bool isLocked() const { return m_graded.has_value(); }
    // The open list of choices, or none.
    QFrame* popup() const { return m_popup; }
    // Opens the list of choices, unless locked.
    void open();

Q_SIGNALS:
    void picked(const QString& choice);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QStringList m_choices;
    QString m_value;
    std::optional<bool> m_graded;
    QHBoxLayout* m_row;
    QWidget* m_shown = nullptr;
    // Cleared by Qt when the popup closes (it deletes itself) or goes with us.
    QPointer<QFrame> m_popup;
};

// A blank answered through the math keyboard: the answer typeset as math, or
// a dimmed placeholder while there is none; a click asks for the keyboard
// (tapped), unless locked. Long formulas scroll sideways.
class MathBox : public AnswerBox {
    Q_OBJECT

public:
    MathBox(const QString& placeholder, const FontStyle& font, QWidget* parent = nullptr);

    QString tex() const { return m_tex; }
    void showTex(const QString& tex);
    void setLocked(bool locked);
    bool isLocked() const { return m_locked; }
    // The formula or placeholder shown.
    LatexRichText* view() const { return m_view; }

Q_SIGNALS:
    void tapped();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Scrolls a long formula sideways.
    void wheelEvent(QWheelEvent* event) override;

private:
    QString m_placeholder;
    qreal m_fontSize;
    QString m_tex;
    bool m_locked = false;
    QScrollArea* m_scroller;
    LatexRichText* m_view = nullptr;
};
