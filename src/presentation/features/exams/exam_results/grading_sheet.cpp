/*
 * Splits a submission into what a grader marks, the answers with a text and one marks field per
 * question, then turns typed marks back into JSON numbers for sending.
 */
#include "presentation/features/exams/exam_results/grading_sheet.h"

#include "domain/records/number_text.h"

#include <QtMath>

// Answers without a text are skipped; an empty text still gets a field but no box. A repeated
// question id keeps the first answer's marks.
GradingSheet::GradingSheet(const ExamSubmission& submission) : m_submission(submission)
{
    QStringList seen;
    for (const ExamAnswer& answer : submission.answers()) {
        const std::optional<QString> text = answer.textAnswer();
        if (!text)
            continue;
        if (!text->isEmpty())
            m_shortAnswers.append(answer);
        if (!seen.contains(answer.questionId())) {
            seen.append(answer.questionId());
            m_fields.append({answer.questionId(), answer.marksText()});
        }
    }
}

// For example, " 7 " gives 7, "7.5" gives 7.5 and "seven" gives 0.
JsonValue GradingSheet::marksFromText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (const auto whole = wholeNumberFromText(trimmed))
        return JsonValue(*whole);
    bool ok = false;
    const double number = trimmed.toDouble(&ok);
    // Infinity and NaN are no marks JSON can carry.
    if (ok && qIsFinite(number))
        return JsonValue(number);
    return JsonValue(0);
}

// Edited questions give their typed marks, the rest their starting text.
QList<std::pair<QString, JsonValue>> GradingSheet::grades(const QHash<QString, QString>& texts) const
{
    QList<std::pair<QString, JsonValue>> result;
    for (const auto& [questionId, starting] : m_fields)
        result.append({questionId, marksFromText(texts.value(questionId, starting))});
    return result;
}
