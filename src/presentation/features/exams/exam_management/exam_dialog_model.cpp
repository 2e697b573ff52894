/*
 * Holds an exam draft and sends it one submission at a time. With an exam id it updates that exam;
 * otherwise it creates one for the batch. changed fires whenever the submitting flag flips, and
 * saved fires only after a reply that reports success.
 */
#include "presentation/features/exams/exam_management/exam_dialog_model.h"

ExamDialogModel* ExamDialogModel::forCreating(const QString& batchId, QObject* parent)
{
    return new ExamDialogModel(ExamDraft::blank(), batchId, std::nullopt, parent);
}

ExamDialogModel* ExamDialogModel::forEditing(const Exam& exam, QObject* parent)
{
    return new ExamDialogModel(ExamDraft::of(exam), QString(), exam.id(), parent);
}

ExamDialogModel::ExamDialogModel(ExamDraft draft, const QString& batchId, const std::optional<QString>& examId,
                                 QObject* parent)
    : QObject(parent), m_draft(std::move(draft)), m_batchId(batchId), m_examId(examId), m_client(this)
{
}

void ExamDialogModel::submit()
{
    // A draft that cannot be submitted sends nothing and emits nothing, not even changed.
    if (m_isSubmitting || !m_draft.canSubmit())
        return;
    setSubmitting(true);
    const Task<ApiResult<Done>> request =
        m_examId ? m_client.update(*m_examId, m_draft.updateBody()) : m_client.create(m_draft.creationBody(m_batchId));
    request.then(this, [this](const ApiResult<Done>& result) {
        // The flag is cleared before saved fires, so listeners see isSubmitting false. On a
        // failure only this runs, and the draft keeps its input.
        setSubmitting(false);
        if (result.ok())
            Q_EMIT saved();
    });
}

void ExamDialogModel::setSubmitting(bool submitting)
{
    m_isSubmitting = submitting;
    Q_EMIT changed();
}
