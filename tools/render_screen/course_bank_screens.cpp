/*
 * Draws the course question bank, its form, bulk upload, the sample-format dialog, and a batch's
 * exam list with its create and edit dialog. serve() registers every route these pages read, and
 * the fixture bytes are also parsed locally with JsonRecord. That way the records handed to
 * constructors match the ones served. Each view serves, signs in, finishes start-up and pushes a
 * page through push(). Some views then drive the page: a bloc event, typed text and a click, or
 * opening the exam dialog and ticking questions.
 */
#include "course_bank_screens.h"

#include "app/learning_platform_app.h"
#include "core/json/json.h"
#include "fixture_server.h"
#include "presentation/features/exams/exam_management/exam_dialog.h"
#include "presentation/features/exams/exam_management/exam_management_screen.h"
#include "presentation/features/exams/question_bank/bulk_question_parser.h"
#include "presentation/features/exams/question_bank/bulk_question_upload_screen.h"
#include "presentation/features/exams/question_bank/question_bank_bloc.h"
#include "presentation/features/exams/question_bank/question_bank_screen.h"
#include "presentation/features/exams/question_bank/question_form_screen.h"
#include "presentation/features/exams/question_bank/sample_format_dialog.h"
#include "screen_driver.h"
#include "support/records.h"
#include "widgets/card_list/card_list_view.h"
#include "widgets/navigation/navigator.h"
#include "widgets/text_area_field.h"
#include "widgets/text_field.h"

#include <QPushButton>

namespace CourseBankScreens {

namespace {

// Course c-1 has three chapters, and the last has no topics; c-2 has an empty syllabus and an
// empty question list.
const QByteArray courses = R"json([
 {"_id":"c-1","id":"c-1","name":"Algebra Foundations","grade":"Class 8","syllabus":[
   {"title":"Linear Equations","topics":[{"title":"One Variable"},{"title":"Word Problems"}]},
   {"title":"Polynomials","topics":[{"title":"Factorisation"},{"title":"Identities"}]},
   {"title":"Ratios and Proportion"}]},
 {"_id":"c-2","id":"c-2","name":"Geometry Essentials","grade":"Class 9","syllabus":[]}
])json";

// Ten questions for c-1 with the edge cases: q5 and q8 have no topic, q6 no chapter, and q10 an
// empty chapter. q3 has long text and six options. Zero-based index 2 is q3 (multiple choice) and
// index 3 is q4 (true or false), which the form views load.
const QByteArray questions = R"json([
 {"_id":"q1","course":"c-1","chapter":"Linear Equations","topic":"One Variable","type":"MCQ_SINGLE","text":"What is the value of x if 3x + 5 = 20?","options":["3","5","15","25/3"],"correctAnswers":["5"],"marks":2},
 {"_id":"q2","course":"c-1","chapter":"Linear Equations","topic":"Word Problems","type":"SHORT_ANSWER","text":"A number doubled and increased by 7 gives 31. What is the number?","options":[],"correctAnswers":["12"],"marks":3},
 {"_id":"q3","course":"c-1","chapter":"Polynomials","topic":"Factorisation","type":"MCQ_MULTI","text":"Which of these are factors of $x^2 - 5x + 6$? Select every factor that divides the polynomial exactly, and leave out the ones that leave a remainder when you divide. Work it out on paper first: write each step on its own line, check every sign as you go, and say in one sentence why the rule you used applies here, because a right answer without its reasoning earns only half of the marks.","options":["x - 2","x + 2","x - 3","x + 3","x - 6","x + 1"],"correctAnswers":["x - 2","x - 3"],"marks":4},
 {"_id":"q4","course":"c-1","chapter":"Polynomials","topic":"Identities","type":"TRUE_FALSE","text":"$(a + b)^2 = a^2 + b^2$ for every pair of numbers a and b.","options":["True","False"],"correctAnswers":["False"],"marks":1},
 {"_id":"q5","course":"c-1","chapter":"Ratios and Proportion","type":"MCQ_SINGLE","text":"Divide 45 in the ratio 2 : 3.","options":["18 and 27","15 and 30","20 and 25","9 and 36"],"correctAnswers":["18 and 27"],"marks":2},
 {"_id":"q6","course":"c-1","type":"SHORT_ANSWER","text":"Write 0.000042 in standard form.","options":[],"correctAnswers":["4.2 \\times 10^{-5}"],"marks":2},
 {"_id":"q7","course":"c-1","chapter":"Linear Equations","topic":"One Variable","type":"TRUE_FALSE","text":"The equation 2x = 2x + 1 has no solution.","options":["True","False"],"correctAnswers":["True"],"marks":1},
 {"_id":"q8","course":"c-1","chapter":"Linear Equations","type":"MCQ_SINGLE","text":"Which point lies on the line y = 2x - 1?","options":["(0, 1)","(1, 1)","(2, 2)","(3, 4)"],"correctAnswers":["(1, 1)"],"marks":2},
 {"_id":"q9","course":"c-1","chapter":"Polynomials","topic":"Factorisation","type":"SHORT_ANSWER","text":"Factorise completely: 6x^2 + 11x - 10","options":[],"correctAnswers":["(3x - 2)(2x + 5)"],"marks":5},
 {"_id":"q10","course":"c-1","chapter":"","type":"MCQ_SINGLE","text":"Bulk-added: what is 2 + 2?","options":["3","4","5","6"],"correctAnswers":["4"],"marks":1}
])json";

