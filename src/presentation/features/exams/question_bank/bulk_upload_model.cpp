/*
 * Keeps the latest parse result and runs at most one upload at a time through the course questions
 * client. It reports the uploading flag through changed and the outcome through uploaded or
 * uploadFailed.
 */
#include "presentation/features/exams/question_bank/bulk_upload_model.h"

BulkUploadModel::BulkUploadModel(QObject* parent) : QObject(parent), m_client(this) {}

void BulkUploadModel::parse(const QString& text, const BulkQuestionText::Filing& filing)
{
    m_parsedQuestions = BulkQuestionText::parse(text, filing);
}

void BulkUploadModel::upload()
{
    // The flag stops a second request until the first reply arrives.
    if (m_parsedQuestions.isEmpty() || m_isUploading)
        return;
    setUploading(true);
    m_client.uploadMany(m_parsedQuestions).then(this, [this](const ApiResult<Done>& result) {
        // The flag is cleared before either signal is emitted, so listeners already see
        // isUploading as false.
        setUploading(false);
        if (result.ok()) {
            Q_EMIT uploaded();
            return;
        }
        const FailureWording uploading{.refusal = QStringLiteral("Error"),
                                       .prefix = QStringLiteral("Failed to upload: "),
                                       .error = QStringLiteral("Error connecting to server")};
        Q_EMIT uploadFailed(uploading.of(result.error()));
    });
}

void BulkUploadModel::setUploading(bool uploading)
{
    m_isUploading = uploading;
    Q_EMIT changed();
}
