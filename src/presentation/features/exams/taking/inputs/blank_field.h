#pragma once

#include "presentation/features/exams/taking/inputs/answer_marks.h"

#include <QLineEdit>

// A typed blank of the answer inputs (a table cell, an equation blank, the
// short answer): a thin neutral border with corners of radius 8, an indigo
// border 1.5 wide while focused; once graded it is disabled, shows no hint,
// and turns green (right) or red with a red-accent border (wrong), each on a
// fill at 10 % (the theme's style sheet draws it).
class BlankField : public QLineEdit {
    Q_OBJECT

public:
    BlankField(const QString& hint, QWidget* parent = nullptr);

    // Shows `text` unless the field shows it already (the caret stays put
    // while the student types).
    void showText(const QString& text);
    // Locks the field and marks it right or wrong; none unlocks it, unmarked.
    void setGraded(std::optional<bool> right);
    std::optional<bool> graded() const { return m_graded; }
    // Locks the field without marking it (the short answer, whose result the
    // page's banner tells).
    void setLocked(bool locked);

private:
    // Its look comes from the theme's style sheet, by its "blank" property.
    void restyle();

    QString m_hint;
    std::optional<bool> m_graded;
};
