#pragma once

#include "domain/records/exam.h"
#include "domain/records/exam_submission.h"
#include "services/api_client.h"

// The "/exams" resource: the exam list of a batch (the batch's exams,
// creating (201) and editing (200) an exam), taking an exam (loading it,
// submitting the answers) and grading its submissions. The server's refusals
// carry no text the screens show: each failure has its own fixed text.
class ExamsClient : public ApiClient {
    Q_OBJECT

public:
    using ApiClient::ApiClient;

    Task<Result<QList<Exam>>> batchExams(const QString& batchId);
    Task<Result<Done>> create(const JsonObject& body);
    Task<Result<Done>> update(const QString& examId, const JsonObject& body);

    // One exam with its question records, to take it. Fails with "You have
    // already submitted this exam." on 403, "Failed to load exam." on any
    // other status, "Error loading exam." when there is no readable reply.
    Task<Result<Exam>> examToTake(const QString& examId);
    // Posts the answers (201). Fails with "Failed to submit exam." or, with
    // no reply, "Error submitting exam.".
    Task<Result<Done>> submit(const QString& examId, const QList<ExamAnswer>& answers);
    // The exam's submissions, in the server's order.
    Task<Result<QList<ExamSubmission>>> submissions(const QString& examId);
    // Saves the marks of one submission: question id -> marks (200).
    Task<Result<Done>> grade(const QString& examId, const QString& submissionId,
                             const QList<std::pair<QString, JsonValue>>& grades);
};
