/*
 * Tests the exam list shown for a batch: how each exam becomes a card depending on the user's
 * role, how the exam draft validates input and builds request bodies, and how the management
 * screen, its create/edit dialog and the question checklist behave against a scripted HTTP server.
 * Most tests sign in with a scripted role and open an ExamManagementScreen for a fixture batch.
 * They wait for the list fetch, then act through card actions and dialog widgets and check the
 * routes and bodies requested. Opening the dialog first fetches the course's questions under a
 * progress overlay, and several tests fix what happens when that fetch fails or is given up. One
 * test runs the whole client against a local back end with seeded accounts.
 */
#include "app/auth_wrapper.h"
#include "platform/environment.h"
#include "presentation/features/dashboard/student/batch_choice_sheet.h"
#include "presentation/features/exams/exam_management/exam_card.h"
#include "presentation/features/exams/exam_management/exam_card_delegate.h"
#include "presentation/features/exams/exam_management/exam_dialog.h"
#include "presentation/features/exams/exam_management/exam_draft.h"
#include "presentation/features/exams/exam_management/exam_list_model.h"
#include "presentation/features/exams/exam_management/exam_management_screen.h"
#include "presentation/features/exams/exam_management/question_checklist.h"
#include "presentation/features/exams/exam_results/exam_results_screen.h"
#include "presentation/features/exams/exam_taking/exam_taking_screen.h"
#include "presentation/features/exams/question_bank/question_bank_screen.h"
#include "presentation/features/exams/question_management/assessment_question_management_screen.h"
#include "support/card_list_clicks.h"
#include "support/child.h"
#include "support/records.h"
#include "support/settle.h"
#include "support/task_wait.h"
#include "support/test_app.h"
#include "support/widget_input.h"
#include "widgets/floating_action_button.h"
#include "widgets/navigation/progress_overlay.h"
#include "widgets/primary_button.h"
#include "widgets/text_field.h"
#include "widgets/themed_label.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// This batch carries both "_id" and "id". The "_id" value, "b-1", is the identifier used, and its
// course is an object whose "_id" and name the cards read.
const BatchRecord batchWithCourse = recordFrom<BatchRecord>(
    R"({"_id":"b-1","id":"b-other","name":"Grade 8 Algebra","course":{"_id":"c-1","name":"Algebra Foundations"}})");
// Here the course is a bare string holding a space and a slash. It serves as the course identifier
// as it is, and appears percent-encoded in the question route.
const BatchRecord batchWithCourseId =
    recordFrom<BatchRecord>(R"({"id":"b-2","name":"Grade 9 Geometry","course":"c 2/x"})");

// Two exams of b-1. The first is already submitted and lists two questions, one of which,
// "q-gone", is absent from the course questions below. The second has no description and no
// questions.
const QByteArray twoExams = R"([
 {"_id":"e-1","title":"Quiz","description":"Short","batch":"b-1","duration":30,"questions":[{"_id":"q2"},{"_id":"q-gone"}],"hasSubmitted":true},
 {"_id":"e-2","title":"Mid-term","batch":"b-1","questions":[]}
])";

// The course's questions offered in the checklist, in row order; the third has no marks.
const QByteArray courseQuestions = R"([
 {"_id":"q1","text":"One $x^2$","type":"MCQ_SINGLE","marks":2},
 {"_id":"q2","text":"Two","type":"SHORT_ANSWER","marks":1},
 {"_id":"q3","text":"Three","type":"TRUE_FALSE"}
])";

// Returns null while the window shows no progress overlay, so tests use it both to see the overlay
// up and to wait for it to go.
ProgressOverlay* overlayOn(const QWidget& window) { return window.findChild<ProgressOverlay*>(); }

} // namespace

