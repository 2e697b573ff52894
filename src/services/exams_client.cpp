/*
 * Turns each ExamsClient call into one request on "/exams" and reads its reply as a list, a record
 * or Done. Every id goes through ApiService::segment before it joins the path. Creating an exam
 * and submitting answers expect 201; reads, edits and grading expect 200.
 */
#include "services/exams_client.h"

namespace {

// Shared by update, examToTake, submit, submissions and grade, so all of them address "/exams/"
// plus the segmented exam id; an id "e1" gives "/exams/" + segment("e1").
QString examPath(const QString& examId) { return QStringLiteral("/exams/") + ApiService::segment(examId); }

} // namespace

Task<ApiResult<QList<Exam>>> ExamsClient::batchExams(const QString& batchId)
{
    // The batch list has its own path "/exams/batch/{id}" rather than examPath, so a batch id
    // never lands on a single exam's routes.
    return readList<Exam>(ApiService::get(QStringLiteral("/exams/batch/") + ApiService::segment(batchId)),
                          ReplyRules::expecting({200}));
}

Task<ApiResult<PerformanceReport>> ExamsClient::performance()
{
    return readRecord<PerformanceReport>(ApiService::get(QStringLiteral("/exams/performance")), ReplyRules::expecting({200}));
}

Task<ApiResult<Done>> ExamsClient::create(const JsonObject& body)
{
    return readDone(ApiService::post(QStringLiteral("/exams"), body), ReplyRules::expecting({201}));
}

Task<ApiResult<Done>> ExamsClient::update(const QString& examId, const JsonObject& body)
{
    return readDone(ApiService::put(examPath(examId), body), ReplyRules::expecting({200}));
}

Task<ApiResult<Exam>> ExamsClient::examToTake(const QString& examId)
{
    return readRecord<Exam>(ApiService::get(examPath(examId)), ReplyRules::expecting({200}));
}

Task<ApiResult<Done>> ExamsClient::submit(const QString& examId, const QList<ExamAnswer>& answers)
{
    // The answers become the body through ExamSubmission::submitBody; only 201 is accepted, so the
    // server's 403 for an exam submitted already (alreadySubmittedStatus) is not among the
    // successes.
    return readDone(ApiService::post(examPath(examId) + QStringLiteral("/submit"), ExamSubmission::submitBody(answers)),
                    ReplyRules::expecting({201}));
}

Task<ApiResult<QList<ExamSubmission>>> ExamsClient::submissions(const QString& examId)
{
    return readList<ExamSubmission>(ApiService::get(examPath(examId) + QStringLiteral("/submissions")),
                                    ReplyRules::expecting({200}));
}

Task<ApiResult<Done>> ExamsClient::grade(const QString& examId, const QString& submissionId,
                                         const QList<std::pair<QString, JsonValue>>& grades)
{
    // Both ids are segmented, giving "/exams/{examId}/grade/{submissionId}"; gradesBody turns the
    // question-to-marks pairs into the JSON sent.
    return readDone(ApiService::put(examPath(examId) + QStringLiteral("/grade/") + ApiService::segment(submissionId),
                                    ExamSubmission::gradesBody(grades)),
                    ReplyRules::expecting({200}));
}
