/*
 * Tests that KeyValueStore returns strings, ints and bools unchanged after a reopen. It should
 * give none for missing, removed or wrongly typed keys, apply batches of changes, and keep long
 * texts in files of their own. Each test writes through a store inside a scope that closes it,
 * then reads through the pair that reopened() returns. init clears the store file and its
 * long-text folder so every test and data row starts empty. The later-write tests also check what
 * the file holds while a background write is still pending, and that closing a store waits for it.
 */
#include "platform/key_value_store.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Every check reads through stores opened afresh: one on the same file and one
// on a copy of it. QSettings keeps what a process wrote in a cache keyed by
// the file name, so only the copy makes the file be parsed again, as at the
// next start of the program.
class KeyValueStoreTest : public QObject {
    Q_OBJECT

private:
    // Scratch folder for the store file, its long-text folder and every copy; QTemporaryDir
    // deletes it when the test object goes away.
    QTemporaryDir m_folder;
    // Counts the copies so each reopened() call writes to a new name; QFile::copy does not
    // overwrite, so a reused name would make the copy fail.
    int m_copies = 0;

    QString storePath() const { return m_folder.filePath(QStringLiteral("store.ini")); }

    // Returns a store on the original file first and a store on a fresh copy second, or an empty
    // list if any copy fails; callers catch that with their check for a size of 2.
    QList<std::shared_ptr<KeyValueStore>> reopened()
    {
        const QString copy = m_folder.filePath(QStringLiteral("copy-%1.ini").arg(++m_copies));
        if (!QFile::copy(storePath(), copy))
            return {};
        // The files of long texts go with it.
        const QDir texts(KeyValueStore(storePath()).longTextFolder());
        const QString copyTexts = KeyValueStore(copy).longTextFolder();
        // The copy's long-text folder is taken from the copy's own path and does not exist yet,
        // and QFile::copy creates no folders.
        QDir().mkpath(copyTexts);
        for (const QString& name : texts.entryList(QDir::Files)) {
            if (!QFile::copy(texts.filePath(name), copyTexts + QLatin1Char('/') + name))
                return {};
        }
        // The order matters: laterChangesLandWholeAndInOrder uses mid(1) to keep only the copy.
        return {std::make_shared<KeyValueStore>(storePath()), std::make_shared<KeyValueStore>(copy)};
    }

private Q_SLOTS:
    // Runs before every test function and every data row, so the rows of stringsComeBackAsWritten
    // never see each other's keys; copies are left alone because their names never repeat.
    void init()
    {
        QDir(KeyValueStore(storePath()).longTextFolder()).removeRecursively();
        QFile::remove(storePath());
    }

