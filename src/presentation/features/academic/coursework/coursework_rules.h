#pragma once

#include "domain/records/assignment.h"

#include <optional>

// What the signed-in user may do with a course's resources, by the role text
// of the sign-in reply read in upper case; a missing role matches nothing
// (so a user without one is treated as a student).
namespace Coursework {

// "TUTOR" and "ADMIN": may give a node's resources to a batch or a student.
bool isAssigningStaff(const std::optional<QString>& roleText);
// "TUTOR", "ADMIN" and "MENTOR": see every practice question, classwork included.
bool isPracticeStaff(const std::optional<QString>& roleText);

// The practice questions a user may take: every one for practice staff;
// otherwise those that are not classwork (`isClasswork` true, or `category`
// "classwork"), in their order.
QList<AssessmentQuestion> practiceQuestionsFor(const QList<AssessmentQuestion>& questions, bool practiceStaff);

} // namespace Coursework
