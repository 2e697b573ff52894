#pragma once

#include "domain/records/exam.h"
#include "domain/records/performance_report.h"
#include "domain/records/exam_submission.h"
#include "services/api_client.h"

// The "/exams" resource: the exam list of a batch (the batch's exams,
// creating (201) and editing (200) an exam), taking an exam (loading it,
// submitting the answers (201)) and grading its submissions.
class ExamsClient : public ApiClient {
    Q_OBJECT

public:
    using ApiClient::ApiClient;

    // The status with which the server refuses an exam the student has submitted already.
    static constexpr int alreadySubmittedStatus = 403;

    Task<ApiResult<QList<Exam>>> batchExams(const QString& batchId);
    // The signed-in student's performance report over every exam taken (200 with an object).
    Task<ApiResult<PerformanceReport>> performance();
    Task<ApiResult<Done>> create(const JsonObject& body);
    Task<ApiResult<Done>> update(const QString& examId, const JsonObject& body);

    // One exam with its question records, to take it.
    Task<ApiResult<Exam>> examToTake(const QString& examId);
    // Posts the answers.
    Task<ApiResult<Done>> submit(const QString& examId, const QList<ExamAnswer>& answers);
    // The exam's submissions, in the server's order.
    Task<ApiResult<QList<ExamSubmission>>> submissions(const QString& examId);
    // Saves the marks of one submission: question id -> marks.
    Task<ApiResult<Done>> grade(const QString& examId, const QString& submissionId,
                                const QList<std::pair<QString, JsonValue>>& grades);
};
