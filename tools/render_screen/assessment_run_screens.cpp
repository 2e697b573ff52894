/*
 * Builds the catalogue entries for the assessment-taking screen, from its registration form
 * through single questions to the results of a practice run. Every entry opens an
 * AssessmentTakingScreen through open(), which finishes start-up, pushes the screen on the
 * window's navigator and settles. It then drives the screen's run model to the state it wants to
 * show. Answers are always set before submitAnswer(), and submitAnswer() comes before
 * nextQuestion(). The practice run is three sample questions that share one inline SVG figure.
 */
#include "assessment_run_screens.h"

#include "screen_driver.h"

#include "app/learning_platform_app.h"
#include "widgets/navigation/navigator.h"
#include "presentation/features/exams/taking/assessment_taking_screen.h"
#include "question_samples.h"
#include "domain/records/assessment_question_rules.h"
#include "widgets/error_box.h"
#include "widgets/text_field.h"

#include <QPushButton>

namespace {

// A triangle, as a question keeps it inline.
const QString figure = QStringLiteral(
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 400 300\">"
    "<rect width=\"400\" height=\"300\" rx=\"12\" fill=\"#F8FAFC\"/>"
    "<polygon points=\"60,250 340,250 230,60\" fill=\"#E0E7FF\" stroke=\"#334155\" stroke-width=\"3\"/>"
    "</svg>");

// Start-up is finished before the push so the screen lands on the ready window. The screen is
// returned so callers can reach its run model or its child widgets by object name.
AssessmentTakingScreen* open(ScreenDriver& d, AssessmentRunOptions options)
{
    d.finishStartUp();
    auto* screen = new AssessmentTakingScreen(std::move(options));
    d.window().navigator().push(screen);
    d.settle(600);
    return screen;
}

// The order matters: index 0 is single choice, 1 is short answer and 2 is matching. showQuestion()
// and the results entry pick questions by these indices, so reordering changes what each entry
// shows.
QList<AssessmentQuestion> practiceSet()
{
    QList<AssessmentQuestion> questions;
    for (const QuestionType type : {QuestionType::mcqSingle, QuestionType::shortAnswer, QuestionType::matching})
        questions.append(sampleQuestion(type, figure));
    return questions;
}

// Question `index` of the practice set, graded with `answers` when given.
void showQuestion(ScreenDriver& d, int index, std::optional<QStringList> answers)
{
    // The first slot stays empty and the practice set fills the second; the preview entry does the
    // opposite, passing one question and no set.
    AssessmentTakingScreen* screen = open(d, AssessmentRunOptions{std::nullopt, practiceSet(), std::nullopt, {}});
    AssessmentRunModel& run = screen->run();
    // Each earlier question is answered with its own correct answers, submitted and left behind.
    // For index 2, questions 0 and 1 are both passed right before the matching question opens.
    for (int i = 0; i < index; ++i) {
        run.setCurrentAnswers(run.questions().at(i).correctAnswers());
        run.submitAnswer();
        run.nextQuestion();
    }
    // The current question is graded but not advanced, so its right or wrong banner stays on
    // screen; with no answers it stays open and ungraded.
    if (answers) {
        run.setCurrentAnswers(*answers);
        run.submitAnswer();
    }
    d.settle(700);
}

} // namespace

// Each entry is a name, a description and the function that draws it.
std::vector<ScreenEntry> assessmentRunEntries()
{
    return {
        {QStringLiteral("assessment-registration"), QStringLiteral("the placement test's registration form"),
         [](ScreenDriver& d) { open(d, {}); }},
        {QStringLiteral("assessment-registration-error"),
         QStringLiteral("the registration form with its checks failed and the red box"),
         [](ScreenDriver& d) {
             // Entering a five-digit number and clicking start makes the form's own checks fail.
             // The red box's text is then set directly, since no server reply supplies it here.
             AssessmentTakingScreen* screen = open(d, {});
             screen->findChild<TextField*>(QStringLiteral("whatsappNumber"))->setText(QStringLiteral("12345"));
             screen->findChild<QPushButton*>(QStringLiteral("startTest"))->click();
             screen->findChild<ErrorBox*>(QStringLiteral("errorBox"))
                 ->showMessage(QStringLiteral("No questions available for Grade 1 yet. Please contact admin."));
             d.settle(500);
         }},
        {QStringLiteral("assessment-question"), QStringLiteral("a question with its figure, open, in a practice run"),
         [](ScreenDriver& d) { showQuestion(d, 0, std::nullopt); }},
        {QStringLiteral("assessment-question-right"), QStringLiteral("a typed answer graded right: banner and celebration"),
         [](ScreenDriver& d) { showQuestion(d, 1, sampleQuestion(QuestionType::shortAnswer, figure).correctAnswers()); }},
        {QStringLiteral("assessment-question-wrong"), QStringLiteral("a matching question graded wrong, with the correct pairs"),
         [](ScreenDriver& d) { showQuestion(d, 2, QStringList{QStringLiteral("9")}); }},
        {QStringLiteral("assessment-preview"), QStringLiteral("a tutor's preview of one question"),
         [](ScreenDriver& d) { open(d, AssessmentRunOptions{sampleQuestion(QuestionType::mcqMulti, figure), std::nullopt, std::nullopt, {}}); }},
        {QStringLiteral("assessment-results"), QStringLiteral("the results of a practice run, two of three right"),
         [](ScreenDriver& d) {
             AssessmentTakingScreen* screen = open(d, AssessmentRunOptions{std::nullopt, practiceSet(), std::nullopt, {}});
             AssessmentRunModel& run = screen->run();
             // The loop covers questionCount() questions and reads each one through
             // currentQuestion(), so it follows the run as it advances. Question 2 gets "9" and
             // the others get their correct answers, which gives two right out of three.
             for (int i = 0; i < run.questionCount(); ++i) {
                 run.setCurrentAnswers(i == 2 ? QStringList{QStringLiteral("9")} : run.currentQuestion().correctAnswers());
                 run.submitAnswer();
                 run.nextQuestion();
             }
             d.settle(700);
         }},
    };
}
