/*
 * Stages the tutor's assessment question manager for the renderer under one of several views. show
 * sets fixture answers for the profile, the grade lists and the submissions before signing in as
 * TUTOR, then pushes the manager. Depending on the view, it stops at the first load, switches to
 * the submissions tab, or selects grade 8 and opens two cards. The grade-8 answer is either a
 * written list of six varied questions or a generated list of 400. Submission times are computed
 * from a fixed moment, so renders do not depend on the clock.
 */
#include "assessment_manager_screens.h"

#include "app/learning_platform_app.h"
#include "fixture_server.h"
#include "presentation/features/exams/question_management/assessment_management_bloc.h"
#include "presentation/features/exams/question_management/assessment_question_management_screen.h"
#include "screen_driver.h"
#include "widgets/card_list/card_list_view.h"
#include "widgets/management_tab_bar.h"
#include "widgets/navigation/navigator.h"

#include <QDateTime>

namespace AssessmentManagerScreens {

namespace {

// Six questions mixing types, long texts, question images and an SVG option. Some have no marks or
// no correctAnswers.
const QByteArray gradeEight = R"json([
 {"_id":"aq-1","grade":8,"type":"MCQ_SINGLE","text":"What is $\\frac{10}{2} + 5$? Choose the one value that equals the sum. Work it out on paper first: write each step on its own line, check every sign as you go, and say in one sentence why the rule you used applies here, because a right answer without its reasoning earns only half of the marks.","options":[{"text":"$10$"},{"text":"$15$"},{"text":"$7.5$"},{"text":"","imageUrl":"uploads/five.svg","isSvg":true}],"correctAnswers":["0"],"marks":2},
 {"_id":"aq-2","grade":8,"type":"SHORT_ANSWER","text":"A rectangle is 7 cm long and 4 cm wide. What is its area in square centimetres?","questionImage":"uploads/rect.png","correctAnswers":["28","28 cm^2"],"marks":3},
 {"_id":"aq-3","grade":8,"type":"MCQ_MULTI","text":"Which of these equal $25$? Work it out on paper first: write each step on its own line, check every sign as you go, and say in one sentence why the rule you used applies here, because a right answer without its reasoning earns only half of the marks.","options":[{"text":"$5^2$"},{"text":"$5 \\times 6$"},{"text":"$\\sqrt{625}$"},{"text":"$10$"}],"correctAnswers":["0","2"]},
 {"_id":"aq-4","grade":8,"type":"ORDERING","text":"Put the fractions in order from the smallest to the largest.","options":[{"text":"1/4"},{"text":"1/3"},{"text":"1/2"}],"correctAnswers":["0","1","2"],"marks":2},
 {"_id":"aq-5","grade":8,"type":"GEOMETRIC","text":"Join the points to make the right-angled triangle shown in the figure.","questionImage":"uploads/triangle.svg","isSvg":true,"marks":4},
 {"_id":"aq-6","grade":8,"type":"EQUATION","text":"Solve for x: 3x + 5 = 20","correctAnswers":["5"],"marks":1}
])json";

QByteArray longList()
{
    // The type of question i is types[i % 6].
    static const char* types[] = {"MCQ_SINGLE", "SHORT_ANSWER", "MCQ_MULTI", "TRUE_FALSE", "ORDERING", "EQUATION"};
    QByteArray json = "[";
    for (int i = 0; i < 400; ++i) {
        if (i > 0)
            json += ',';
        // i % 6 == 1 is exactly the SHORT_ANSWER slot of types, so those questions get no options
        // and the sum as their answer. The rest get two options, with the first marked correct.
        const bool shortAnswer = i % 6 == 1;
        const QByteArray choices = shortAnswer ? QByteArray("[]")
                                               : R"([{"text":")" + QByteArray::number(3 * i) + R"("},{"text":")"
                                                     + QByteArray::number(3 * i + 1) + R"("}])";
        const QByteArray answers = shortAnswer ? '"' + QByteArray::number(3 * i) + '"' : QByteArray(R"("0")");
        // For i = 7 this gives id lq-7, type SHORT_ANSWER, text "Question 8: what is 7 + 14?",
        // answer "21" (3 × 7) and marks 1 + 7 % 4 = 4.
        json += R"({"_id":"lq-)" + QByteArray::number(i) + R"(","grade":8,"type":")" + types[i % 6]
                + R"(","text":"Question )" + QByteArray::number(i + 1) + R"(: what is )" + QByteArray::number(i) + " + "
                + QByteArray::number(2 * i) + R"(?","options":)" + choices + R"(,"correctAnswers":[)" + answers
                + R"(],"marks":)" + QByteArray::number(1 + i % 4) + "}";
    }
    return json + "]";
}

