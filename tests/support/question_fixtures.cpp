/*
 * Reads the question fixtures from the source tree and signs the seeded tutor in through the same
 * API service and token storage the client uses, so a test can reach the local back-end without a
 * window.
 */
#include "support/question_fixtures.h"

#include "platform/environment.h"
#include "platform/stored_token.h"
#include "services/api_service.h"
#include "support/task_wait.h"

#include <QFile>

namespace QuestionFixtures {

JsonArray fixtureArray()
{
    QFile file(QStringLiteral(KORVANI_SOURCE_DIR "/tests/exams/fixtures/assessment_questions.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the question fixtures");
    // A file that reads but is not a JSON array gives an empty array instead of ending the run.
    return Json::parseArray(file.readAll()).value_or(JsonArray());
}

QList<AssessmentQuestion> fixtureQuestions() { return JsonRecord::listOf<AssessmentQuestion>(fixtureArray()); }

bool signInTutor()
{
    const auto login = ApiService::post(QStringLiteral("/auth/login"), {{QStringLiteral("email"), QStringLiteral("tutor@korvani.test")},
                                                                         {QStringLiteral("password"), QStringLiteral("tutor123")}});
    // A sign-in that does not finish within the wait, or answers with any status other than 200,
    // counts as failed.
    if (!finishes(login) || login.result().statusCode != 200)
        return false;
    const QString token = Json::parseObject(login.result().body).value_or(JsonObject()).value(QStringLiteral("token")).toString();
    // Succeeds only when the reply carries a token and writing it to storage has finished.
    return !token.isEmpty() && finishes(Environment::instance().storedToken().write(token));
}

} // namespace QuestionFixtures
