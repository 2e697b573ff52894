/*
 * Sends the form's question to the server, updating it when an existing question was given and
 * creating it otherwise, and reports the outcome by signal; isSaving stays set for the length of
 * one request.
 */
#include "presentation/features/exams/question_bank/question_form_model.h"

QuestionFormModel::QuestionFormModel(const std::optional<CourseQuestion>& existing, QObject* parent)
    : QObject(parent), m_existing(existing), m_client(this)
{
}

void QuestionFormModel::save(const CourseQuestion& question)
{
    if (m_isSaving)
        return;
    setSaving(true);
    // The refusal's text is the form's own; the server's message is not shown.
    const FailureWording wording{.refusal = m_existing ? QStringLiteral("Failed to update question")
                                                       : QStringLiteral("Failed to create question"),
                                 .readsMessage = false,
                                 .error = QStringLiteral("Error saving question")};
    // The id of the question given at construction picks the update.
    const Task<ApiResult<Done>> request =
        m_existing ? m_client.update(m_existing->id(), question) : m_client.create(question);
    request.then(this, [this, wording](const ApiResult<Done>& result) {
        // Cleared before the signal, so a handler already sees isSaving false.
        setSaving(false);
        if (result.ok())
            Q_EMIT saved();
        else
            Q_EMIT saveFailed(wording.of(result.error()));
    });
}

void QuestionFormModel::setSaving(bool saving)
{
    m_isSaving = saving;
    Q_EMIT changed();
}
