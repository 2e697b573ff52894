#pragma once

#include "domain/records/course_question.h"

#include <QList>
#include <QStringList>

#include <optional>

// What the course question form edits, without widgets: the type, the
// texts, one tick per option row, the true/false choice and the filing.
// A type change keeps everything, so switching back shows what was typed.
class CourseQuestionDraft {
public:
    // The rows a new question, or one with fewer options, shows.
    static constexpr int minimumOptionRows = 4;

    // A new question filed under `courseId`, or `existing` as it was saved:
    // its options all kept (at least four rows), each ticked when it is among
    // the correct answers.
    static CourseQuestionDraft open(const std::optional<CourseQuestion>& existing, const QString& courseId);

    // The four types the form offers, with their labels.
    static const QList<std::pair<QString, QString>>& types();

    // Ticks option row `row`: for a single-choice question every other tick
    // is cleared first, so at most one stays; otherwise the row alone changes.
    void setTick(int row, bool ticked);

    // The question to save, keys in the order the server expects. Choice
    // questions keep every option that has characters, in row order, and
    // name the ticked ones as correct; true/false saves "True" and "False"
    // with the chosen one; a short answer saves its answer trimmed (none
    // when the field is empty); marks that are not a whole number save as 1.
    CourseQuestion toQuestion() const;

    // The type `type` names.
    CourseQuestionType kind() const { return CourseQuestionTypes::fromCode(type); }
    // Whether the options are edited: any code that begins with "MCQ".
    bool isChoice() const { return type.startsWith(QLatin1String("MCQ")); }

    QString type; // the code, kept as it was read
    QString text;
    QString marks;
    QString shortAnswer;
    QStringList options;
    QList<bool> ticks;
    bool trueIsCorrect = true;
    QString courseId;
    std::optional<QString> chapter;
    std::optional<QString> topic;
};
