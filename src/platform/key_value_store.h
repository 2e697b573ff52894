#pragma once

#include "core/async/worker_threads.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

// The persistent key-value store of strings, integers and booleans, kept in
// one INI file per user. Writes are on disk when a setter returns (or, while
// a change made by applyLater() is still being written, right after it); the
// file is replaced whole (a new file renamed over the old one), so a crash
// leaves the store as it was before a write or after it, never in between.
//
// Long texts (a question list, a conversation) live in files of their own
// beside the INI file, which holds their names: rewriting the INI file for
// a small change does not rewrite them. A long text's own file is complete
// before the INI file names it.
class KeyValueStore {
public:
    // Texts longer than this are kept in files of their own.
    static constexpr qsizetype longTextChars = 16 * 1024;

    // Several changes made together (apply): the store holds all of them or,
    // after a crash, none.
    class Changes {
    public:
        Changes& setString(const QString& key, const QString& value);
        Changes& setInt(const QString& key, int value);
        Changes& setBool(const QString& key, bool value);
        Changes& remove(const QString& key);
        // A text made, as UTF-8, only when it is written (by applyLater(): on
        // the store's writer thread, so the caller never holds or converts a
        // text of megabytes). `make` reads only values it owns and may run on
        // another thread; a read of the key before it is written makes it there
        // and then.
        Changes& setMadeString(const QString& key, std::function<QByteArray()> make);
        bool isEmpty() const { return m_changes.isEmpty(); }

    private:
        friend class KeyValueStore;
        QList<std::pair<QString, std::optional<QVariant>>> m_changes;   // none: removed
    };

    // The user's store in the application's data folder.
    KeyValueStore();
    // A store in the given file (tests use a temporary one).
    explicit KeyValueStore(const QString& filePath);
    ~KeyValueStore();

    std::optional<QString> getString(const QString& key) const;
    std::optional<int> getInt(const QString& key) const;
    std::optional<bool> getBool(const QString& key) const;

    void setString(const QString& key, const QString& value);
    void setInt(const QString& key, int value);
    void setBool(const QString& key, bool value);

    bool contains(const QString& key) const;
    void remove(const QString& key);
    QStringList keys() const;

    // Makes every change and writes the INI file once. While changes made by
    // applyLater() are still being written, these wait behind them (reads
    // give them at once).
    void apply(const Changes& changes);
    // Makes the changes as apply() does, but writes the files of their long
    // texts (a question list of megabytes) on a thread of the store's own:
    // reads give the new values at once, and the INI file names the files
    // once they are complete, at a later turn of the event loop (or in
    // waitForWrites()). Changes are written in the order made: one made
    // meanwhile, by either verb, lands after this one, never before; a crash
    // meanwhile leaves the store as it was before these changes.
    void applyLater(const Changes& changes);
    // Whether changes are still being written.
    bool hasPendingWrites() const { return !m_pending.isEmpty(); }
    // Waits until every change made is written. The destructor does too.
    void waitForWrites();

    QString filePath() const;
    // The folder of the files of long texts.
    QString longTextFolder() const;

private:
    struct PendingWrite;
    // What apply() does once no write is pending: `written` names the files
    // the writer thread wrote for some long texts (an empty name: it could
    // not, the text is kept inline).
    void commit(const Changes& changes, const QHash<QString, QString>& written);
    // Commits the pending writes from the oldest while they are complete.
    void settle();
    // The value a pending change gives `key` (none inside: removed), if one does.
    std::optional<std::optional<QVariant>> pendingValue(const QString& key) const;
    QString longTextKey(const QString& key) const;
    std::optional<QString> readLongText(const QString& key) const;
    void removeUnnamedLongTexts();

    std::unique_ptr<QSettings> m_settings;
    // The long texts read or written in this run: by key, the file and its text.
    mutable QHash<QString, std::pair<QString, QString>> m_longTexts;
    // Changes not yet in the INI file, oldest first.
    QList<std::shared_ptr<PendingWrite>> m_pending;
    // The thread that writes long texts for applyLater() (drained when
    // WorkerThreads stops the threads, and by the store as it goes), and the
    // object its reports come back to; made with the first such write.
    std::unique_ptr<WorkerPool> m_writer;
    std::unique_ptr<QObject> m_reports;
};
