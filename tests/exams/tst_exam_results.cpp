/*
 * Tests the exam results feature: turning typed marks into JSON numbers, the grading sheet built
 * from one submission, the results screen and grade dialog against a scripted HTTP server, lazy
 * building of answer boxes in a long dialog, a failed first fetch, and a full grading round on the
 * local back-end. The scripted cases register canned responses before pushing the screen. They
 * then click cards and dialog buttons and check both the widgets and the request bodies the server
 * received. The `pending` fixture feeds both the sheet test and the scripted list, so changing its
 * answers changes expected counts in both places.
 */
#include "core/json/json.h"
#include "presentation/features/exams/exam_results/exam_results_screen.h"
#include "presentation/features/exams/exam_results/grade_dialog.h"
#include "presentation/features/exams/exam_results/grading_sheet.h"
#include "providers/auth_provider.h"
#include "support/child.h"
#include "support/message_bar_text.h"
#include "support/records.h"
#include "support/slice_scrolling.h"
#include "support/settle.h"
#include "support/task_wait.h"
#include "support/test_app.h"
#include "support/test_http_server.h"
#include "widgets/navigation/navigator.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

namespace {

// Two short answers (one blank), a choice answer, marks as the server keeps them.
const char* pending = R"({"_id":"s-1","student":{"name":"Asha"},"status":"PENDING","totalScore":4,"answers":[
 {"questionId":"q1","textAnswer":"x = 3","marksObtained":1.5},
 {"questionId":"q2","selectedOptions":["4"],"marksObtained":4},
 {"questionId":"q3","textAnswer":""},
 {"questionId":"q4","textAnswer":"  y = 2 "}]})";

// Asha's pending submission comes first, so card 0 opens her dialog. Kiran is graded with only a
// choice answer, which gives the auto-graded note. Divya is pending with only a blank short
// answer, which gives a dialog with nothing to grade.
const QByteArray scriptedList = QByteArray("[") + pending + R"(,
 {"_id":"s-2","student":{"name":"Kiran"},"status":"GRADED","totalScore":7.5,"answers":[{"questionId":"q2","selectedOptions":["4"]}]},
 {"_id":"s-3","student":{"name":"Divya"},"status":"PENDING","totalScore":0,"answers":[{"questionId":"q3","textAnswer":""}]}])";

// Selecting all before typing replaces the field's text instead of appending to it. The field
// pointer is used unchecked, so callers pass only ids whose box is already built and not blank.
void setMarks(GradeDialog* dialog, const QString& questionId, const QString& text)
{
    QLineEdit* field = dialog->marksField(questionId);
    field->selectAll();
    QTest::keyClicks(field, text);
}

} // namespace

