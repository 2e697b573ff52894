#pragma once

#include "presentation/features/exams/taking/inputs/answer_input.h"

#include <QList>

class BlankField;
class ChoiceDropdown;
class MathBox;

// The texts with inline answer tags, in a rounded panel:
//   EQUATION            one line per step, a blank per "[INPUT:…]" tag: a math
//                       box when the blank's correct answer is TeX, else a
//                       typed field;
//   STATEMENT_DROPDOWN  one line per statement, a drop-down list per
//                       "[SELECT:…:…]" tag;
//   INLINE_SELECT       the question's own text, a drop-down list per select tag.
// Tags are numbered in reading order across the lines; tag j edits answer
// entry j. The pieces between tags are shown each by itself.
class TaggedTextInput : public AnswerInput {
    Q_OBJECT

public:
    explicit TaggedTextInput(AnswerInputContext& context, QWidget* parent = nullptr);

    // Whether the correct answer of an EQUATION blank makes it a math box.
    static bool isMathAnswer(const QString& correct);

    int tagCount() const { return int(m_tags.size()); }
    // Tag j's control: a BlankField, a MathBox or a ChoiceDropdown (named "tag<j>").
    QWidget* tag(int j) const;

    void sync() override;

private:
    struct Tag {
        BlankField* field = nullptr;
        MathBox* mathBox = nullptr;
        ChoiceDropdown* dropdown = nullptr;
    };
    QWidget* buildLine(const QString& text, bool selects, int lineSpacing);

    QList<Tag> m_tags;
};
