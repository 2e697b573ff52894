#pragma once

#include "core/json/json.h"
#include "domain/records/assessment_question.h"

#include <QList>

// The fixture questions of every type (tests/exams/fixtures/assessment_questions.json),
// and signing the seeded tutor in without a window.
namespace QuestionFixtures {

// One question of each type, in the picker's order, as JSON.
JsonArray fixtureArray();
// The same, read as records.
QList<AssessmentQuestion> fixtureQuestions();

// Signs the seeded tutor in on the server the environment points at (the
// local back-end) and stores the token, as the sign-in does; false when that failed.
[[nodiscard]] bool signInTutor();

} // namespace QuestionFixtures
