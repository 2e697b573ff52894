#include "platform/keychain_secret_store.h"
#include "support/task_wait.h"

#include <qt6keychain/keychain.h>

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTest>

// KeychainSecretStore where no Secret Service answers, in the two ways a
// machine can lack one: the session bus address names a socket that does not
// exist (every call fails at once), or a socket that accepts connections and
// never says a word (every call hangs, as it does where a display exists but
// no session bus: the keyring then waits on a prompt nobody sees). The home
// folder is a scratch folder, so nothing the store might write escapes the test.
class KeychainSecretStoreOfflineTest : public QObject {
    Q_OBJECT

public:
    explicit KeychainSecretStoreOfflineTest(QString home) : m_home(std::move(home)) {}

private:
    // How long the stores under test wait for an answer: well above the time
    // a missing bus takes to fail on a loaded machine or in a sanitizer build
    // (it has taken 460 ms there).
    static constexpr int answerTimeoutMs = 2000;
    // Far more than that, far less than the hang it mends.
    static constexpr int finishWithinMs = 10000;

    bool anyFileContains(const QString& text) const
    {
        QDirIterator files(m_home, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text.toUtf8()))
                return true;
        }
        return false;
    }

    QByteArray missingBus() const { return "unix:path=" + QFile::encodeName(m_home + QStringLiteral("/no-bus-here")); }

    void buses()
    {
        QTest::addColumn<bool>("silent");
        QTest::newRow("no session bus") << false;
        QTest::newRow("session bus that never answers") << true;
    }

    const QString m_home;
    const QString m_service = QStringLiteral("Korvani offline test");
    QLocalServer m_silentBus;
    QList<QLocalSocket*> m_heldConnections;

private Q_SLOTS:
    void initTestCase()
    {
        connect(&m_silentBus, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* socket = m_silentBus.nextPendingConnection())
                m_heldConnections.append(socket);   // read nothing, answer nothing
        });
    }

    void init()
    {
        QFETCH(bool, silent);
        if (silent) {
            QLocalServer::removeServer(m_home + QStringLiteral("/silent-bus"));
            QVERIFY(m_silentBus.listen(m_home + QStringLiteral("/silent-bus")));
            qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(m_silentBus.fullServerName()));
        } else {
            qputenv("DBUS_SESSION_BUS_ADDRESS", missingBus());
        }
    }

    void cleanup()
    {
        // Let the jobs still waiting on the silent bus fail, and wait for
        // them: QtKeychain runs one job at a time, so a job started now
        // finishes after all of them.
        qputenv("DBUS_SESSION_BUS_ADDRESS", missingBus());
        m_silentBus.close();
        qDeleteAll(m_heldConnections);
        m_heldConnections.clear();
        auto* last = new QKeychain::ReadPasswordJob(m_service);
        last->setKey(QStringLiteral("none"));
        bool done = false;
        connect(last, &QKeychain::Job::finished, this, [&done] { done = true; });
        last->start();
        QTRY_VERIFY_WITH_TIMEOUT(done, finishWithinMs);
    }

    void writtenSecretIsKeptForTheRunOnly_data() { buses(); }
    void writtenSecretIsKeptForTheRunOnly()
    {
        QFETCH(bool, silent);
        const QString key = QStringLiteral("auth_token");
        const QString secret = QStringLiteral("offline-secret-7f3a");
        KeychainSecretStore store(m_service, answerTimeoutMs);

        QElapsedTimer clock;
        clock.start();
        QVERIFY2(finishes(store.write(key, secret), finishWithinMs), "the write did not finish without a Secret Service");
        qInfo("write without a Secret Service finished after %lld ms", clock.elapsed());
        QCOMPARE(store.isUnresponsive(), silent);

        QCOMPARE(readNow(store.read(key), finishWithinMs), secret);
        // Nothing was stored anywhere: another instance finds nothing,
        // and no file holds the secret in the clear.
        KeychainSecretStore other(m_service, answerTimeoutMs);
        QCOMPARE(readNow(other.read(key), finishWithinMs), std::nullopt);
        QVERIFY(!anyFileContains(secret));

        QVERIFY(finishes(store.remove(key), finishWithinMs));
        QCOMPARE(readNow(store.read(key), finishWithinMs), std::nullopt);
    }

    void unresponsiveStoreAnswersAtOnce_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::newRow("session bus that never answers") << true;
    }
    void unresponsiveStoreAnswersAtOnce()
    {
        // Once the store has run out of time, signing in and out waits no more.
        KeychainSecretStore store(m_service, answerTimeoutMs);
        QVERIFY(finishes(store.read(QStringLiteral("k")), finishWithinMs));
        QVERIFY(store.isUnresponsive());

        QVERIFY(store.write(QStringLiteral("k"), QStringLiteral("v")).isFinished());
        const auto read = store.read(QStringLiteral("k"));
        QVERIFY(read.isFinished());
        QCOMPARE(read.result(), QStringLiteral("v"));
        QVERIFY(store.remove(QStringLiteral("k")).isFinished());
        QCOMPARE(store.read(QStringLiteral("k")).result(), std::nullopt);
    }

    void readIssuedDuringTheWriteSeesTheSecret_data() { buses(); }
    void readIssuedDuringTheWriteSeesTheSecret()
    {
        KeychainSecretStore store(m_service, answerTimeoutMs);
        const auto write = store.write(QStringLiteral("k"), QStringLiteral("v"));
        const auto read = store.read(QStringLiteral("k"));
        QVERIFY(finishes(read, finishWithinMs));
        QVERIFY(write.isFinished());
        QCOMPARE(read.result(), QStringLiteral("v"));
    }

    void removalIssuedDuringTheWriteWins_data() { buses(); }
    void removalIssuedDuringTheWriteWins()
    {
        // Signing out right after signing in must not leave the token
        // readable for the rest of the run.
        KeychainSecretStore store(m_service, answerTimeoutMs);
        const auto write = store.write(QStringLiteral("k"), QStringLiteral("v"));
        const auto remove = store.remove(QStringLiteral("k"));
        QVERIFY(finishes(write, finishWithinMs));
        QVERIFY(finishes(remove, finishWithinMs));
        QCOMPARE(readNow(store.read(QStringLiteral("k")), finishWithinMs), std::nullopt);
    }

    void laterWriteReplacesTheKeptSecret_data() { buses(); }
    void laterWriteReplacesTheKeptSecret()
    {
        KeychainSecretStore store(m_service, answerTimeoutMs);
        QVERIFY(finishes(store.write(QStringLiteral("k"), QStringLiteral("first")), finishWithinMs));
        QVERIFY(finishes(store.write(QStringLiteral("k"), QStringLiteral("second")), finishWithinMs));
        QCOMPARE(readNow(store.read(QStringLiteral("k")), finishWithinMs), QStringLiteral("second"));
        QVERIFY(!anyFileContains(QStringLiteral("second")));
    }
};

int main(int argc, char* argv[])
{
    // Set before anything opens the session bus or resolves a folder.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    qunsetenv("DISPLAY");
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral(".local/share")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", home.path().toUtf8());

    QCoreApplication app(argc, argv);
    KeychainSecretStoreOfflineTest test(home.path());
    return QTest::qExec(&test, argc, argv);
}

#include "tst_keychain_secret_store_offline.moc"
