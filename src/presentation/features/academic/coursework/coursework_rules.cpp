/*
 * Turns the role text into a role and checks whether a role is staff.
 */
#include "presentation/features/academic/coursework/coursework_rules.h"

namespace Coursework {

UserRole roleOf(const std::optional<QString>& roleText)
{
    // The text is upper-cased first, so "tutor" and "Tutor" name the same role.
    return roleText ? UserRoles::fromText(roleText->toUpper()) : UserRole::unknown;
}

bool isAssigningStaff(UserRole role)
{
    return role == UserRole::tutor || role == UserRole::admin;
}

bool isPracticeStaff(UserRole role)
{
    // This builds on isAssigningStaff, so adding a role there widens both checks.
    return isAssigningStaff(role) || role == UserRole::mentor;
}

QList<AssessmentQuestion> practiceQuestionsFor(const QList<AssessmentQuestion>& questions, bool practiceStaff)
{
    if (practiceStaff)
        return questions;
    // The filter keeps the questions' order, and an empty input gives an empty list.
    QList<AssessmentQuestion> open;
    for (const AssessmentQuestion& question : questions) {
        if (!question.isClasswork())
            open.append(question);
    }
    return open;
}

} // namespace Coursework
