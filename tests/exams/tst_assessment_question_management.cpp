/*
 * Tests the assessments manager screen against a scripted HTTP server, and once against the local
 * back-end. The question card and submission card text functions are checked directly with records
 * built from JSON. The screen tests open a screen in a test app and wait until the bloc clears
 * both loading flags. They then act through the screen's widgets and list views and compare the
 * list models, the message bar and the server's request log. The helpers in the anonymous
 * namespace read the screen's two list models and drive the grade menu. They assume the screen has
 * installed its own model types on both views.
 */
#include "domain/records/assessment_question_rules.h"
#include "presentation/features/exams/editor/assessment_question_form_screen.h"
#include "presentation/features/exams/editor/question_editor_model.h"
#include "presentation/features/exams/question_management/assessment_management_bloc.h"
#include "presentation/features/exams/question_management/assessment_question_card_delegate.h"
#include "presentation/features/exams/question_management/assessment_question_management_screen.h"
#include "presentation/features/exams/question_management/management_cards.h"
#include "presentation/features/exams/question_management/management_list_models.h"
#include "presentation/features/exams/question_management/submission_card_delegate.h"
#include "presentation/features/exams/taking/assessment_taking_screen.h"
#include "support/card_list_clicks.h"
#include "support/child.h"
#include "support/message_bar_text.h"
#include "support/records.h"
#include "support/settle.h"
#include "support/task_wait.h"
#include "support/test_app.h"
#include "support/widget_input.h"
#include "widgets/dropdown_field.h"
#include "widgets/floating_action_button.h"
#include "widgets/management_tab_bar.h"
#include "widgets/themed_label.h"

#include <QDialog>
#include <QPushButton>
#include <QTest>

namespace {

using Screen = AssessmentQuestionManagementScreen;

// Grade 1's scripted reply: two questions listed in this order, the second worth 2 marks, so a
// full listing reads "One", "Two".
const QByteArray gradeOne = R"([
 {"_id":"g1-a","grade":1,"type":"MCQ_SINGLE","text":"One","options":[{"text":"a"},{"text":"b"}],"correctAnswers":["1"],"marks":1},
 {"_id":"g1-b","grade":1,"type":"SHORT_ANSWER","text":"Two","correctAnswers":["4"],"marks":2}
])";
// A single grade-2 question whose text, "Three", cannot be mistaken for any of grade 1's, so a
// mixed list would show.
const QByteArray gradeTwo = R"([{"_id":"g2-a","grade":2,"type":"TRUE_FALSE","text":"Three","marks":1}])";

// qobject_cast yields null if the view holds some other model, so every caller relies on the
// screen installing an AssessmentQuestionListModel.
auto* modelOf(Screen* screen) { return qobject_cast<AssessmentQuestionListModel*>(screen->questionList()->model()); }
auto* submissionsOf(Screen* screen) { return qobject_cast<SubmissionListModel*>(screen->submissionList()->model()); }

// Texts are collected in row order, so a comparison checks the order of the cards as well as their
// content.
QStringList listedTexts(Screen* screen)
{
    QStringList texts;
    for (int row = 0; row < modelOf(screen)->rowCount(); ++row)
        texts.append(modelOf(screen)->questionAt(row).questionText());
    return texts;
}

// Spins the event loop for up to ten seconds until neither list is loading, and returns false on
// timeout so that a QVERIFY fails instead of the test hanging.
bool settled(Screen* screen)
{
    return QTest::qWaitFor([&] {
        const AssessmentManagementState& state = screen->bloc().state();
        return !state.isLoadingQuestions && !state.isLoadingSubmissions;
    }, 10000);
}

// Chooses `grade` in the grade menu, as the user does.
void chooseGrade(Screen* screen, int grade)
{
    // The entry is found by its data, the grade number, and not by its label, so the lookup does
    // not depend on the "Grade N" wording.
    auto* menu = child<DropdownField>(screen, QStringLiteral("gradeMenu"));
    const int index = menu->findData(grade);
    // A failed QVERIFY here returns only from this helper; the calling test has already been
    // marked failed.
    QVERIFY(index >= 0);
    // The index is set and activated is then emitted by hand, so the menu shows the grade and
    // whatever listens to activated reacts as it would to a user's pick.
    menu->setCurrentIndex(index);
    Q_EMIT menu->activated(index);
}

