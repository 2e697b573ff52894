#pragma once

#include "domain/records/question_type.h"

#include <QString>
#include <QStringList>

// Grading one assessment question on the client: the student's answer list
// against the question's correct answers, by question type.
//
// What the lists hold, by type (positions are zero-based decimal texts):
//   MCQ_SINGLE          the chosen option's position; only the first correct entry counts
//   MCQ_MULTI           the ticked positions, in any order
//   SHORT_ANSWER        one typed answer; right when equivalent to any correct entry
//   ORDERING            entry k: the position of the option at place k
//   MATCHING            entry k: the right-hand item beside left item k
//   GEOMETRIC           one entry per connection, in any order
//   MATRIX_MCQ          entry r: the column chosen for row r
//   MATRIX_INPUT        one typed value per input cell
//   EQUATION            one typed value per input tag
//   STATEMENT_DROPDOWN  one choice per select tag, over the statements
//   INLINE_SELECT       one choice per select tag of the question text
namespace AnswerChecker {

struct Grading {
    enum class Outcome {
        NoAnswer,      // the answer list is empty: nothing is graded
        SimplifyHint,  // right in value but an unreduced fraction: the question stays open
        Graded,        // `correct` holds the result
    };
    Outcome outcome = Outcome::NoAnswer;
    bool correct = false;
    // SimplifyHint: the answer entry that is unreduced.
    int hintPosition = -1;

    bool operator==(const Grading&) const = default;
};

// Grades `answers` of a question of `type` against `correctAnswers` (every
// entry already a text: a JSON number 2 is "2").
//
// The fraction hint comes first: for SHORT_ANSWER, when the first answer is
// an unreduced fraction (isUnsimplifiedFraction) of some correct entry and
// its normalised text is that of none; for MATRIX_INPUT and EQUATION with
// lists of the same length, when some entry is one of the correct entry at
// its position. Then, by type:
//   SHORT_ANSWER                  some correct entry is equivalent to the first answer
//   MCQ_SINGLE                    the first answer equals the first correct entry
//   MCQ_MULTI, GEOMETRIC          the two lists are equal as sets
//   ORDERING, MATCHING, MATRIX_MCQ
//                                 same length, equal entry by entry
//   MATRIX_INPUT, EQUATION, STATEMENT_DROPDOWN, INLINE_SELECT
//                                 same length, equivalent entry by entry
//   any other type                never right
Grading gradeAnswer(QuestionType type, const QStringList& answers, const QStringList& correctAnswers);

} // namespace AnswerChecker
