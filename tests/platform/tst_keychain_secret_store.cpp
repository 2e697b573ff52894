#include "platform/keychain_secret_store.h"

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
    template <typename T>
    static bool finishes(const Task<T>& task)
    {
        return QTest::qWaitFor([&] { return task.isFinished(); }, 20000);
    }

    static std::optional<QString> readNow(KeychainSecretStore& store, const QString& key)
    {
        const auto task = store.read(key);
        if (!finishes(task))
            return QStringLiteral("<read did not finish>");
        return task.result();
    }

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

        KeychainSecretStore store(m_service);
        QCOMPARE(readNow(store, key), std::nullopt);

        QVERIFY(finishes(store.write(key, secret)));
        QCOMPARE(readNow(store, key), secret);

        // A second instance has nothing in memory: it reads the credential store.
        KeychainSecretStore other(m_service);
        QCOMPARE(readNow(other, key), secret);

        QVERIFY(finishes(other.write(key, secret + QStringLiteral("-2"))));
        QCOMPARE(readNow(store, key), secret + QStringLiteral("-2"));

        // The keyring file is encrypted: the secret is nowhere in the clear.
        QVERIFY(!anyFileContains(QDir::homePath(), secret));

        QVERIFY(finishes(store.remove(key)));
        QCOMPARE(readNow(store, key), std::nullopt);
        QCOMPARE(readNow(other, key), std::nullopt);
    }

    void keysAreSeparateAndAMissingKeyReadsNone()
    {
        KeychainSecretStore store(m_service);
        QVERIFY(finishes(store.write(QStringLiteral("first"), QStringLiteral("one"))));
        QVERIFY(finishes(store.write(QStringLiteral("second"), QStringLiteral("two"))));
        QCOMPARE(readNow(store, QStringLiteral("first")), QStringLiteral("one"));
        QCOMPARE(readNow(store, QStringLiteral("second")), QStringLiteral("two"));
        QCOMPARE(readNow(store, QStringLiteral("missing")), std::nullopt);

        // Another service does not see these entries.
        KeychainSecretStore otherService(m_service + QStringLiteral(" other"));
        QCOMPARE(readNow(otherService, QStringLiteral("first")), std::nullopt);

        // Removing a key that is not there is no failure.
        QVERIFY(finishes(store.remove(QStringLiteral("missing"))));
        QVERIFY(finishes(store.remove(QStringLiteral("first"))));
        QVERIFY(finishes(store.remove(QStringLiteral("second"))));
        QCOMPARE(readNow(store, QStringLiteral("first")), std::nullopt);
    }

    void operationsStartedTogetherKeepTheirOrder()
    {
        // The sign-in flow does not always wait between steps: a write,
        // a read and a removal issued back to back act in that order.
        KeychainSecretStore store(m_service);
        const QString key = QStringLiteral("ordered");
        const auto write = store.write(key, QStringLiteral("v"));
        const auto readAfterWrite = store.read(key);
        const auto remove = store.remove(key);
        const auto readAfterRemove = store.read(key);
        QVERIFY(finishes(readAfterRemove));
        QVERIFY(write.isFinished() && remove.isFinished() && readAfterWrite.isFinished());
        QCOMPARE(readAfterWrite.result(), QStringLiteral("v"));
        QCOMPARE(readAfterRemove.result(), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(KeychainSecretStoreTest)
#include "tst_keychain_secret_store.moc"
