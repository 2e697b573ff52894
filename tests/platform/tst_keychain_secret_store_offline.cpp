#include "platform/keychain_secret_store.h"
#include "support/task_wait.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// KeychainSecretStore where no Secret Service can be reached: the session
// bus address points at a socket that does not exist, and the home folder is
// a scratch folder, so nothing the store might write escapes the test.
class KeychainSecretStoreOfflineTest : public QObject {
    Q_OBJECT

public:
    explicit KeychainSecretStoreOfflineTest(QString home) : m_home(std::move(home)) {}

private:
    // Finding out that no Secret Service answers can take a while.
    static constexpr int offlineTimeoutMs = 30000;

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

    const QString m_home;
    const QString m_service = QStringLiteral("Korvani offline test");

private Q_SLOTS:
    void writtenSecretIsKeptForTheRunOnly()
    {
        const QString key = QStringLiteral("auth_token");
        const QString secret = QStringLiteral("offline-secret-7f3a");
        KeychainSecretStore store(m_service);

        QElapsedTimer clock;
        clock.start();
        const auto write = store.write(key, secret);
        QVERIFY2(finishes(write, offlineTimeoutMs), "the write did not finish without a Secret Service");
        qInfo("write without a Secret Service finished after %lld ms", clock.elapsed());

        QCOMPARE(readNow(store.read(key), offlineTimeoutMs), secret);
        // Nothing was stored anywhere: another instance finds nothing,
        // and no file holds the secret in the clear.
        KeychainSecretStore other(m_service);
        QCOMPARE(readNow(other.read(key), offlineTimeoutMs), std::nullopt);
        QVERIFY(!anyFileContains(secret));

        QVERIFY(finishes(store.remove(key), offlineTimeoutMs));
        QCOMPARE(readNow(store.read(key), offlineTimeoutMs), std::nullopt);
    }

    void readIssuedDuringTheWriteSeesTheSecret()
    {
        KeychainSecretStore store(m_service);
        const auto write = store.write(QStringLiteral("k"), QStringLiteral("v"));
        const auto read = store.read(QStringLiteral("k"));
        QVERIFY(finishes(read, offlineTimeoutMs));
        QVERIFY(write.isFinished());
        QCOMPARE(read.result(), QStringLiteral("v"));
    }

    void removalIssuedDuringTheWriteWins()
    {
        // Signing out right after signing in must not leave the token
        // readable for the rest of the run.
        KeychainSecretStore store(m_service);
        const auto write = store.write(QStringLiteral("k"), QStringLiteral("v"));
        const auto remove = store.remove(QStringLiteral("k"));
        QVERIFY(finishes(write, offlineTimeoutMs));
        QVERIFY(finishes(remove, offlineTimeoutMs));
        QCOMPARE(readNow(store.read(QStringLiteral("k")), offlineTimeoutMs), std::nullopt);
    }

    void laterWriteReplacesTheKeptSecret()
    {
        KeychainSecretStore store(m_service);
        QVERIFY(finishes(store.write(QStringLiteral("k"), QStringLiteral("first")), offlineTimeoutMs));
        QVERIFY(finishes(store.write(QStringLiteral("k"), QStringLiteral("second")), offlineTimeoutMs));
        QCOMPARE(readNow(store.read(QStringLiteral("k")), offlineTimeoutMs), QStringLiteral("second"));
        QVERIFY(!anyFileContains(QStringLiteral("second")));
    }
};

int main(int argc, char* argv[])
{
    // Set before anything opens the session bus or resolves a folder.
    QTemporaryDir home;
    if (!home.isValid())
        return 1;
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + home.filePath(QStringLiteral("no-bus-here")).toUtf8());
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
