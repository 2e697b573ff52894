#pragma once

#include "domain/records/exam_submission.h"

#include <QHash>
#include <QList>
#include <QString>

#include <utility>

// What a grader marks in one submission, without widgets: the short answers
// on show, a marks field for every short answer (blank ones included, though
// not shown), each starting from the marks the server gave, and the grades
// that the fields' texts make.
class GradingSheet {
public:
    explicit GradingSheet(const ExamSubmission& submission);

    const ExamSubmission& submission() const { return m_submission; }
    // The answers with a non-empty text, in the submission's order.
    const QList<ExamAnswer>& shortAnswers() const { return m_shortAnswers; }
    // Question id and starting text of each marks field, in the answers' order.
    const QList<std::pair<QString, QString>>& fields() const { return m_fields; }
    // A graded submission with nothing to mark opens no dialog, only a note.
    bool isFullyAutoGraded() const { return m_shortAnswers.isEmpty() && m_submission.isGraded(); }

    // Marks as typed: a whole number when the trimmed text is one, else a
    // decimal number when it is one, else 0. No range check.
    static JsonValue marksFromText(const QString& text);
    // The grades to send: every field, in order, read from `texts` (question
    // id -> the field's text; a field missing there keeps its starting text).
    QList<std::pair<QString, JsonValue>> grades(const QHash<QString, QString>& texts) const;

private:
    ExamSubmission m_submission;
    QList<ExamAnswer> m_shortAnswers;
    QList<std::pair<QString, QString>> m_fields;
};
