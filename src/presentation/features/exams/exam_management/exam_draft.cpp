/*
 * Turns the dialog's editable text into exam request bodies, parsing the duration text as a whole
 * number.
 */
#include "presentation/features/exams/exam_management/exam_draft.h"

#include "domain/records/number_text.h"

ExamDraft ExamDraft::blank()
{
    ExamDraft draft;
    draft.durationText = QString::number(Exam::defaultDuration);
    return draft;
}

ExamDraft ExamDraft::of(const Exam& exam)
{
    ExamDraft draft;
    draft.title = exam.title().value_or(QString());
    draft.description = exam.description();
    // An exam that has no duration text starts with the default duration.
    draft.durationText = exam.durationText().value_or(QString::number(Exam::defaultDuration));
    draft.ticked = exam.questionIds();
    return draft;
}

void ExamDraft::setTicked(const QString& questionId, bool on)
{
    // Ticking an id that is already ticked appends it again, and removeOne drops only the first
    // match.
    if (on)
        ticked.append(questionId);
    else
        ticked.removeOne(questionId);
}

// Text that does not parse as a whole number gives Exam::defaultDuration.
qint64 ExamDraft::duration() const { return wholeNumberFromText(durationText).value_or(Exam::defaultDuration); }

JsonObject ExamDraft::creationBody(const QString& batchId) const
{
    return Exam::creationBody(title, description, batchId, duration(), ticked);
}

JsonObject ExamDraft::updateBody() const { return Exam::updateBody(title, description, duration(), ticked); }
