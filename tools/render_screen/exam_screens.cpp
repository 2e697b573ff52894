/*
 * Stages the timed exam and its results screen for the renderer. showTaking signs a student in,
 * loads exam e-2 into the taking screen and answers questions step by step, stopping at the point
 * its view names. The screen's clock is the real one moved by offsetMs; the steps raise it and
 * then make the session read it with tick(). showResults signs a tutor in and lists the
 * submissions for e-2, and can also open the grade dialog of the first one.
 */
#include "exam_screens.h"

#include "app/learning_platform_app.h"
#include "fixture_server.h"
#include "presentation/features/exams/exam_results/exam_results_screen.h"
#include "presentation/features/exams/exam_taking/answer_option_row.h"
#include "presentation/features/exams/exam_taking/exam_form.h"
#include "presentation/features/exams/exam_taking/exam_taking_screen.h"
#include "presentation/features/exams/exam_taking/question_card.h"
#include "screen_driver.h"
#include "support/records.h"
#include "widgets/navigation/navigator.h"

#include <QPlainTextEdit>

namespace ExamScreens {

namespace {

// Fourteen questions of four types, each with marks, and a duration of 45 that the clock offsets
// treat as minutes: 45 * 60000 - 47000 ms leaves 47 seconds.
const QByteArray exam = R"json({"_id":"e-2","title":"Polynomials Mid-term","duration":45,"questions":[
 {"_id":"q1","type":"MCQ_SINGLE","text":"What is the value of x if 3x + 5 = 20?","options":["3","5","15","25/3"],"marks":2},
 {"_id":"q2","type":"MCQ_MULTI","text":"Which of these are factors of x^2 - 5x + 6? Select every factor that divides the polynomial exactly.","options":["x - 2","x + 2","x - 3","x + 3"],"marks":3},
 {"_id":"q3","type":"TRUE_FALSE","text":"(a + b)^2 = a^2 + b^2 for every pair of numbers a and b.","options":["True","False"],"marks":1},
 {"_id":"q4","type":"SHORT_ANSWER","text":"Factorise completely: 6x^2 + 11x - 10. Show the two factors.","marks":4},
 {"_id":"q5","type":"MCQ_SINGLE","text":"Divide 45 in the ratio 2 : 3.","options":["18 and 27","15 and 30","20 and 25","9 and 36"],"marks":2},
 {"_id":"q6","type":"SHORT_ANSWER","text":"Write 0.000042 in standard form.","marks":2},
 {"_id":"q7","type":"TRUE_FALSE","text":"The equation 2x = 2x + 1 has no solution.","marks":1},
 {"_id":"q8","type":"MCQ_SINGLE","text":"Which point lies on the line y = 2x - 1?","options":["(0, 1)","(1, 1)","(2, 2)","(3, 4)"],"marks":2},
 {"_id":"q9","type":"SHORT_ANSWER","text":"Solve for x: 7x = 56.","marks":1},
 {"_id":"q10","type":"MCQ_MULTI","text":"Which numbers are prime?","options":["2","9","11","15"],"marks":2},
 {"_id":"q11","type":"MCQ_SINGLE","text":"What is 12 squared?","options":["124","144","164"],"marks":1},
 {"_id":"q12","type":"TRUE_FALSE","text":"Every square is a rectangle.","marks":1},
 {"_id":"q13","type":"SHORT_ANSWER","text":"Expand (x + 3)(x - 3).","marks":2},
 {"_id":"q14","type":"MCQ_SINGLE","text":"Simplify 2^3 \u00d7 2^2.","options":["2^5","2^6","4^5"],"marks":1}
]})json";

// Four submissions, two pending and two graded. Only the first, s-1, has answers: a chosen option,
// a text answer marked 0, one with no marks and an empty text. The grading view opens that one.
const QByteArray submissions = R"json([
 {"_id":"s-1","student":{"_id":"u-1","name":"Asha Student"},"status":"PENDING","totalScore":8,"answers":[
   {"questionId":"q1","selectedOptions":["5"],"marksObtained":2},
   {"questionId":"q4","textAnswer":"(3x - 2)(2x + 5)","marksObtained":0},
   {"questionId":"q6","textAnswer":"x = \\( 4.2 \\times 10^{-5} \\)"},
   {"questionId":"q9","textAnswer":""}]},
 {"_id":"s-2","student":{"_id":"u-2","name":"Kiran Rao"},"status":"GRADED","totalScore":17.5,"answers":[]},
 {"_id":"s-3","student":{"_id":"u-3","name":"Divya Nair"},"status":"GRADED","totalScore":12,"answers":[]},
 {"_id":"s-4","student":{"_id":"u-4","name":"Rohan Mehta"},"status":"PENDING","totalScore":6,"answers":[]}
])json";

