#pragma once

#include "platform/environment.h"
#include "domain/records/assessment_question.h"
#include "services/api_service.h"
#include "platform/stored_token.h"
#include "support/dev_server.h"
#include "support/task_wait.h"
#include "support/test_environment.h"

#include <QFile>
#include <QStandardPaths>

#include <memory>

// Shared by the question tests: the fixture questions of every type, and
// signing the tutor in on the local back-end.
namespace QuestionTestSupport {

// tests/exams/fixtures/assessment_questions.json: one question of each type, in the picker's order.
inline JsonArray fixtureArray()
{
    QFile file(QStringLiteral(KORVANI_SOURCE_DIR "/tests/exams/fixtures/assessment_questions.json"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the question fixtures");
    return Json::parseArray(file.readAll()).value_or(JsonArray());
}

inline QList<AssessmentQuestion> fixtureQuestions() { return JsonRecord::listOf<AssessmentQuestion>(fixtureArray()); }

// Signs the seeded tutor in on the server the environment points at and
// stores the token, as the sign-in does; false when that failed.
inline bool signInTutor()
{
    const auto login = ApiService::post(QStringLiteral("/auth/login"), {{QStringLiteral("email"), QStringLiteral("tutor@korvani.test")},
                                                                         {QStringLiteral("password"), QStringLiteral("tutor123")}});
    if (!finishes(login) || login.result().statusCode != 200)
        return false;
    const QString token = Json::parseObject(login.result().body).value_or(JsonObject()).value(QStringLiteral("token")).toString();
    return !token.isEmpty() && finishes(Environment::instance().storedToken().write(token));
}

// The local back-end started for one test with the environment pointed at
// it and the tutor signed in; `ready` tells whether all of that worked.
struct TutorOnBackEnd {
    static bool nodeMissing() { return QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty(); }

    TutorOnBackEnd()
    {
        if (!server.isRunning())
            return;
        environment = std::make_unique<TestEnvironment>(server.baseUrl());
        ready = signInTutor();
    }

    DevServer server;
    std::unique_ptr<TestEnvironment> environment;
    bool ready = false;
};

} // namespace QuestionTestSupport
