#pragma once

#include "domain/records/assignment.h"
#include "domain/records/user_record.h"

#include <optional>

// What the signed-in user may do with a course's resources, by their role.
namespace Coursework {

// The role the sign-in reply's role text names, in any case; a missing role
// or another text is unknown (so a user without one is treated as a student).
UserRole roleOf(const std::optional<QString>& roleText);

// Tutors and administrators: may give a node's resources to a batch or a student.
bool isAssigningStaff(UserRole role);
// Tutors, administrators and mentors: see every practice question, classwork included.
bool isPracticeStaff(UserRole role);

// The practice questions a user may take: every one for practice staff;
// otherwise those that are not classwork (`isClasswork` true, or `category`
// "classwork"), in their order.
QList<AssessmentQuestion> practiceQuestionsFor(const QList<AssessmentQuestion>& questions, bool practiceStaff);

} // namespace Coursework
