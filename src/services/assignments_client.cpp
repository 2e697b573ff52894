#include "services/assignments_client.h"

Task<Result<QList<Assignment>>> AssignmentsClient::studentAssignments(const QString& studentId, const QString& failure)
{
    return readList<Assignment>(ApiService::getStudentAssignments(studentId), ReplyRules::expecting({200}, failure));
}

Task<Result<QList<Assignment>>> AssignmentsClient::tutorAssignments(const QString& failure)
{
    return readList<Assignment>(ApiService::getTutorAssignments(), ReplyRules::expecting({200}, failure));
}

Task<Result<Done>> AssignmentsClient::create(const Assignment& assignment, const QString& failure)
{
    return readDone(ApiService::createAssignment(assignment.json()), ReplyRules::expecting({201}, failure));
}

Task<Result<Done>> AssignmentsClient::updateDueDate(const QString& id, const QString& dueDate, const QString& failure)
{
    return readDone(ApiService::updateAssignmentDueDate(id, dueDate), ReplyRules::expecting({200}, failure));
}

Task<Result<Done>> AssignmentsClient::remove(const QString& id, const QString& failure)
{
    return readDone(ApiService::deleteAssignment(id), ReplyRules::expecting({200}, failure));
}

Task<Result<Done>> AssignmentsClient::complete(const QString& id, std::optional<int> score,
                                               std::optional<int> totalQuestions, const QString& failure)
{
    return readDone(ApiService::completeAssignment(id, score, totalQuestions), ReplyRules::expecting({200}, failure));
}