// Gives the first row holding a question of that type, or -1 when the listed grade has none.
int rowOfType(Screen* screen, QuestionType type)
{
    for (int row = 0; row < modelOf(screen)->rowCount(); ++row) {
        if (modelOf(screen)->questionAt(row).type() == type)
            return row;
    }
    return -1;
}

} // namespace

// The assessments manager: the question cards and their expansion, the
// submission cards and their bands, grade changes that never show another
// grade's questions, deleting with confirmation, the editor and the
// preview, and failures.
class AssessmentQuestionManagementTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void questionCardText()
    {
        using QuestionCardText::OptionLine;
        // Options without words are named by their place; picture options say so.
        const auto choice =
            QuestionCardText::of(recordFrom<AssessmentQuestion>(R"({"type":"MCQ_MULTI","text":"Pick $x$",
            "questionImage":"uploads/f.svg","isSvg":true,
            "options":[{"text":"2"},{"imageUrl":"uploads/o.png"},{"text":""},{"text":"4","imageUrl":""}],
            "correctAnswers":["0",2]})"));
        // The text is kept raw, with its $…$ markup unchanged.
        QCOMPARE(choice.text, QStringLiteral("Pick $x$"));
        QCOMPARE(choice.type, QStringLiteral("MCQ_MULTI"));
        // The record has no marks, and the card shows 1.
        QCOMPARE(choice.marks, QStringLiteral("Marks: 1"));
        // isSvg chooses the "SVG" wording; the short-answer case below has no isSvg and reads
        // "Standard Image".
        QCOMPARE(choice.figure, QStringLiteral("Has SVG/Image: SVG"));
        // Option 2 has only a picture and is named by its place; option 3 has empty text, is also
        // named by its place, and is correct because the number 2 in correctAnswers counts like
        // the string "2". Option 4 has an empty imageUrl, which is not a picture, so its text
        // stays.
        const QList<OptionLine> lines{{"2", true}, {"Option 2 (SVG/Image)", false}, {"Option 3", true}, {"4", false}};
        QCOMPARE(choice.options, lines);
        QCOMPARE(choice.shortAnswers, std::nullopt);

        // For a short answer, the correct answers are joined with " / ", and an answer such as
        // "9/2" keeps its own slash, which gives "4.5 / 9/2".
        const auto shortAnswer = QuestionCardText::of(recordFrom<AssessmentQuestion>(
            R"({"type":"SHORT_ANSWER","text":"Half of 9?","questionImage":"uploads/p.png","marks":3,"correctAnswers":["4.5","9/2"]})"));
        QCOMPARE(shortAnswer.marks, QStringLiteral("Marks: 3"));
        QCOMPARE(shortAnswer.figure, QStringLiteral("Has SVG/Image: Standard Image"));
        QVERIFY(shortAnswer.options.isEmpty());
        QCOMPARE(shortAnswer.shortAnswers, QStringLiteral("Correct Answers: 4.5 / 9/2"));

        // Nothing at all: no type, marks 1, no figure, no options.
        const auto bare = QuestionCardText::of(recordFrom<AssessmentQuestion>("{}"));
        // An empty record gives empty strings and not placeholders, except for the marks line.
        QCOMPARE(bare.text, QString());
        QCOMPARE(bare.type, QString());
        QCOMPARE(bare.marks, QStringLiteral("Marks: 1"));
        QCOMPARE(bare.figure, QString());
        QVERIFY(bare.options.isEmpty());
    }

    void submissionBands_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<int>("band");
        QTest::addColumn<QString>("score");
        QTest::addColumn<QString>("badge");
        using Band = SubmissionCardText::Band;
        // 6 of 5 is 120 %, which still counts as high, so a score above the count is not rejected.
        QTest::newRow("marks past the count") << QByteArray(R"({"score":6,"totalQuestions":5,"grade":9})") << int(Band::high) << "6/5" << "G9";
        // Exactly 80 % is the lowest high score, and exactly 50 % the lowest middle one.
        QTest::newRow("exactly 80 %") << QByteArray(R"({"score":4,"totalQuestions":5,"grade":7})") << int(Band::high) << "4/5" << "G7";
        QTest::newRow("exactly half") << QByteArray(R"({"score":5,"totalQuestions":10,"grade":12})") << int(Band::middle) << "5/10" << "G12";
        QTest::newRow("below half") << QByteArray(R"({"score":2,"totalQuestions":5,"grade":1})") << int(Band::low) << "2/5" << "G1";
        // With no questions there is no division; the band is low and the score still reads "3/0".
        QTest::newRow("no questions") << QByteArray(R"({"score":3,"totalQuestions":0,"grade":6})") << int(Band::low) << "3/0" << "G6";
        // Missing fields read as zero, and the badge is "G" with nothing after it.
        QTest::newRow("nothing") << QByteArray("{}") << int(Band::low) << "0/0" << "G";
    }

    void submissionBands()
    {
        QFETCH(QByteArray, json);
        QFETCH(int, band);
        QFETCH(QString, score);
        QFETCH(QString, badge);
        const AssessmentSubmission listed = recordFrom<AssessmentSubmission>(json);
        // The band is taken from the percentage, which in turn comes from the submission's score
        // and its question count.
        QCOMPARE(int(SubmissionCardText::bandOf(SubmissionCardText::percentage(listed.score(), listed.totalQuestions()))), band);
        QCOMPARE(SubmissionCardText::scoreText(listed), score);
        QCOMPARE(SubmissionCardText::gradeBadge(listed), badge);
        // The colours are indexed by the band's integer value, so this list must follow the enum's
        // order: high, middle, low.
        const QList<QColor> colours{AppColors::success, AppColors::primary, AppColors::orange};
        QCOMPARE(SubmissionCardDelegate::bandColor(SubmissionCardText::Band(band)), colours.at(band));
    }

    void submissionDates()
    {
        // The moment in local time: no leading zeros in the date, two digits for the time.
        const auto takenAt = [](const QByteArray& createdAt) {
            // The given JSON value is spliced in raw, so the strings passed below carry their own
            // quotes, and null or a bare number can be tried as well.
            return SubmissionCardText::dateLine(recordFrom<AssessmentSubmission>("{\"createdAt\":" + createdAt + "}"));
        };
        // These moments are built in local time and sent as UTC, so the check holds in any time
        // zone on the machine running it.
        const QDateTime morning(QDate(2025, 3, 5), QTime(9, 7));
        const QDateTime evening(QDate(2025, 11, 23), QTime(21, 45));
        // The day and the month have no leading zeros, while the hour and the minute are padded,
        // which gives "09:07". Both the millisecond and the plain ISO forms are read.
        QCOMPARE(takenAt('"' + morning.toUTC().toString(Qt::ISODateWithMs).toLatin1() + '"'), QStringLiteral("5/3/2025 at 09:07"));
        QCOMPARE(takenAt('"' + evening.toUTC().toString(Qt::ISODate).toLatin1() + '"'), QStringLiteral("23/11/2025 at 21:45"));
        // null, free text, a bare number and a missing field all leave out the date line instead
        // of showing something wrong.
        QCOMPARE(takenAt("null"), std::nullopt);
        QCOMPARE(takenAt("\"yesterday\""), std::nullopt);
        QCOMPARE(takenAt("20250305"), std::nullopt);
        QCOMPARE(SubmissionCardText::dateLine(recordFrom<AssessmentSubmission>("{}")), std::nullopt);
    }

    // Both lists are asked for at once; "+" follows the tab; a card expands
    // and collapses on a click, and only an expanded card has buttons.
    void opensOnGradeOneWithBothLists()
    {
        TestApp app;
        TestHttpServer& server = app.server();
        // Both routes are set before the screen is opened, because it asks for both lists as soon
        // as it is created.
        server.on(QStringLiteral("GET /api/assessment-questions/grade/1"), {200, gradeOne});
        server.on(QStringLiteral("GET /api/assessment-submissions"),
                  {200, R"([{"name":"Ravi","whatsappNumber":"123","grade":8,"score":3,"totalQuestions":5}])"});
        QVERIFY(app.openPageHost({1000, 800}));
        auto* screen = app.open(new Screen);
        QVERIFY(settled(screen));
        // The screen opens on grade 1, and its menu offers 12 grades.
        QCOMPARE(child<DropdownField>(screen, QStringLiteral("gradeMenu"))->currentText(), QStringLiteral("Grade 1"));
        QCOMPARE(child<DropdownField>(screen, QStringLiteral("gradeMenu"))->count(), 12);
        QCOMPARE(listedTexts(screen), (QStringList{"One", "Two"}));
        QCOMPARE(submissionsOf(screen)->rowCount(), 1);
        // The submissions are fetched once on opening, even though their tab is not shown.
        QCOMPARE(server.requestsTo(QStringLiteral("GET /api/assessment-submissions")).size(), 1);

        // The add button follows the current tab: it is visible on questions and hidden on
        // submissions.
        auto* add = child<FloatingActionButton>(screen, QStringLiteral("addQuestion"));
        QVERIFY(add->isVisible());
        screen->tabs()->setCurrentIndex(Screen::submissionsTab);
        QVERIFY(!add->isVisible());
        QVERIFY(screen->submissionList()->isVisible());
        screen->tabs()->setCurrentIndex(Screen::questionsTab);
        QVERIFY(add->isVisible());

        CardListView* list = screen->questionList();
        // A collapsed card reports no action areas, so its buttons cannot be hit.
        QVERIFY(list->actionRect(0, AssessmentQuestionCardDelegate::edit).isEmpty());
        const int collapsed = list->visualRect(modelOf(screen)->index(0)).height();
        clickCard(list, 0);
        QVERIFY(modelOf(screen)->isExpanded(0));
        // The height is polled, since the list may lay the row out again only after the event loop
        // has run.
        QTRY_VERIFY(list->visualRect(modelOf(screen)->index(0)).height() > collapsed);
        for (int action : {AssessmentQuestionCardDelegate::tryQuestion, AssessmentQuestionCardDelegate::edit,
                           AssessmentQuestionCardDelegate::remove})
            QVERIFY(!list->actionRect(0, action).isEmpty());
        // The second card moved down under the expanded one.
        QVERIFY(list->visualRect(modelOf(screen)->index(1)).top() >= list->visualRect(modelOf(screen)->index(0)).bottom());
        clickCard(list, 0);
        QVERIFY(!modelOf(screen)->isExpanded(0));
        QTRY_COMPARE(list->visualRect(modelOf(screen)->index(0)).height(), collapsed);

        // The refresh button asks again for the tab on show.
        QTest::mouseClick(child<QWidget>(screen, QStringLiteral("refresh")), Qt::LeftButton);
        QTRY_COMPARE(server.requestsTo(QStringLiteral("GET /api/assessment-questions/grade/1")).size(), 2);
        screen->tabs()->setCurrentIndex(Screen::submissionsTab);
        QTest::mouseClick(child<QWidget>(screen, QStringLiteral("refresh")), Qt::LeftButton);
        QTRY_COMPARE(server.requestsTo(QStringLiteral("GET /api/assessment-submissions")).size(), 2);
        QCOMPARE(server.requestsTo(QStringLiteral("GET /api/assessment-questions/grade/1")).size(), 2);
    }

    // A question's text is shown in full: a long one makes its card taller, collapsed and open; a
    // short one keeps the usual height.
    void longTextsAreShownInFull()
    {
        TestApp app;
        TestHttpServer& server = app.server();
        // The sentence is repeated eight times, and the trailing space is trimmed off before it
        // goes into the JSON.
        const QByteArray text = QByteArray("Which of these statements about the triangle are true? ").repeated(8).trimmed();
        server.on(QStringLiteral("GET /api/assessment-questions/grade/1"),
                  {200, R"([{"_id":"a","grade":1,"type":"MCQ_SINGLE","text":")" + text + R"(","options":[{"text":"x"}]},)"
                        R"({"_id":"b","grade":1,"type":"TRUE_FALSE","text":"Short"}])"});
        server.on(QStringLiteral("GET /api/assessment-submissions"), {200, "[]"});
        QVERIFY(app.openPageHost({1000, 800}));
        auto* screen = app.open(new Screen);
        QVERIFY(settled(screen));
        CardListView* list = screen->questionList();
        const auto heightOf = [&](int row) { return list->visualRect(modelOf(screen)->index(row)).height(); };
        // The long card must be more than 20 pixels taller than the usual height even when
        // collapsed, so a rounding difference could not pass.
        QTRY_VERIFY(heightOf(0) > AssessmentQuestionCardDelegate::collapsedHeight + 20);
        QCOMPARE(heightOf(1), AssessmentQuestionCardDelegate::collapsedHeight);
        const int collapsed = heightOf(0);
        clickCard(list, 0);
        QTRY_VERIFY(heightOf(0) > collapsed);
        // The short card below starts at or after the taller card's bottom instead of overlapping
        // it.
        QVERIFY(list->visualRect(modelOf(screen)->index(1)).top() >= list->visualRect(modelOf(screen)->index(0)).bottom());
    }

    // A grade chosen while the previous grade's reply is on its way: the
    // list empties at once and the late reply never lands.
    void lateReplyForEarlierGradeIsDropped()
    {
        TestApp app;
        TestHttpServer& server = app.server();
        // Grade 1's reply is held back for 800 ms, so it is still on its way when grade 2 is
        // picked.
        server.on(QStringLiteral("GET /api/assessment-questions/grade/1"), {.status = 200, .body = gradeOne, .delayMs = 800});
        server.on(QStringLiteral("GET /api/assessment-questions/grade/2"), {200, gradeTwo});
        server.on(QStringLiteral("GET /api/assessment-submissions"), {200, "[]"});
        QVERIFY(app.openPageHost({1000, 800}));
        auto* screen = app.open(new Screen);
        // Loading is already set straight after opening, which shows that the grade-1 request is
        // in flight at the time of the switch.
        QVERIFY(screen->bloc().state().isLoadingQuestions);
        chooseGrade(screen, 2);
        QVERIFY(settled(screen));
        QCOMPARE(listedTexts(screen), QStringList{"Three"});
        // Grade 1's late reply is out and has had its chance to land.
        QVERIFY(server.waitForLateAnswers());
        QCOMPARE(screen->bloc().state().selectedGrade, 2);
        QCOMPARE(listedTexts(screen), QStringList{"Three"});
        QVERIFY(!screen->bloc().state().isLoadingQuestions);
    }

    // A refused fetch keeps the list as it was and says nothing; a reply
    // that is not a list keeps it too and says what went wrong.
    void failedFetches_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        // A non-2xx status shows no message at all, while a 200 with an unusable body names the
        // problem.
        QTest::newRow("refused") << 500 << QByteArray(R"({"message":"down"})") << QString();
        QTest::newRow("object") << 200 << QByteArray(R"({"questions":[]})")
                                << QStringLiteral("Error fetching questions: the reply is not a JSON list");
        QTest::newRow("not JSON") << 200 << QByteArray("<html>")
                                  << QStringLiteral("Error fetching questions: the reply is not JSON");
    }

    void failedFetches()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        TestApp app;
        TestHttpServer& server = app.server();
        // The first load succeeds, so there are two cards that the failing refresh must keep.
        server.on(QStringLiteral("GET /api/assessment-questions/grade/1"), {200, gradeOne});
        server.on(QStringLiteral("GET /api/assessment-submissions"), {200, "[]"});
        QVERIFY(app.openPageHost({1000, 800}));
        auto* screen = app.open(new Screen);
        QVERIFY(settled(screen));
        QCOMPARE(listedTexts(screen).size(), 2);

        // The route is replaced, and the screen's next fetch of grade 1 gets the failing reply.
        server.on(QStringLiteral("GET /api/assessment-questions/grade/1"), {status, body});
        screen->refresh();
        QVERIFY(settled(screen));
        // The request count proves that the refresh reached the server, since settled would also
        // pass if no fetch had started.
        QTRY_COMPARE(server.requestsTo(QStringLiteral("GET /api/assessment-questions/grade/1")).size(), 2);
        QCOMPARE(listedTexts(screen).size(), 2);
        QCOMPARE(messageBarText(screen), message);

        // A grade whose fetch fails shows none of the earlier grade's questions.
        server.on(QStringLiteral("GET /api/assessment-questions/grade/3"), {status, body});
        chooseGrade(screen, 3);
        QVERIFY(settled(screen));
        QVERIFY(listedTexts(screen).isEmpty());
        QVERIFY(child<ThemedLabel>(child<QWidget>(screen, QStringLiteral("questionBody")), QStringLiteral("emptyText"))->isVisible());

        // The submissions: the same rules, their own words.
        server.on(QStringLiteral("GET /api/assessment-submissions"), {status, body});
        screen->tabs()->setCurrentIndex(Screen::submissionsTab);
        screen->refresh();
        QTRY_COMPARE(server.requestsTo(QStringLiteral("GET /api/assessment-submissions")).size(), 2);
        QVERIFY(settled(screen));
        // The submissions text is the questions text with one word swapped; for the refused row
        // both are empty.
        QCOMPARE(messageBarText(screen), QString(message).replace(QStringLiteral("questions"), QStringLiteral("submissions")));
        QVERIFY(child<ThemedLabel>(child<QWidget>(screen, QStringLiteral("submissionBody")), QStringLiteral("emptyText"))->isVisible());
    }

    // A server out of reach is logged, with no message bar.
    void unreachableFetchesAreOnlyLogged()
    {
        // No server is listening, so every fetch fails at the connection.
        TestApp app(TestApp::Backend::unreachable);
        QVERIFY(app.openPageHost());
        // Each expected debug line has to appear and is kept out of the output, so this also
        // checks that both failures are logged. The lines are registered before the screen is
        // created because the fetches start at creation.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Error fetching questions: ")));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Error fetching submissions: ")));
        auto* screen = app.open(new Screen);
        QVERIFY(settled(screen));
        QCOMPARE(messageBarText(screen), QString());
        auto* body = child<QWidget>(screen, QStringLiteral("questionBody"));
        auto* empty = child<ThemedLabel>(body, QStringLiteral("emptyText"));
        QVERIFY(empty->isVisible());
        // A quarter of the window's height below the grade menu, whose bottom is the body's top.
        QTRY_COMPARE(empty->mapTo(body, QPoint()).y(), screen->window()->height() / 4);
    }

    // "Cancel" sends nothing; a refused or failed deletion says so in red and keeps the list.
    void deletionFailures()
    {
        TestApp app;
        TestHttpServer& server = app.server();
        server.on(QStringLiteral("GET /api/assessment-questions/grade/1"), {200, gradeOne});
        server.on(QStringLiteral("GET /api/assessment-submissions"), {200, "[]"});
        // Deleting g1-a is refused with a 404 for the first attempt.
        server.on(QStringLiteral("DELETE /api/assessment-questions/g1-a"), {404, R"({"message":"Question not found"})"});
        QVERIFY(app.openPageHost({1000, 800}));
        auto* screen = app.open(new Screen);
        QVERIFY(settled(screen));
        // The card is expanded first, because only an expanded card has buttons.
        clickCard(screen->questionList(), 0);

        QVERIFY(clickCardAction(screen->questionList(), 0, AssessmentQuestionCardDelegate::remove));
        QDialog* dialog = waitForShown<QDialog>(app.window());
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Confirm Delete"));
        QVERIFY(clickButton(dialog, QStringLiteral("Cancel")));
        // A round trip to the server lets any request the cancel might have sent arrive before the
        // log is checked for none.
        QVERIFY(roundTrip(server.origin()));
        QVERIFY(server.requestsTo(QStringLiteral("DELETE /api/assessment-questions/g1-a")).isEmpty());

        QVERIFY(clickCardAction(screen->questionList(), 0, AssessmentQuestionCardDelegate::remove));
        QVERIFY(clickButton(waitForShown<QDialog>(app.window()), QStringLiteral("Delete")));
        QTRY_COMPARE(messageBarText(screen), QStringLiteral("Failed to delete question"));
        QCOMPARE(MessageBar::current(screen)->background(), MessageBar::errorColor());
        // A failed deletion does not list the grade again, and both cards stay.
        QCOMPARE(server.requestsTo(QStringLiteral("GET /api/assessment-questions/grade/1")).size(), 1);
        QCOMPARE(listedTexts(screen).size(), 2);

        // A 200 whose body is not JSON still counts as a deletion: the status decides, and the
        // grade is then listed again.
        server.on(QStringLiteral("DELETE /api/assessment-questions/g1-a"), {200, "not JSON", "text/plain"});
        QVERIFY(clickCardAction(screen->questionList(), 0, AssessmentQuestionCardDelegate::remove));
        QVERIFY(clickButton(waitForShown<QDialog>(app.window()), QStringLiteral("Delete")));
        QTRY_COMPARE(messageBarText(screen), QStringLiteral("Question deleted successfully"));
        QTRY_COMPARE(server.requestsTo(QStringLiteral("GET /api/assessment-questions/grade/1")).size(), 2);
    }

    // Against the local back-end: a grade's questions, their cards, "Try",
    // "Edit" (a saved edit lists again) and "Delete", and the submissions.
    void tutorManagesAGradeOnTheBackEnd()
    {
        LOCAL_BACKEND_APP(app);
        QVERIFY(app.openPageHost({1000, 800}));
        QVERIFY(app.signIn(QStringLiteral("tutor@korvani.test"), QStringLiteral("tutor123")));
        auto* screen = app.open(new Screen);
        QVERIFY(settled(screen));
        // Grade 1 has no seeded questions, so the screen opens on an empty list.
        QVERIFY(listedTexts(screen).isEmpty());   // nothing seeded in grade 1
        QVERIFY(child<ThemedLabel>(child<QWidget>(screen, QStringLiteral("questionBody")), QStringLiteral("emptyText"))->isVisible());

        chooseGrade(screen, 8);
        QVERIFY(settled(screen));
        // Eleven questions are seeded in grade 8, and the bloc's list holds only grade-8
        // questions.
        QCOMPARE(modelOf(screen)->rowCount(), 11);
        for (const AssessmentQuestion& listed : screen->bloc().state().questions)
            QCOMPARE(listed.grade(), 8);

        // Expanded, the choice card ticks its correct options.
        const int choice = rowOfType(screen, QuestionType::mcqSingle);
        QVERIFY(choice >= 0);
        clickCard(screen->questionList(), choice);
        const AssessmentQuestion choiceQuestion = modelOf(screen)->questionAt(choice);
        const QuestionCardText::Content content = modelOf(screen)->contentAt(choice);
        QCOMPARE(content.options.size(), choiceQuestion.options().size());
        // Option i is marked correct exactly when its index, written as text, is among the
        // question's correct answers.
        for (int i = 0; i < content.options.size(); ++i)
            QCOMPARE(content.options.at(i).correct, choiceQuestion.correctAnswers().contains(QString::number(i)));
        // At least one option must be marked correct, so the loop above could not pass with every
        // option false on both sides.
        QVERIFY(std::any_of(content.options.begin(), content.options.end(), [](const auto& line) { return line.correct; }));

        // "Try": the assessment screen previewing that question.
        QVERIFY(clickCardAction(screen->questionList(), choice, AssessmentQuestionCardDelegate::tryQuestion));
        QTRY_VERIFY(qobject_cast<AssessmentTakingScreen*>(app.navigator().currentPage()));
        const auto* taking = qobject_cast<AssessmentTakingScreen*>(app.navigator().currentPage());
        // Try opens the taking screen as a preview, on the very question whose card was used.
        QVERIFY(taking->run().isPreview());
        QCOMPARE(taking->run().currentQuestion().id(), choiceQuestion.id());
        app.navigator().pop();
        QTRY_COMPARE(app.navigator().currentPage(), screen);

        // "Edit": the editor on the question; a save lists the grade again.
        const int matrix = rowOfType(screen, QuestionType::matrixInput);
        clickCard(screen->questionList(), matrix);
        QVERIFY(clickCardAction(screen->questionList(), matrix, AssessmentQuestionCardDelegate::edit));
        AssessmentQuestionFormScreen* editor = nullptr;
        QTRY_VERIFY((editor = qobject_cast<AssessmentQuestionFormScreen*>(app.navigator().currentPage())));
        QCOMPARE(editor->model().type(), QuestionType::matrixInput);
        // Cell (2, 1) becomes an input holding "30"; the edited question then comes back with
        // three correct answers, "30" last.
        editor->model().setCellValue(2, 1, QStringLiteral("30"));
        editor->model().setCellInput(2, 1, true);
        editor->findChild<QPushButton*>(QStringLiteral("save"))->click();
        // Saving pops the editor, and the grade is listed again; the back-end gets ten seconds to
        // do so.
        QTRY_COMPARE_WITH_TIMEOUT(app.navigator().currentPage(), screen, 10000);
        QVERIFY(settled(screen));
        QTRY_COMPARE(modelOf(screen)->questionAt(matrix).correctAnswers().size(), 3);
        QCOMPARE(modelOf(screen)->questionAt(matrix).correctAnswers().last(), QStringLiteral("30"));

        // "Delete" with "Confirm Delete": gone from the server too.
        const QString deleted = choiceQuestion.id();
        QVERIFY(clickCardAction(screen->questionList(), choice, AssessmentQuestionCardDelegate::remove));
        QDialog* dialog = waitForShown<QDialog>(app.window());
        QVERIFY(dialog);
        QVERIFY(clickButton(dialog, QStringLiteral("Delete")));
        // Eleven cards become ten after the confirmed deletion, and the message bar turns the
        // success colour.
        QTRY_COMPARE_WITH_TIMEOUT(modelOf(screen)->rowCount(), 10, 10000);
        QCOMPARE(messageBarText(screen), QStringLiteral("Question deleted successfully"));
        QCOMPARE(MessageBar::current(screen)->background(), MessageBar::successColor());
        // A separate client asks the server for grade 8 again, so the deletion is checked on the
        // back-end and not only in the model.
        AssessmentQuestionsClient client;
        const auto listed = client.byGrade(8);
        QVERIFY(finishes(listed));
        QCOMPARE(listed.result().value().size(), 10);
        for (const AssessmentQuestion& remaining : listed.result().value())
            QVERIFY(remaining.id() != deleted);

        // The submissions, in reply order, with their bands and dates.
        screen->tabs()->setCurrentIndex(Screen::submissionsTab);
        SubmissionListModel* submissions = submissionsOf(screen);
        // The seeded submissions number at least five, and each has a name and a readable date.
        QVERIFY(submissions->rowCount() >= 5);
        QSet<int> bands;
        for (int row = 0; row < submissions->rowCount(); ++row) {
            const AssessmentSubmission& taken = submissions->submissionAt(row);
            QVERIFY(!taken.name().isEmpty());
            QVERIFY(SubmissionCardText::dateLine(taken).has_value());
            bands.insert(int(SubmissionCardText::bandOf(SubmissionCardText::percentage(taken.score(), taken.totalQuestions()))));
        }
        // Between them, the seeded submissions cover all three bands.
        QCOMPARE(bands.size(), 3);
    }

    // Embedded, the back arrow runs `onBack`; pushed, it closes the page.
    void backArrow()
    {
        TestApp app;
        TestHttpServer& server = app.server();
        server.on(QStringLiteral("GET /api/assessment-questions/grade/1"), {200, "[]"});
        server.on(QStringLiteral("GET /api/assessment-submissions"), {200, "[]"});
        QVERIFY(app.openPageHost({1000, 800}));
        int backs = 0;
        // An embedded screen is built with a back callback, and its back arrow calls that instead
        // of leaving the page.
        auto* embedded = app.open(new Screen(true, [&] { ++backs; }));
        QTest::mouseClick(child<QWidget>(embedded, QStringLiteral("back")), Qt::LeftButton);
        QCOMPARE(backs, 1);
        QCOMPARE(app.navigator().currentPage(), embedded);

        // A pushed screen's back arrow pops it, which returns to the embedded one below.
        auto* pushed = app.open(new Screen);
        QTest::mouseClick(child<QWidget>(pushed, QStringLiteral("back")), Qt::LeftButton);
        QTRY_COMPARE(app.navigator().currentPage(), embedded);
    }
};

// QTEST_MAIN builds an application suited to widgets, since these tests show real screens.
QTEST_MAIN(AssessmentQuestionManagementTest)
#include "tst_assessment_question_management.moc"
