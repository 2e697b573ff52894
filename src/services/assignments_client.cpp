/*
 * Builds the assignment requests for students, tutors and batches and reads each reply through
 * ApiClient helpers with its expected status: 201 for a creation, 200 for the rest.
 * Single-assignment paths come from assignmentPath, so the id is encoded the same way every time.
 * Batch performances are read by their own step, which checks the status first and then parses the
 * raw body with BatchPerformances::read.
 */
#include "services/assignments_client.h"


namespace {

// Encodes the id as one segment, so complete's suffix always follows it: id "a/b" gives
// "/assignments/a%2Fb/complete".
QString assignmentPath(const QString& id) { return QStringLiteral("/assignments/") + ApiService::segment(id); }

} // namespace

Task<ApiResult<QList<Assignment>>> AssignmentsClient::studentAssignments(const QString& studentId)
{
    return readList<Assignment>(ApiService::get(QStringLiteral("/assignments/student/") + ApiService::segment(studentId)),
                                ReplyRules::expecting({200}));
}

Task<ApiResult<QList<Assignment>>> AssignmentsClient::tutorAssignments()
{
    return readList<Assignment>(ApiService::get(QStringLiteral("/assignments/tutor")), ReplyRules::expecting({200}));
}

Task<ApiResult<Done>> AssignmentsClient::create(const Assignment& assignment)
{
    return readDone(ApiService::post(QStringLiteral("/assignments"), assignment.json()), ReplyRules::expecting({201}));
}

Task<ApiResult<Done>> AssignmentsClient::updateDueDate(const QString& id, const QString& dueDate)
{
    return readDone(ApiService::put(assignmentPath(id), {{QStringLiteral("dueDate"), dueDate}}),
                    ReplyRules::expecting({200}));
}

Task<ApiResult<Done>> AssignmentsClient::remove(const QString& id)
{
    return readDone(ApiService::deleteResource(assignmentPath(id)), ReplyRules::expecting({200}));
}

Task<ApiResult<Done>> AssignmentsClient::complete(const QString& id, std::optional<int> score,
                                                  std::optional<int> totalQuestions)
{
    // Fields not given stay absent rather than null: with only a score of 8 the body is {"score":
    // 8}, and with neither it is an empty object.
    JsonObject body;
    if (score)
        body.insert(QStringLiteral("score"), *score);
    if (totalQuestions)
        body.insert(QStringLiteral("totalQuestions"), *totalQuestions);
    return readDone(ApiService::patch(assignmentPath(id) + QStringLiteral("/complete"), body),
                    ReplyRules::expecting({200}));
}

Task<ApiResult<BatchPerformances>> AssignmentsClient::batchPerformances(const QString& batchId)
{
    using Outcome = ApiResult<BatchPerformances>;
    const QString path = QStringLiteral("/assignments/batch/") + ApiService::segment(batchId) + QStringLiteral("/performances");
    // Read straight from the reply's text: a large batch brings a hundred
    // thousand assignments.
    return readReply(ApiService::get(path), [](const ApiResponse& response) {
        const ApiResult<Done> status = ApiReply::done(response, ReplyRules::expecting({200}));
        if (!status.ok())
            return Outcome::failure(status.error());
        // Parsed from the raw bytes only after the status passed, so a refusal is never reported
        // as a malformed list; a parse error becomes unreadable, keeping the status.
        Result<BatchPerformances> performances = BatchPerformances::read(response.body);
        if (!performances.ok())
            return Outcome::failure(ApiError::unreadable(performances.error(), response.statusCode));
        return Outcome::success(performances.value());
    });
}