// The results of an exam: the submissions list, the grading dialog and the
// marks it sends, against a scripted server and the local back-end.
class ExamResultsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs typed text with the exact JSON bytes expected. Text is trimmed and never
    // range-checked, and anything that does not parse to a finite number is written as 0.
    void marksFromText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("whole number") << "3" << QByteArray("3");
        QTest::newRow("decimal") << "2.5" << QByteArray("2.5");
        QTest::newRow("blanks around") << "  4 " << QByteArray("4");
        QTest::newRow("negative, no range check") << "-1" << QByteArray("-1");
        QTest::newRow("above any question's marks") << "250" << QByteArray("250");
        QTest::newRow("empty") << "" << QByteArray("0");
        QTest::newRow("blanks only") << "   " << QByteArray("0");
        QTest::newRow("no number") << "three" << QByteArray("0");
        QTest::newRow("infinite") << "1e999" << QByteArray("0");
        QTest::newRow("not a number") << "nan" << QByteArray("0");
    }

    void marksFromText()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, sent);
        // The comparison is on serialized bytes, so a whole number must come out as 3, not 3.0.
        QCOMPARE(Json::write(GradingSheet::marksFromText(text)), sent);
    }

    // What the dialog shows and keeps: the non-blank short answers, a field
    // for every short answer starting from the server's marks, and which
    // submissions open no dialog.
    void gradingSheet()
    {
        const GradingSheet sheet(recordFrom<ExamSubmission>(pending));
        // Only q1 and q4 count: q2 is a choice answer and q3 is blank, while q4's padded text is
        // not blank.
        QCOMPARE(sheet.shortAnswers().size(), 2);
        QCOMPARE(sheet.shortAnswers().at(1).questionId(), QStringLiteral("q4"));
        // Fields still cover blank q3. q1 starts from the server's 1.5; q3 and q4 carry no
        // marksObtained and start at "0".
        const QList<std::pair<QString, QString>> fields = {{QStringLiteral("q1"), QStringLiteral("1.5")},
                                                           {QStringLiteral("q3"), QStringLiteral("0")},
                                                           {QStringLiteral("q4"), QStringLiteral("0")}};
        QCOMPARE(sheet.fields(), fields);
        QVERIFY(!sheet.isFullyAutoGraded());
        // Overrides are keyed by question id and trimmed, so " 2 " becomes 2. Every other field
        // keeps its value in the body, which is why q3's 0 is sent too.
        const auto grades = sheet.grades({{QStringLiteral("q4"), QStringLiteral(" 2 ")}});
        QCOMPARE(Json::write(ExamSubmission::gradesBody(grades)), QByteArray(R"({"grades":{"q1":1.5,"q3":0,"q4":2}})"));

        // Graded with only a blank short answer counts as fully auto-graded.
        QVERIFY(GradingSheet(
                    recordFrom<ExamSubmission>(R"({"status":"GRADED","answers":[{"questionId":"a","textAnswer":""}]})"))
                    .isFullyAutoGraded());
        // A pending submission with no short answers is not fully auto-graded, so status matters
        // and such a submission still opens a dialog.
        QVERIFY(!GradingSheet(recordFrom<ExamSubmission>(
                                  R"({"status":"PENDING","answers":[{"questionId":"a","selectedOptions":[]}]})"))
                     .isFullyAutoGraded());
        // A missing totalScore is shown as "0".
        QCOMPARE(recordFrom<ExamSubmission>(R"({"status":"GRADED"})").totalScoreText(), QStringLiteral("0"));
    }

    // Against a scripted server: an exam known only by `id`, the cards, the
    // note for a submission with nothing to mark, the dialog without short
    // answers, a refused save that keeps the dialog, and the quiet refetch.
    void gradingWithAScriptedServer()
    {
        TestApp app;
        TestHttpServer& server = app.server();
        // The exam id "e 1" contains a space, which appears percent-encoded in the request path.
        server.on(QStringLiteral("GET /api/exams/e%201/submissions"), {200, scriptedList, "application/json", 200});
        // The refusal carries a message that the screen is expected to show in its message bar.
        server.on(QStringLiteral("PUT /api/exams/e%201/grade/s-1"), {500, R"({"message":"Grading is closed"})"});
        QVERIFY(app.openPageHost({900, 800}));
        // The exam has "id" but no "_id", and the route above shows the screen uses that id.
        auto* screen = new ExamResultsScreen(Exam(*Json::parseObject(R"({"id":"e 1","title":"Quiz"})")));
        app.navigator().push(screen);
        // Loading is already true right after the push, before any response arrives.
        QVERIFY(screen->isLoading());
        QTRY_VERIFY(!screen->isLoading());
        QCOMPARE(screen->submissions().size(), 3);
        QCOMPARE(screen->card(1)->accessibleName(), QStringLiteral("Kiran"));

        // Graded with nothing to mark: the note, no dialog.
        QTest::mouseClick(screen->card(1), Qt::LeftButton);
        QCOMPARE(messageBarText(screen), QStringLiteral("This submission is fully auto-graded."));
        // settle() gives any dialog time to appear, so the check below is meaningful.
        settle();
        QVERIFY(!app.window().findChild<GradeDialog*>());

        // Pending with nothing to mark: the dialog says so and offers only "Cancel".
        QTest::mouseClick(screen->card(2), Qt::LeftButton);
        GradeDialog* empty = waitForShown<GradeDialog>(app.window());
        QVERIFY(empty);
        QVERIFY(empty->findChild<QLabel*>(QStringLiteral("nothingToGrade")));
        // The save button is null when there is nothing to grade.
        QVERIFY(!empty->saveButton());
        QTest::mouseClick(empty->findChild<QPushButton*>(QStringLiteral("cancelGrades")), Qt::LeftButton);
        QTRY_VERIFY(!app.window().findChild<GradeDialog*>());

        QTest::mouseClick(screen->card(0), Qt::LeftButton);
        GradeDialog* dialog = waitForShown<GradeDialog>(app.window());
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("autoScore"))->text(), QStringLiteral("Total Auto-Graded Score: 4"));
        // Only q1 and q4 get fields; blank q3 gets none, yet its 0 is still sent, as the body
        // below confirms.
        QCOMPARE(dialog->findChildren<QLineEdit*>().size(), 2);
        QVERIFY(!dialog->marksField(QStringLiteral("q3")));
        QCOMPARE(dialog->marksField(QStringLiteral("q1"))->text(), QStringLiteral("1.5"));
        setMarks(dialog, QStringLiteral("q1"), QStringLiteral("3"));
        setMarks(dialog, QStringLiteral("q4"), QStringLiteral("2.5"));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        // The two requests are the initial GET and this PUT.
        QVERIFY(server.waitForRequests(2));
        QTRY_COMPARE(messageBarText(screen), QStringLiteral("Grading is closed"));
        // A refused save keeps the dialog open with the typed marks, so the user can save again.
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->marksField(QStringLiteral("q4"))->text(), QStringLiteral("2.5"));
        QCOMPARE(server.lastRequest().body, QByteArray(R"({"grades":{"q1":3,"q3":0,"q4":2.5}})"));

        // Accepted: the dialog closes and the list comes again, no spinner between.
        const QByteArray graded = QByteArray(scriptedList).replace(R"("status":"PENDING","totalScore":4)",
                                                                   R"("status":"GRADED","totalScore":9.5)");
        server.on(QStringLiteral("PUT /api/exams/e%201/grade/s-1"), {200, "{}"});
        server.on(QStringLiteral("GET /api/exams/e%201/submissions"), {200, graded, "application/json", 200});
        // The same dialog is saved again, now against the accepting route.
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(!app.window().findChild<GradeDialog*>());
        // The refetch after an accepted save does not set loading, and the existing cards stay on
        // screen.
        QVERIFY(!screen->isLoading());
        QVERIFY(screen->card(0)->isVisible());
        QTRY_VERIFY(screen->submissions().first().isGraded());
        QCOMPARE(screen->submissions().first().totalScoreText(), QStringLiteral("9.5"));
        // Exactly two GETs were made: the first load and the refetch after the accepted save. The
        // refused PUT triggered none.
        QCOMPARE(server.requestsTo(QStringLiteral("GET /api/exams/e%201/submissions")).size(), 2);
    }

    // A submission of thousands of short answers opens with the boxes of what
    // is seen and builds the rest as the list scrolls; the marks of every
    // answer are sent, those of boxes never built as the server gave them.
    void manyAnswersAreBuiltAsTheListScrolls()
    {
        constexpr int count = 1000;
        QByteArray answers;
        for (int i = 0; i < count; ++i) {
            // Answer i carries marks i % 5, so q2 starts at 2 and q999 at 4.
            answers += (i ? "," : "") + QStringLiteral(R"({"questionId":"q%1","textAnswer":"answer %1","marksObtained":%2})")
                                            .arg(i).arg(i % 5).toUtf8();
        }
        const auto submission = ExamSubmission(*Json::parseObject(
            R"({"_id":"s-1","student":{"name":"Asha"},"status":"PENDING","totalScore":0,"answers":[)" + answers + "]}"));
        GradeDialog dialog{GradingSheet(submission)};
        dialog.resize(480, 700);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const auto boxes = [&] { return dialog.findChildren<QWidget*>(QStringLiteral("shortAnswerBox")).size(); };
        // Only the boxes near the viewport are built at first, bounded here by four slices.
        QVERIFY2(boxes() <= 4 * SliceLoader::defaultRowsPerSlice, qPrintable(QString::number(boxes())));
        // Grades cover every answer, including those whose boxes do not exist yet.
        QCOMPARE(dialog.grades().size(), count);
        QCOMPARE(dialog.grades().constLast().second.toInteger(), (count - 1) % 5);

        setMarks(&dialog, QStringLiteral("q1"), QStringLiteral("9"));
        // The last answer's box is not built before scrolling, so its field is null.
        QVERIFY(!dialog.marksField(QStringLiteral("q%1").arg(count - 1)));
        // Scrolling continues toward the end until the last field exists.
        QVERIFY(scrollToEndUntil(dialog.findChild<QScrollArea*>(),
                                 [&] { return dialog.marksField(QStringLiteral("q%1").arg(count - 1)) != nullptr; }));
        QCOMPARE(boxes(), count);
        setMarks(&dialog, QStringLiteral("q%1").arg(count - 1), QStringLiteral("2.5"));
        const auto grades = dialog.grades();
        QCOMPARE(grades.size(), count);
        // Index 1 is q1 with the typed 9; index 2 is q2, never touched, with its server value of
        // 2.
        QCOMPARE(grades.at(1).second.toInteger(), 9);
        QCOMPARE(grades.at(2).second.toInteger(), 2);
        QCOMPARE(grades.constLast().second.toDouble(), 2.5);
    }

    // A failed first fetch ends the spinner with "No submissions yet".
    void failedFetch()
    {
        TestApp app;
        // Only the "_id" route is scripted. The exam also carries a different "id", so the single
        // request below shows "_id" wins.
        app.server().on(QStringLiteral("GET /api/exams/e-9/submissions"), {500, R"({"message":"down"})"});
        QVERIFY(app.openPageHost());
        auto* screen = new ExamResultsScreen(Exam(*Json::parseObject(R"({"_id":"e-9","id":"other","title":"Quiz"})")));
        app.push(screen);
        QTRY_VERIFY(!screen->isLoading());
        // A failure shows the same empty text as a list with no submissions.
        QVERIFY(screen->findChild<QLabel*>(QStringLiteral("emptyText"))->isVisible());
        // One request only: the failed fetch is not retried.
        QCOMPARE(app.server().requestsTo(QStringLiteral("GET /api/exams/e-9/submissions")).size(), 1);
    }

    // A tutor marks the seeded student's short answers on the local back-end
    // and sees the score.
    void gradesOnTheLocalBackend()
    {
        LOCAL_BACKEND_APP(app);
        QVERIFY(app.openPageHostAs(QStringLiteral("tutor"), {1000, 800}));
        auto* screen = new ExamResultsScreen(Exam(*Json::parseObject(R"({"_id":"e-1","title":"Linear Equations Quiz"})")));
        app.push(screen);
        // The local back-end is given ten seconds, longer than the default wait.
        QTRY_VERIFY_WITH_TIMEOUT(!screen->isLoading(), 10000);
        QCOMPARE(screen->submissions().size(), 3);
        // The copy is taken before grading, so it keeps the old totalScore for comparison after
        // the list is refetched.
        const ExamSubmission asha = screen->submissions().first();
        QCOMPARE(asha.studentName(), QStringLiteral("Asha Student"));
        QVERIFY(!asha.isGraded());

        QTest::mouseClick(screen->card(0), Qt::LeftButton);
        GradeDialog* dialog = waitForShown<GradeDialog>(app.window());
        QVERIFY(dialog);
        const GradingSheet& sheet = dialog->sheet();
        QCOMPARE(sheet.shortAnswers().size(), 2);   // the third was left blank
        // Each of the two marked answers gets 2, which is why the score is expected to rise by
        // exactly 4.
        for (const ExamAnswer& answer : sheet.shortAnswers())
            setMarks(dialog, answer.questionId(), QStringLiteral("2"));
        QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!app.window().findChild<GradeDialog*>(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(screen->submissions().first().isGraded(), 10000);
        const double before = asha.json().value(QLatin1String("totalScore")).toDouble();
        QCOMPARE(screen->submissions().first().json().value(QLatin1String("totalScore")).toDouble(), before + 4);
    }
};

// The class is declared in this .cpp with Q_OBJECT, so its moc output must be included here after
// QTEST_MAIN generates main.
QTEST_MAIN(ExamResultsTest)
#include "tst_exam_results.moc"