// The renderer's clock: the real one, moved by `offsetMs` once the exam is on show.
qint64 offsetMs = 0;

// Clicks option `row` of the card for question `index`, both counted from 0; choose(form, 1, 2)
// picks the third option of the second question.
void choose(ExamForm* form, int index, int row)
{
    form->card(index)->optionRows().at(row)->click();
}

} // namespace

void showTaking(ScreenDriver& d, TakingView view)
{
    TestHttpServer& server = fixtureServer();
    server.on(QStringLiteral("GET /api/auth/profile"), {200, R"({"id":"u-student-1","name":"Asha Student","batches":[]})"});
    // A 403 answers the alreadySubmitted view. The screen then has no form, which is the state
    // that view draws, while a missing form in any other view stops the run.
    server.on(QStringLiteral("GET /api/exams/e-2"), {view == TakingView::alreadySubmitted ? 403 : 200, exam});
    d.signIn(QStringLiteral("STUDENT"));
    d.finishStartUp();
    auto* screen = new ExamTakingScreen(QStringLiteral("e-2"),
                                        [] { return QDateTime::currentDateTime().addMSecs(offsetMs); });
    d.window().navigator().push(screen);
    d.settle(300);
    ExamForm* form = screen->form();
    if (!form) {
        if (view != TakingView::alreadySubmitted)
            qFatal("render-screen: the exam did not load");
        return;
    }
    // Every view but alreadySubmitted answers the first question with its second option.
    choose(form, 0, 1);
    if (view == TakingView::start) {
        // Four minutes on; tick() makes the session take the moved clock at once.
        offsetMs = 4 * 60000;
        form->session().tick();
        d.settle(400);
        return;
    }
    // Visits questions 2, 3 and 5 in turn, settling 20 ms after each, before they are answered.
    for (int index : {1, 2, 4})
        form->goToQuestion(index), d.settle(20);
    // Picks x - 2 and x - 3, since x^2 - 5x + 6 = (x - 2)(x - 3), then False for (a + b)^2, then
    // 18 and 27 for 45 split 2 : 3.
    choose(form, 1, 0);
    choose(form, 1, 2);
    choose(form, 2, 1);
    choose(form, 4, 0);
    form->goToQuestion(3);
    d.settle(400);
    // The short answer gets typed text and then a math fragment through insertMath.
    form->card(3)->answerField()->setPlainText(QStringLiteral("(3x - 2)(2x + 5)"));
    form->card(3)->insertMath(QStringLiteral("x=\\frac{2}{3}"));
    if (view == TakingView::shortAnswer) {
        offsetMs = 21 * 60000;
        form->session().tick();
        d.settle(400);
        return;
    }
    // Question 8 is answered with (1, 1), since 2 * 1 - 1 = 1. The clock then sits 47 seconds
    // before 45 minutes, the near-deadline state, and the confirmation view carries on from there
    // by submitting.
    form->goToQuestion(7);
    d.settle(400);
    choose(form, 7, 1);
    offsetMs = 45 * 60000 - 47000;
    form->session().tick();
    d.settle(400);
    if (view == TakingView::confirmation) {
        form->submitExam();
        d.settle(300);
    }
}

void showResults(ScreenDriver& d, bool grading)
{
    TestHttpServer& server = fixtureServer();
    server.on(QStringLiteral("GET /api/auth/profile"), {200, R"({"id":"u-tutor-1","name":"Ravi Tutor","batches":[]})"});
    server.on(QStringLiteral("GET /api/exams/e-2/submissions"), {200, submissions});
    d.signIn(QStringLiteral("TUTOR"));
    d.finishStartUp();
    // The exam record needs only its id and title here; the id e-2 matches the submissions route
    // scripted above.
    auto* screen = new ExamResultsScreen(recordFrom<Exam>(R"({"_id":"e-2","title":"Polynomials Mid-term"})"));
    d.window().navigator().push(screen);
    d.settle(400);
    if (grading) {
        // The first submission is s-1, the one with answers.
        screen->showGradeDialog(screen->submissions().first());
        d.settle(300);
    }
}

} // namespace ExamScreens
