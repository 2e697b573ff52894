// The assessment run's flow without widgets: the four modes, the placement
// test's registration and submission against a scripted server and the local
// back-end, grading and the score, the assignment's completion, and the
// finished test kept while the server cannot be reached.
#include "core/json/json.h"
#include "platform/environment.h"
#include "platform/key_value_store.h"
#include "platform/media/feedback_assets.h"
#include "platform/stored_token.h"
#include "presentation/features/exams/taking/assessment_progress_store.h"
#include "presentation/features/exams/taking/assessment_run_model.h"
#include "support/dev_server.h"
#include "support/question_fixtures.h"
#include "support/records.h"
#include "support/settle.h"
#include "support/task_wait.h"
#include "support/test_app.h"
#include "support/test_environment.h"
#include "support/test_http_server.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

namespace K = AssessmentProgressKeys;

// Returns the first fixture question with that type text; when none exists, qFatal stops the whole
// test run.
AssessmentQuestion fixture(const QString& type)
{
    for (const AssessmentQuestion& q : QuestionFixtures::fixtureQuestions()) {
        if (q.typeText() == type)
            return q;
    }
    qFatal("no fixture question of type %s", qPrintable(type));
}

// The two questions are worth 1 and 2 marks, so answering both right scores 3 of a possible 3.
const QByteArray twoQuestions =
    R"([{"_id":"q1","type":"MCQ_SINGLE","text":"1+1?","options":[{"text":"2"},{"text":"3"}],"correctAnswers":["0"],"marks":1},)"
    R"({"_id":"q2","type":"SHORT_ANSWER","text":"2+2?","correctAnswers":["4"],"marks":2}])";

// Polls for up to ten seconds while the event loop keeps running.
bool waitUntil(const std::function<bool()>& condition) { return QTest::qWaitFor(condition, 10000); }

} // namespace

// Each test gets a fresh scripted server and a fresh environment from init, so stored progress and
// routes never carry over between tests.
class AssessmentRunTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestHttpServer> m_server;
    // The environment is built on the server's base URL, and its key-value store holds the run's
    // progress.
    std::unique_ptr<TestEnvironment> m_environment;

    KeyValueStore& store() { return m_environment->keyValueStore(); }
    // Default options make a placement test. The fixed seed makes every shuffle repeat from one
    // run to the next.
    std::unique_ptr<AssessmentRunModel> placement()
    {
        auto run = std::make_unique<AssessmentRunModel>(AssessmentRunOptions{}, store());
        run->setRandomGenerator(QRandomGenerator(7));
        return run;
    }
    void registerAs(AssessmentRunModel& run, const QString& number = QStringLiteral("9876543210"), int grade = 7)
    {
        // The padded name checks trimming; the posted submission later carries it without the
        // spaces.
        run.setName(QStringLiteral("  Asha  "));
        run.setWhatsapp(number);
        run.setSelectedGrade(grade);
    }
    // A placement test on the two scripted questions, both answered right, on the last one graded.
    std::unique_ptr<AssessmentRunModel> finishedPlacement()
    {
        m_server->on(QStringLiteral("GET /api/assessment-questions/grade/7"), {200, twoQuestions});
        auto run = placement();
        registerAs(*run);
        if (!finishes(run->startTest()) || run->phase() != AssessmentRunModel::test)
            qFatal("the placement test did not start");
        run->setCurrentAnswers({QStringLiteral("0")});
        run->submitAnswer();
        run->nextQuestion();
        run->setCurrentAnswers({QStringLiteral("4")});
        run->submitAnswer();
        return run;
    }