    // Each row is a text that an INI reader could take for something else: a comma list, a
    // comment, a key split, an escape, a leading "@Variant", padding or a control character. The
    // last row repeats a 24-character fragment (the emoji counts as two UTF-16 units) 4000 times
    // and adds a bracket, giving 96001 characters.
    void stringsComeBackAsWritten_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("comma") << QStringLiteral("a,b");
        QTest::newRow("comma and space") << QStringLiteral("red, green, blue");
        QTest::newRow("trailing comma") << QStringLiteral("a,");
        QTest::newRow("only a comma") << QStringLiteral(",");
        QTest::newRow("list-like") << QStringLiteral("[\"x\", \"y\"]");
        QTest::newRow("quoted items") << QStringLiteral("\"a\",\"b\"");
        QTest::newRow("user record") << QStringLiteral(
            "{\"_id\":\"u1\",\"name\":\"Sara \\\"S\\\" Ahmadi\",\"roles\":[\"STUDENT\",\"TUTOR\"],"
            "\"bio\":\"line one\\nline two\",\"city\":\"Tehr\u00e2n, \u062a\u0647\u0631\u0627\u0646\"}");
        QTest::newRow("line breaks") << QStringLiteral("first\nsecond\r\nthird");
        QTest::newRow("non-ASCII") << QStringLiteral("caf\u00e9 \u03c0\u2248 \u0645\u062b\u0644\u062b \U0001F600");
        QTest::newRow("empty") << QString();
        QTest::newRow("spaces around") << QStringLiteral("  padded  ");
        QTest::newRow("semicolon and hash") << QStringLiteral("; not a comment # either");
        QTest::newRow("equals") << QStringLiteral("=a=b");
        QTest::newRow("backslashes") << QStringLiteral("C:\\temp\\new");
        QTest::newRow("variant-like") << QStringLiteral("@Variant(\\0\\0\\0\\x7f)");
        QTest::newRow("control character before hex") << QString(QChar(1)) + QStringLiteral("a");
        QTest::newRow("boolean text") << QStringLiteral("true");
        QTest::newRow("number text") << QStringLiteral("0042");
        QTest::newRow("long text, in a file of its own")
            << QStringLiteral("[{\"text\":\"caf\u00e9 \u03c0 \U0001F600\\n\"},").repeated(4000) + QStringLiteral("]");
    }

    // The store is closed at the end of the inner scope before anything is copied. The "after" key
    // shows that an odd value did not swallow or break the next entry. The empty row must come
    // back as a present empty string, not as none.
    void stringsComeBackAsWritten()
    {
        QFETCH(QString, value);
        {
            KeyValueStore store(storePath());
            store.setString(QStringLiteral("auth_user"), value);
            store.setString(QStringLiteral("after"), QStringLiteral("still here"));
        }
        const auto stores = reopened();
        QCOMPARE(stores.size(), 2);
        for (const auto& store : stores) {
            QCOMPARE(store->getString(QStringLiteral("auth_user")), std::optional<QString>(value));
            QCOMPARE(store->getString(QStringLiteral("after")), std::optional<QString>(QStringLiteral("still here")));
        }
    }

    // Covers zero, both int extremes and both bools, then reads some keys as the other type.
    void intsAndBoolsComeBack()
    {
        {
            KeyValueStore store(storePath());
            store.setInt(QStringLiteral("zero"), 0);
            // Written as -2147483647 - 1 because the literal 2147483648 does not fit in an int, so
            // -2147483648 would not be an int expression.
            store.setInt(QStringLiteral("negative"), -2147483647 - 1);
            store.setInt(QStringLiteral("large"), 2147483647);
            store.setBool(QStringLiteral("on"), true);
            store.setBool(QStringLiteral("off"), false);
        }
        const auto stores = reopened();
        QCOMPARE(stores.size(), 2);
        for (const auto& store : stores) {
            QCOMPARE(store->getInt(QStringLiteral("zero")), std::optional<int>(0));
            QCOMPARE(store->getInt(QStringLiteral("negative")), std::optional<int>(-2147483647 - 1));
            QCOMPARE(store->getInt(QStringLiteral("large")), std::optional<int>(2147483647));
            QCOMPARE(store->getBool(QStringLiteral("on")), std::optional<bool>(true));
            QCOMPARE(store->getBool(QStringLiteral("off")), std::optional<bool>(false));
            // Read as the wrong kind: none rather than a made-up value.
            QCOMPARE(store->getBool(QStringLiteral("zero")), std::nullopt);
            QCOMPARE(store->getInt(QStringLiteral("on")), std::nullopt);
        }
    }

    // Removing a key that was never written must be harmless, and contains() must already be false
    // before the store closes. keys() must list exactly the one key left.
    void missingAndRemovedKeysGiveNone()
    {
        {
            KeyValueStore store(storePath());
            store.setString(QStringLiteral("auth_token"), QStringLiteral("t"));
            store.setString(QStringLiteral("auth_user"), QStringLiteral("{}"));
            store.setInt(QStringLiteral("count"), 3);
            store.remove(QStringLiteral("auth_token"));
            store.remove(QStringLiteral("count"));
            store.remove(QStringLiteral("never written"));
            QVERIFY(!store.contains(QStringLiteral("auth_token")));
        }
        const auto stores = reopened();
        QCOMPARE(stores.size(), 2);
        for (const auto& store : stores) {
            QCOMPARE(store->getString(QStringLiteral("auth_token")), std::nullopt);
            QCOMPARE(store->getInt(QStringLiteral("count")), std::nullopt);
            QCOMPARE(store->getBool(QStringLiteral("missing")), std::nullopt);
            QCOMPARE(store->getString(QStringLiteral("missing")), std::nullopt);
            QVERIFY(!store->contains(QStringLiteral("auth_token")));
            QCOMPARE(store->keys(), QStringList{QStringLiteral("auth_user")});
        }
    }

    // Several changes at once, long texts among them: what was replaced or
    // removed leaves no file behind.
    void changesAreMadeTogether()
    {
        // One character more than longTextChars, so the test treats it as a long text with a file
        // of its own.
        const QString longText(KeyValueStore::longTextChars + 1, u'x');
        {
            KeyValueStore store(storePath());
            store.setString(QStringLiteral("questions"), longText);
            store.setString(QStringLiteral("history"), longText + u'y');
            // The batch adds new keys, replaces a long text with another long text, makes a long
            // text short, and removes a key that never existed.
            store.apply(KeyValueStore::Changes()
                            .setInt(QStringLiteral("index"), 4)
                            .setBool(QStringLiteral("submitted"), true)
                            .setString(QStringLiteral("questions"), longText + u'z')
                            .setString(QStringLiteral("history"), QStringLiteral("short again"))
                            .remove(QStringLiteral("never written")));
            // Before the batch there were two long-text files (questions and history); afterwards
            // only questions is long, so exactly one file must remain.
            QCOMPARE(QDir(store.longTextFolder()).entryList(QDir::Files).size(), 1);
        }
        const auto stores = reopened();
        QCOMPARE(stores.size(), 2);
        for (const auto& store : stores) {
            QCOMPARE(store->getInt(QStringLiteral("index")), std::optional<int>(4));
            QCOMPARE(store->getBool(QStringLiteral("submitted")), std::optional<bool>(true));
            QCOMPARE(store->getString(QStringLiteral("questions")), std::optional<QString>(longText + u'z'));
            QCOMPARE(store->getString(QStringLiteral("history")), std::optional<QString>(QStringLiteral("short again")));
            QVERIFY(store->contains(QStringLiteral("questions")));
            const QStringList keys = store->keys();
            QCOMPARE(QSet<QString>(keys.begin(), keys.end()),
                     (QSet<QString>{QStringLiteral("index"), QStringLiteral("submitted"), QStringLiteral("questions"),
                                    QStringLiteral("history")}));
        }
        // A plain store on the original file, opened after the copies, removes both long keys in
        // one batch; the folder must end up with no files.
        KeyValueStore store(storePath());
        store.apply(KeyValueStore::Changes().remove(QStringLiteral("questions")).remove(QStringLiteral("history")));
        QVERIFY(!store.contains(QStringLiteral("questions")));
        QCOMPARE(store.getString(QStringLiteral("questions")), std::nullopt);
        QVERIFY(QDir(store.longTextFolder()).entryList(QDir::Files).isEmpty());
    }

    // A long text written off the caller's thread: until its file is
    // complete and named, the file on disk holds the store as it was (a
    // crash then loses the change whole, nothing half), reads give the new
    // values, and a change made meanwhile lands after it, never before.
    void laterChangesLandWholeAndInOrder()
    {
        // Same rule as above: one character past longTextChars makes the text long.
        const QString longText(KeyValueStore::longTextChars + 1, u'q');
        KeyValueStore store(storePath());
        store.apply(KeyValueStore::Changes().setString(QStringLiteral("questions"), longText).setInt(QStringLiteral("index"), 1));
        // The list made on the writer thread; a made text that turns out short is kept inline.
        store.applyLater(KeyValueStore::Changes()
                             .setMadeString(QStringLiteral("questions"), [longText] { return (longText + u'2').toUtf8(); })
                             .setMadeString(QStringLiteral("short"), [] { return QByteArray("x² short"); })
                             .setInt(QStringLiteral("index"), 2)
                             .setString(QStringLiteral("name"), QStringLiteral("Asha")));
        // These run while the later batch may still be pending; the reads below must show index 3
        // and no name, not the batch's 2 and its name.
        store.setInt(QStringLiteral("index"), 3);
        store.remove(QStringLiteral("name"));
        QVERIFY(store.hasPendingWrites());
        QCOMPARE(store.getString(QStringLiteral("questions")), std::optional<QString>(longText + u'2'));
        QCOMPARE(store.getInt(QStringLiteral("index")), std::optional<int>(3));
        QVERIFY(!store.contains(QStringLiteral("name")));
        QCOMPARE(store.getString(QStringLiteral("short")), std::optional<QString>(QStringLiteral("x² short")));
        // Three keys: questions, index and short; name was removed after the batch.
        QCOMPARE(store.keys().size(), 3);
        // What a run that ended here would find at its next start.
        for (const auto& reopenedStore : reopened().mid(1)) {
            QCOMPARE(reopenedStore->getString(QStringLiteral("questions")), std::optional<QString>(longText));
            QCOMPARE(reopenedStore->getInt(QStringLiteral("index")), std::optional<int>(1));
            QVERIFY(!reopenedStore->contains(QStringLiteral("short")));
        }

        // QTRY_VERIFY keeps the event loop running while it polls, by default for up to five
        // seconds, so the background write can finish.
        QTRY_VERIFY(!store.hasPendingWrites());
        const auto stores = reopened();
        QCOMPARE(stores.size(), 2);
        for (const auto& reopenedStore : stores) {
            QCOMPARE(reopenedStore->getString(QStringLiteral("questions")), std::optional<QString>(longText + u'2'));
            QCOMPARE(reopenedStore->getInt(QStringLiteral("index")), std::optional<int>(3));
            QVERIFY(!reopenedStore->contains(QStringLiteral("name")));
            QCOMPARE(reopenedStore->getString(QStringLiteral("short")), std::optional<QString>(QStringLiteral("x² short")));
        }
        // The replaced list's file is gone.
        QCOMPARE(QDir(store.longTextFolder()).entryList(QDir::Files).size(), 1);
    }

    // A store closed while a long text is being written finishes the write first.
    void aClosedStoreFinishesItsWrites()
    {
        const QString longText(KeyValueStore::longTextChars + 1, u'w');
        {
            KeyValueStore store(storePath());
            // The store is destroyed right after this call, so the reads below only pass if the
            // destructor waited for the write.
            store.applyLater(KeyValueStore::Changes().setString(QStringLiteral("history"), longText).setBool(QStringLiteral("done"), true));
        }
        const auto stores = reopened();
        QCOMPARE(stores.size(), 2);
        for (const auto& store : stores) {
            QCOMPARE(store->getString(QStringLiteral("history")), std::optional<QString>(longText));
            QCOMPARE(store->getBool(QStringLiteral("done")), std::optional<bool>(true));
        }
    }
};

// Creates a QCoreApplication without a GUI, which gives QTRY_VERIFY an event loop to run.
QTEST_GUILESS_MAIN(KeyValueStoreTest)
#include "tst_key_value_store.moc"
