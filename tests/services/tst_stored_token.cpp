/*
 * Tests StoredToken against a real keychain store and a plain key-value store, both owned by a
 * TestEnvironment that is rebuilt for each test. A read prefers the secret store, falls back to
 * the plain entry and is then served from memory. Write and remove both drop the plain entry. A
 * write or removal made while a read still waits on the Secret Service decides what that read
 * returns. readAfterRestart checks what a fresh StoredToken over the same storage would find.
 */
#include "platform/environment.h"
#include "platform/key_value_store.h"
#include "platform/keychain_secret_store.h"
#include "platform/stored_token.h"
#include "support/task_wait.h"
#include "support/test_environment.h"

#include <QTest>
#include <QUuid>

#include <memory>

// Lets std::optional<QString> be used as a QTest data column.
Q_DECLARE_METATYPE(std::optional<QString>)

// Runs inside a private D-Bus session with an unlocked gnome-keyring (see
// tests/support/with-keyring.sh): the token goes through the real Secret
// Service, whose answers arrive later on the event loop like on a desktop.
class StoredTokenTest : public QObject {
    Q_OBJECT

private:
    // A service name of its own per run, so runs never see each other's entries.
    const QString m_service = QStringLiteral("Korvani test ") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The same key names the entry in both stores.
    const QString m_key = QString::fromLatin1(StoredToken::key);
    // Replaced in init and dropped in cleanup, so each test gets an environment of its own.
    std::unique_ptr<TestEnvironment> m_environment;

    // The Secret Service can take a while to answer on a busy machine; the
    // store waits as long, so a slow answer is not taken for none.
    static constexpr int keyringTimeoutMs = 20000;

    // What the next start of the program would read: a new StoredToken over
    // the same storage.
    std::optional<QString> readAfterRestart()
    {
        StoredToken fresh(m_environment->secretStore(), m_environment->keyValueStore());
        // Waits up to keyringTimeoutMs for the fresh token's first read, which has to go to the
        // stores because nothing is in its memory yet.
        return readNow(fresh.read(), keyringTimeoutMs);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Without a session bus there is no Secret Service to talk to, so the whole case stops
        // here.
        QVERIFY2(!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"),
                 "run through tests/support/with-keyring.sh (ctest does)");
    }

    void init()
    {
        // Secrets are filed under m_service, with the same long timeout as the test's own waits.
        m_environment = std::make_unique<TestEnvironment>(QStringLiteral("http://127.0.0.1:9/api"),
                                                          std::make_unique<KeychainSecretStore>(m_service, keyringTimeoutMs));
        // The keychain entry under m_service lasts from one test to the next within a run, so each
        // test removes it first and starts with no secret.
        QVERIFY(finishes(m_environment->secretStore().remove(m_key), keyringTimeoutMs));
    }

    void cleanup() { m_environment.reset(); }

    void firstReadPrefersTheSecretStore_data()
    {
        QTest::addColumn<std::optional<QString>>("secret");
        QTest::addColumn<std::optional<QString>>("plain");
        QTest::addColumn<std::optional<QString>>("expected");
        const std::optional<QString> none;
        const std::optional<QString> secret(QStringLiteral("secret-token"));
        const std::optional<QString> plain(QStringLiteral("plain-token"));
        QTest::newRow("both") << secret << plain << secret;
        QTest::newRow("secret only") << secret << none << secret;
        QTest::newRow("plain only") << none << plain << plain;
        QTest::newRow("neither") << none << none << none;
        // An empty string in the secret store still counts as a found token and beats the plain
        // one; only a missing entry falls back.
        QTest::newRow("empty secret still counts") << std::optional<QString>(QString()) << plain
                                                   << std::optional<QString>(QString());
    }

