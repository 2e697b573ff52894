#include "platform/keychain_secret_store.h"
#include "support/task_wait.h"

#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>
#include <QTest>
#include <QUuid>

// Runs inside a private D-Bus session with an unlocked gnome-keyring (see
// tests/support/with-keyring.sh), so every secret goes through the real
// Secret Service.
class KeychainSecretStoreTest : public QObject {
    Q_OBJECT

private:
    // The Secret Service can take a while to answer on a busy machine; the
    // stores wait as long, so a slow answer is not taken for none.
    static constexpr int keyringTimeoutMs = 20000;

    // Whether any file below `folder` holds `text` as it was written.
    static bool anyFileContains(const QString& folder, const QString& text)
    {
        QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text.toUtf8()))
                return true;
        }
        return false;
    }

    // A service name of its own per run, so runs never see each other's entries.
    const QString m_service = QStringLiteral("Korvani test ") + QUuid::createUuid().toString(QUuid::WithoutBraces);

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"),
                 "run through tests/support/with-keyring.sh (ctest does)");
    }

    void writesReadsAndRemovesThroughTheSecretService()
    {
        const QString key = QStringLiteral("auth_token");
        const QString secret = QStringLiteral("token-") + QUuid::createUuid().toString(QUuid::WithoutBraces);

        KeychainSecretStore store(m_service, keyringTimeoutMs);
        QCOMPARE(readNow(store.read(key), keyringTimeoutMs), std::nullopt);

        QVERIFY(finishes(store.write(key, secret), keyringTimeoutMs));
        QCOMPARE(readNow(store.read(key), keyringTimeoutMs), secret);

        // A second instance has nothing in memory: it reads the credential store.
        KeychainSecretStore other(m_service, keyringTimeoutMs);
        QCOMPARE(readNow(other.read(key), keyringTimeoutMs), secret);

        QVERIFY(finishes(other.write(key, secret + QStringLiteral("-2")), keyringTimeoutMs));
        QCOMPARE(readNow(store.read(key), keyringTimeoutMs), secret + QStringLiteral("-2"));

        // The keyring file is encrypted: the secret is nowhere in the clear.
        QVERIFY(!anyFileContains(QDir::homePath(), secret));

        QVERIFY(finishes(store.remove(key), keyringTimeoutMs));
        QCOMPARE(readNow(store.read(key), keyringTimeoutMs), std::nullopt);
        QCOMPARE(readNow(other.read(key), keyringTimeoutMs), std::nullopt);
    }

    void keysAreSeparateAndAMissingKeyReadsNone()
    {
        KeychainSecretStore store(m_service, keyringTimeoutMs);
        QVERIFY(finishes(store.write(QStringLiteral("first"), QStringLiteral("one")), keyringTimeoutMs));
        QVERIFY(finishes(store.write(QStringLiteral("second"), QStringLiteral("two")), keyringTimeoutMs));
        QCOMPARE(readNow(store.read(QStringLiteral("first")), keyringTimeoutMs), QStringLiteral("one"));
        QCOMPARE(readNow(store.read(QStringLiteral("second")), keyringTimeoutMs), QStringLiteral("two"));
        QCOMPARE(readNow(store.read(QStringLiteral("missing")), keyringTimeoutMs), std::nullopt);

        // Another service does not see these entries.
        KeychainSecretStore otherService(m_service + QStringLiteral(" other"), keyringTimeoutMs);
        QCOMPARE(readNow(otherService.read(QStringLiteral("first")), keyringTimeoutMs), std::nullopt);

        // Removing a key that is not there is no failure.
        QVERIFY(finishes(store.remove(QStringLiteral("missing")), keyringTimeoutMs));
        QVERIFY(finishes(store.remove(QStringLiteral("first")), keyringTimeoutMs));
        QVERIFY(finishes(store.remove(QStringLiteral("second")), keyringTimeoutMs));
        QCOMPARE(readNow(store.read(QStringLiteral("first")), keyringTimeoutMs), std::nullopt);
    }

    void operationsStartedTogetherKeepTheirOrder()
    {
        // The sign-in flow does not always wait between steps: a write,
        // a read and a removal issued back to back act in that order.
        KeychainSecretStore store(m_service, keyringTimeoutMs);
        const QString key = QStringLiteral("ordered");
        const auto write = store.write(key, QStringLiteral("v"));
        const auto readAfterWrite = store.read(key);
        const auto remove = store.remove(key);
        const auto readAfterRemove = store.read(key);
        QVERIFY(finishes(readAfterRemove, keyringTimeoutMs));
        QVERIFY(write.isFinished() && remove.isFinished() && readAfterWrite.isFinished());
        QCOMPARE(readAfterWrite.result(), QStringLiteral("v"));
        QCOMPARE(readAfterRemove.result(), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(KeychainSecretStoreTest)
#include "tst_keychain_secret_store.moc"
