#include "platform/url_launcher.h"
#include "support/test_environment.h"

#include <QTest>

// Addresses from outside open only when they are absolute web addresses.
class TestUrlLauncher : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void onlyWebAddressesOpen_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opens");

        QTest::newRow("http") << "http://meet.example.org/room-1" << true;
        QTest::newRow("https") << "https://meet.example.org/room-1?pwd=x" << true;
        QTest::newRow("upper-case scheme") << "HTTPS://meet.example.org/" << true;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("mailto") << "mailto:tutor@example.org" << false;
        QTest::newRow("relative") << "meet.example.org/room-1" << false;
        QTest::newRow("no host") << "https:///room" << false;
        QTest::newRow("blank") << "   " << false;
        QTest::newRow("empty") << "" << false;
    }

    void onlyWebAddressesOpen()
    {
        QFETCH(QString, address);
        QFETCH(bool, opens);
        TestEnvironment environment;
        const UrlLauncher::Outcome outcome = UrlLauncher::openWebAddress(QUrl(address.trimmed()));
        QCOMPARE(outcome, opens ? UrlLauncher::Outcome::opened : UrlLauncher::Outcome::notWebAddress);
        QCOMPARE(environment.openedUrls().size(), opens ? 1 : 0);
    }
};

QTEST_GUILESS_MAIN(TestUrlLauncher)
#include "tst_url_launcher.moc"