private Q_SLOTS:
    void init()
    {
        m_server = std::make_unique<TestHttpServer>();
        m_environment = std::make_unique<TestEnvironment>(m_server->baseUrl());
    }
    void cleanup()
    {
        // The environment is dropped before the server whose URL it was built on.
        m_environment.reset();
        m_server.reset();
    }

    void theModeComesFromTheGivenFields()
    {
        const AssessmentQuestion mcq = fixture(QStringLiteral("MCQ_SINGLE"));
        // The options, in order, are a preview question, a question list, an assignment id and a
        // completion callback.
        AssessmentRunModel preview(AssessmentRunOptions{mcq, QList<AssessmentQuestion>{mcq, mcq}, std::nullopt, {}}, store());
        QVERIFY(preview.isPreview());
        QCOMPARE(preview.phase(), int(AssessmentRunModel::test));
        // The preview wins over the list: one question is counted, not two.
        QCOMPARE(preview.questionCount(), 1);   // the preview wins over the list
        QVERIFY(preview.canGoBack());

        AssessmentRunModel practice(AssessmentRunOptions{std::nullopt, QList<AssessmentQuestion>{mcq, mcq}, std::nullopt, {}},
                                         store());
        QVERIFY(!practice.isPreview() && !practice.isPlacementTest());
        QCOMPARE(practice.questionCount(), 2);

        AssessmentRunModel empty(AssessmentRunOptions{std::nullopt, QList<AssessmentQuestion>{}, std::nullopt, {}}, store());
        QCOMPARE(empty.phase(), int(AssessmentRunModel::test));
        QVERIFY(empty.canGoBack());
        // With no questions, submitting is a no-op and leaves nothing graded.
        empty.submitAnswer();   // nothing to grade, nothing breaks
        QVERIFY(!empty.hasSubmitted());

        auto test = placement();
        QVERIFY(test->isPlacementTest());
        // Only a placement test starts in registration; the other modes go straight to the test.
        QCOMPARE(test->phase(), int(AssessmentRunModel::registration));
        QVERIFY(test->canGoBack());
    }

    void registrationOutcomes_data()
    {
        QTest::addColumn<int>("checkStatus");
        QTest::addColumn<QByteArray>("checkBody");
        QTest::addColumn<int>("gradeStatus");
        QTest::addColumn<QByteArray>("gradeBody");
        QTest::addColumn<QString>("error");   // empty: the test starts
        QTest::addColumn<bool>("fetchesQuestions");

        const QString network = QStringLiteral("Network connection error. Please try again.");
        // The stored-answer flag counts only as a JSON true; the string "true" lets the test go
        // on.
        QTest::newRow("taken") << 200 << QByteArray(R"({"taken":true})") << 200 << twoQuestions
                               << QStringLiteral("you already taken the test") << false;
        QTest::newRow("not taken") << 200 << QByteArray(R"({"taken":false})") << 200 << twoQuestions << QString() << true;
        QTest::newRow("taken as text is not taken") << 200 << QByteArray(R"({"taken":"true"})") << 200 << twoQuestions
                                                    << QString() << true;
        // A failed check does not stop the test, but a check reply that is not JSON stops it
        // before any question is fetched.
        QTest::newRow("check fails, test goes on") << 500 << QByteArray(R"({"taken":true})") << 200 << twoQuestions
                                                   << QString() << true;
        QTest::newRow("check reply not JSON") << 200 << QByteArray("<html>") << 200 << twoQuestions << network << false;
        // A grade with no questions names the grade in its message.
        QTest::newRow("empty grade") << 200 << QByteArray("{}") << 200 << QByteArray("[]")
                                     << QStringLiteral("No questions available for Grade 7 yet. Please contact admin.") << true;
        QTest::newRow("grade refused") << 200 << QByteArray("{}") << 500 << QByteArray(R"({"message":"Database down"})")
                                       << QStringLiteral("Failed to fetch assessment questions. Try again later.") << true;
        // A questions reply that is not JSON, or is not a list, is reported as a network error.
        QTest::newRow("grade not JSON") << 200 << QByteArray("{}") << 200 << QByteArray("oops") << network << true;
        QTest::newRow("grade not a list") << 200 << QByteArray("{}") << 200 << QByteArray(R"({"questions":[]})") << network
                                          << true;
    }
    void registrationOutcomes()
    {
        QFETCH(int, checkStatus);
        QFETCH(QByteArray, checkBody);
        QFETCH(int, gradeStatus);
        QFETCH(QByteArray, gradeBody);
        QFETCH(QString, error);
        QFETCH(bool, fetchesQuestions);

        // The number is trimmed and then percent-encoded into the path: "+" becomes %2B, the space
        // %20 and "/" %2F.
        m_server->on(QStringLiteral("GET /api/assessment-submissions/check-phone/%2B91%2098765%2F43210"), {checkStatus, checkBody});
        m_server->on(QStringLiteral("GET /api/assessment-questions/grade/7"), {gradeStatus, gradeBody});
        auto run = placement();
        registerAs(*run, QStringLiteral(" +91 98765/43210 "));
        // Loading is set as soon as the start is requested, and cleared once the task finishes.
        const Task<void> started = run->startTest();
        QVERIFY(run->isLoading());
        QVERIFY(finishes(started));
        QVERIFY(!run->isLoading());
        QCOMPARE(run->errorMessage().value_or(QString()), error);
        // Any error leaves the run on the registration form.
        QCOMPARE(run->phase(), int(error.isEmpty() ? AssessmentRunModel::test : AssessmentRunModel::registration));
        QCOMPARE(m_server->requestsTo(QStringLiteral("GET /api/assessment-questions/grade/7")).size(), fetchesQuestions ? 1 : 0);
        if (error.isEmpty()) {
            QCOMPARE(run->questionCount(), 2);
            QCOMPARE(run->currentIndex(), 0);
            // The run is stored as soon as it starts.
            QVERIFY(waitUntil([this] { return store().getInt(K::phase) == 2; }));
        } else {
            // settle lets any pending write run, so the absence check is not merely early.
            settle();
            QVERIFY(!store().contains(K::phase));   // nothing is stored before the questions arrive
        }
    }

    void anInvalidFormOrAnUnreachableServer()
    {
        auto run = placement();
        // Seven characters are too few: the start ends at once and no request is made.
        registerAs(*run, QStringLiteral("1234567"));   // 7 characters
        QVERIFY(finishes(run->startTest()));
        QVERIFY(!run->isLoading());
        QVERIFY(m_server->requests().isEmpty());
        QCOMPARE(AssessmentRunModel::whatsappProblem(QStringLiteral(" 1234567 ")),
                 std::optional<QString>(QStringLiteral("Please enter a valid phone number")));
        // Eight characters pass, and the number is trimmed before being counted, as " 1234567 "
        // still fails.
        QCOMPARE(AssessmentRunModel::whatsappProblem(QStringLiteral("12345678")), std::nullopt);
        QCOMPARE(AssessmentRunModel::nameProblem(QStringLiteral("   ")),
                 std::optional<QString>(QStringLiteral("Please enter your name")));

        // A closed base URL makes the start fail with the network message.
        TestEnvironment offline(TestHttpServer::closedBaseUrl());
        auto unreachable = std::make_unique<AssessmentRunModel>(AssessmentRunOptions{}, offline.keyValueStore());
        registerAs(*unreachable);
        QVERIFY(finishes(unreachable->startTest()));
        QCOMPARE(unreachable->errorMessage(), std::optional<QString>(QStringLiteral("Network connection error. Please try again.")));
    }

    void gradingAddsWholeMarksAndRefusesNothingChosen()
    {
        // Three questions of 2.7 marks: each right answer adds 2.
        QList<AssessmentQuestion> questions;
        for (int i = 0; i < 3; ++i)
            questions.append(recordFrom<AssessmentQuestion>(
                R"({"type":"MCQ_SINGLE","options":[{"text":"a"},{"text":"b"}],"correctAnswers":[1],"marks":2.7})"));
        AssessmentRunModel run(AssessmentRunOptions{std::nullopt, questions, std::nullopt, {}}, store());
        QSignalSpy messages(&run, &AssessmentRunModel::messageRequested);
        QSignalSpy graded(&run, &AssessmentRunModel::answerGraded);

        // Submitting with nothing chosen only shows a message and grades nothing.
        run.submitAnswer();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.last().first().value<RunMessage>().text, QStringLiteral("Please select or write an answer first!"));
        QVERIFY(!run.hasSubmitted());
        run.nextQuestion();   // not graded yet: no way on
        QCOMPARE(run.currentIndex(), 0);

        for (int i = 0; i < 3; ++i) {
            run.setCurrentAnswers({QStringLiteral("1")});
            run.submitAnswer();
            QVERIFY(run.hasSubmitted());
            // Once graded, the answer is locked, and a new choice is ignored.
            run.setCurrentAnswers({QStringLiteral("0")});   // locked once graded
            QCOMPARE(run.currentAnswers(), QStringList{QStringLiteral("1")});
            QVERIFY(FeedbackAssets::celebrationAnimations().contains(run.currentCelebration()));
            finishes(run.nextQuestion());
        }
        // Each 2.7-mark question adds 2, so three right answers give 6, and the percentage is 6 /
        // 3 × 100 = 200.
        QCOMPARE(run.score(), 6);
        QCOMPARE(run.questionCount(), 3);
        QCOMPARE(run.percentage(), 200.0);
        QCOMPARE(run.phase(), int(AssessmentRunModel::results));
        QCOMPARE(graded.size(), 3);
        // The second argument of answerGraded is a sound from the right-answer set.
        QVERIFY(FeedbackAssets::rightAnswerSounds().contains(graded.last().at(1).toString()));
        QVERIFY(store().keys().isEmpty());   // a practice run stores nothing
    }

    void theSimplifyHintLeavesTheQuestionOpen()
    {
        AssessmentRunModel run(
            AssessmentRunOptions{recordFrom<AssessmentQuestion>(R"({"type":"SHORT_ANSWER","correctAnswers":["1/2"]})"),
                                 std::nullopt,
                                 std::nullopt,
                                 {}},
            store());
        QSignalSpy messages(&run, &AssessmentRunModel::messageRequested);
        // "2/4" is worth the answer but is not in its lowest terms, so a hint is shown and the
        // question stays open.
        run.setCurrentAnswerEntry(0, QStringLiteral("2/4"));
        run.submitAnswer();
        QCOMPARE(messages.size(), 1);
        const RunMessage hint = messages.last().first().value<RunMessage>();
        QCOMPARE(hint.kind, RunMessage::Kind::simplifyHint);
        QCOMPARE(hint.text, QStringLiteral("Almost there! Please simplify your answer."));
        QVERIFY(!run.hasSubmitted());
        // The same value written as a LaTeX fraction is accepted as right.
        run.setCurrentAnswerEntry(0, QStringLiteral("$\\frac{1}{2}$"));
        run.submitAnswer();
        QVERIFY(run.hasSubmitted());
        QCOMPARE(run.currentFeedback(), std::optional<bool>(true));
        QVERIFY(store().keys().isEmpty());   // a preview stores nothing
    }

    void answerListsAsEachTypeStarts()
    {
        QList<AssessmentQuestion> all = QuestionFixtures::fixtureQuestions();
        // Malformed ones of the filled types: wrong kinds and broken rows.
        all.append(recordFrom<AssessmentQuestion>("{\"type\":\"MATRIX_INPUT\",\"options\":[{\"text\":\"not json\"},"
                                                  "{\"text\":\"[{\\\"isInput\\\":true},5]\"},{}]}"));
        // Options that are not a list, and correct answers given as an object, must still load.
        all.append(recordFrom<AssessmentQuestion>(R"({"type":"EQUATION","options":"nope","correctAnswers":{"a":1}})"));
        all.append(recordFrom<AssessmentQuestion>(R"({"type":"GEOMETRIC","geometryLinesCount":"two"})"));
        all.append(recordFrom<AssessmentQuestion>(R"({"type":"ORDERING","options":[7,"x",{"text":"c"}]})"));
        AssessmentRunModel run(AssessmentRunOptions{std::nullopt, all, std::nullopt, {}}, store());
        run.setRandomGenerator(QRandomGenerator(3));
        // Keys join the type text with the question's index, since types repeat in the list.
        QHash<QString, QStringList> starts;
        for (int i = 0; i < all.size(); ++i) {
            run.loadQuestion(i);
            starts.insert(all[i].typeText() + QString::number(i), run.selectedAnswers().value(i));
        }
        QCOMPARE(starts.value(QStringLiteral("MCQ_SINGLE0")), QStringList());
        QCOMPARE(starts.value(QStringLiteral("MATRIX_MCQ6")), QStringList(2, QString()));
        QCOMPARE(starts.value(QStringLiteral("MATRIX_INPUT7")).size(), 1);
        QCOMPARE(starts.value(QStringLiteral("EQUATION8")), QStringList(2, QString()));
        QCOMPARE(starts.value(QStringLiteral("STATEMENT_DROPDOWN9")), QStringList(2, QString()));
        QCOMPARE(starts.value(QStringLiteral("INLINE_SELECT10")), QStringList{QString()});
        // Of the three malformed rows, only one yields an input cell, so the starting list has one
        // blank entry.
        QCOMPARE(starts.value(QStringLiteral("MATRIX_INPUT11")), QStringList{QString()});   // the one readable input cell
        QCOMPARE(starts.value(QStringLiteral("EQUATION12")), QStringList());
        // All three of the ordering question's options, whatever their kind, get an entry.
        QCOMPARE(starts.value(QStringLiteral("ORDERING14")).size(), 3);
        QCOMPARE(run.geometryLines().size(), 1);
        QCOMPARE(run.geometryLines().first(), AssessmentRunModel::startingLine(0));

        // Every one of them grades without a crash.
        for (int i = 0; i < all.size(); ++i) {
            AssessmentRunModel single(AssessmentRunOptions{all[i], std::nullopt, std::nullopt, {}}, store());
            // Every question, malformed or not, is graded with the same single entry "1";
            // hasSubmitted shows that grading finished.
            single.setCurrentAnswerEntry(0, QStringLiteral("1"));
            single.submitAnswer();
            QVERIFY2(single.hasSubmitted(), qPrintable(all[i].typeText()));
        }
    }

    void orderingAndMatchingGradeWithoutAMove()
    {
        for (const QString& type : {QStringLiteral("ORDERING"), QStringLiteral("MATCHING")}) {
            const AssessmentQuestion q = fixture(type);
            AssessmentRunModel run(AssessmentRunOptions{q, std::nullopt, std::nullopt, {}}, store());
            run.setRandomGenerator(QRandomGenerator(11));
            run.loadQuestion(0);
            const QList<QuestionOption>& shown = type == QLatin1String("ORDERING") ? run.orderingOptions() : run.matchingRightOptions();
            const QList<QuestionOption> records = type == QLatin1String("ORDERING") ? q.options() : q.rightOptions();
            // The answer names each shown item's real position.
            const QStringList answers = run.currentAnswers();
            QCOMPARE(answers.size(), records.size());
            for (int k = 0; k < answers.size(); ++k)
                QCOMPARE(shown.at(k), records.at(answers.at(k).toInt()));
            // Put in the right order by moves, then graded right.
            for (int target = 0; target < records.size(); ++target) {
                const int at = int(run.currentAnswers().indexOf(QString::number(target)));
                type == QLatin1String("ORDERING") ? run.moveOrderingOption(at, target) : run.moveMatchingRightOption(at, target);
            }
            run.submitAnswer();
            QVERIFY(run.hasSubmitted());
            QCOMPARE(run.currentFeedback(), std::optional<bool>(true));
        }
    }

    void thePlacementSubmissionOutcomes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<bool>("finishes");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("keptForLater");

        const QString offline = QStringLiteral("Network error saving results. Attempting client-side override...");
        // Only a 201 counts as accepted; a 200 is treated as a refusal.
        QTest::newRow("201") << 201 << QByteArray("{}") << true << true << QString() << false;
        // A refusal with a text message shows that message; without one, the generic text is shown
        // and the run stays on the test.
        QTest::newRow("400 with message") << 400 << QByteArray(R"({"message":"Duplicate number"})") << true << false
                                          << QStringLiteral("Duplicate number") << false;
        QTest::newRow("400 without message") << 400 << QByteArray(R"({"error":1})") << true << false
                                             << QStringLiteral("Failed to submit test results. Please check connection.") << false;
        QTest::newRow("200 is not 201") << 200 << QByteArray("{}") << true << false
                                        << QStringLiteral("Failed to submit test results. Please check connection.") << false;
        // No JSON, a non-text message or no connection finishes the run anyway and keeps the
        // results for a later send.
        QTest::newRow("502 not JSON") << 502 << QByteArray("<html>Bad gateway</html>") << true << true << offline << true;
        QTest::newRow("message not text") << 400 << QByteArray(R"({"message":42})") << true << true << offline << true;
        QTest::newRow("refused connection") << 0 << QByteArray() << false << true << offline << true;
    }
    void thePlacementSubmissionOutcomes()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, reachable);
        QFETCH(bool, finishes);
        QFETCH(QString, message);
        QFETCH(bool, keptForLater);

        auto run = finishedPlacement();
        // The graded last question is already stored, with a score of 3, before the results go
        // out.
        QVERIFY(waitUntil([this] { return store().getBool(K::hasSubmitted) == true && store().getInt(K::score) == 3; }));
        if (reachable)
            m_server->on(QStringLiteral("POST /api/assessment-submissions/submit"), {status, body});
        else
            m_server.reset();   // the port is closed now: connections are refused
        QSignalSpy messages(run.get(), &AssessmentRunModel::messageRequested);
        const Task<void> finishing = run->nextQuestion();
        QVERIFY(run->isSubmitting());
        // The global helper is named with :: because the fetched bool finishes hides it here.
        QVERIFY(::finishes(finishing));
        QVERIFY(!run->isSubmitting());

        QCOMPARE(run->phase(), int(finishes ? AssessmentRunModel::results : AssessmentRunModel::test));
        QCOMPARE(messages.isEmpty() ? QString() : messages.last().first().value<RunMessage>().text, message);
        // A finished run marks the test completed and drops the stored questions; a refused one
        // keeps them so it can resume.
        QCOMPARE(store().getBool(K::completed), finishes ? std::optional<bool>(true) : std::nullopt);
        QCOMPARE(store().contains(K::questions), !finishes);
        QCOMPARE(AssessmentProgressStore(store()).pendingSubmission().has_value(), keptForLater);
        if (reachable) {
            const auto posted = Json::parseObject(m_server->lastRequest().body).value_or(JsonObject());
            // Six fields are posted, with the name trimmed, the score of 3 out of 2 questions, and
            // one answer entry per question.
            QCOMPARE(posted.keys().size(), 6);
            QCOMPARE(posted.value(QStringLiteral("name")).toString(), QStringLiteral("Asha"));
            QCOMPARE(posted.value(QStringLiteral("score")).toInteger(), 3);
            QCOMPARE(posted.value(QStringLiteral("totalQuestions")).toInteger(), 2);
            QCOMPARE(Json::write(posted.value(QStringLiteral("answers"))),
                     QByteArray(R"([{"questionId":"q1","selectedAnswers":["0"],"isCorrect":true},)"
                                R"({"questionId":"q2","selectedAnswers":["4"],"isCorrect":true}])"));
        }
        // A finished test never resumes; a refused one resumes at its last question.
        settle();
        // A new placement run reads the same store to show where it would pick up.
        auto again = placement();
        QCOMPARE(again->phase(), int(finishes ? AssessmentRunModel::registration : AssessmentRunModel::test));
        if (!finishes) {
            QCOMPARE(again->currentIndex(), 1);
            QVERIFY(again->hasSubmitted());
        }
    }

    void aFinishedTestKeptOfflineIsSentAtTheNextStart_data()
    {
        QTest::addColumn<int>("status");   // 0: unreachable
        QTest::addColumn<bool>("kept");
        // Any reply from the server, accepted or not, drops the kept results; only an unreachable
        // server keeps them.
        QTest::newRow("accepted") << 201 << false;
        QTest::newRow("refused") << 400 << false;
        QTest::newRow("server error") << 500 << false;
        QTest::newRow("still unreachable") << 0 << true;
    }
    void aFinishedTestKeptOfflineIsSentAtTheNextStart()
    {
        QFETCH(int, status);
        QFETCH(bool, kept);
        const AssessmentSubmission submission =
            AssessmentSubmission::create(QStringLiteral("Asha"), QStringLiteral("9876543210"), 7, 3, 2, {});
        AssessmentProgressStore(store()).savePendingSubmission(submission);
        // Someone signed in since: the test is not theirs, and goes without their token.
        QVERIFY(finishes(Environment::instance().storedToken().write(QStringLiteral("tutor-token"))));
        if (status)
            m_server->on(QStringLiteral("POST /api/assessment-submissions/submit"), {status, R"({"message":"No"})"});
        else
            m_server.reset();
        QObject context;
        QVERIFY(finishes(AssessmentRunModel::resendPendingSubmission(store(), &context)));
        QCOMPARE(AssessmentProgressStore(store()).pendingSubmission().has_value(), kept);
        if (status) {
            // The resent body is exactly the kept submission's JSON.
            QCOMPARE(m_server->lastRequest().body, Json::write(submission.json()));
            QVERIFY(!m_server->lastRequest().hasHeader("Authorization"));
        }
    }

    void anAssignmentRunCompletesItsAssignment_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("completed");
        QTest::newRow("accepted") << 200 << true;
        QTest::newRow("refused") << 500 << false;
        QTest::newRow("unreachable") << 0 << false;
    }
    void anAssignmentRunCompletesItsAssignment()
    {
        QFETCH(int, status);
        QFETCH(bool, completed);
        if (status)
            m_server->on(QStringLiteral("PATCH /api/assignments/a%2F1/complete"), {status, "{}"});
        else
            m_server.reset();
        int calls = 0;
        const QList<AssessmentQuestion> questions{
            recordFrom<AssessmentQuestion>(R"({"type":"MCQ_MULTI","correctAnswers":["0","2"],"marks":2})")};
        AssessmentRunModel run(
            AssessmentRunOptions{std::nullopt, questions, QStringLiteral("a/1"), [&calls] { ++calls; }}, store());
        // The answers are given in a different order from the correct ones, and the question is
        // still graded right for its 2 marks.
        run.setCurrentAnswers({QStringLiteral("2"), QStringLiteral("0")});
        run.submitAnswer();
        QVERIFY(finishes(run.nextQuestion()));
        QCOMPARE(run.phase(), int(AssessmentRunModel::results));
        // The completion callback runs only when the server accepts; a 500 or no connection still
        // shows the results.
        QCOMPARE(calls, completed ? 1 : 0);
        if (status)
            QCOMPARE(m_server->lastRequest().body, QByteArray(R"({"score":2,"totalQuestions":1})"));
        // An assignment run stores nothing, whatever the server replied.
        QVERIFY(store().keys().isEmpty());
    }

    void aWholePlacementTestOnTheLocalBackend()
    {
        // The local back-end needs node, so the test is skipped where it is missing.
        if (!TestApp::canRunLocalBackend())
            QSKIP("node is not available");
        DevServer backend;
        QVERIFY2(backend.isRunning(), qPrintable(backend.output()));
        TestEnvironment environment(backend.baseUrl());
        AssessmentRunModel run(AssessmentRunOptions{}, environment.keyValueStore());
        run.setName(QStringLiteral("Ravi"));
        run.setWhatsapp(QStringLiteral("+91 90000 11111"));
        run.setSelectedGrade(6);
        QVERIFY(finishes(run.startTest()));
        QCOMPARE(run.errorMessage(), std::nullopt);
        // Grade 6 is seeded with eleven questions.
        QCOMPARE(run.questionCount(), 11);
        int marks = 0;
        for (int i = 0; i < run.questionCount(); ++i) {
            const AssessmentQuestion& q = run.currentQuestion();
            // Every type's answer list holds what its correct answers hold.
            run.setCurrentAnswers(q.correctAnswers());
            run.submitAnswer();
            QVERIFY2(run.currentFeedback() == true, qPrintable(q.typeText()));
            // Marks are summed as whole numbers, the same way grading adds them.
            marks += int(q.marks());
            QVERIFY(finishes(run.nextQuestion()));
        }
        QCOMPARE(run.phase(), int(AssessmentRunModel::results));
        QCOMPARE(run.score(), marks);
        // Finishing marks the test completed and clears the stored phase.
        QCOMPARE(environment.keyValueStore().getBool(K::completed), std::optional<bool>(true));
        QVERIFY(!environment.keyValueStore().contains(K::phase));

        // The same number again is refused before any question is fetched.
        AssessmentRunModel second(AssessmentRunOptions{}, environment.keyValueStore());
        second.setName(QStringLiteral("Ravi"));
        second.setWhatsapp(QStringLiteral("+91 90000 11111"));
        QVERIFY(finishes(second.startTest()));
        // The same number is refused at the check, before any question is fetched.
        QCOMPARE(second.errorMessage(), std::optional<QString>(QStringLiteral("you already taken the test")));
    }
};

// No widgets are used here, so the runner needs no GUI application.
QTEST_GUILESS_MAIN(AssessmentRunTest)
#include "tst_assessment_run.moc"
