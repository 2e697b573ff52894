#pragma once

#include "presentation/features/exams/exam_management/exam_draft.h"
#include "services/exams_client.h"

#include <QObject>

#include <optional>

// What the create and edit exam dialogs hold, without widgets: the draft and
// its one submission at a time, a creation for a batch or an update of an exam.
class ExamDialogModel : public QObject {
    Q_OBJECT

public:
    // Creating an exam of the batch `batchId`.
    static ExamDialogModel* forCreating(const QString& batchId, QObject* parent = nullptr);
    // Editing `exam`.
    static ExamDialogModel* forEditing(const Exam& exam, QObject* parent = nullptr);

    ExamDraft& draft() { return m_draft; }
    bool isEditing() const { return m_examId.has_value(); }
    bool isSubmitting() const { return m_isSubmitting; }

    // Sends the draft unless a submission is under way or the draft cannot be
    // sent. A refusal, or no reply, leaves everything as it was.
    void submit();

Q_SIGNALS:
    // What the getters return changed (whether the save runs).
    void changed();
    void saved();

private:
    ExamDialogModel(ExamDraft draft, const QString& batchId, const std::optional<QString>& examId, QObject* parent);
    void setSubmitting(bool submitting);

    ExamDraft m_draft;
    QString m_batchId;                // creating
    std::optional<QString> m_examId;  // editing
    bool m_isSubmitting = false;
    ExamsClient m_client;
};
