
/*
 * Tests the video page at three levels: the pure 80 % rule, the model's progress check and
 * completion request against a ScriptedVideoPlayer and a local test server, and the
 * VideoPlayerScreen pushed onto a TestApp navigator. Each test builds its own environment, so
 * requests only reach the server it names, or no server at all. ScriptedPlayers swaps the
 * EmbeddedVideoPlayer factory, so any screen made while it lives gets a scripted player the test
 * can reach. The last test runs the real web player through QtWebEngine against the local
 * back-end, and uses fetch to read a back-end test hook.
 */
#include "core/app_scope.h"
#include "platform/environment.h"
#include "presentation/features/academic/video/video_page_model.h"
#include "presentation/features/academic/video/video_player_screen.h"
#include "services/assignments_client.h"
#include "providers/auth_provider.h"
#include "support/message_bar_text.h"
#include "support/sanitizers.h"
#include "support/scripted_video_player.h"
#include "support/settle.h"
#include "support/task_wait.h"
#include "support/test_app.h"
#include "support/test_environment.h"
#include "support/test_http_server.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"
#include "widgets/themed_label.h"

#include <QApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include <memory>

namespace {

// Every player the page makes is a scripted one, kept here for the test.
struct ScriptedPlayers {
    // The factory lambda captures this, so the struct must outlive every screen that creates a
    // player while it is installed.
    ScriptedPlayers()
    {
        EmbeddedVideoPlayer::setFactory([this](QWidget* parent) {
            auto* player = new ScriptedVideoPlayer(parent);
            // Recording each player lets a test reach the one a screen made, without knowing the
            // screen's internals.
            made.append(player);
            return player;
        });
    }
    // Installing an empty factory on destruction leaves later tests with the default player rather
    // than a lambda pointing at a destroyed struct.
    ~ScriptedPlayers() { EmbeddedVideoPlayer::setFactory({}); }
    // QPointer entries go null once the owning screen deletes its player, so a stale entry reads
    // as null rather than dangling.
    QList<QPointer<ScriptedVideoPlayer>> made;
};

// GET `url` without the REST client (a test hook of the local back-end).
QByteArray fetch(const QString& url)
{
    // Uses the environment's network manager directly. The wait's result is ignored, so a reply
    // still running after 5 seconds yields whatever readAll returns then, and the caller's
    // comparison is what fails.
    QNetworkReply* reply = Environment::instance().network().get(QNetworkRequest(QUrl(url)));
    (void)QTest::qWaitFor([reply] { return reply->isFinished(); }, 5000);
    const QByteArray body = reply->readAll();
    // The reply is released through the event loop rather than deleted while its manager may still
    // be handling it.
    reply->deleteLater();
    return body;
}

} // namespace

