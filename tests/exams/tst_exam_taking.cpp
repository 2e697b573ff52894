/*
 * Tests the timed exam flow at three levels: the session model driven by a hand-moved clock, the
 * form and its dialogs in a test app with a scripted HTTP server, and the whole screen against the
 * local back-end. Sessions and forms take a FakeClock's clock function, so a test moves `now` and
 * then usually calls tick() to make the session read the new time. Submissions are checked by
 * counting the requests the scripted server received. Timed rows measure from the fixed loadedAt
 * moment.
 */
#include "core/json/json.h"
#include "presentation/features/exams/exam_taking/answer_option_row.h"
#include "presentation/features/exams/exam_taking/exam_dialogs.h"
#include "presentation/features/exams/exam_taking/exam_footer.h"
#include "presentation/features/exams/exam_taking/exam_form.h"
#include "presentation/features/exams/exam_taking/exam_session_model.h"
#include "presentation/features/exams/exam_taking/exam_taking_screen.h"
#include "presentation/features/exams/exam_taking/question_card.h"
#include "presentation/features/exams/exam_taking/question_navigator.h"
#include "presentation/features/exams/exam_taking/question_pager.h"
#include "presentation/features/exams/taking/math_keyboard_dialog.h"
#include "providers/auth_provider.h"
#include "support/child.h"
#include "support/settle.h"
#include "support/task_wait.h"
#include "support/test_app.h"
#include "support/test_environment.h"
#include "support/test_http_server.h"
#include "widgets/icon_button.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

// Fixed moment every fake clock starts from, so deadlines and the times shown come out the same on
// each run; table rows give their times as milliseconds after it.
const QDateTime loadedAt(QDate(2026, 3, 5), QTime(10, 0));

// A clock the test moves by hand.
struct FakeClock {
    // Starts at loadedAt; tests either advance it or set it outright, as
    // takesAnExamOnTheLocalBackend does with the system time.
    QDateTime now = loadedAt;
    ExamSessionModel::Clock clock()
    {
        // The returned function captures this clock by pointer, so the FakeClock must outlive
        // every session or form given the function. Each test declares it before them, which keeps
        // that order on destruction. A copy of FakeClock would still read the original's time.
        return [this] { return now; };
    }
    // Moving the time alone changes nothing shown; the session reads it on its next tick().
    void advanceMs(qint64 ms) { now = now.addMSecs(ms); }
};

QList<CourseQuestion> questionsOf(const char* json)
{
    // The parse result is dereferenced directly, so the text must be a valid JSON array.
    return JsonRecord::listOf<CourseQuestion>(*Json::parseArray(json));
}

// One question of every kind, duplicate option texts in the multi-choice one,
// and a kind the exam does not know.
const char* everyKind = R"([
 {"_id":"q-single","type":"MCQ_SINGLE","text":"2 + 2?","options":["3","4","5"],"marks":2},
 {"_id":"q-multi","type":"MCQ_MULTI","text":"Even numbers?","options":["A","B","A","C"],"marks":1},
 {"_id":"q-tf","type":"TRUE_FALSE","text":"1 > 0","options":["Yes","No"],"marks":1},
 {"_id":"q-short","type":"SHORT_ANSWER","text":"Solve 3x = 9","marks":3},
 {"_id":"q-odd","type":"MATCHING","text":"Match them","marks":1}
])";

ExamSessionModel::TimerTone tone(const QString& name)
{
    // Maps a table's colour name to the tone; any name other than amber or red gives green.
    if (name == QLatin1String("amber"))
        return ExamSessionModel::TimerTone::amber;
    return name == QLatin1String("red") ? ExamSessionModel::TimerTone::red : ExamSessionModel::TimerTone::green;
}

} // namespace

