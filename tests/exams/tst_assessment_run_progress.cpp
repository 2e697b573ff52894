// The placement test's stored progress: the twelve keys written and read
// back, the rules for what is restored, a resume on a graded question and on
// a reordered ORDERING question, the saves that end with the test, a save as
// one replacement of the store's file, and a test the server refused to
// take, which the student may leave.
#include "core/json/json.h"
#include "platform/key_value_store.h"
#include "presentation/features/exams/taking/assessment_progress_store.h"
#include "presentation/features/exams/taking/assessment_run_model.h"
#include "support/question_fixtures.h"
#include "support/settle.h"
#include "support/task_wait.h"
#include "support/test_environment.h"
#include "support/test_http_server.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#ifdef Q_OS_LINUX
#include <sys/inotify.h>
#include <unistd.h>
#endif

namespace {

namespace K = AssessmentProgressKeys;

AssessmentProgress sampleProgress()
{
    AssessmentProgress progress;
    progress.name = QStringLiteral("Asha");
    progress.whatsapp = QStringLiteral("9876543210");
    progress.grade = 9;
    progress.questions = QuestionFixtures::fixtureQuestions();
    progress.currentIndex = 3;   // the ORDERING question
    progress.selectedAnswers = {{0, {QStringLiteral("1")}}, {3, {QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("1")}}};
    progress.feedback = {{0, false}, {1, true}, {2, true}};
    progress.hasSubmitted = false;
    progress.score = 3;
    const QList<QuestionOption> options = progress.questions.at(3).options();
    progress.orderingOptions = {options[2], options[0], options[1]};
    return progress;
}

// The files put in place in the store's folder and in the folder of its long
// texts (created, or renamed over an old one), by name, from its creation
// until it is read.
class FilesPutInPlace {
public:
    explicit FilesPutInPlace(const KeyValueStore& store)
    {
#ifdef Q_OS_LINUX
        m_fd = inotify_init1(IN_NONBLOCK);
        for (const QString& folder : {QFileInfo(store.filePath()).path(), store.longTextFolder()})
            inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO);
#else
        Q_UNUSED(store);
#endif
    }
    ~FilesPutInPlace()
    {
#ifdef Q_OS_LINUX
        close(m_fd);
#endif
    }
    static bool available()
    {
#ifdef Q_OS_LINUX
        return true;
#else
        return false;
#endif
    }

    // Every name put in place since the last call, in order.
    QStringList take()
    {
        QStringList names;
#ifdef Q_OS_LINUX
        alignas(inotify_event) char buffer[64 * 1024];
        for (ssize_t length; (length = read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                if (event->len > 0)
                    names.append(QFile::decodeName(event->name));
                at += sizeof(inotify_event) + event->len;
            }
        }
#endif
        return names;
    }

private:
    int m_fd = -1;
};

} // namespace

class AssessmentRunProgressTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> m_environment;
    KeyValueStore& store() { return m_environment->keyValueStore(); }

