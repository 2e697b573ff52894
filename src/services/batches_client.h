#pragma once

#include "domain/records/batch_record.h"
#include "services/api_client.h"

// The "/batches" resource as the administration reads and changes it: every
// batch (references populated), creating, editing and deleting one, and
// enrolling and removing its students.
class BatchesClient : public ApiClient {
    Q_OBJECT

public:
    using ApiClient::ApiClient;

    Task<ApiResult<QList<BatchRecord>>> batches();
    // The batches that now hold the student `studentId` (a `students` entry
    // whose `id`, else `_id`, is it), read from GET "/batches", in the
    // server's order: where a change whose answer was lost left the student.
    Task<ApiResult<QList<BatchRecord>>> batchesOfStudent(const QString& studentId);
    // POST "/batches" with `batchData` as the body, unchanged (201); a
    // refusal carries the server's message, if any.
    Task<ApiResult<Done>> create(const JsonObject& batchData);
    // DELETE "/batches/<id>" (200 only).
    Task<ApiResult<Done>> remove(const QString& id);
    // PUT "/batches/<id>" with `details` as the body (200): the batch's
    // category, tutor, mentors, days, time, class link and start date.
    Task<ApiResult<Done>> update(const QString& id, const JsonObject& details);
    // POST "/batches/<id>/students" with `studentIds` (200).
    Task<ApiResult<Done>> addStudents(const QString& id, const QStringList& studentIds);
    // DELETE "/batches/<id>/students/<studentId>" (200).
    Task<ApiResult<Done>> removeStudent(const QString& id, const QString& studentId);
};