// The video page: the 80 % rule, the 2-second progress check against a
// scripted player, the completion and its failures.
class VideoPageTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Worked edges: 79.99 of 100 stays locked; 9.6 of 12 is exactly 0.8 and unlocks; a duration of
    // zero or below never unlocks, whatever the position.
    void watchedEnough_data()
    {
        QTest::addColumn<double>("position");
        QTest::addColumn<double>("duration");
        QTest::addColumn<bool>("unlocks");
        QTest::newRow("duration not known yet") << 42.0 << 0.0 << false;
        QTest::newRow("not started") << 0.0 << 100.0 << false;
        QTest::newRow("just short of 80 %") << 79.99 << 100.0 << false;
        QTest::newRow("exactly 80 %") << 80.0 << 100.0 << true;
        QTest::newRow("exactly 80 % of an odd length") << 9.6 << 12.0 << true;
        QTest::newRow("a seek past 80 %") << 95.0 << 100.0 << true;
        QTest::newRow("at the end") << 100.0 << 100.0 << true;
        QTest::newRow("a negative duration") << 10.0 << -1.0 << false;
    }

    void watchedEnough()
    {
        QFETCH(double, position);
        QFETCH(double, duration);
        QFETCH(bool, unlocks);
        // hasWatchedEnough is static, so the rule is checked without any player or page.
        QCOMPARE(VideoPageModel::hasWatchedEnough(position, duration), unlocks);
    }

    // Without an assignment the page only plays: no check, no hint, nothing sent.
    void withoutAnAssignmentOnlyPlays()
    {
        TestHttpServer server;
        TestEnvironment environment(server.baseUrl());
        ScriptedVideoPlayer player;
        player.position = 90;
        player.length = 100;
        // std::nullopt as the assignment makes this a preview page.
        VideoPageModel page(player, std::nullopt);
        page.start();
        QVERIFY(!page.isChecking());
        QCOMPARE(page.completionArea(), VideoPageModel::CompletionArea::none);
        page.markAsCompleted();
        // roundTrip lets any queued request reach the server first, so the empty request list
        // below proves nothing was sent, not merely nothing yet.
        QVERIFY(roundTrip(server.origin()));
        QVERIFY(server.requests().isEmpty());
    }

    // The check runs every 2 seconds until 80 % is reached; an unknown
    // duration and a failed answer keep it running; then it stops asking.
    void checksUntilEightyPercent()
    {
        // No server URL: the progress check only questions the player, so no request is expected.
        TestEnvironment environment;
        ScriptedVideoPlayer player;
        VideoPageModel page(player, QStringLiteral("a1"));
        page.start();
        QVERIFY(page.isChecking());
        QCOMPARE(page.completionArea(), VideoPageModel::CompletionArea::hint);

        // Position 3 with length 0: the tick gets a time, asks for the duration once, and the
        // unknown duration keeps the check and the hint.
        player.position = 3;   // playing, duration not known yet
        page.checkWatchProgress();
        QTRY_COMPARE(player.durationQuestions, 1);
        settle();
        QVERIFY(page.isChecking());
        QCOMPARE(page.completionArea(), VideoPageModel::CompletionArea::hint);

        // With failTime the time question fails, so the tick stops before asking for the duration:
        // timeQuestions counts both ticks (2) while durationQuestions stays at 1.
        player.failTime = true;   // the player cannot answer: ignored
        player.length = 100;
        player.position = 85;
        page.checkWatchProgress();
        QTRY_COMPARE(player.timeQuestions, 2);
        settle();
        QCOMPARE(player.durationQuestions, 1);
        QVERIFY(!page.canMarkComplete());

        player.failTime = false;
        // The spy starts after the earlier ticks, so it counts only the emission of the tick that
        // unlocks.
        QSignalSpy changed(&page, &VideoPageModel::changed);
        page.checkWatchProgress();
        QTRY_VERIFY(page.canMarkComplete());
        QVERIFY(!page.isChecking());
        QCOMPARE(page.completionArea(), VideoPageModel::CompletionArea::button);
        QCOMPARE(changed.size(), 1);

        // A later tick stops at once, without asking the player.
        const int asked = player.timeQuestions;
        // Once unlocked, the tick returns before questioning the player, so timeQuestions does not
        // move.
        page.checkWatchProgress();
        settle();
        QCOMPARE(player.timeQuestions, asked);
    }

    // Ticks that overlap (the player answers late): the first that sees 80 %
    // unlocks; the others change nothing.
    void overlappingChecksUnlockOnce()
    {
        TestEnvironment environment;
        ScriptedVideoPlayer player;
        VideoPageModel page(player, QStringLiteral("a1"));
        page.start();
        // hold makes the player keep its answers until releaseHeld, so both ticks are in flight at
        // once.
        player.hold = true;
        page.checkWatchProgress();
        page.checkWatchProgress();
        QTRY_COMPARE(player.timeQuestions, 2);
        player.position = 80;
        player.length = 100;
        // The first release delivers both time answers; each tick then asks for the duration,
        // which is held again.
        player.releaseHeld();   // both positions arrive; each asks for the duration
        QTRY_COMPARE(player.durationQuestions, 2);
        QSignalSpy changed(&page, &VideoPageModel::changed);
        // The second release delivers both durations: 80 of 100 is exactly 80 % for both ticks,
        // yet changed fires only once.
        player.releaseHeld();
        QTRY_VERIFY(page.canMarkComplete());
        settle();
        QCOMPARE(changed.size(), 1);
        QVERIFY(!page.isChecking());
    }

    // The completion: an empty body, sent once however often it is asked
    // for; success completes, a refusal and an unreachable server offer the
    // button again with their texts.
    void completes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("reachable");
        QTest::addColumn<QString>("failure");   // empty: success
        // Status 0 with reachable false is never served; that row points the environment at a
        // closed address instead.
        QTest::newRow("accepted") << 200 << true << QString();
        QTest::newRow("refused") << 500 << true << QStringLiteral("Failed to mark as completed. Please try again.");
        QTest::newRow("201 is not success") << 201 << true << QStringLiteral("Failed to mark as completed. Please try again.");
        // Only the prefix is checked for a network failure, since the rest of the message carries
        // the error's own text.
        QTest::newRow("unreachable") << 0 << false << QStringLiteral("Error: ");
    }

    void completes()
    {
        QFETCH(int, status);
        QFETCH(bool, reachable);
        QFETCH(QString, failure);
        TestHttpServer server;
        // The id "a 1" arrives percent-encoded in the path. The 100 ms delay keeps the request
        // running long enough to see isMarking and to call markAsCompleted again while busy.
        server.on(QStringLiteral("PATCH /api/assignments/a%201/complete"),
                  {status, R"({"message":"Server says no"})", "application/json", 100});
        // closedBaseUrl gives an address with nothing listening, so the request fails at the
        // network level.
        TestEnvironment environment(reachable ? server.baseUrl() : TestHttpServer::closedBaseUrl());
        ScriptedVideoPlayer player;
        player.position = 81;
        player.length = 100;
        VideoPageModel page(player, QStringLiteral("a 1"));
        page.start();
        page.checkWatchProgress();
        QTRY_VERIFY(page.canMarkComplete());

        QSignalSpy completed(&page, &VideoPageModel::completed);
        QSignalSpy failed(&page, &VideoPageModel::completionFailed);
        page.markAsCompleted();
        QVERIFY(page.isMarking());
        page.markAsCompleted();   // busy: does nothing
        // The longer timeout leaves room for a refused connection to be reported.
        QTRY_VERIFY_WITH_TIMEOUT(!page.isMarking(), 10000);
        if (reachable) {
            QCOMPARE(server.requests().size(), 1);
            QCOMPARE(server.lastRequest().body, QByteArray("{}"));
        }
        if (failure.isEmpty()) {
            QCOMPARE(completed.size(), 1);
            QVERIFY(page.isCompleted());
            QCOMPARE(page.completionArea(), VideoPageModel::CompletionArea::none);
            page.markAsCompleted();   // done: nothing more is sent
            QVERIFY(roundTrip(server.origin()));
            QCOMPARE(server.requests().size(), 1);
            return;
        }
        QCOMPARE(completed.size(), 0);
        QCOMPARE(failed.size(), 1);
        // The first argument of the first completionFailed emission is the message shown.
        QVERIFY(failed.first().first().toString().startsWith(failure));
        QVERIFY(!page.isCompleted());
        QCOMPARE(page.completionArea(), VideoPageModel::CompletionArea::button);
    }

    // Leaving the page while the completion runs: the server still gets it,
    // and nobody is told.
    void leavingWhileMarkingStillCompletes()
    {
        TestHttpServer server;
        // A 300 ms delay keeps the request running while the page is destroyed.
        server.on(QStringLiteral("PATCH /api/assignments/a1/complete"), {200, "{}", "application/json", 300});
        TestEnvironment environment(server.baseUrl());
        ScriptedVideoPlayer player;
        player.position = 90;
        player.length = 100;
        auto page = std::make_unique<VideoPageModel>(player, QStringLiteral("a1"));
        page->start();
        page->checkWatchProgress();
        QTRY_VERIFY(page->canMarkComplete());
        bool told = false;
        connect(page.get(), &VideoPageModel::completed, this, [&told] { told = true; });
        page->markAsCompleted();
        // The page is destroyed while its request is still running.
        page.reset();
        // The request is the application's until its reply has come.
        const auto clients = [] { return QCoreApplication::instance()->findChildren<AssignmentsClient*>().size(); };
        // The AssignmentsClient is parented to the application, so it survives the page: exactly
        // one exists after the reset, and none once the reply has come.
        QCOMPARE(clients(), 1);
        QVERIFY(server.waitForRequests(1));
        QTRY_COMPARE(clients(), 0);
        QCOMPARE(server.requests().size(), 1);
        // The connection to the destroyed page went with it, so completed reaches nobody.
        QVERIFY(!told);
    }

    // The page for an assignment: the hint, then the button once the player
    // passes 80 %; the completion says so, tells the opener and closes.
    void pageCompletesAnAssignment()
    {
        // Declared before the app, so it is destroyed after it: the factory stays installed until
        // the app's screens are gone.
        ScriptedPlayers players;
        TestApp app;
        app.server().on(QStringLiteral("PATCH /api/assignments/a1/complete"), {200, "{}"});
        QVERIFY(app.openPageHost());
        int told = 0;
        // The callback counts how often the opener is told of the completion.
        auto* page = new VideoPlayerScreen(QStringLiteral("AbCdEfGhIjK"), QStringLiteral("Graphs"), QStringLiteral("a1"),
                                           [&told] { ++told; });
        app.navigator().push(page);
        // Pushing the screen creates exactly one player, through the scripted factory.
        QCOMPARE(players.made.size(), 1);
        ScriptedVideoPlayer* player = players.made.first();
        QCOMPARE(player->loaded, QStringList{"AbCdEfGhIjK"});
        QTRY_VERIFY(page->hint()->isVisible());
        QCOMPARE(page->hint()->text(), QStringLiteral("Watch 80% of the video to mark as completed"));
        QVERIFY(!page->completeButton()->isVisible());

        // 40 of 50 is exactly 80 %, the smallest share that unlocks.
        player->position = 40;
        player->length = 50;
        page->model().checkWatchProgress();
        QTRY_VERIFY(page->completeButton()->isVisible());
        QCOMPARE(page->completeButton()->text(), QStringLiteral("I have completed watching"));
        QTest::mouseClick(page->completeButton(), Qt::LeftButton);
        // Depth 1 means the video screen has been popped after the completion.
        QTRY_COMPARE(app.navigator().depth(), 1);
        QCOMPARE(told, 1);
        QCOMPARE(messageBarText(&app.window()), QStringLiteral("🎉 Assignment marked as completed!"));
        QCOMPARE(app.server().requests().size(), 1);
        QCOMPARE(app.server().lastRequest().body, QByteArray("{}"));
    }

    // A refusal keeps the page with the button and says so; a preview
    // (no assignment) has no completion area at all.
    void pageFailuresAndPreviews()
    {
        ScriptedPlayers players;
        TestApp app;
        app.server().on(QStringLiteral("PATCH /api/assignments/a1/complete"), {404, R"({"message":"Not found"})"});
        QVERIFY(app.openPageHost());
        auto* page = new VideoPlayerScreen(QStringLiteral("AbCdEfGhIjK"), QStringLiteral("Graphs"), QStringLiteral("a1"));
        app.navigator().push(page);
        players.made.first()->position = 90;
        players.made.first()->length = 100;
        page->model().checkWatchProgress();
        QTRY_VERIFY(page->completeButton()->isVisible());
        QTest::mouseClick(page->completeButton(), Qt::LeftButton);
        QTRY_COMPARE(messageBarText(&app.window()), QStringLiteral("Failed to mark as completed. Please try again."));
        // A refusal shows the message bar with the error background.
        QCOMPARE(MessageBar::current(&app.window())->background(), AppColors::error);
        QVERIFY(page->completeButton()->isVisible());
        QVERIFY(page->completeButton()->isEnabled());
        QCOMPARE(app.navigator().depth(), 2);
        app.navigator().pop();

        // No assignment: the screen is a preview, and it makes a second scripted player, hence
        // made.last() below.
        auto* preview = new VideoPlayerScreen(QStringLiteral("ZZZZZZZZZZZ"), QStringLiteral("Video Preview"));
        app.navigator().push(preview);
        QVERIFY(!preview->findChild<QStackedWidget*>(QStringLiteral("completionArea"))->isVisible());
        QVERIFY(!preview->model().isChecking());
        QCOMPARE(players.made.last()->loaded, QStringList{"ZZZZZZZZZZZ"});
    }

    // Once through QtWebEngine: the page loads the local player stand-in,
    // the video plays past 80 %, and the completion reaches the local back-end.
    void completesThroughTheWebPlayer()
    {
#if defined(KORVANI_ADDRESS_SANITIZER)
        // The web engine does not run under the address sanitizer, so the test is skipped there.
        QSKIP("QtWebEngine is not run under the address sanitizer");
#endif
        // An empty problem text means the web player can run here.
        if (const QString problem = EmbeddedVideoPlayer::webPlayerProblem(); !problem.isEmpty())
            QSKIP(qPrintable(QStringLiteral("the web video player is not available here: ") + problem));
        LOCAL_BACKEND_APP(app);
        BuildSettings settings = Environment::instance().settings();
        // The player script is loaded from the local back-end, so the test needs no outside
        // network.
        settings.youtubePlayerApi = app.localBackend().origin() + QStringLiteral("/youtube-standin/iframe_api");
        Environment::instance().setSettings(settings);
        QVERIFY(app.openPageHost({1000, 800}));
        const auto login = app.auth().login(QStringLiteral("student@korvani.test"), QStringLiteral("student123"));
        // An empty login result counts as success here.
        QVERIFY(finishes(login) && !login.result().has_value());

        int told = 0;
        auto* page = new VideoPlayerScreen(QStringLiteral("KvOneVar002"), QStringLiteral("One Variable"),
                                           QStringLiteral("as-1"), [&told] { ++told; });
        app.navigator().push(page);
        // The engine starts, loads the page and the player answers.
        QString lastAnswer;
        // Polls currentTime for up to 30 seconds, waiting up to 2 seconds per answer, and keeps
        // the last error so a page that never loaded can skip instead of fail.
        const bool answers = QTest::qWaitFor([&] {
            auto position = page->player()->currentTime();
            if (!finishes(position, 2000))
                return false;
            lastAnswer = position.result().ok() ? QString() : position.result().error();
            return position.result().ok();
        }, 30000);
        if (!answers && lastAnswer == QLatin1String("the player page is not loaded"))
            QSKIP("QtWebEngine could not start here: the player page never loaded");
        QVERIFY2(answers, qPrintable(QStringLiteral("the player never answered: ") + lastAnswer));
        // Playback must get past 80 % by itself, hence the long wait.
        QTRY_VERIFY_WITH_TIMEOUT(page->completeButton()->isVisible(), 20000);
        // The back-end hook reports the id of the last video the player page loaded.
        QCOMPARE(QString::fromUtf8(fetch(app.localBackend().origin() + QStringLiteral("/youtube-standin/last-video"))),
                 QStringLiteral(R"({"videoId":"KvOneVar002"})"));
        QTest::mouseClick(page->completeButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(told, 1, 10000);
        QTRY_COMPARE(app.navigator().depth(), 1);

        // A fresh client reads the assignments back to confirm the server stored the completion.
        AssignmentsClient client;
        const auto list = client.studentAssignments(QStringLiteral("u-student-1"));
        QVERIFY(finishes(list));
        QVERIFY(list.result().ok());
        bool completed = false;
        for (const Assignment& each : list.result().value())
            completed = completed || (each.id() == QLatin1String("as-1") && each.isCompleted());
        QVERIFY(completed);
    }
};

int main(int argc, char* argv[])
{
    // A QApplication (not a QCoreApplication) is needed, since the tests create widgets and the
    // web engine.
    QApplication app(argc, argv);
    VideoPageTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_video_page.moc"
