#pragma once

#include "domain/records/course_question.h"

#include <QList>
#include <QString>

// The bulk question text format: plain text cut into blocks at every "---"
// (also inside a line), one question per block. In a block, a tag is a name
// of capitals and underscores in square brackets anywhere in a line, and its
// value is the rest of that line, trimmed:
//
//     [TYPE] MCQ_SINGLE        type, as written (default SHORT_ANSWER)
//     [MARKS] 2                marks, 1 when not a whole number
//     [QUESTION] What is 2 + 2?
//     [OPTION] 4               appended to the options
//     [ANSWER] 4               appended to the correct answers
//
// Other tags, text outside tags and further lines of a value are ignored; a
// second tag on a line is part of the first one's value; a later TYPE, MARKS
// or QUESTION replaces an earlier one. Blocks without a question text are
// dropped.
namespace BulkQuestionText {

// What every parsed question is filed under. An empty chapter or topic is
// sent as an empty text.
struct Filing {
    QString courseId;
    QString chapter;
    QString topic;
};

// The questions of `text`, in order.
QList<CourseQuestion> parse(const QString& text, const Filing& filing);

// A sample of the format with one question of each of the four types.
QString sample();

} // namespace BulkQuestionText
