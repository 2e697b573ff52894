#pragma once

#include <QHash>
#include <QList>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <memory>
#include <optional>
#include <utility>

// The persistent key-value store of strings, integers and booleans, kept in
// one INI file per user. Writes are on disk when a setter returns; the file
// is replaced whole (a new file renamed over the old one), so a crash leaves
// the store as it was before a write or after it, never in between.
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

    // Makes every change and writes the INI file once.
    void apply(const Changes& changes);

    QString filePath() const;
    // The folder of the files of long texts.
    QString longTextFolder() const;

private:
    QString longTextKey(const QString& key) const;
    std::optional<QString> readLongText(const QString& key) const;
    void removeUnnamedLongTexts();

    std::unique_ptr<QSettings> m_settings;
    // The long texts read or written in this run: by key, the file and its text.
    mutable QHash<QString, std::pair<QString, QString>> m_longTexts;
};