private Q_SLOTS:
    void init() { m_environment = std::make_unique<TestEnvironment>(); }
    void cleanup() { m_environment.reset(); }

    void theTwelveKeysRoundTrip()
    {
        AssessmentProgressStore progressStore(store());
        const AssessmentProgress saved = sampleProgress();
        progressStore.save(saved);
        QCOMPARE(store().keys().size(), 11);   // no MATCHING items: that key is removed instead
        QCOMPARE(store().getString(K::selectedAnswers), std::optional<QString>(QStringLiteral(R"({"0":["1"],"3":["2","0","1"]})")));
        QCOMPARE(store().getString(K::feedback), std::optional<QString>(QStringLiteral(R"({"0":false,"1":true,"2":true})")));
        const auto loaded = progressStore.load();
        QVERIFY2(loaded.ok(), qPrintable(loaded.error()));
        QVERIFY(loaded.value().has_value());
        QCOMPARE(*loaded.value(), saved);
        // Each question keeps every key it came with, in its order.
        QCOMPARE(Json::write(loaded.value()->questions.at(5).json()), Json::write(saved.questions.at(5).json()));

        progressStore.markCompleted();
        progressStore.clear();
        QCOMPARE(store().keys(), QStringList{K::completed});
    }

    void whatIsRestored_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");   // empty: the key is removed
        QTest::addColumn<bool>("restored");
        QTest::addColumn<bool>("failure");

        QTest::newRow("as saved") << QString() << QString() << true << false;
        QTest::newRow("phase 3") << K::phase << QStringLiteral("3") << false << false;
        QTest::newRow("no phase") << K::phase << QString() << false << false;
        QTest::newRow("phase as text") << K::phase << QStringLiteral("two") << false << false;
        QTest::newRow("no questions") << K::questions << QString() << false << false;
        QTest::newRow("empty question list") << K::questions << QStringLiteral("[]") << false << false;
        QTest::newRow("questions not JSON") << K::questions << QStringLiteral("[{") << false << true;
        QTest::newRow("questions not a list") << K::questions << QStringLiteral("{}") << false << true;
        QTest::newRow("index not a number") << K::currentIndex << QStringLiteral("three") << false << true;
        QTest::newRow("answers with a bad member name") << K::selectedAnswers << QStringLiteral(R"({"x":["1"]})") << false << true;
        QTest::newRow("answers not a list") << K::selectedAnswers << QStringLiteral(R"({"0":"1"})") << false << true;
        QTest::newRow("feedback not boolean") << K::feedback << QStringLiteral(R"({"0":"yes"})") << false << true;
        QTest::newRow("submitted not boolean") << K::hasSubmitted << QStringLiteral("maybe") << false << true;
        QTest::newRow("index past the list") << K::currentIndex << QStringLiteral("999") << false << true;
        QTest::newRow("index below the list") << K::currentIndex << QStringLiteral("-5") << false << true;
        QTest::newRow("no answers at all") << K::selectedAnswers << QString() << true << false;
        QTest::newRow("no grade") << K::grade << QString() << true << false;
    }
    void whatIsRestored()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(bool, restored);
        QFETCH(bool, failure);

        AssessmentProgressStore(store()).save(sampleProgress());
        if (!key.isEmpty())
            value.isEmpty() ? store().remove(key) : store().setString(key, value);
        const QStringList keysBefore = store().keys();

        AssessmentRunModel run(AssessmentRunOptions{}, store());
        QCOMPARE(run.phase(), int(restored ? AssessmentRunModel::test : AssessmentRunModel::registration));
        QCOMPARE(AssessmentProgressStore(store()).load().ok(), !failure);
        QCOMPARE(store().keys(), keysBefore);   // reading leaves the keys alone
        if (restored && key == K::grade)
            QCOMPARE(run.selectedGrade(), 1);
    }

    void aGradedQuestionResumesGraded()
    {
        AssessmentProgress progress = sampleProgress();
        progress.currentIndex = 3;
        progress.hasSubmitted = true;
        progress.feedback.insert(3, true);
        progress.score = 4;
        AssessmentProgressStore(store()).save(progress);

        AssessmentRunModel run(AssessmentRunOptions{}, store());
        QCOMPARE(run.phase(), int(AssessmentRunModel::test));
        QCOMPARE(run.currentIndex(), 3);
        QVERIFY(run.hasSubmitted());
        QCOMPARE(run.currentFeedback(), std::optional<bool>(true));
        QCOMPARE(run.score(), 4);
        QCOMPARE(run.name(), QStringLiteral("Asha"));
        QCOMPARE(run.whatsapp(), QStringLiteral("9876543210"));
        QCOMPARE(run.selectedGrade(), 9);
        QVERIFY(!run.canGoBack());
    }

    void aRestoredOrderingQuestionIsGradedOnRealPositions()
    {
        AssessmentProgressStore(store()).save(sampleProgress());
        AssessmentRunModel run(AssessmentRunOptions{}, store());
        const QList<QuestionOption> options = run.currentQuestion().options();
        QCOMPARE(run.orderingOptions(), (QList<QuestionOption>{options[2], options[0], options[1]}));
        QCOMPARE(run.currentAnswers(), (QStringList{QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("1")}));
        run.moveOrderingOption(0, 2);   // 0, 1, 2: the right order
        QCOMPARE(run.currentAnswers(), (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}));
        run.submitAnswer();
        QCOMPARE(run.currentFeedback(), std::optional<bool>(true));
        QCOMPARE(run.score(), 4);

        // Items that match no option (an edited store) are shown afresh.
        AssessmentProgress edited = sampleProgress();
        edited.orderingOptions = {QuestionOption::create(QStringLiteral("nowhere")), edited.orderingOptions[1],
                                  edited.orderingOptions[2]};
        AssessmentProgressStore(store()).save(edited);
        AssessmentRunModel fresh(AssessmentRunOptions{}, store());
        QCOMPARE(fresh.orderingOptions().size(), 3);
        QVERIFY(!fresh.orderingOptions().contains(QuestionOption::create(QStringLiteral("nowhere"))));
    }

    void everyEditIsSavedAndTheLastSaveWins()
    {
        AssessmentProgress progress = sampleProgress();
        progress.currentIndex = 0;
        progress.selectedAnswers.clear();
        AssessmentProgressStore(store()).save(progress);
        {
            AssessmentRunModel run(AssessmentRunOptions{}, store());
            run.setCurrentAnswers({QStringLiteral("2")});
            run.setCurrentAnswers({QStringLiteral("1")});
            QVERIFY(QTest::qWaitFor([this] { return store().getString(K::selectedAnswers) == QStringLiteral(R"({"0":["1"]})"); }));
            run.setCurrentAnswers({QStringLiteral("0")});
            // Closed before the save's turn: the edit is written all the same.
        }
        QCOMPARE(store().getString(K::selectedAnswers), std::optional<QString>(QStringLiteral(R"({"0":["0"]})")));
    }

    // Each save, whatever it changes, is one new store file put in place of
    // the old one, so a crash leaves the run as it was before a change or
    // after it, never a grading without its score. The question list is
    // written when the test starts and never again.
    void aSaveIsOneReplacementOfTheStoreWithoutTheQuestions()
    {
        if (!FilesPutInPlace::available())
            QSKIP("file events are watched through inotify");
        AssessmentProgress progress = sampleProgress();
        for (int copy = 0; copy < 30; ++copy)
            progress.questions += QuestionFixtures::fixtureQuestions();
        progress.currentIndex = 0;
        progress.selectedAnswers.clear();
        progress.feedback.clear();
        progress.score = 0;
        AssessmentProgressStore(store()).save(progress);
        // The questions: a text long enough for a file of its own, written
        // off the window's thread and named once complete.
        QVERIFY(store().hasPendingWrites());
        store().waitForWrites();
        QCOMPARE(QDir(store().longTextFolder()).entryList(QDir::Files).size(), 1);

        FilesPutInPlace files(store());
        const QString storeName = QFileInfo(store().filePath()).fileName();
        // How often the store file and a long text's file were put in place.
        const auto writes = [&files, &storeName] {
            const QStringList names = files.take();
            return std::pair{names.count(storeName), names.filter(QRegularExpression(QStringLiteral("\\.txt$"))).size()};
        };
        AssessmentRunModel run(AssessmentRunOptions{}, store());
        run.setCurrentAnswers({QStringLiteral("2")});
        run.setCurrentAnswers({QStringLiteral("0")});
        QTRY_COMPARE(store().getString(K::selectedAnswers), std::optional<QString>(QStringLiteral(R"({"0":["0"]})")));
        QCOMPARE(writes(), std::pair(qsizetype(1), qsizetype(0)));

        run.submitAnswer();   // graded right: the grading and the score in one change
        QTRY_COMPARE(store().getInt(K::score), std::optional<int>(1));
        QCOMPARE(writes(), std::pair(qsizetype(1), qsizetype(0)));
        QCOMPARE(store().getString(K::feedback), std::optional<QString>(QStringLiteral(R"({"0":true})")));
        QCOMPARE(store().getBool(K::hasSubmitted), std::optional<bool>(true));

        QVERIFY(finishes(run.nextQuestion()));
        QTRY_COMPARE(store().getInt(K::currentIndex), std::optional<int>(1));
        QCOMPARE(writes(), std::pair(qsizetype(1), qsizetype(0)));
        // The list read back at a restart is the one written at the start.
        KeyValueStore reopened(store().filePath());
        const auto loaded = AssessmentProgressStore(reopened).load();
        QVERIFY2(loaded.ok(), qPrintable(loaded.error()));
        QCOMPARE(loaded.value()->questions, progress.questions);
    }

    // Killed after the server stored the finished test, the run resumes at
    // its last question and the server refuses it for good: once refused,
    // the student may leave, which clears the run.
    void aRefusedFinishCanBeLeft()
    {
        TestHttpServer server;
        m_environment.reset();
        m_environment = std::make_unique<TestEnvironment>(server.baseUrl());
        server.on(QStringLiteral("POST /api/assessment-submissions/submit"), {400, R"({"message":"you already taken the test"})"});
        AssessmentProgress progress = sampleProgress();
        progress.currentIndex = int(progress.questions.size()) - 1;
        progress.hasSubmitted = true;
        progress.orderingOptions.clear();
        AssessmentProgressStore(store()).save(progress);

        for (int start = 1; start <= 2; ++start) {
            AssessmentRunModel run(AssessmentRunOptions{}, store());
            QCOMPARE(run.currentIndex(), progress.currentIndex);
            QVERIFY(!run.canGoBack());
            QVERIFY(!run.canLeaveRefusedTest());
            QSignalSpy messages(&run, &AssessmentRunModel::messageRequested);
            QVERIFY(finishes(run.nextQuestion()));
            QCOMPARE(messages.last().first().value<RunMessage>().text, QStringLiteral("you already taken the test"));
            QCOMPARE(run.phase(), int(AssessmentRunModel::test));
            QVERIFY(!run.canGoBack());
            QVERIFY(run.canLeaveRefusedTest());
            if (start == 2)
                run.leaveRefusedTest();
        }
        for (const QString& key : AssessmentProgress::keys())
            QVERIFY2(!store().contains(key), qPrintable(key));
        QVERIFY(!store().contains(K::completed));   // nothing says the test was taken
        AssessmentRunModel fresh(AssessmentRunOptions{}, store());
        QCOMPARE(fresh.phase(), int(AssessmentRunModel::registration));
    }

    void practiceAndPreviewLeaveTheStoreAlone()
    {
        const QList<AssessmentQuestion> questions = QuestionFixtures::fixtureQuestions();
        AssessmentRunModel practice(AssessmentRunOptions{std::nullopt, questions, std::nullopt, {}}, store());
        practice.setCurrentAnswers({QStringLiteral("0")});
        practice.submitAnswer();
        AssessmentRunModel preview(AssessmentRunOptions{questions.at(2), std::nullopt, std::nullopt, {}}, store());
        preview.setCurrentAnswers({QStringLiteral("32")});
        preview.submitAnswer();
        settle();
        QVERIFY(store().keys().isEmpty());
        AssessmentRunModel placement(AssessmentRunOptions{}, store());
        QCOMPARE(placement.phase(), int(AssessmentRunModel::registration));
    }
};

QTEST_GUILESS_MAIN(AssessmentRunProgressTest)
#include "tst_assessment_run_progress.moc"