// The exam list of a batch: the cards by role, the create and edit dialogs
// with their question checklist, and what a failure leaves behind.
class ExamManagementTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Rows pair a role and a submitted flag with the card that results. Only a student gets the
    // start button, and only until the exam is submitted; a submitted exam is then marked
    // completed with no main action. Every other role, no role and the lower-case "student" open
    // the results. Of these rows, only the tutor may edit the card or sees the create button.
    void cardsFollowTheRole_data()
    {
        QTest::addColumn<QString>("role");   // "" for no role
        QTest::addColumn<bool>("submitted");
        QTest::addColumn<bool>("completed");
        QTest::addColumn<bool>("canEdit");
        QTest::addColumn<int>("main");
        QTest::addColumn<bool>("fab");

        // The enum values go into the table as ints and are compared the same way.
        const int none = int(ExamCard::Main::none);
        const int start = int(ExamCard::Main::startExam);
        const int results = int(ExamCard::Main::viewResults);
        QTest::newRow("student") << "STUDENT" << false << false << false << start << false;
        QTest::newRow("student, submitted") << "STUDENT" << true << true << false << none << false;
        QTest::newRow("tutor") << "TUTOR" << true << false << true << results << true;
        QTest::newRow("mentor") << "MENTOR" << true << false << false << results << false;
        QTest::newRow("admin") << "ADMIN" << false << false << false << results << false;
        QTest::newRow("no role") << "" << true << false << false << results << false;
        QTest::newRow("lower-case student") << "student" << false << false << false << results << false;
    }

    void cardsFollowTheRole()
    {
        QFETCH(QString, role);
        QFETCH(bool, submitted);
        QFETCH(bool, completed);
        QFETCH(bool, canEdit);
        QFETCH(int, main);
        QFETCH(bool, fab);
        // An empty role column means no role at all, passed on as nullopt.
        const std::optional<UserRole> who = role.isEmpty() ? std::nullopt : std::optional(UserRoles::fromText(role));
        const Exam one = recordFrom<Exam>(submitted ? R"({"_id":"e","title":"T","hasSubmitted":true})"
                                                    : R"({"_id":"e","title":"T"})");
        const ExamCard card = ExamCard::of(one, batchWithCourse, who);
        QCOMPARE(card.completed, completed);
        QCOMPARE(card.canEdit, canEdit);
        QCOMPARE(int(card.main), main);
        // canAuthorExams decides the floating create button for the whole list, not anything on
        // this card.
        QCOMPARE(canAuthorExams(who), fab);
    }

    void cardTexts()
    {
        const ExamCard full =
            ExamCard::of(recordFrom<Exam>(R"({"title":"Quiz","duration":45,"questions":[{"_id":"a"},{"_id":"b"}]})"),
                         batchWithCourse, UserRole::tutor);
        QCOMPARE(full.title, QStringLiteral("Quiz"));
        QCOMPARE(full.subject, QStringLiteral("Subject: Algebra Foundations"));
        QCOMPARE(full.duration, QStringLiteral("Duration: 45 mins"));
        QCOMPARE(full.questions, QStringLiteral("Questions: 2"));

        // A course sent as an identifier: the batch's own name. Missing fields: the fallbacks.
        const ExamCard bare =
            ExamCard::of(recordFrom<Exam>(R"({"questions":"not a list"})"), batchWithCourseId, UserRole::tutor);
        QCOMPARE(bare.title, QStringLiteral("Unknown Title"));
        QCOMPARE(bare.subject, QStringLiteral("Subject: Grade 9 Geometry"));
        QCOMPARE(bare.duration, QStringLiteral("Duration: - mins"));
        QCOMPARE(bare.questions, QStringLiteral("Questions: 0"));
        const BatchRecord unnamedCourse = recordFrom<BatchRecord>(R"({"_id":"b","name":"B","course":{"_id":"c"}})");
        QCOMPARE(ExamCard::of(recordFrom<Exam>("{}"), unnamedCourse, std::nullopt).subject,
                 QStringLiteral("Subject: -"));

        // id() prefers "_id" over "id" when both are given; courseId() reads either the course
        // object's "_id" or the bare string.
        QCOMPARE(batchWithCourse.id(), QStringLiteral("b-1"));
        QCOMPARE(batchWithCourse.courseId(), QStringLiteral("c-1"));
        QCOMPARE(batchWithCourseId.id(), QStringLiteral("b-2"));
        QCOMPARE(batchWithCourseId.courseId(), QStringLiteral("c 2/x"));
    }

    // A duration from outside shows as written within no time to a week of
    // minutes, as the nearer end outside it, and as "-" when it is no number.
    void aCardsDurationIsHeldToWhatItCanMean_data()
    {
        // The raw JSON text is spliced in as the duration value, so strings, numbers and null all
        // reach the parser as a server would send them.
        QTest::addColumn<QByteArray>("duration");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << QByteArray("45") << "Duration: 45 mins";
        QTest::newRow("with a point") << QByteArray("45.5") << "Duration: 45.5 mins";
        QTest::newRow("as text") << QByteArray(R"(" 30 ")") << "Duration: 30 mins";
        // 10080 minutes is exactly a week, the top of the range and still shown as written. Beyond
        // it 1e308 is held down to 10080, and below it -5 is raised to 0.
        QTest::newRow("a week") << QByteArray("10080") << "Duration: 10080 mins";
        QTest::newRow("1e308") << QByteArray("1e308") << "Duration: 10080 mins";
        QTest::newRow("negative") << QByteArray("-5") << "Duration: 0 mins";
        QTest::newRow("NaN as text") << QByteArray(R"("NaN")") << "Duration: - mins";
        QTest::newRow("a word") << QByteArray(R"("long")") << "Duration: - mins";
        QTest::newRow("null") << QByteArray("null") << "Duration: - mins";
    }

    void aCardsDurationIsHeldToWhatItCanMean()
    {
        QFETCH(QByteArray, duration);
        QFETCH(QString, shown);
        const Exam exam = recordFrom<Exam>(R"({"_id":"e","title":"Quiz","duration":)" + duration + '}');
        QCOMPARE(ExamCard::of(exam, batchWithCourse, UserRole::student).duration, shown);
    }

    // The duration typed in the dialog goes out as a whole number of minutes. Blanks around it are
    // trimmed, and zero and negatives are sent as typed. Anything that does not read as an
    // integer, including an empty field and "2.5", falls back to the default 15.
    void draftDurationAndBodies_data()
    {
        QTest::addColumn<QString>("duration");
        QTest::addColumn<qint64>("sent");
        QTest::newRow("whole number") << "45" << qint64(45);
        QTest::newRow("blanks around") << " 20 " << qint64(20);
        QTest::newRow("zero") << "0" << qint64(0);
        QTest::newRow("negative") << "-5" << qint64(-5);
        QTest::newRow("letters") << "abc" << qint64(15);
        QTest::newRow("fraction") << "2.5" << qint64(15);
        QTest::newRow("empty") << "" << qint64(15);
    }

    void draftDurationAndBodies()
    {
        QFETCH(QString, duration);
        QFETCH(qint64, sent);
        ExamDraft draft = ExamDraft::blank();
        QCOMPARE(draft.durationText, QStringLiteral("15"));
        // A blank draft cannot be submitted, and a title alone, even one of blanks, is still not
        // enough without a ticked question.
        QVERIFY(!draft.canSubmit());
        draft.title = QStringLiteral(" ");   // blanks count as a title
        QVERIFY(!draft.canSubmit());
        // q3, q1 and q2 are ticked in that order and q3 is then unticked, leaving q1 then q2.
        draft.setTicked(QStringLiteral("q3"), true);
        draft.setTicked(QStringLiteral("q1"), true);
        draft.setTicked(QStringLiteral("q2"), true);
        draft.setTicked(QStringLiteral("q3"), false);
        QVERIFY(draft.canSubmit());
        draft.durationText = duration;
        // The creation body names the batch between description and duration. The update body is
        // the same without it.
        QCOMPARE(Json::write(draft.creationBody(QStringLiteral("b-1"))),
                 QByteArray(R"({"title":" ","description":"","batch":"b-1","duration":)") + QByteArray::number(sent)
                     + R"(,"questions":["q1","q2"]})");
        QCOMPARE(Json::write(draft.updateBody()),
                 QByteArray(R"({"title":" ","description":"","duration":)") + QByteArray::number(sent) + R"(,"questions":["q1","q2"]})");
    }

    void editDraftStartsFromTheExam()
    {
        // The stored questions come as an object with an "_id", a bare string and an object
        // without one. Each yields one entry, in order, the last as an empty string.
        const ExamDraft draft = ExamDraft::of(recordFrom<Exam>(
            R"({"title":"T","description":"D","duration":40,"questions":[{"_id":"b"},"a",{"text":"no id"}]})"));
        QCOMPARE(draft.title, QStringLiteral("T"));
        QCOMPARE(draft.description, QStringLiteral("D"));
        QCOMPARE(draft.durationText, QStringLiteral("40"));
        QCOMPARE(draft.ticked, (QStringList{"b", "a", ""}));
        // With no duration the field starts at the default "15", and with no questions nothing is
        // ticked.
        QCOMPARE(ExamDraft::of(recordFrom<Exam>(R"({"title":"T"})")).durationText, QStringLiteral("15"));
        QVERIFY(ExamDraft::of(recordFrom<Exam>(R"({"title":"T"})")).ticked.isEmpty());
    }

    // A tutor edits an exam: the ticked list starts with its questions (one
    // the course no longer has stays and is sent again), a 201 is a failure,
    // and a 200 closes the dialog and fetches the list again.
    void tutorEditsAnExam()
    {
        TestApp app;
        TestHttpServer& server = app.server();
        app.scriptSignIn(QStringLiteral("TUTOR"));
        server.on(QStringLiteral("GET /api/exams/batch/b-1"), {200, twoExams});
        server.on(QStringLiteral("GET /api/questions/course/c-1"), {200, courseQuestions});
        server.on(QStringLiteral("PUT /api/exams/e-1"), {201, "{}"});
        QVERIFY(app.openPageHost({1000, 800}));
        QVERIFY(app.signIn(QStringLiteral("tutor@korvani.test"), QStringLiteral("x")));
        // The screen fetches the batch's exams once it is open; QTRY_COMPARE waits until both have
        // arrived.
        auto* screen = app.open(new ExamManagementScreen(batchWithCourse));
        QTRY_COMPARE(screen->exams().size(), 2);
        QVERIFY(child<FloatingActionButton>(screen, QStringLiteral("createExam"))->isVisible());

        // The edit action on the first card opens the dialog only after the course questions
        // arrive, and by then the overlay is gone.
        QVERIFY(clickCardAction(screen->list(), 0, ExamCardDelegate::edit));
        ExamDialog* dialog = waitForShown<ExamDialog>(app.window());
        QVERIFY(dialog);
        QVERIFY(!overlayOn(app.window()));
        QCOMPARE(child<TextField>(dialog, QStringLiteral("examTitle"))->text(), QStringLiteral("Quiz"));
        QCOMPARE(child<TextField>(dialog, QStringLiteral("examDuration"))->text(), QStringLiteral("30"));
        // The ticked list starts as the exam's questions, even though q-gone has no row: the
        // checklist shows only the three course questions.
        QCOMPARE(dialog->draft().ticked, (QStringList{"q2", "q-gone"}));
        QCOMPARE(dialog->checklist()->model()->rowCount(), 3);

        // Unticking keeps the order of the rest; ticking appends.
        clickCard(dialog->checklist(), 1);
        QCOMPARE(dialog->draft().ticked, QStringList{"q-gone"});
        clickCard(dialog->checklist(), 2);
        clickCard(dialog->checklist(), 0);
        // The duration text no longer reads as an integer, so the body carries the default 15.
        typeInto(child<TextField>(dialog, QStringLiteral("examDuration")), QStringLiteral("abc"));
        // Counting requests before the click lets the wait below look for exactly one more.
        const qsizetype before = server.requests().size();
        QTest::mouseClick(child<PrimaryButton>(dialog, QStringLiteral("submitExam")), Qt::LeftButton);
        QVERIFY(server.waitForRequests(int(before) + 1));
        QCOMPARE(server.lastRequest().body,
                 QByteArray(R"({"title":"Quiz","description":"Short","duration":15,"questions":["q-gone","q3","q1"]})"));
        // 201 for an edit is a failure: the dialog stays with its input.
        QVERIFY(roundTrip(server.origin()));
        QVERIFY(dialog->isVisible());
        QVERIFY(!child<PrimaryButton>(dialog, QStringLiteral("submitExam"))->isLoading());

        server.on(QStringLiteral("PUT /api/exams/e-1"), {200, "{}"});
        // The QPointer turns null when the dialog is deleted, which is how its closing is
        // detected.
        QPointer<ExamDialog> watched(dialog);
        QTest::mouseClick(child<PrimaryButton>(dialog, QStringLiteral("submitExam")), Qt::LeftButton);
        QTRY_VERIFY(!watched);
        // A successful save closes the dialog and triggers a second fetch of the batch's exams.
        QTRY_COMPARE(server.requestsTo(QStringLiteral("GET /api/exams/batch/b-1")).size(), 2);
    }

    void tutorCreatesAnExam()
    {
        TestApp app;
        TestHttpServer& server = app.server();
        app.scriptSignIn(QStringLiteral("TUTOR"));
        server.on(QStringLiteral("GET /api/exams/batch/b-2"), {200, "[]"});
        // The course identifier "c 2/x" appears percent-encoded in the path, the slash included.
        server.on(QStringLiteral("GET /api/questions/course/c%202%2Fx"), {200, courseQuestions});
        server.on(QStringLiteral("POST /api/exams"), {200, "{}"});
        QVERIFY(app.openPageHost({1000, 800}));
        QVERIFY(app.signIn(QStringLiteral("tutor@korvani.test"), QStringLiteral("x")));
        auto* screen = app.open(new ExamManagementScreen(batchWithCourseId));
        QTRY_VERIFY(!screen->isLoading());
        // With an empty list, the screen shows its empty text.
        QVERIFY(child<ThemedLabel>(screen, QStringLiteral("emptyText"))->isVisible());

        // The "+" grows into view after half a second.
        auto* fab = child<FloatingActionButton>(screen, QStringLiteral("createExam"));
        QTRY_COMPARE(fab->scale(), 1.0);
        QTest::mouseClick(fab, Qt::LeftButton, {}, fab->rect().center());
        ExamDialog* dialog = waitForShown<ExamDialog>(app.window());
        QVERIFY(dialog);
        auto* create = child<PrimaryButton>(dialog, QStringLiteral("submitExam"));
        QCOMPARE(create->label(), QStringLiteral("Create"));
        // Counts the create requests so far, so the checks below can tell whether a click sent
        // anything.
        const auto posts = [&] { return server.requestsTo(QStringLiteral("POST /api/exams")).size(); };

        // A title and no question, or a question and no title: nothing is sent.
        typeInto(child<TextField>(dialog, QStringLiteral("examTitle")), QStringLiteral("Unit test"));
        QTest::mouseClick(create, Qt::LeftButton);
        child<TextField>(dialog, QStringLiteral("examTitle"))->setText(QString());
        // Row 2 is q3. The title was cleared first, so this click also sends nothing.
        clickCard(dialog->checklist(), 2);
        QTest::mouseClick(create, Qt::LeftButton);
        QVERIFY(roundTrip(server.origin()));
        // Neither half-filled attempt reached the server.
        QCOMPARE(posts(), 0);

        typeInto(child<TextField>(dialog, QStringLiteral("examTitle")), QStringLiteral("Unit test"));
        // A negative duration is still an integer and is sent as typed.
        typeInto(child<TextField>(dialog, QStringLiteral("examDuration")), QStringLiteral("-5"));
        // Row 0 is q1, ticked after q3, so the body lists q3 then q1.
        clickCard(dialog->checklist(), 0);
        QTest::mouseClick(create, Qt::LeftButton);
        QTRY_COMPARE(posts(), 1);
        QCOMPARE(server.lastRequest().body,
                 QByteArray(R"({"title":"Unit test","description":"","batch":"b-2","duration":-5,"questions":["q3","q1"]})"));
        // Created is 201: a 200 leaves the dialog open.
        QVERIFY(roundTrip(server.origin()));
        QVERIFY(dialog->isVisible());

        // With 201 the dialog closes, and the exams are fetched a second time.
        server.on(QStringLiteral("POST /api/exams"), {201, "{}"});
        QPointer<ExamDialog> watched(dialog);
        QTest::mouseClick(create, Qt::LeftButton);
        QTRY_VERIFY(!watched);
        QTRY_COMPARE(server.requestsTo(QStringLiteral("GET /api/exams/batch/b-2")).size(), 2);
    }

    // The spinner over the window closes when the questions' request ends,
    // whatever its outcome, and no dialog opens unless the reply is good.
    void spinnerClosesWhateverTheOutcome_data()
    {
        // Three ways the question fetch can fail: an error status, a body that is an object
        // instead of a list, and a good list padded with spaces past the 2048-byte reply limit set
        // below.
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("refused") << 500 << QByteArray(R"({"message":"down"})");
        QTest::newRow("not a list") << 200 << QByteArray(R"({"questions":[]})");
        QTest::newRow("no reply: the body passes the size limit") << 200 << QByteArray(4096, ' ') + "[]";
    }

    void spinnerClosesWhateverTheOutcome()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        TestApp app;
        TestHttpServer& server = app.server();
        app.scriptSignIn(QStringLiteral("TUTOR"));
        server.on(QStringLiteral("GET /api/exams/batch/b-1"), {200, twoExams});
        server.on(QStringLiteral("GET /api/questions/course/c-1"), {status, body, "application/json", 150});
        QVERIFY(app.openPageHost({1000, 800}));
        QVERIFY(app.signIn(QStringLiteral("tutor@korvani.test"), QStringLiteral("x")));
        // The reply size limit is set for the whole environment before the screen opens. It is
        // reset at the end so later tests run with the default limits.
        NetworkLimits limits;
        limits.maxReplyBytes = 2048;
        Environment::instance().setNetworkLimits(limits);
        auto* screen = app.open(new ExamManagementScreen(batchWithCourse));
        QTRY_COMPARE(screen->exams().size(), 2);

        // Asking for the create dialog first puts up the overlay while the course questions are
        // fetched.
        screen->showExamDialog(std::nullopt);
        QVERIFY(overlayOn(app.window()));
        QTRY_VERIFY(!overlayOn(app.window()));
        // settle lets pending events run, so a dialog opened late would be found by the check
        // below.
        settle();
        QVERIFY(!app.window().findChild<ExamDialog*>());
        // The failed question fetch leaves the exam list and the loading state as they were.
        QCOMPARE(screen->exams().size(), 2);
        QVERIFY(!screen->isLoading());
        Environment::instance().setNetworkLimits(NetworkLimits{});
    }

    // A click on the dimmed window gives the wait up: the reply that comes
    // after opens nothing.
    void dismissedSpinnerOpensNoDialog()
    {
        TestApp app;
        TestHttpServer& server = app.server();
        app.scriptSignIn(QStringLiteral("TUTOR"));
        server.on(QStringLiteral("GET /api/exams/batch/b-1"), {200, twoExams});
        server.on(QStringLiteral("GET /api/questions/course/c-1"), {200, courseQuestions, "application/json", 300});
        QVERIFY(app.openPageHost({1000, 800}));
        QVERIFY(app.signIn(QStringLiteral("tutor@korvani.test"), QStringLiteral("x")));
        auto* screen = app.open(new ExamManagementScreen(batchWithCourse));
        QTRY_COMPARE(screen->exams().size(), 2);
        screen->showExamDialog(screen->exams().first());
        ProgressOverlay* overlay = overlayOn(app.window());
        QVERIFY(overlay);
        // A click near the overlay's top-left corner gives up the wait before the delayed
        // questions arrive.
        QTest::mouseClick(overlay, Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_VERIFY(!overlayOn(app.window()));
        // The slow questions are out and have had their chance to open the dialog.
        QVERIFY(server.waitForLateAnswers());
        QVERIFY(!app.window().findChild<ExamDialog*>());
        // The navigator still holds two pages, so the late reply pushed no page either.
        QCOMPARE(app.navigator().depth(), 2);
    }

    // A student starts an exam not yet submitted; a submitted one shows
    // "Completed" with no button. Others open the results.
    void tapsOpenTheRolesPage_data()
    {
        // The row is the card tapped: for the student the second exam, since the first is already
        // submitted; for the mentor the first. The request is the one the opened page makes.
        QTest::addColumn<QString>("role");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("request");
        QTest::newRow("student starts") << "STUDENT" << 1 << QStringLiteral("GET /api/exams/e-2");
        QTest::newRow("mentor opens the results") << "MENTOR" << 0 << QStringLiteral("GET /api/exams/e-1/submissions");
    }

    void tapsOpenTheRolesPage()
    {
        QFETCH(QString, role);
        QFETCH(int, row);
        QFETCH(QString, request);
        TestApp app;
        TestHttpServer& server = app.server();
        app.scriptSignIn(role);
        server.on(QStringLiteral("GET /api/exams/batch/b-1"), {200, twoExams});
        QVERIFY(app.openPageHost({1000, 800}));
        QVERIFY(app.signIn(QStringLiteral("user@korvani.test"), QStringLiteral("x")));
        auto* screen = app.open(new ExamManagementScreen(batchWithCourse));
        QTRY_COMPARE(screen->exams().size(), 2);
        // Neither role gets the create button or the edit action.
        QVERIFY(!child<FloatingActionButton>(screen, QStringLiteral("createExam"))->isVisible());
        QVERIFY(screen->list()->actionRect(0, ExamCardDelegate::edit).isEmpty());
        if (role == QLatin1String("STUDENT"))
            QVERIFY(screen->list()->actionRect(0, ExamCardDelegate::open).isEmpty());   // completed

        QVERIFY(clickCardAction(screen->list(), row, ExamCardDelegate::open));
        QWidget* page = app.navigator().currentPage();
        if (role == QLatin1String("STUDENT"))
            QVERIFY(qobject_cast<ExamTakingScreen*>(page));
        else
            QVERIFY(qobject_cast<ExamResultsScreen*>(page));
        // The opened page makes its own request exactly once.
        QTRY_COMPARE(server.requestsTo(request).size(), 1);
        app.navigator().pop();
        QVERIFY(roundTrip(server.origin()));
        // Coming back from the page does not fetch the exam list again: the batch route was still
        // asked only once.
        QCOMPARE(server.requestsTo(QStringLiteral("GET /api/exams/batch/b-1")).size(), 1);
    }

    // The whole client against the local back-end: the tutor's home opens
    // the assessments manager, the question bank and the exams of the tutor's first batch, the
    // student's home the exams of the student's first batch.
    void homesOpenTheScreens()
    {
        LOCAL_BACKEND_APP(app);
        QVERIFY(app.openWindow());
        AuthWrapper* root = &app.root();
        // The app opens on sign-in before either login.
        QVERIFY(app.waitForRoute(AuthWrapper::Route::SignIn));
        auto& auth = app.auth();

        // The tutor's dashboard in a narrow window pushes what its quick actions and cards open.
        app.window().resize(800, 700);
        QVERIFY(finishes(auth.login(QStringLiteral("tutor@korvani.test"), QStringLiteral("tutor123"))));
        QTRY_VERIFY(auth.profile().has_value());
        // Waits for the named button on the current root screen and clicks it. QVERIFY inside the
        // lambda returns from the lambda only.
        const auto clickTutorHome = [&](const QString& name) {
            QAbstractButton* button = waitForShown<QAbstractButton>(*root->currentScreen(), name);
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
        };
        clickTutorHome(QStringLiteral("quickAction Assessments"));
        auto* manager = qobject_cast<AssessmentQuestionManagementScreen*>(app.navigator().currentPage());
        QVERIFY(manager);
        // The seeded data is expected to give at least five submissions within ten seconds.
        QTRY_VERIFY_WITH_TIMEOUT(manager->submissionList()->model()->rowCount() >= 5, 10000);
        QTest::mouseClick(child<QAbstractButton>(manager, QStringLiteral("back")), Qt::LeftButton);
        QCOMPARE(app.navigator().depth(), 1);
        clickTutorHome(QStringLiteral("quickAction Question Bank"));
        auto* bank = qobject_cast<QuestionBankScreen*>(app.navigator().currentPage());
        QVERIFY(bank);
        // The same goes for at least a hundred questions in the bank.
        QTRY_VERIFY_WITH_TIMEOUT(bank->list()->model()->rowCount() >= 100, 10000);
        QTest::mouseClick(child<QAbstractButton>(bank, QStringLiteral("back")), Qt::LeftButton);
        QCOMPARE(app.navigator().depth(), 1);
        clickTutorHome(QStringLiteral("action Exams"));   // on the first batch's card
        auto* exams = qobject_cast<ExamManagementScreen*>(app.navigator().currentPage());
        QVERIFY(exams);
        QTRY_VERIFY_WITH_TIMEOUT(!exams->exams().isEmpty(), 10000);
        // The tutor's exam list shows the create button.
        QVERIFY(child<FloatingActionButton>(exams, QStringLiteral("createExam"))->isVisible());
        app.navigator().pop();

        // Signs out, then signs in as the student in the same window.
        QVERIFY(finishes(auth.logout()));
        QVERIFY(finishes(auth.login(QStringLiteral("student@korvani.test"), QStringLiteral("student123"))));
        QTRY_VERIFY(auth.profile().has_value());
        // The student's dashboard in a narrow window pushes the exams of the one batch.
        app.window().resize(800, 700);
        QVERIFY(waitForShown<QWidget>(*root->currentScreen(), QStringLiteral("dashboardBar")));
        QWidget* examsTile = waitForShown<QWidget>(*root->currentScreen(), QStringLiteral("quickAction Exams"));
        QVERIFY(examsTile);
        QTest::mouseClick(examsTile, Qt::LeftButton);
        // With more than one batch the student picks the first.
        if (auth.profile()->batches().size() > 1) {
            auto* sheet = waitForShown<BatchChoiceSheet>(app.window());
            QVERIFY(sheet);
            clickCard(sheet->list(), 0);
        }
        // The assignment inside QTRY_VERIFY keeps the pointer for the checks below, once the exam
        // screen is on top.
        QTRY_VERIFY((exams = qobject_cast<ExamManagementScreen*>(app.navigator().currentPage())));
        QTRY_VERIFY_WITH_TIMEOUT(!exams->exams().isEmpty(), 10000);
        // The seeded student has submitted the first exam of the batch.
        QVERIFY(exams->exams().first().hasSubmitted());
        // The submitted first exam has no open action; the second one has.
        QVERIFY(exams->list()->actionRect(0, ExamCardDelegate::open).isEmpty());
        QVERIFY(!exams->list()->actionRect(1, ExamCardDelegate::open).isEmpty());
        QVERIFY(!child<FloatingActionButton>(exams, QStringLiteral("createExam"))->isVisible());
    }

    // A long title is shown in full: its card grows by the lines it takes; a short one keeps the usual height.
    // The same for a question's text in the dialog's checklist.
    void longTitlesAreShownInFull()
    {
        TestApp app;
        TestHttpServer& server = app.server();
        app.scriptSignIn(QStringLiteral("TUTOR"));
        // The title is "Chapter review: " followed by the same phrase six times. Its trailing
        // space is trimmed before it goes into the JSON.
        const QByteArray title = QByteArray("Chapter review: ").append(QByteArray("linear equations and inequalities ").repeated(6));
        server.on(QStringLiteral("GET /api/exams/batch/b-1"),
                  {200, R"([{"_id":"e-1","title":")" + title.trimmed() + R"(","questions":[]},{"_id":"e-2","title":"Quiz","questions":[]}])"});
        server.on(QStringLiteral("GET /api/questions/course/c-1"),
                  {200, R"([{"_id":"q1","text":")" + title.trimmed().repeated(2) + R"(","type":"MCQ_SINGLE","marks":2},)"
                            R"({"_id":"q2","text":"Two","type":"SHORT_ANSWER","marks":1}])"});
        QVERIFY(app.openPageHost({1000, 800}));
        QVERIFY(app.signIn(QStringLiteral("tutor@korvani.test"), QStringLiteral("x")));
        auto* screen = app.open(new ExamManagementScreen(batchWithCourse));
        QTRY_COMPARE(screen->exams().size(), 2);
        CardListView* list = screen->list();
        // Layout happens after the fetch, so the check is retried. The long card grows past the
        // fixed height, while the short one keeps exactly rowHeight.
        QTRY_VERIFY(list->visualRect(list->model()->index(0, 0)).height() > ExamCardDelegate::rowHeight);
        QCOMPARE(list->visualRect(list->model()->index(1, 0)).height(), ExamCardDelegate::rowHeight);

        screen->showExamDialog(std::nullopt);
        ExamDialog* dialog = waitForShown<ExamDialog>(app.window());
        QVERIFY(dialog);
        CardListView* checklist = dialog->checklist();
        QTRY_VERIFY(checklist->visualRect(checklist->model()->index(0, 0)).height() > QuestionChecklistDelegate::rowHeight);
        QCOMPARE(checklist->visualRect(checklist->model()->index(1, 0)).height(), QuestionChecklistDelegate::rowHeight);
    }

    // A failed refetch keeps the list on screen and ends the loading state.
    void failedRefetchKeepsTheList()
    {
        TestApp app;
        TestHttpServer& server = app.server();
        app.scriptSignIn(QStringLiteral("TUTOR"));
        server.on(QStringLiteral("GET /api/exams/batch/b-1"), {200, twoExams});
        QVERIFY(app.openPageHost({1000, 800}));
        QVERIFY(app.signIn(QStringLiteral("tutor@korvani.test"), QStringLiteral("x")));
        auto* screen = app.open(new ExamManagementScreen(batchWithCourse));
        QTRY_COMPARE(screen->exams().size(), 2);
        // The next fetch of the list is answered with a 500.
        server.on(QStringLiteral("GET /api/exams/batch/b-1"), {500, R"({"message":"down"})"});
        screen->fetchExams();
        // fetchExams sets the loading state at once and clears it when the failed reply arrives,
        // leaving the two exams and the list on screen.
        QVERIFY(screen->isLoading());
        QTRY_VERIFY(!screen->isLoading());
        QCOMPARE(screen->exams().size(), 2);
        QVERIFY(screen->list()->isVisible());
    }
};

// QTEST_MAIN runs every private slot, and the moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(ExamManagementTest)
#include "tst_exam_management.moc"
