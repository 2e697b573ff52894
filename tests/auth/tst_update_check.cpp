/*
 * Drives the start-up update check end to end against a test server. Each row of
 * replyDecidesTheOffer feeds one status and body to the updates endpoint, then compares the
 * optional offer and the number of logged errors. The dialog tests build UpdateDialog directly or
 * through UpdateDialog::open, swap in a recording launcher and click its buttons, so no address is
 * really opened. The last test walks the whole root through splash, sign-in, login and logout
 * while counting update requests.
 */
#include "app/auth_wrapper.h"
#include "presentation/features/auth/update_check.h"
#include "presentation/features/auth/update_dialog.h"
#include "providers/auth_provider.h"
#include "services/api_service.h"
#include "support/child.h"
#include "support/debug_log.h"
#include "support/settle.h"
#include "support/task_wait.h"
#include "support/test_app.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <optional>


namespace {

// Every request count is taken on this method-and-path pair, so requests to the auth endpoints
// never add to the tally of update checks.
const QString updatesPath = QStringLiteral("GET /api/updates/windows");
// Only log lines that begin with this prefix count as update-check errors; any other lines the app
// writes are ignored by linesStartingWith.
const QString logPrefix = QStringLiteral("Error checking for updates: ");

} // namespace

// Registering UpdateOffer as a metatype lets it be a QTest data column and a QFETCH target;
// QCOMPARE on it then relies on its equality operator.
Q_DECLARE_METATYPE(UpdateOffer)

