#pragma once

#include "domain/records/assessment_question.h"
#include "presentation/features/exams/editor/geometry_answer.h"
#include "presentation/features/exams/editor/grid_answers.h"
#include "presentation/features/exams/editor/question_entries.h"
#include "presentation/features/exams/editor/table_cells.h"

#include <QStringList>

#include <optional>

// What the question editor holds while it is open, without widgets: the
// fields every question has, the figure, and the parts each type's answer
// editor edits (the entries, the grid's answers, the table's cells, the
// geometric answer); with the checks of a save and the record it writes.
struct QuestionDraft {
    // The messages under the form's fields after a save attempt; none where the field passes.
    struct FormErrors {
        std::optional<QString> questionText;
        std::optional<QString> marks;
        std::optional<QString> shortAnswer;

        bool any() const { return questionText || marks || shortAnswer; }
    };

    // A new question of `grade`: single choice, 1 mark, four empty options.
    static QuestionDraft blank(int grade);
    // `question` as it was saved; its grade, or `grade` when it has none.
    static QuestionDraft of(const AssessmentQuestion& question, int grade);

    // Picks a type: sets it and prepares that type's editor; clears nothing.
    void changeType(QuestionType newType);
    // The tag the statement and step editors insert for the type.
    const QString& tagTemplate() const;

    // The form's own checks (question text, marks, and the short answer when that editor shows).
    FormErrors formErrors() const;
    // The first failing check of the type, in the words the editor shows; none when the question passes.
    std::optional<QString> typeProblem() const;
    // The correct answers as the type stores them, read from the state without any check.
    QStringList currentAnswers() const;
    // The record to save with `correctAnswers`.
    AssessmentQuestion buildRecord(const QStringList& correctAnswers) const;

    int grade = 1;
    QuestionType type = QuestionType::mcqSingle;
    // The type's code as it is saved: the question's own, even one of no known type.
    QString typeCode;
    QString descriptiveText;
    QString questionText;
    QString marksText = QStringLiteral("1");
    QString shortAnswer;
    QString prefix;
    QString suffix;
    QString hint;

    // The figure: its stored address, whether it is an SVG, and its labels.
    QString questionImage;
    bool isSvg = false;
    QList<FigureLabel> svgLabels;

    QuestionEntries entries;
    GridAnswers grid;
    TableCells table;
    GeometryAnswer geometry;
};
