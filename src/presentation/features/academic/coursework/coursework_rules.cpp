#include "presentation/features/academic/coursework/coursework_rules.h"

namespace {

QString upperRole(const std::optional<QString>& roleText) { return roleText ? roleText->toUpper() : QString(); }

} // namespace

namespace Coursework {

bool isAssigningStaff(const std::optional<QString>& roleText)
{
    const QString role = upperRole(roleText);
    return role == QLatin1String("TUTOR") || role == QLatin1String("ADMIN");
}

bool isPracticeStaff(const std::optional<QString>& roleText)
{
    return isAssigningStaff(roleText) || upperRole(roleText) == QLatin1String("MENTOR");
}

QList<AssessmentQuestion> practiceQuestionsFor(const QList<AssessmentQuestion>& questions, bool practiceStaff)
{
    if (practiceStaff)
        return questions;
    QList<AssessmentQuestion> open;
    for (const AssessmentQuestion& question : questions) {
        if (!question.isClasswork())
            open.append(question);
    }
    return open;
}

} // namespace Coursework
