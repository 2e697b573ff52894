#pragma once

#include "domain/records/assignment.h"
#include "services/api_client.h"

#include <optional>

// The "/assignments" resource, over the REST client's assignment calls. Each
// call takes the text to show when the server refuses it (its `message`
// comes first); a creation succeeds on 201, everything else on 200.
class AssignmentsClient : public ApiClient {
    Q_OBJECT

public:
    using ApiClient::ApiClient;

    Task<Result<QList<Assignment>>> studentAssignments(const QString& studentId, const QString& failure);
    Task<Result<QList<Assignment>>> tutorAssignments(const QString& failure);
    Task<Result<Done>> create(const Assignment& assignment, const QString& failure);
    Task<Result<Done>> updateDueDate(const QString& id, const QString& dueDate, const QString& failure);
    Task<Result<Done>> remove(const QString& id, const QString& failure);
    Task<Result<Done>> complete(const QString& id, std::optional<int> score, std::optional<int> totalQuestions,
                                const QString& failure);
};
