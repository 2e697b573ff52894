#pragma once

#include "records/exam.h"
#include "services/api_client.h"

// The "/exams" resource as the exam list of a batch uses it: the batch's
// exams, and creating (201) and editing (200) an exam. The server's refusals
// carry no text the screen shows: a failure is only a failure.
class ExamsClient : public ApiClient {
    Q_OBJECT

public:
    using ApiClient::ApiClient;

    Task<Result<QList<Exam>>> batchExams(const QString& batchId);
    Task<Result<Done>> create(const JsonObject& body);
    Task<Result<Done>> update(const QString& examId, const JsonObject& body);
};