// The same batch text goes into the profile reply and, parsed, into ExamManagementScreen, so both
// see id b-1 and course c-1.
const QByteArray batch = R"({"_id":"b-1","id":"b-1","name":"Grade 8 Algebra","course":{"_id":"c-1","id":"c-1","name":"Algebra Foundations"}})";

// Built by concatenation so the student reply can carry hasSubmitted. For a student, e-1 is marked
// submitted and e-2 and e-3 open; for other roles the field is left out, so e-1 ends
// `...{"_id":"q8"}]},`. e-3 has neither duration nor description.
QByteArray exams(bool forStudent)
{
    const char* submitted = forStudent ? R"(,"hasSubmitted":true)" : "";
    const char* open = forStudent ? R"(,"hasSubmitted":false)" : "";
    return QByteArray(R"([
 {"_id":"e-1","title":"Linear Equations Quiz","description":"Ten quick questions.","batch":"b-1","duration":30,)"
                      R"("questions":[{"_id":"q1"},{"_id":"q2"},{"_id":"q7"},{"_id":"q8"}])")
           + submitted + QByteArray(R"(},
 {"_id":"e-2","title":"Polynomials Mid-term","description":"","batch":"b-1","duration":45,)"
                                    R"("questions":[{"_id":"q3"},{"_id":"q4"},{"_id":"q9"}])")
           + open + QByteArray(R"(},
 {"_id":"e-3","title":"Ratios Warm-up","batch":"b-1","questions":[{"_id":"q5"}])")
           + open + "}\n]";
}

// All routes are set whatever the role. Only the course list shrinks to [] when withCourses is
// false, while the c-1 question route keeps serving ten questions.
void serve(bool withCourses, bool forStudent = false)
{
    TestHttpServer& server = fixtureServer();
    server.on(QStringLiteral("GET /api/auth/profile"),
              {200, R"({"id":"u-tutor-1","name":"Ravi Tutor","batches":[)" + batch + "]}"});
    server.on(QStringLiteral("GET /api/courses"), {200, withCourses ? courses : QByteArray("[]")});
    server.on(QStringLiteral("GET /api/questions/course/c-1"), {200, questions});
    server.on(QStringLiteral("GET /api/questions/course/c-2"), {200, "[]"});
    server.on(QStringLiteral("GET /api/exams/batch/b-1"), {200, exams(forStudent)});
}

QList<CourseRecord> courseRecords() { return JsonRecord::listOf<CourseRecord>(*Json::parseArray(courses)); }

// The index is zero-based into the ten fixture questions: 2 gives q3.
CourseQuestion questionNumbered(int index)
{
    return JsonRecord::listOf<CourseQuestion>(*Json::parseArray(questions)).at(index);
}

// The default settle is 300; callers pass 100 for form pages and 1200 for the exam list.
void push(ScreenDriver& d, QWidget* page, int settleMs = 300)
{
    d.window().navigator().push(page);
    d.settle(settleMs);
}

} // namespace