// The start-up update check: what each reply of "/updates/windows" leads to,
// the dialog it opens, and what "Update Now" is allowed to open.
class UpdateCheckTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A fresh DebugLog for every test function and every data row, so each log count sees only
    // that run's lines; cleanup destroys it before the next init creates another.
    void init() { m_log.emplace(); }
    void cleanup() { m_log.reset(); }

    // The rows fall into four groups. A build above 6 yields an offer. A build of 6 or less, or a
    // missing or null build code, yields nothing silently. A field of the wrong JSON type, or a
    // body that is not a JSON object, yields nothing plus one logged error. Non-200 statuses yield
    // nothing and log nothing.
    void replyDecidesTheOffer_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<UpdateOffer>("expected");
        QTest::addColumn<bool>("logged");

        // This empty offer fills the expected column in rows without an offer;
        // replyDecidesTheOffer dereferences the result only when offered is true, so it is never
        // compared.
        const UpdateOffer none;
        const UpdateOffer full{7, QStringLiteral("1.0.7"), QStringLiteral("https://example.org/k.msix"),
                                 QStringLiteral("Faster\nSafer")};
        const QByteArray fullBody =
            R"({"platform":"windows","latestBuildCode":7,"latestVersion":"1.0.7",)"
            "\"downloadUrl\":\"https://example.org/k.msix\",\"releaseNotes\":\"Faster\\nSafer\"}";

        QTest::newRow("build 7") << 200 << fullBody << true << full << false;
        // 6 gives no offer while 7 does, so an offer needs a build strictly greater than 6.
        QTest::newRow("build 6, the same as ours")
            << 200 << QByteArray(R"({"latestBuildCode":6,"latestVersion":"1.0.6"})") << false << none << false;
        QTest::newRow("build 2, older")
            << 200 << QByteArray(R"({"latestBuildCode":2})") << false << none << false;
        QTest::newRow("no build code counts as 0")
            << 200 << QByteArray("{\"latestVersion\":\"9.9.9\",\"downloadUrl\":\"https://example.org\"}") << false << none << false;
        QTest::newRow("build code null counts as 0")
            << 200 << QByteArray(R"({"latestBuildCode":null})") << false << none << false;
        // With only a build code, the version falls back to 1.0.5 and the address and notes to
        // empty strings; the next row shows that null texts are treated exactly like absent ones.
        QTest::newRow("only a build code: the defaults")
            << 200 << QByteArray(R"({"latestBuildCode":7})") << true
            << UpdateOffer{7, QStringLiteral("1.0.5"), QString(), QString()} << false;
        QTest::newRow("null texts take the defaults")
            << 200 << QByteArray(R"({"latestBuildCode":12,"latestVersion":null,"downloadUrl":null,"releaseNotes":null})")
            << true << UpdateOffer{12, QStringLiteral("1.0.5"), QString(), QString()} << false;
        // An empty releaseNotes string still matches QString() here, because QString equality does
        // not distinguish empty from null.
        QTest::newRow("empty notes") << 200
                                     << QByteArray(R"({"latestBuildCode":8,"latestVersion":"2.0","releaseNotes":""})")
                                     << true << UpdateOffer{8, QStringLiteral("2.0"), QString(), QString()} << false;
        // From here on the type is wrong rather than the value: a string, fractional or boolean
        // build code is rejected instead of converted, and a version, address or notes of the
        // wrong type rejects the whole reply, each case logging one error.
        QTest::newRow("build code as the text \"7\"")
            << 200 << QByteArray(R"({"latestBuildCode":"7","latestVersion":"1.0.7"})") << false << none << true;
        QTest::newRow("fractional build code")
            << 200 << QByteArray(R"({"latestBuildCode":7.5})") << false << none << true;
        QTest::newRow("build code true") << 200 << QByteArray(R"({"latestBuildCode":true})") << false << none << true;
        QTest::newRow("version is a number")
            << 200 << QByteArray(R"({"latestBuildCode":7,"latestVersion":107})") << false << none << true;
        QTest::newRow("download address is an object")
            << 200 << QByteArray("{\"latestBuildCode\":7,\"downloadUrl\":{\"href\":\"https://x\"}}") << false << none << true;
        QTest::newRow("notes are a list")
            << 200 << QByteArray(R"({"latestBuildCode":7,"releaseNotes":["a","b"]})") << false << none << true;
        QTest::newRow("200 with a body that is not JSON")
            << 200 << QByteArray("<html>maintenance</html>") << false << none << true;
        QTest::newRow("200 with an empty body") << 200 << QByteArray() << false << none << true;
        QTest::newRow("200 with a JSON list") << 200 << QByteArray("[7]") << false << none << true;
        // Statuses other than 200 end the check without a log line, even when the body could not
        // be parsed.
        QTest::newRow("404 is silent")
            << 404 << QByteArray(R"({"message":"No updates found"})") << false << none << false;
        QTest::newRow("500 is silent, even with a body that is not JSON")
            << 500 << QByteArray("Internal Server Error") << false << none << false;
    }

    void replyDecidesTheOffer()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, offered);
        QFETCH(UpdateOffer, expected);
        QFETCH(bool, logged);

        // The route is registered before the check starts, so its single request gets this row's
        // reply.
        TestApp app;
        app.server().on(updatesPath, {status, body});

        // The context object and the client are both passed to UpdateCheck::run and stay alive on
        // the stack until finishes has waited for the check.
        QObject context;
        UpdatesClient client;
        const auto check = UpdateCheck::run(&context, client);
        QVERIFY(finishes(check));
        // Exactly one request per check: a malformed reply or a server error leads to no retry.
        QCOMPARE(app.server().requestsTo(updatesPath).size(), 1);
        QCOMPARE(check.result().has_value(), offered);
        if (offered)
            QCOMPARE(*check.result(), expected);
        // Malformed rows must log exactly one line, not just at least one, so a duplicated log
        // line also fails the row.
        QCOMPARE(m_log->linesStartingWith(logPrefix).size(), logged ? 1 : 0);
    }

    void unreachableServerIsLoggedAndShowsNothing()
    {
        // With no server to reach, the check must still finish with no offer and one log line.
        TestApp app(TestApp::Backend::unreachable);
        QObject context;
        UpdatesClient client;
        const auto check = UpdateCheck::run(&context, client);
        QVERIFY(finishes(check));
        QCOMPARE(check.result(), std::nullopt);
        const QStringList errors = m_log->linesStartingWith(logPrefix);
        QCOMPARE(errors.size(), 1);
        // The line must be longer than the prefix, so the logged error carries some detail after
        // it.
        QVERIFY2(errors.first().size() > logPrefix.size(), qPrintable(errors.first()));
    }

    void theErrorNamesTheBadBuildCode()
    {
        // evaluate is called directly on a hand-built ApiResponse, with no server involved, so the
        // error detail can be checked for the name of the offending field.
        const ApiResponse reply{200, R"({"latestBuildCode":"7"})", {}};
        const auto outcome = UpdatesClient::evaluate(reply);
        QVERIFY(!outcome.ok());
        QVERIFY2(outcome.error().detail.contains(QLatin1String("latestBuildCode")), qPrintable(outcome.error().detail));
    }

    void dialogShowsTheVersionAndTheNotes_data()
    {
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QStringList>("texts");

        // Labels are compared in full and in order: the version gets a leading v, and the notes
        // appear unchanged with their newline.
        QTest::newRow("with notes") << QStringLiteral("Line one\nLine two")
                                    << QStringList{QStringLiteral("Update Available!"),
                                                   QStringLiteral("A new version (v2.1.0) of Korvani is available."),
                                                   QStringLiteral("What's New:"), QStringLiteral("Line one\nLine two")};
        // With empty notes both the heading and the notes label are left out, so only two labels
        // remain.
        QTest::newRow("empty notes: no \"What's New:\"")
            << QString()
            << QStringList{QStringLiteral("Update Available!"),
                           QStringLiteral("A new version (v2.1.0) of Korvani is available.")};
    }

    void dialogShowsTheVersionAndTheNotes()
    {
        QFETCH(QString, notes);
        QFETCH(QStringList, texts);

        TestEnvironment environment;
        UpdateDialog dialog(UpdateOffer{9, QStringLiteral("2.1.0"), QStringLiteral("https://example.org"), notes});
        QCOMPARE(labelTexts(&dialog), texts);
        QCOMPARE(dialog.laterButton()->text(), QStringLiteral("Later"));
        QCOMPARE(dialog.updateNowButton()->text(), QStringLiteral("Update Now"));
    }

    void dialogIsDarkInTheLightTheme()
    {
        TestApp app(TestApp::Backend::unreachable);
        QVERIFY(app.openWindow()); // the light theme is in effect
        auto* dialog = new UpdateDialog(UpdateOffer{7, QStringLiteral("1.0.7"), QString(), QStringLiteral("Notes")});
        // The window becomes the parent but the Qt::Dialog flag keeps it a separate dialog window.
        dialog->setParent(&app.window(), Qt::Dialog);
        const QImage picture = dialog->grab().toImage();
        // A pixel four in from the left edge at mid-height samples the dialog's own background,
        // which must be 0x1E293B even though the window uses the light theme.
        QCOMPARE(QColor(picture.pixel(4, picture.height() / 2)), QColor::fromRgba(0xFF1E293B));
        delete dialog;
    }

    // Notes of any length: the dialog stays within the window, its body
    // scrolls, and both buttons stay in view.
    void longNotesKeepTheButtonsInView()
    {
        TestApp app(TestApp::Backend::unreachable);
        QVERIFY(app.openWindow({420, 600}));
        QWidget& window = app.window();

        QStringList lines;
        // 200 lines make the notes far taller than the 600-pixel window, so the body has to scroll
        // to fit.
        for (int i = 1; i <= 200; ++i)
            lines.append(QStringLiteral("- Change number %1").arg(i));
        UpdateDialog* dialog = UpdateDialog::open(
            &window, UpdateOffer{7, QStringLiteral("1.0.7"), QString(), lines.join(QLatin1Char('\n'))});
        QTRY_VERIFY(dialog->isVisible());
        QVERIFY2(dialog->height() <= window.height(), qPrintable(QString::number(dialog->height())));
        QVERIFY(dialog->width() <= window.width());
        for (QPushButton* button : {dialog->laterButton(), dialog->updateNowButton()}) {
            // mapTo gives each button's top-left corner in dialog coordinates, whatever widgets
            // lie between, so the area can be checked against dialog->rect().
            const QRect area(button->mapTo(dialog, QPoint(0, 0)), button->size());
            QVERIFY(dialog->rect().contains(area));
        }
        dialog->reject();
    }

    // Only http or https addresses with a host and valid syntax reach the launcher, with the
    // scheme matched regardless of case. Empty, relative and scheme-relative addresses, other
    // schemes and unparsable text are dropped, yet the dialog still closes.
    void updateNowOpensOnlyWebAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");

        QTest::newRow("https") << QStringLiteral("https://downloads.example.org/korvani-1.0.7.msix") << true;
        QTest::newRow("http with a query") << QStringLiteral("http://example.org/get?build=7") << true;
        QTest::newRow("capital scheme") << QStringLiteral("HTTPS://EXAMPLE.ORG/k.msix") << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false;
        QTest::newRow("local file") << QStringLiteral("file:///etc/passwd") << false;
        QTest::newRow("ftp") << QStringLiteral("ftp://x") << false;
        QTest::newRow("custom handler") << QStringLiteral("ms-settings:windowsupdate") << false;
        QTest::newRow("no host") << QStringLiteral("https:///k.msix") << false;
        QTest::newRow("relative path") << QStringLiteral("/downloads/k.msix") << false;
        QTest::newRow("scheme-relative") << QStringLiteral("//example.org/k.msix") << false;
        QTest::newRow("not an address") << QStringLiteral("http://exa mple.org/") << false;
    }

    void updateNowOpensOnlyWebAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, opened);

        TestApp app(TestApp::Backend::unreachable);
        QVERIFY(app.openWindow());
        QWidget& window = app.window();

        UpdateDialog* dialog = UpdateDialog::open(&window, UpdateOffer{7, QStringLiteral("1.0.7"), address, QString()});
        // The QPointer becomes null once the dialog is deleted, which both the launcher lambda and
        // the final wait rely on to see that it has gone.
        QPointer<UpdateDialog> guard(dialog);
        QList<QUrl> launched;
        bool visibleWhenLaunched = true;
        // The launcher records each url and whether the dialog was still visible at that moment,
        // and returns true as a successful launch.
        dialog->setLauncher([&](const QUrl& url) {
            launched.append(url);
            visibleWhenLaunched = guard && guard->isVisible();
            return true;
        });
        QTRY_VERIFY(dialog->isVisible());

        QTest::mouseClick(dialog->updateNowButton(), Qt::LeftButton);
        // Closed in any case, and before anything is opened.
        QTRY_VERIFY(guard.isNull());
        QCOMPARE(launched.size(), opened ? 1 : 0);
        if (opened) {
            // The expected value is QUrl(address), so the launcher must receive the url parsed
            // from the row's text.
            QCOMPARE(launched.first(), QUrl(address));
            // visibleWhenLaunched starts true, so this passes only if the launcher ran after the
            // dialog was hidden or deleted.
            QVERIFY(!visibleWhenLaunched);
        }
    }

    void laterOnlyCloses()
    {
        TestApp app(TestApp::Backend::unreachable);
        QVERIFY(app.openWindow());
        QWidget& window = app.window();

        UpdateDialog* dialog = UpdateDialog::open(
            &window, UpdateOffer{7, QStringLiteral("1.0.7"), QStringLiteral("https://example.org/k.msix"), QString()});
        QPointer<UpdateDialog> guard(dialog);
        int launches = 0;
        // The comma expression counts the call and still returns true; the Later button must never
        // reach it.
        dialog->setLauncher([&](const QUrl&) { return ++launches, true; });
        QTRY_VERIFY(dialog->isVisible());
        QTest::mouseClick(dialog->laterButton(), Qt::LeftButton);
        QTRY_VERIFY(guard.isNull());
        QCOMPARE(launches, 0);
    }

    // The root asks once, after the splash, and opens the offer over the
    // sign-in screen; signing in and out does not ask again.
    void rootOffersTheUpdateOncePerRun()
    {
        TestApp app;
        TestHttpServer& server = app.server();
        // The login reply carries the TUTOR role, which later routes to TutorHome.
        server.on(updatesPath, {200, R"({"latestBuildCode":7,"latestVersion":"1.0.7","releaseNotes":"New"})"});
        server.on(QStringLiteral("POST /api/auth/login"),
                  {200, R"({"token":"t-1","user":{"_id":"u1","id":"u1","role":"TUTOR","name":"T"}})"});
        server.on(QStringLiteral("GET /api/auth/profile"), {200, R"({"id":"u1","name":"T","batches":[]})"});
        QVERIFY(app.openWindow());
        QWidget& window = app.window();
        AuthWrapper* root = &app.root();

        // Not during the splash: none had come when the splash gave way, seconds after the window opened.
        qsizetype checksDuringSplash = -1;
        QObject listener;
        // Only the first route change after the Splash check records the request count; later
        // changes find checksDuringSplash already set and leave it alone.
        connect(root, &AuthWrapper::routeChanged, &listener, [&] {
            if (checksDuringSplash < 0)
                checksDuringSplash = server.requestsTo(updatesPath).size();
        });
        QCOMPARE(root->route(), AuthWrapper::Route::Splash);
        // Allows up to ten seconds for the splash to hand over to sign-in.
        QTRY_COMPARE_WITH_TIMEOUT(root->route(), AuthWrapper::Route::SignIn, 10000);
        QCOMPARE(checksDuringSplash, 0);
        UpdateDialog* dialog = waitForShown<UpdateDialog>(window);
        QVERIFY(dialog);
        // The offer is modal, so it blocks the sign-in screen beneath it until it is dismissed.
        QVERIFY(dialog->isModal());
        QVERIFY(labelTexts(dialog).contains(QStringLiteral("A new version (v1.0.7) of Korvani is available.")));
        QCOMPARE(server.requestsTo(updatesPath).size(), 1);
        QTest::mouseClick(dialog->laterButton(), Qt::LeftButton);
        QTRY_VERIFY(!window.findChild<UpdateDialog*>());

        auto& auth = app.auth();
        // Login and logout each change the route; neither change may start a second check.
        QVERIFY(finishes(auth.login(QStringLiteral("t@example.org"), QStringLiteral("secret"))));
        QCOMPARE(root->route(), AuthWrapper::Route::TutorHome);
        QVERIFY(finishes(auth.logout()));
        QCOMPARE(root->route(), AuthWrapper::Route::SignIn);
        // The round trip gives any request sent after these route changes time to reach the server
        // before the count is read again.
        QVERIFY(roundTrip(server.origin()));
        QCOMPARE(server.requestsTo(updatesPath).size(), 1);
        QVERIFY(!window.findChild<UpdateDialog*>());
    }

private:
    // Held in an optional so init and cleanup can create and destroy the log around every test.
    std::optional<DebugLog> m_log;
};

QTEST_MAIN(UpdateCheckTest)
#include "tst_update_check.moc"