QByteArray submissions()
{
    // A fixed moment, so every render shows the same times.
    const QDateTime now = QDateTime(QDate(2026, 12, 1), QTime(9, 7));
    struct Taken {
        const char* name;
        const char* phone;
        int grade, score, total, daysAgo;
    };
    const Taken taken[] = {{"Ananya Rao", "+91 98450 11223", 8, 9, 11, 0},   {"Kabir Mehta", "+91 99001 44556", 7, 6, 11, 1},
                           {"Meera Iyer", "+91 90080 77889", 9, 3, 11, 3},   {"Rohan Das", "+91 97400 22110", 10, 14, 11, 6},
                           {"Sara Thomas", "+91 96320 55443", 6, 0, 0, 9},   {"Vikram Nair", "+91 98861 33001", 12, 5, 10, 12},
                           {"Diya Kapoor", "+91 99450 90876", 11, 11, 12, 15}, {"Arjun Pillai", "+91 97311 45672", 5, 1, 8, 21}};
    QByteArray json = "[";
    for (const Taken& t : taken) {
        // A size above 1 means an entry follows the "[", so commas go only between entries.
        if (json.size() > 1)
            json += ',';
        // Each time lies daysAgo days and as many hours before the fixed moment, written in UTC
        // ISO form. daysAgo 3 gives three days and three hours earlier.
        json += R"({"name":")" + QByteArray(t.name) + R"(","whatsappNumber":")" + t.phone + R"(","grade":)"
                + QByteArray::number(t.grade) + R"(,"score":)" + QByteArray::number(t.score) + R"(,"totalQuestions":)"
                + QByteArray::number(t.total) + R"(,"createdAt":")"
                + now.addDays(-t.daysAgo).addSecs(-3600 * t.daysAgo).toUTC().toString(Qt::ISODate).toLatin1() + "\"}";
    }
    return json + "]";
}

} // namespace

void show(ScreenDriver& d, View view)
{
    // All routes are set before signIn, so the screen's first requests find them.
    TestHttpServer& server = fixtureServer();
    server.on(QStringLiteral("GET /api/auth/profile"), {200, R"({"id":"u-tutor-1","name":"Ravi Tutor","batches":[]})"});
    server.on(QStringLiteral("GET /api/assessment-questions/grade/1"), {200, "[]"});
    // Only the grade-8 answer depends on the view.
    server.on(QStringLiteral("GET /api/assessment-questions/grade/8"), {200, view == View::longList ? longList() : gradeEight});
    server.on(QStringLiteral("GET /api/assessment-submissions"), {200, submissions()});
    d.signIn(QStringLiteral("TUTOR"));
    d.finishStartUp();
    auto* screen = new AssessmentQuestionManagementScreen;
    d.window().navigator().push(screen);
    d.settle(300);
    // The empty-grade view returns before any grade is chosen.
    if (view == View::emptyGrade)
        return;
    if (view == View::submissions) {
        screen->tabs()->setCurrentIndex(AssessmentQuestionManagementScreen::submissionsTab);
        d.settle(100);
        return;
    }
    // SelectGrade{8} goes through the bloc, which fetches the grade-8 list registered above.
    screen->bloc().add(SelectGrade{8});
    d.settle(300);
    // Two cards open: one with options, one short answer with a figure.
    for (int row : {view == View::longList ? 1 : 0, view == View::longList ? 3 : 1})
        Q_EMIT screen->questionList()->cardClicked(screen->questionList()->model()->index(row, 0));
    d.settle(100);
}

} // namespace AssessmentManagerScreens