    void firstReadPrefersTheSecretStore()
    {
        QFETCH(std::optional<QString>, secret);
        QFETCH(std::optional<QString>, plain);
        QFETCH(std::optional<QString>, expected);
        if (secret)
            QVERIFY(finishes(m_environment->secretStore().write(m_key, *secret), keyringTimeoutMs));
        if (plain)
            m_environment->keyValueStore().setString(m_key, *plain);

        // The setup writes go through m_environment's stores while the token comes from
        // Environment::instance(), so these tests depend on both naming the same storage.
        StoredToken& token = Environment::instance().storedToken();
        QCOMPARE(readNow(token.read(), keyringTimeoutMs), expected);
        QCOMPARE(readNow(token.read(), keyringTimeoutMs), expected); // from memory now
    }

    void removeAlsoDeletesThePlainEntry()
    {
        QVERIFY(finishes(m_environment->secretStore().write(m_key, QStringLiteral("secret-token")), keyringTimeoutMs));
        m_environment->keyValueStore().setString(m_key, QStringLiteral("plain-token"));
        StoredToken& token = Environment::instance().storedToken();
        QCOMPARE(readNow(token.read(), keyringTimeoutMs), std::optional<QString>(QStringLiteral("secret-token")));

        QVERIFY(finishes(token.remove(), keyringTimeoutMs));
        QCOMPARE(readNow(token.read(), keyringTimeoutMs), std::nullopt);
        // Removal clears the plain store too; otherwise a later start would fall back to
        // plain-token.
        QVERIFY(!m_environment->keyValueStore().contains(m_key));
        QCOMPARE(readNow(m_environment->secretStore().read(m_key), keyringTimeoutMs), std::nullopt);
        // Signed out for good: the plain entry does not come back either.
        QCOMPARE(readAfterRestart(), std::nullopt);
    }

    void writeSupersedesThePlainEntry()
    {
        m_environment->keyValueStore().setString(m_key, QStringLiteral("plain-token"));
        StoredToken& token = Environment::instance().storedToken();
        QVERIFY(finishes(token.write(QStringLiteral("new-token")), keyringTimeoutMs));
        // After a write the plain entry is gone, so the new token is the only one left to find.
        QVERIFY(!m_environment->keyValueStore().contains(m_key));
        QCOMPARE(readAfterRestart(), std::optional<QString>(QStringLiteral("new-token")));
    }

    void writeMadeWhileLoadingWins()
    {
        QVERIFY(finishes(m_environment->secretStore().write(m_key, QStringLiteral("old-token")), keyringTimeoutMs));
        StoredToken& token = Environment::instance().storedToken();

        const auto firstRead = token.read();
        const auto secondRead = token.read();
        // The race below depends on this: if the read had already finished, there would be no
        // pending load for the write to overtake.
        QVERIFY(!firstRead.isFinished()); // the Secret Service answers later
        const auto written = token.write(QStringLiteral("new-token"));

        // Both reads started before the write, yet both give the written token and not old-token
        // from the load in progress.
        QCOMPARE(readNow(firstRead, keyringTimeoutMs), std::optional<QString>(QStringLiteral("new-token")));
        QCOMPARE(readNow(secondRead, keyringTimeoutMs), std::optional<QString>(QStringLiteral("new-token")));
        QCOMPARE(readNow(token.read(), keyringTimeoutMs), std::optional<QString>(QStringLiteral("new-token")));
        QVERIFY(finishes(written, keyringTimeoutMs));
        QCOMPARE(readAfterRestart(), std::optional<QString>(QStringLiteral("new-token")));
    }

    void removalMadeWhileLoadingWins()
    {
        QVERIFY(finishes(m_environment->secretStore().write(m_key, QStringLiteral("old-token")), keyringTimeoutMs));
        m_environment->keyValueStore().setString(m_key, QStringLiteral("plain-token"));
        StoredToken& token = Environment::instance().storedToken();

        const auto read = token.read();
        QVERIFY(!read.isFinished());
        const auto removed = token.remove();

        // The pending read gives nothing, although the secret store held old-token and the plain
        // store held plain-token when it began.
        QCOMPARE(readNow(read, keyringTimeoutMs), std::nullopt);
        QVERIFY(finishes(removed, keyringTimeoutMs));
        QCOMPARE(readAfterRestart(), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(StoredTokenTest)
#include "tst_stored_token.moc"
