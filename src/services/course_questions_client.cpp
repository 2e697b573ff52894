/*
 * Sends the course question-bank requests, one ApiService call per method, and reads them with
 * ApiClient helpers: 201 for a creation or a bulk upload, 200 otherwise.
 */
#include "services/course_questions_client.h"

Task<ApiResult<QList<CourseQuestion>>> CourseQuestionsClient::ofCourse(const QString& courseId)
{
    return readList<CourseQuestion>(ApiService::get(QStringLiteral("/questions/course/") + ApiService::segment(courseId)),
                                    ReplyRules::expecting({200}));
}

Task<ApiResult<Done>> CourseQuestionsClient::create(const CourseQuestion& question)
{
    // Only 201 counts as success here, not 200.
    return readDone(ApiService::post(QStringLiteral("/questions"), question.json()), ReplyRules::expecting({201}));
}

Task<ApiResult<Done>> CourseQuestionsClient::update(const QString& id, const CourseQuestion& question)
{
    return readDone(ApiService::put(QStringLiteral("/questions/") + ApiService::segment(id), question.json()),
                    ReplyRules::expecting({200}));
}

Task<ApiResult<Done>> CourseQuestionsClient::remove(const QString& id)
{
    return readDone(ApiService::deleteResource(QStringLiteral("/questions/") + ApiService::segment(id)),
                    ReplyRules::expecting({200}));
}

Task<ApiResult<Done>> CourseQuestionsClient::uploadMany(const QList<CourseQuestion>& questions)
{
    // All questions go in a single POST under the key "questions", as the array
    // JsonRecord::arrayOf builds from the list.
    const JsonObject body{{QStringLiteral("questions"), JsonRecord::arrayOf(questions)}};
    return readDone(ApiService::post(QStringLiteral("/questions/bulk"), body), ReplyRules::expecting({201}).decodingFirst());
}
