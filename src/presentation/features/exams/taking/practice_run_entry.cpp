/*
 * Opens a practice run for the signed-in student. It first picks the grade, then fetches that
 * grade's questions asynchronously and drops the classwork ones. The rest are pushed in a new
 * taking screen. A failed fetch shows an error bar instead.
 */
#include "presentation/features/exams/taking/practice_run_entry.h"

#include "core/app_scope.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"
#include "presentation/features/exams/taking/assessment_taking_screen.h"
#include "providers/auth_provider.h"
#include "services/assessment_questions_client.h"

void openPracticeRun(QWidget* context)
{
    int grade = 8;
    if (const auto& user = AppScope::read<AuthProvider>(context).user()) {
        bool ok = false;
        // A missing or non-numeric grade makes toInt fail, so 8 stays. For example, "10" gives 10,
        // and both "13" and "" give 8.
        const int named = user->grade().value_or(QString()).toInt(&ok);
        if (ok && named >= 1 && named <= 12)
            grade = named;
    }
    // The client is parented to the context, and it is released with deleteLater once its result
    // has been handled.
    auto* client = new AssessmentQuestionsClient(context);
    client->byGrade(grade).then(context, [context, client](const ApiResult<QList<AssessmentQuestion>>& questions) {
        client->deleteLater();
        if (!questions.ok()) {
            const FailureWording loading{.refusal = QStringLiteral("Failed to load the practice questions"),
                                         .readsMessage = false,
                                         .errorPrefix = QStringLiteral("Failed to load the practice questions: ")};
            MessageBar::showError(context, loading.of(questions.error()));
            return;
        }
        QList<AssessmentQuestion> practice;
        // Only questions that are not classwork go into the practice run, in their fetched order.
        for (const AssessmentQuestion& question : questions.value()) {
            if (!question.isClasswork())
                practice.append(question);
        }
        Navigator::of(context).push(
            new AssessmentTakingScreen(AssessmentRunOptions{std::nullopt, practice, std::nullopt, {}}));
    });
}