void showQuestionBank(ScreenDriver& d, BankView view)
{
    // noCourses empties only the course list; the other routes are unchanged.
    serve(view != BankView::noCourses);
    d.signIn(QStringLiteral("TUTOR"));
    d.finishStartUp();
    auto* bank = new QuestionBankScreen;
    push(d, bank);
    // Filtering on Polynomials leaves q3, q4 and q9, the questions with that chapter.
    if (view == BankView::filtered) {
        bank->bloc().add(SelectChapter{QStringLiteral("Polynomials")});
        d.settle(100);
    }
}

void showQuestionForm(ScreenDriver& d, FormView view)
{
    serve(true);
    d.signIn(QStringLiteral("TUTOR"));
    d.finishStartUp();
    // Left empty for newQuestion, so the form opens blank; the edit views load q3 or q4.
    std::optional<CourseQuestion> existing;
    if (view == FormView::editChoice)
        existing = questionNumbered(2);
    else if (view == FormView::trueFalse)
        existing = questionNumbered(3);
    push(d, new QuestionFormScreen(courseRecords(), QStringLiteral("c-1"), existing), 100);
}

void showBulkUpload(ScreenDriver& d, bool parsed)
{
    serve(true);
    d.signIn(QStringLiteral("TUTOR"));
    d.finishStartUp();
    // The first parsed course is c-1, matching the id passed beside it.
    auto* page = new BulkQuestionUploadScreen(QStringLiteral("c-1"), courseRecords().first());
    push(d, page, 100);
    // The text area is filled with the parser's own sample before "parse" is clicked, so the
    // preview shows questions the parser accepts.
    if (parsed) {
        page->findChild<TextAreaField*>(QStringLiteral("bulkInput"))->setText(BulkQuestionText::sample());
        d.click(QStringLiteral("parse"));
        d.settle(100);
    }
}

// The format dialog opens over the unparsed upload page.
void showSampleFormat(ScreenDriver& d)
{
    showBulkUpload(d, false);
    d.click(QStringLiteral("format"));
    d.settle(100);
}

void showExams(ScreenDriver& d, const char* role)
{
    const QString who = QString::fromLatin1(role);
    // Only "STUDENT" gets the hasSubmitted flags; "TUTOR" and "MENTOR" get the plain list.
    serve(true, who == QLatin1String("STUDENT"));
    d.signIn(who);
    d.finishStartUp();
    push(d, new ExamManagementScreen(recordFrom<BatchRecord>(batch)), 1200);
}

void showExamDialog(ScreenDriver& d, bool editing)
{
    showExams(d, "TUTOR");
    auto* screen = d.window().findChild<ExamManagementScreen*>();
    // Editing opens the dialog on the first exam the screen has loaded; otherwise it opens empty
    // for a new exam.
    screen->showExamDialog(editing ? std::optional(screen->exams().first()) : std::nullopt);
    d.settle(300);
    auto* dialog = d.window().findChild<ExamDialog*>();
    // A missing dialog stops the renderer instead of drawing the wrong screen.
    if (!dialog)
        qFatal("render-screen: the exam dialog did not open");
    if (!editing) {
        dialog->findChild<TextField*>(QStringLiteral("examTitle"))->setText(QStringLiteral("Chapter 2 Test"));
        // Rows 2, 0 and 8 are ticked in that order by emitting cardClicked directly, as a click on
        // each card would.
        for (int row : {2, 0, 8}) {
            const QModelIndex index = dialog->checklist()->model()->index(row, 0);
            Q_EMIT dialog->checklist()->cardClicked(index);
        }
    }
    d.settle(100);
}

} // namespace CourseBankScreens
