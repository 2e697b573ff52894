#pragma once

#include "domain/records/assignment.h"
#include "domain/records/batch_performances.h"
#include "services/api_client.h"

#include <optional>

// The "/assignments" resource: a student's and a tutor's assignments,
// creation (201), the due date, deletion and completion (200), and a
// batch's performances (200).
class AssignmentsClient : public ApiClient {
    Q_OBJECT

public:
    using ApiClient::ApiClient;

    Task<ApiResult<QList<Assignment>>> studentAssignments(const QString& studentId);
    Task<ApiResult<QList<Assignment>>> tutorAssignments();
    Task<ApiResult<Done>> create(const Assignment& assignment);
    Task<ApiResult<Done>> updateDueDate(const QString& id, const QString& dueDate);
    Task<ApiResult<Done>> remove(const QString& id);
    // The score and the question count are sent only when given.
    Task<ApiResult<Done>> complete(const QString& id, std::optional<int> score = std::nullopt,
                                   std::optional<int> totalQuestions = std::nullopt);
    // GET "/assignments/batch/{id}/performances": the batch's students and their assignments.
    Task<ApiResult<BatchPerformances>> batchPerformances(const QString& batchId);
};
