/*
 * Checks the rule that decides which addresses UrlLauncher hands to the system's URL opener. Each
 * data row gives an address and two expectations: whether isOpenableLink and openLink accept it,
 * and whether openWebAddress accepts it. The test body runs both openers inside one
 * TestEnvironment and counts the URLs the environment recorded, so a refused address must reach
 * the opener zero times. A separate case replaces the opener with one that fails, to tell a system
 * failure apart from a refusal.
 */
#include "platform/environment.h"
#include "platform/url_launcher.h"
#include "support/test_environment.h"

#include <QTest>

// Links from outside go to the system only as web addresses, mail,
// telephone or a meeting application's link; stored files' downloads only as
// web addresses.
class TestUrlLauncher : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void links_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("isLink");   // opened by openLink
        QTest::addColumn<bool>("isWeb");    // opened by openWebAddress

        // Handed to the system: web addresses, mail, telephone and the meeting applications.
        QTest::newRow("http") << "http://meet.example.org/room-1" << true << true;
        QTest::newRow("https") << "https://meet.example.org/room-1?pwd=x" << true << true;
        // The scheme is matched without regard to case, so upper-case HTTPS still counts as a web
        // address.
        QTest::newRow("upper-case scheme") << "HTTPS://meet.example.org/" << true << true;
        QTest::newRow("meeting app") << "zoommtg://zoom.us/join?confno=123&pwd=x" << true << false;
        QTest::newRow("meeting app, other scheme") << "zoomus://zoom.us/join?confno=123" << true << false;
        // A meeting scheme is accepted with no authority part at all, unlike https, which the
        // no-host row below refuses.
        QTest::newRow("meeting app, no slashes") << "msteams:/l/meetup-join/19%3ameeting" << true << false;
        QTest::newRow("mail") << "mailto:tutor@example.org" << true << false;
        // The Body key in mixed case is still accepted, so mail header names are matched without
        // regard to case.
        QTest::newRow("mail with a subject and text")
            << "mailto:tutor@example.org?subject=Class&Body=Late&cc=a@example.org" << true << false;
        QTest::newRow("telephone") << "tel:+91-98765-43210" << true << false;

        // Refused: every other scheme, known or not, and what has none.
        QTest::newRow("mail attaching a file")
            << "mailto:tutor@example.org?attach=/home/student/.ssh/id_rsa" << false << false;
        // The header name is percent-encoded here, and the expectation is still refusal, so names
        // are compared after decoding.
        QTest::newRow("mail attaching, encoded")
            << "mailto:tutor@example.org?%61ttach=file:///etc/passwd" << false << false;
        // One mail header outside the accepted set refuses the whole link, not just that field.
        QTest::newRow("mail with another header") << "mailto:tutor@example.org?X-Mailer=x" << false << false;
        // A scheme with nothing after the colon is refused for mail and telephone alike.
        QTest::newRow("empty mail") << "mailto:" << false << false;
        QTest::newRow("empty telephone") << "tel:" << false << false;
        QTest::newRow("java web start") << "jnlp://evil.example/app.jnlp" << false << false;
        QTest::newRow("office, remote document") << "ms-word:ofe|u|https://evil.example/a.docm" << false << false;
        QTest::newRow("ssh") << "ssh://root@evil.example" << false << false;
        QTest::newRow("ldap") << "ldap://evil.example/dc=x" << false << false;
        QTest::newRow("unknown scheme") << "korvani-unknown:run" << false << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false << false;
        QTest::newRow("javascript, mixed case") << "JavaScript:alert(1)" << false << false;
        QTest::newRow("vbscript") << "vbscript:msgbox(1)" << false << false;
        QTest::newRow("data") << "data:text/html,<script>alert(1)</script>" << false << false;
        QTest::newRow("file") << "file:///etc/passwd" << false << false;
        // QUrl reads the drive letter as a scheme, so this is refused as an unknown scheme rather
        // than taken as a path.
        QTest::newRow("drive letter") << "C:/Windows/System32/calc.exe" << false << false;
        QTest::newRow("share") << "smb://classroom-share/lessons/a.mp4" << false << false;
        QTest::newRow("diagnostics tool") << "ms-msdt:/id PCWDiagnostic /skip force" << false << false;
        QTest::newRow("search") << "search-ms:query=x&crumb=location:\\\\evil\\share" << false << false;
        // Without a scheme QUrl parses this as a relative path, which neither opener accepts.
        QTest::newRow("relative") << "meet.example.org/room-1" << false << false;
        QTest::newRow("scheme-relative") << "//evil.example/share" << false << false;
        // An allowed scheme is not enough: https with an empty host is refused.
        QTest::newRow("no host") << "https:///room" << false << false;
        // The test trims before parsing, so this becomes the same empty URL as the next row.
        QTest::newRow("blank") << "   " << false << false;
        QTest::newRow("empty") << "" << false << false;
    }

    void links()
    {
        QFETCH(QString, address);
        QFETCH(bool, isLink);
        QFETCH(bool, isWeb);
        TestEnvironment environment;
        const QUrl url(address.trimmed());
        QCOMPARE(UrlLauncher::isOpenableLink(url), isLink);
        QCOMPARE(UrlLauncher::openLink(url), isLink ? UrlLauncher::Outcome::opened : UrlLauncher::Outcome::refused);
        // One recorded URL per accepted link shows openLink calls the opener once; refused
        // addresses never reach it.
        QCOMPARE(environment.openedUrls().size(), isLink ? 1 : 0);
        QCOMPARE(UrlLauncher::openWebAddress(url), isWeb ? UrlLauncher::Outcome::opened : UrlLauncher::Outcome::refused);
        // The count is cumulative within one environment, so the web opener's call adds to the one
        // openLink made.
        QCOMPARE(environment.openedUrls().size(), (isLink ? 1 : 0) + (isWeb ? 1 : 0));
    }

    // A link the rule lets through but the system cannot open is a failure, not a refusal.
    void theSystemsFailureIsReported()
    {
        TestEnvironment environment;
        // The opener is replaced after the TestEnvironment exists; this one reports failure for
        // every URL.
        Environment::instance().setUrlOpener([](const QUrl&) { return false; });
        QCOMPARE(UrlLauncher::openLink(QUrl(QStringLiteral("zoommtg://zoom.us/join"))), UrlLauncher::Outcome::failed);
        // A refused address never reaches the failing opener, so it stays refused rather than
        // failed.
        QCOMPARE(UrlLauncher::openLink(QUrl(QStringLiteral("file:///etc/passwd"))), UrlLauncher::Outcome::refused);
    }
};

// Builds a main without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(TestUrlLauncher)
#include "tst_url_launcher.moc"