// Taking a timed exam: the countdown, the submit rules and the answers of
// the session with a clock moved by hand; the screen and its dialogs against
// the local back-end and a scripted one.
class ExamTakingTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The deadline from the exam, the time shown, its colour and the rule for
    // submitting by hand, at moments after loading.
    void countdown_data()
    {
        // Each row fixes the deadline at loadedAt, builds the session startMs later, then ticks at
        // atMs. Manual submit opens once 30 % of the time has passed, for example 18:00 of 60
        // minutes or 4:30 (270 s) of 15 minutes (900 s), and not one second before.
        QTest::addColumn<QByteArray>("exam");
        QTest::addColumn<qint64>("startMs");   // when the form starts, after loading
        QTest::addColumn<qint64>("atMs");      // the tick, after loading
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<bool>("canSubmit");

        const qint64 minute = 60000;
        // A missing duration gives an hour; the session built 1 ms late shows 59:59 because the
        // remaining 3 599 999 ms are cut to whole seconds.
        QTest::newRow("no duration: an hour, just under it at the start")
            << QByteArray("{}") << qint64(1) << qint64(1) << "59:59" << "green" << false;
        QTest::newRow("90 minutes") << QByteArray(R"({"duration":90})") << qint64(1) << qint64(1) << "1:29:59" << "green" << false;
        // 31 of 90 minutes have passed, over 30 %, so submitting is allowed; with 59 minutes left
        // the hour field is dropped.
        QTest::newRow("90 minutes, under an hour left")
            << QByteArray(R"({"duration":90})") << qint64(0) << 31 * minute << "59:00" << "green" << true;
        QTest::newRow("60 minutes, 17:59 passed") << QByteArray(R"({"duration":60})") << qint64(0) << 18 * minute - 1000
                                                  << "42:01" << "green" << false;
        QTest::newRow("60 minutes, 18:00 passed") << QByteArray(R"({"duration":60})") << qint64(0) << 18 * minute
                                                  << "42:00" << "green" << true;
        QTest::newRow("15 minutes, 4:29 passed") << QByteArray(R"({"duration":15})") << qint64(0) << qint64(269000) << "10:31"
                                                 << "green" << false;
        QTest::newRow("15 minutes, 4:30 passed") << QByteArray(R"({"duration":15})") << qint64(0) << qint64(270000) << "10:30"
                                                 << "green" << true;
        // On an hour the colour turns amber at exactly half left (30:00) and red at exactly a
        // fifth left (12:00); one second more keeps the earlier colour.
        QTest::newRow("just over half left") << QByteArray("{}") << qint64(0) << 30 * minute - 1000 << "30:01" << "green" << true;
        QTest::newRow("exactly half left") << QByteArray("{}") << qint64(0) << 30 * minute << "30:00" << "amber" << true;
        QTest::newRow("just over a fifth left") << QByteArray("{}") << qint64(0) << 48 * minute - 1000 << "12:01" << "amber" << true;
        QTest::newRow("exactly a fifth left") << QByteArray("{}") << qint64(0) << 48 * minute << "12:00" << "red" << true;
        // 5.5 s left shows 00:05: seconds are cut, not rounded up.
        QTest::newRow("five seconds and a half") << QByteArray("{}") << qint64(0) << 60 * minute - 5500 << "00:05" << "red" << true;
        // A tick a minute past the deadline still shows zero, never a negative time.
        QTest::newRow("past the deadline: zero") << QByteArray("{}") << qint64(0) << 61 * minute << "00:00" << "red" << true;
        // With no time at all the tone stays green even at 00:00, unlike a deadline reached after
        // a real countdown.
        QTest::newRow("duration 0: at once, green") << QByteArray(R"({"duration":0})") << qint64(0) << qint64(0) << "00:00"
                                                    << "green" << true;
        // A duration that is not a number falls back to the one-hour default.
        QTest::newRow("duration of another kind: an hour")
            << QByteArray(R"({"duration":"soon"})") << qint64(1) << qint64(1) << "59:59" << "green" << false;
        // A server's numbers beyond sense are held to a week or to nothing.
        QTest::newRow("duration of 9.2e18 minutes: a week")
            << QByteArray(R"({"duration":9200000000000000000})") << qint64(1) << qint64(1) << "167:59:59" << "green" << false;
        // A negative duration behaves like zero: the deadline is the loading moment itself.
        QTest::newRow("negative duration: at once")
            << QByteArray(R"({"duration":-90})") << qint64(0) << qint64(0) << "00:00" << "green" << true;
    }

    void countdown()
    {
        QFETCH(QByteArray, exam);
        QFETCH(qint64, startMs);
        QFETCH(qint64, atMs);
        QFETCH(QString, shown);
        QFETCH(QString, colour);
        QFETCH(bool, canSubmit);
        TestEnvironment environment(TestHttpServer::closedBaseUrl());   // where a row past the deadline sends
        FakeClock time;
        // The deadline is fixed from loadedAt before the clock moves, so startMs models the delay
        // between loading the exam and building its session.
        const QDateTime deadline = ExamSessionModel::deadlineFor(Exam(*Json::parseObject(exam)), time.now);
        time.advanceMs(startMs);
        ExamSessionModel session(QStringLiteral("e"), {}, deadline, time.clock());
        // Set from loadedAt rather than advanced, so atMs counts from loading whatever startMs
        // was.
        time.now = loadedAt.addMSecs(atMs);
        session.tick();
        QCOMPARE(session.remainingText(), shown);
        QCOMPARE(session.timerTone(), tone(colour));
        QCOMPARE(session.canSubmitManually(), canSubmit);
    }

    void durationTexts_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        // Below an hour the text is two-digit minutes and seconds; from one hour on an unpadded
        // hour field is added, as 36 061 000 ms gives 10:01:01. Milliseconds are dropped, so 999
        // shows 00:00.
        QTest::newRow("zero") << qint64(0) << "00:00";
        QTest::newRow("under a second") << qint64(999) << "00:00";
        QTest::newRow("five seconds") << qint64(5000) << "00:05";
        QTest::newRow("59:59") << qint64(3599999) << "59:59";
        QTest::newRow("one hour") << qint64(3600000) << "1:00:00";
        QTest::newRow("1:29:59") << qint64(5399000) << "1:29:59";
        QTest::newRow("ten hours") << qint64(36000000 + 61000) << "10:01:01";
    }

    void durationTexts()
    {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(ExamSessionModel::formatDuration(ms), text);
    }

    // The bar of the time left: the share, clamped, and empty for no time at all.
    void timeFraction()
    {
        // A deadline 100 s after loading makes the share exact: after 25 s, 75 of 100 s remain,
        // giving 0.75; after 225 s the negative share is clamped to 0.
        FakeClock time;
        ExamSessionModel session(QStringLiteral("e"), {}, loadedAt.addSecs(100), time.clock());
        QCOMPARE(session.timeFraction(), 1.0);
        time.advanceMs(25000);
        session.tick();
        QCOMPARE(session.timeFraction(), 0.75);
        time.advanceMs(200000);
        session.tick();
        QCOMPARE(session.timeFraction(), 0.0);
        // A deadline equal to the start leaves no time at all, and the fraction is 0 rather than
        // 1.
        ExamSessionModel none(QStringLiteral("e"), {}, loadedAt, time.clock());
        QCOMPARE(none.timeFraction(), 0.0);
    }

    // The first tick past the deadline submits once, without asking; ticks at
    // the deadline itself and after it send nothing more.
    void submitsOnceAtTheDeadline()
    {
        TestHttpServer server;
        // The exam id holds a space, so the route must match its percent-encoded form.
        server.on(QStringLiteral("POST /api/exams/e%201/submit"), {201, R"({"_id":"s-1"})"});
        TestEnvironment environment(server.baseUrl());
        FakeClock time;
        ExamSessionModel session(QStringLiteral("e 1"), questionsOf(everyKind), loadedAt.addSecs(60), time.clock());
        // The countdown is started explicitly because isCountingDown is checked below; tick()
        // still does the reading of the clock.
        session.startCountdown();
        QSignalSpy submitted(&session, &ExamSessionModel::submitted);

        time.advanceMs(60000);   // exactly the deadline: not yet past it
        session.tick();
        QVERIFY(!session.isSubmitting());
        QVERIFY(session.isCountingDown());
        // One millisecond past the deadline starts the automatic submission and stops the
        // countdown at zero.
        time.advanceMs(1);
        session.tick();
        QVERIFY(session.isSubmitting());
        QVERIFY(!session.isCountingDown());
        QCOMPARE(session.remainingMs(), 0);
        // A further tick while the request is out must not send a second one.
        time.advanceMs(5000);
        session.tick();
        QVERIFY(submitted.wait(5000));
        QVERIFY(session.hasSubmitted());
        QVERIFY(session.isSubmitting());   // stays set: nothing more is sent
        QVERIFY(!session.submit());
        QVERIFY(!session.autoSubmit());
        // roundTrip to the server first gives any late extra request time to reach it before the
        // count below.
        QVERIFY(roundTrip(server.origin()));
        QCOMPARE(server.requestsTo(QStringLiteral("POST /api/exams/e%201/submit")).size(), 1);
    }

    // A submission under way blocks a second one, whoever asks; a failed one
    // leaves the answers and lets the student try again, and a failed one at
    // the deadline leaves the clock at zero and allows submitting by hand.
    void oneSubmissionAtATime_data()
    {
        // Any status other than 201 counts as a failure, and the server's own message is not
        // shown: both rows expect the same fixed text.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << 500 << "Failed to submit exam.";
        QTest::newRow("200 is not 201") << 200 << "Failed to submit exam.";
    }

    void oneSubmissionAtATime()
    {
        QFETCH(int, status);
        QFETCH(QString, message);
        TestHttpServer server;
        server.on(QStringLiteral("POST /api/exams/e/submit"), {status, R"({"message":"Nope"})", "application/json", 200});
        TestEnvironment environment(server.baseUrl());
        FakeClock time;
        // The answer 4 chosen before submitting is what must survive the failure.
        ExamSessionModel session(QStringLiteral("e"), questionsOf(everyKind), loadedAt.addSecs(600), time.clock());
        session.choose(QStringLiteral("q-single"), QStringLiteral("4"));
        QSignalSpy failed(&session, &ExamSessionModel::submitFailed);

        QVERIFY(session.submit());
        QVERIFY(!session.submit());       // the confirmation's "Submit" again
        // 601 s passes the 600 s deadline while the first request is still out; the automatic
        // submission that tick would start is refused too, so only one request is counted.
        time.advanceMs(601000);
        session.tick();                   // the deadline passes meanwhile
        QVERIFY(!session.autoSubmit());
        session.choose(QStringLiteral("q-single"), QStringLiteral("5"));   // ignored while submitting
        QVERIFY(failed.wait(5000));
        QCOMPARE(failed.first().first().toString(), message);
        QCOMPARE(server.requestsTo(QStringLiteral("POST /api/exams/e/submit")).size(), 1);
        QVERIFY(!session.isSubmitting());
        QVERIFY(session.isChosen(QStringLiteral("q-single"), QStringLiteral("4")));
        // After the failure the time shows zero and, with the deadline passed, manual submission
        // is open so the student can retry.
        QCOMPARE(session.remainingText(), QStringLiteral("00:00"));
        QVERIFY(session.canSubmitManually());
        // The retry sends a second request, showing the failure cleared the submitting state.
        QVERIFY(session.submit());
        QVERIFY(failed.wait(5000));
        QCOMPARE(server.requestsTo(QStringLiteral("POST /api/exams/e/submit")).size(), 2);
    }

    void unreachableServer()
    {
        TestEnvironment environment(TestHttpServer::closedBaseUrl());
        // No clock is given, so the session uses the system time; a network error yields a
        // different message from a refused request.
        ExamSessionModel session(QStringLiteral("e"), {}, QDateTime::currentDateTime().addSecs(60));
        QSignalSpy failed(&session, &ExamSessionModel::submitFailed);
        QVERIFY(session.submit());
        QVERIFY(failed.wait(5000));
        QCOMPARE(failed.first().first().toString(), QStringLiteral("Error submitting exam."));
        QVERIFY(!session.isSubmitting());
    }

    // Answers held as option texts: tick order, unticking, options of the
    // same text together, "True"/"False", and what each kind sends.
    void answersAndWhatTheySend()
    {
        FakeClock time;
        ExamSessionModel session(QStringLiteral("e"), questionsOf(everyKind), loadedAt.addSecs(600), time.clock());
        // Pairs the count of answered questions with their share of all five.
        const auto answered = [&] { return std::pair(session.answeredCount(), session.completion()); };
        QCOMPARE(answered(), std::pair(0, 0.0));

        session.choose(QStringLiteral("q-single"), QStringLiteral("4"));
        session.toggle(QStringLiteral("q-multi"), QStringLiteral("C"));
        // C is ticked before A, and the body below keeps that tick order rather than the options'
        // order.
        session.toggle(QStringLiteral("q-multi"), QStringLiteral("A"));
        // The two options reading A are one answer, so ticking one marks both and A is sent once.
        QVERIFY(session.isChosen(QStringLiteral("q-multi"), QStringLiteral("A")));   // both rows of "A"
        // The true/false question is answered with the text False although its options read Yes
        // and No.
        session.choose(QStringLiteral("q-tf"), QStringLiteral("False"));
        session.setWrittenAnswer(QStringLiteral("q-short"), QStringLiteral("x = 3"));
        // Four of five answered gives 0.8; the question of the unknown kind stays unanswered.
        QCOMPARE(answered(), std::pair(4, 0.8));
        // Every question is sent, in question order: choice kinds as selectedOptions, the written
        // one as textAnswer, and the unknown kind with an empty list.
        QCOMPARE(Json::write(ExamSubmission::submitBody(session.answersToSend())),
                 QByteArray(R"({"answers":[{"questionId":"q-single","selectedOptions":["4"]},)"
                            R"({"questionId":"q-multi","selectedOptions":["C","A"]},)"
                            R"({"questionId":"q-tf","selectedOptions":["False"]},)"
                            R"({"questionId":"q-short","textAnswer":"x = 3"},)"
                            R"({"questionId":"q-odd","selectedOptions":[]}]})"));

        // Unticking both options and clearing the text makes those questions unanswered again,
        // leaving 2 of 5, which is 0.4.
        session.toggle(QStringLiteral("q-multi"), QStringLiteral("A"));
        session.toggle(QStringLiteral("q-multi"), QStringLiteral("C"));
        session.setWrittenAnswer(QStringLiteral("q-short"), QString());
        QVERIFY(!session.isAnswered(1));
        QVERIFY(!session.isAnswered(3));
        QCOMPARE(answered(), std::pair(2, 0.4));
        const QList<ExamAnswer> sent = session.answersToSend();
        // An unanswered question is still sent, with empty options or empty text.
        QCOMPARE(sent.at(1).selectedOptions(), QStringList());
        QCOMPARE(sent.at(3).textAnswer(), QString());

        ExamSessionModel empty(QStringLiteral("e"), {}, loadedAt.addSecs(600), time.clock());
        // No questions gives completion 0 and an empty answers array rather than a division by
        // zero.
        QCOMPARE(empty.completion(), 0.0);
        QCOMPARE(Json::write(ExamSubmission::submitBody(empty.answersToSend())), QByteArray(R"({"answers":[]})"));
    }

    void mathInsertion_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("tex");
        QTest::addColumn<QString>("result");   // "-" for no change
        QTest::addColumn<int>("cursor");
        // The formula replaces the selection, wrapped in its delimiters with a space on each side
        // of each, and the cursor lands after the closing space. In "ab" at 1 the inserted text is
        // 9 characters, so the cursor is 1 + 9 = 10; replacing "12" (4 to 6) inserts 11, giving 15
        // either way round; with no cursor (-1) the formula is appended and the cursor ends at the
        // new length, 23.
        QTest::newRow("never had the cursor: appended") << "x is" << -1 << -1 << "\\frac{1}{2}"
                                                        << "x is \\( \\frac{1}{2} \\) " << 23;
        QTest::newRow("at the cursor") << "ab" << 1 << 1 << "y" << "a \\( y \\) b" << 10;
        QTest::newRow("over a selection") << "x = 12 ok" << 4 << 6 << "3^2" << "x =  \\( 3^2 \\)  ok" << 15;
        QTest::newRow("a selection made backwards") << "x = 12 ok" << 6 << 4 << "3^2" << "x =  \\( 3^2 \\)  ok" << 15;
        QTest::newRow("empty formula: nothing") << "x" << 0 << 0 << "" << "-" << 0;
    }

    void mathInsertion()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, tex);
        QFETCH(QString, result);
        QFETCH(int, cursor);
        // An empty formula gives no result at all rather than the unchanged text, and the test
        // checks for exactly that.
        const auto insertion = ExamSessionModel::insertMath(text, start, end, tex);
        if (result == QLatin1String("-")) {
            QVERIFY(!insertion);
            return;
        }
        QVERIFY(insertion);
        QCOMPARE(insertion->text, result);
        QCOMPARE(insertion->cursor, cursor);
    }

    void chipOffset_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("offset");
        // The offset centres the chip in the window but is clamped to 0 and to the strip's
        // maximum, so the first chip, the last chip and a strip with no scroll range give the
        // bounds.
        QTest::newRow("first chip: clamped at 0") << 0 << 1000 << 3000 << 0;
        QTest::newRow("middle chip") << 50 << 1000 << 4000 << 50 * 44 - 478;
        QTest::newRow("last chip: clamped at the end") << 99 << 1000 << 3500 << 3500;
        QTest::newRow("a strip that does not scroll") << 5 << 1000 << 0 << 0;
    }

    void chipOffset()
    {
        QFETCH(int, index);
        QFETCH(int, windowWidth);
        QFETCH(int, maximum);
        QFETCH(int, offset);
        QCOMPARE(QuestionNavigator::centredOffset(index, windowWidth, maximum), offset);
    }

    // A multi-choice question of hundreds of options: the page builds its
    // rows a slice at a time as it is scrolled near its end, and a row far
    // down still ticks its own option.
    void manyOptionsComeInSlices()
    {
        TestApp app;
        QVERIFY(app.openPageHost({900, 800}));
        QByteArray options;
        // Joins 500 quoted option texts with commas into the body of the JSON array.
        for (int n = 0; n < 500; ++n)
            options += (n ? "," : "") + QByteArray("\"Option ") + QByteArray::number(n) + '"';
        const QByteArray questions = R"([{"_id":"q-many","type":"MCQ_MULTI","text":"Which?","marks":1,"options":[)" + options + "]}]";
        FakeClock time;
        auto* form = new ExamForm(QStringLiteral("e"), questionsOf(questions.constData()), loadedAt.addSecs(600), time.clock());
        app.push(form);
        QuestionCard* card = form->card(0);
        QVERIFY(card);
        QTRY_VERIFY(card->isVisible());
        QCOMPARE(card->optionCount(), 500);
        const auto built = [card] { return int(card->optionRows().size()); };
        // Only a first slice of rows exists before any scrolling.
        QVERIFY(built() > 0);
        QVERIFY(built() < 200);
        QScrollArea* page = form->pager()->page(0);
        QVERIFY(page);
        // Scrolled to the end again and again: the rows come until every option has one.
        QTRY_VERIFY_WITH_TIMEOUT((page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum()), built() == 500), 20000);
        // Row 431 lies in a late slice; it is scrolled into view before clicking so the click
        // lands on it.
        AnswerOptionRow* row = card->optionRows().at(431);
        page->ensureWidgetVisible(row);
        QTest::mouseClick(row, Qt::LeftButton);
        QVERIFY(form->session().isChosen(QStringLiteral("q-many"), QStringLiteral("Option 431")));
        QTRY_VERIFY(row->isChosen());
        // The neighbouring row stays unticked, so each built row keeps its own option.
        QVERIFY(!card->optionRows().at(430)->isChosen());
    }

    // The form on its own: chips and pages move together, a choice shows on
    // its row and its chip, the math dialog's empty "Insert" changes nothing,
    // and the confirmation waits 3 seconds before its "Submit" works.
    void formAndConfirmation()
    {
        TestApp app;
        TestHttpServer& server = app.server();
        server.on(QStringLiteral("POST /api/exams/e/submit"), {201, "{}", "application/json", 300});
        QVERIFY(app.openPageHost({900, 800}));
        FakeClock time;
        auto* form = new ExamForm(QStringLiteral("e"), questionsOf(everyKind), loadedAt.addSecs(600), time.clock());
        app.push(form);

        QuestionCard* first = form->card(0);
        QVERIFY(first);
        // The single-choice card has one row per option; the second row is option 4.
        QCOMPARE(first->optionRows().size(), 3);
        QTest::mouseClick(first->optionRows().at(1), Qt::LeftButton);
        QVERIFY(form->session().isChosen(QStringLiteral("q-single"), QStringLiteral("4")));
        QTRY_VERIFY(first->optionRows().at(1)->isChosen());

        // The chip of the fourth question opens its page.
        QuestionNavigator* chips = form->navigator();
        const QPoint chip = chips->chipRect(3).center();
        // A release on the chip's centre selects it, with no press needed.
        QTest::mouseRelease(chips->strip()->widget(), Qt::LeftButton, {}, chip);
        QCOMPARE(form->session().currentIndex(), 3);
        QTRY_VERIFY(!form->pager()->isSliding());
        QuestionCard* shortAnswer = form->card(3);
        QVERIFY(shortAnswer && shortAnswer->isVisible());
        // Jumping from the first page to the fourth builds only the pages shown, so the third card
        // does not exist.
        QVERIFY(!form->card(2));   // never built
        // At question 4 of 5 both previous and next are available.
        QVERIFY(form->footer()->previousButton()->isEnabled());
        QVERIFY(form->footer()->nextButton()->isEnabled());
        QTest::keyClicks(shortAnswer->answerField(), QStringLiteral("x = 3"));
        QCOMPARE(form->session().writtenAnswer(QStringLiteral("q-short")), QStringLiteral("x = 3"));
        // The single choice and the written answer count as two answered.
        QCOMPARE(form->session().answeredCount(), 2);

        // "Insert Math" with nothing written: the answer stays as it was.
        QTest::mouseClick(shortAnswer->findChild<QPushButton*>(QStringLiteral("insertMath")), Qt::LeftButton);
        auto* math = waitForShown<MathKeyboardDialog>(app.window());
        QVERIFY(math);
        QTest::mouseClick(math->findChild<QPushButton*>(QStringLiteral("insertMath")), Qt::LeftButton);
        QTRY_VERIFY(!app.window().findChild<MathKeyboardDialog*>());
        QCOMPARE(shortAnswer->answerField()->toPlainText(), QStringLiteral("x = 3"));
        // After typing, the cursor sits at the end, so the formula is appended with its
        // surrounding spaces.
        shortAnswer->insertMath(QStringLiteral("\\sqrt{9}"));
        QCOMPARE(form->session().writtenAnswer(QStringLiteral("q-short")), QStringLiteral("x = 3 \\( \\sqrt{9} \\) "));

        // Not yet: under 30 % of the time has passed.
        QPushButton* submit = form->footer()->submitButton();
        QVERIFY(!submit->isEnabled());
        QCOMPARE(submit->text(), QStringLiteral("Not yet..."));
        // 180 s of the 600 s exam is exactly 30 %, the point where the button turns on.
        time.advanceMs(180000);
        form->session().tick();
        QVERIFY(submit->isEnabled());
        QCOMPARE(submit->text(), QStringLiteral("Submit"));

        // Cancel, then open again: each opening waits afresh.
        QTest::mouseClick(submit, Qt::LeftButton);
        SubmitConfirmationDialog* confirm = form->confirmation();
        QVERIFY(confirm);
        // Two answered; the other three of five are counted as skipped.
        QCOMPARE(confirm->findChild<QWidget*>(QStringLiteral("answeredCount"))->findChild<QLabel*>(QStringLiteral("value"))->text(),
                 QStringLiteral("2"));
        QCOMPARE(confirm->findChild<QWidget*>(QStringLiteral("skippedCount"))->findChild<QLabel*>(QStringLiteral("value"))->text(),
                 QStringLiteral("3"));
        QCOMPARE(confirm->submitButton()->text(), QStringLiteral("Wait..."));
        QVERIFY(!confirm->submitButton()->isEnabled());
        // Cancel closes the dialog; the next press builds a new one whose wait starts again.
        QTest::mouseClick(confirm->findChild<QPushButton*>(QStringLiteral("cancelSubmit")), Qt::LeftButton);
        QTRY_VERIFY(!form->confirmation());
        QTest::mouseClick(submit, Qt::LeftButton);
        QElapsedTimer opened;   // started after the dialog's own wait: it lasted at least this long
        opened.start();
        confirm = form->confirmation();
        QVERIFY(confirm && confirm->isWaiting());
        QVERIFY(!confirm->submitButton()->isEnabled());
        // The timeout allows the full wait plus slack; the lower bound below checks the wait was
        // not cut short, with 500 ms tolerance.
        QTRY_VERIFY_WITH_TIMEOUT(confirm->submitButton()->isEnabled(), SubmitConfirmationDialog::waitMs + 10000);
        QVERIFY2(opened.elapsed() >= SubmitConfirmationDialog::waitMs - 500, qPrintable(QString::number(opened.elapsed())));
        QCOMPARE(confirm->submitButton()->text(), QStringLiteral("Submit"));
        QTest::mouseClick(confirm->submitButton(), Qt::LeftButton);
        // While submitting, the answer field and navigation are disabled and the footer button
        // reads Submitting...
        QTRY_VERIFY(form->session().isSubmitting());
        QCOMPARE(submit->text(), QStringLiteral("Submitting..."));
        QVERIFY(!shortAnswer->answerField()->isEnabled());
        QVERIFY(!form->footer()->previousButton()->isEnabled());

        // "Submitted!", whose "OK" leaves the exam.
        auto* done = waitForShown<SubmittedDialog>(app.window());
        QVERIFY(done);
        QCOMPARE(server.requestsTo(QStringLiteral("POST /api/exams/e/submit")).size(), 1);
        QTest::keyClick(done, Qt::Key_Escape);   // only "OK" closes it
        QVERIFY(done->isVisible());
        QTest::mouseClick(done->findChild<QPushButton*>(QStringLiteral("submittedOk")), Qt::LeftButton);
        // OK pops the exam, leaving only the page host on the navigator.
        QTRY_COMPARE(app.navigator().depth(), 1);
    }

    // The deadline passes while the confirmation is open: the exam is sent
    // once, by the deadline, and the confirmation closes.
    void deadlineWhileConfirming()
    {
        TestApp app;
        TestHttpServer& server = app.server();
        server.on(QStringLiteral("POST /api/exams/e/submit"), {201, "{}", "application/json", 200});
        QVERIFY(app.openPageHost({800, 700}));
        FakeClock time;
        auto* form = new ExamForm(QStringLiteral("e"), questionsOf(everyKind), loadedAt.addSecs(60), time.clock());
        app.push(form);
        // 50 s of 60 have passed, over 30 %, so submitExam opens the confirmation.
        time.advanceMs(50000);
        form->session().tick();
        form->submitExam();
        // A QPointer turns null once the dialog is deleted, which the wait below relies on.
        QPointer<SubmitConfirmationDialog> confirm = form->confirmation();
        QVERIFY(confirm);
        form->submitExam();   // a second press opens no second dialog
        QCOMPARE(app.window().findChildren<SubmitConfirmationDialog*>().size(), 1);
        // 10 001 ms more puts the clock 1 ms past the deadline, so this tick submits without the
        // dialog.
        time.advanceMs(10001);
        form->session().tick();
        QVERIFY(form->session().isSubmitting());
        QTRY_VERIFY(!confirm);
        QVERIFY(waitForShown<SubmittedDialog>(app.window()));
        // The session refuses a manual submit after the automatic one.
        QVERIFY(!form->session().submit());
        QVERIFY(roundTrip(server.origin()));
        QCOMPARE(server.requestsTo(QStringLiteral("POST /api/exams/e/submit")).size(), 1);
    }

    // What the screen shows when the exam cannot be had.
    // On the system's clock the form starts after the deadline was fixed, however soon: the time left is
    // already below the exam's duration.
    void startsJustUnderTheDuration_data()
    {
        QTest::addColumn<QByteArray>("exam");
        QTest::addColumn<QString>("shown");
        QTest::newRow("60 minutes") << QByteArray(R"({"duration":60,"questions":[]})") << "59:59";
        QTest::newRow("90 minutes") << QByteArray(R"({"duration":90,"questions":[]})") << "1:29:59";
    }
    void startsJustUnderTheDuration()
    {
        QFETCH(QByteArray, exam);
        QFETCH(QString, shown);
        TestHttpServer server;
        server.on(QStringLiteral("GET /api/exams/e-1"), {200, exam});
        TestEnvironment environment(server.baseUrl());
        // No clock is passed, so the screen uses the system time; any time between fixing the
        // deadline and building the form cuts the display by a second.
        ExamTakingScreen screen(QStringLiteral("e-1"));
        QTRY_VERIFY(screen.form());
        QCOMPARE(screen.form()->session().remainingText(), shown);
    }

    void loadFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        // 403 is read as already submitted; other error statuses give the load-failure text, while
        // a 200 that is not a JSON object shares the text of an unreachable server.
        QTest::newRow("submitted already") << 403 << QByteArray(R"({"message":"Forbidden"})")
                                           << "You have already submitted this exam.";
        QTest::newRow("missing") << 404 << QByteArray(R"({"message":"Exam not found"})") << "Failed to load exam.";
        QTest::newRow("server error") << 500 << QByteArray("oops") << "Failed to load exam.";
        QTest::newRow("not an object") << 200 << QByteArray("[1, 2]") << "Error loading exam.";
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << "Error loading exam.";
        // Status 0 marks the row that points at a closed port instead of the scripted server.
        QTest::newRow("no server") << 0 << QByteArray() << "Error loading exam.";
    }

    void loadFailures()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        TestHttpServer server;
        // The id e/1 contains a slash, so the route must match it encoded as %2F.
        server.on(QStringLiteral("GET /api/exams/e%2F1"), {status, body});
        TestEnvironment environment(status == 0 ? TestHttpServer::closedBaseUrl() : server.baseUrl());
        ExamTakingScreen screen(QStringLiteral("e/1"));
        screen.resize(800, 600);
        screen.show();
        // The loading view shows at once, before the reply arrives.
        QVERIFY(screen.isLoading());
        QVERIFY(screen.findChild<QWidget*>(QStringLiteral("loading"))->isVisible());
        QTRY_VERIFY(!screen.isLoading());
        QCOMPARE(screen.errorMessage().value_or(QString()), message);
        auto* shown = screen.findChild<QLabel*>(QStringLiteral("examMessage"));
        QVERIFY(shown->isVisible());
        QCOMPARE(shown->text(), message);
        // No form is built on a failure.
        QVERIFY(!screen.form());
    }

    // A student takes the seeded two-minute exam against the local back-end,
    // by hand; opening it again is refused. Another runs out of time.
    void takesAnExamOnTheLocalBackend()
    {
        LOCAL_BACKEND_APP(app);
        QVERIFY(app.openPageHostAs(QStringLiteral("student"), {1000, 800}));

        FakeClock time;
        time.now = QDateTime::currentDateTime();
        auto* screen = new ExamTakingScreen(QStringLiteral("e-4"), time.clock());
        app.push(screen);
        QTRY_VERIFY_WITH_TIMEOUT(screen->form(), 10000);
        // The seeded exam lasts two minutes, so the deadline is 120 s after the clock's start.
        QCOMPARE(screen->deadline(), time.now.addSecs(120));
        ExamForm* form = screen->form();
        QCOMPARE(form->session().questionCount(), 4);
        QTest::mouseClick(form->card(0)->optionRows().at(1), Qt::LeftButton);
        form->goToQuestion(3);
        QTRY_VERIFY(form->card(3) && form->card(3)->isVisible());
        QTest::keyClicks(form->card(3)->answerField(), QStringLiteral("x = 5"));
        // 40 s of 120 is over 30 %, so the footer's submit button works.
        time.advanceMs(40000);
        form->session().tick();
        QTest::mouseClick(form->footer()->submitButton(), Qt::LeftButton);
        QVERIFY(form->confirmation());
        QTRY_VERIFY_WITH_TIMEOUT(form->confirmation()->submitButton()->isEnabled(), 5000);
        QTest::mouseClick(form->confirmation()->submitButton(), Qt::LeftButton);
        auto* done = waitForShown<SubmittedDialog>(app.window(), 10000);
        QVERIFY(done);
        QTest::mouseClick(done->findChild<QPushButton*>(QStringLiteral("submittedOk")), Qt::LeftButton);
        QTRY_COMPARE(app.navigator().depth(), 1);

        // Opened again without a clock; the back-end's refusal shows as the already-submitted
        // message.
        auto* again = new ExamTakingScreen(QStringLiteral("e-4"));
        app.push(again);
        QTRY_VERIFY_WITH_TIMEOUT(!again->isLoading(), 10000);
        QCOMPARE(again->errorMessage().value_or(QString()), QStringLiteral("You have already submitted this exam."));
        app.navigator().pop();

        // The time runs out on another exam: sent without a confirmation.
        time.now = QDateTime::currentDateTime();
        auto* timed = new ExamTakingScreen(QStringLiteral("e-2"), time.clock());
        app.push(timed);
        QTRY_VERIFY_WITH_TIMEOUT(timed->form(), 10000);
        // Moved 1 ms past 45 minutes with no tick() call here, so the submission comes from the
        // screen's own countdown reading the moved clock.
        time.advanceMs(45 * 60000 + 1);
        QVERIFY(waitForShown<SubmittedDialog>(app.window(), 10000));
        // A timed-out exam is sent without asking, so no confirmation exists.
        QVERIFY(!timed->form()->confirmation());
        QCOMPARE(timed->form()->session().remainingText(), QStringLiteral("00:00"));
    }
};

// Creates the application object the widget tests need and runs every slot above in order.
QTEST_MAIN(ExamTakingTest)
#include "tst_exam_taking.moc"
