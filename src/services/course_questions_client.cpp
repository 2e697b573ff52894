#include "services/course_questions_client.h"

namespace {

const QString savingError = QStringLiteral("Error saving question");

} // namespace

Task<Result<QList<CourseQuestion>>> CourseQuestionsClient::ofCourse(const QString& courseId)
{
    return readList<CourseQuestion>(ApiService::get(QStringLiteral("/questions/course/") + ApiService::segment(courseId)),
                                    ReplyRules::expecting({200}, QStringLiteral("Failed to load questions")));
}

Task<Result<Done>> CourseQuestionsClient::create(const CourseQuestion& question)
{
    return readDone(ApiService::post(QStringLiteral("/questions"), question.json()),
                    ReplyRules::expecting({201}, QStringLiteral("Failed to create question"))
                        .ignoringMessage()
                        .withError(savingError));
}

Task<Result<Done>> CourseQuestionsClient::update(const QString& id, const CourseQuestion& question)
{
    return readDone(ApiService::put(QStringLiteral("/questions/") + ApiService::segment(id), question.json()),
                    ReplyRules::expecting({200}, QStringLiteral("Failed to update question"))
                        .ignoringMessage()
                        .withError(savingError));
}

Task<Result<Done>> CourseQuestionsClient::remove(const QString& id)
{
    return readDone(ApiService::deleteResource(QStringLiteral("/questions/") + ApiService::segment(id)),
                    ReplyRules::expecting({200}, QStringLiteral("Failed to delete question")));
}

Task<Result<Done>> CourseQuestionsClient::uploadMany(const QList<CourseQuestion>& questions)
{
    const JsonObject body{{QStringLiteral("questions"), JsonRecord::arrayOf(questions)}};
    return ApiService::post(QStringLiteral("/questions/bulk"), body).then(this, [](const ApiResponse& response) {
        ReplyRules rules = ReplyRules::expecting({201}, QStringLiteral("Error"))
                               .prefixingFailure(QStringLiteral("Failed to upload: "))
                               .withError(QStringLiteral("Error connecting to server"));
        // A success is not read; a refusal must be a JSON object to be told.
        if (!response.failed() && !rules.accepted.contains(response.statusCode))
            rules.decodingFirst();
        return ApiReply::done(response, rules);
    });
}
