#pragma once

#include <QSettings>
#include <QString>

#include <memory>
#include <optional>

// The persistent key-value store of strings, integers and booleans, kept in
// one INI file per user. Writes are on disk when a setter returns.
class KeyValueStore {
public:
    // The user's store in the application's data folder.
    KeyValueStore();
    // A store in the given file (tests use a temporary one).
    explicit KeyValueStore(const QString& filePath);

    std::optional<QString> getString(const QString& key) const;
    std::optional<int> getInt(const QString& key) const;
    std::optional<bool> getBool(const QString& key) const;

    void setString(const QString& key, const QString& value);
    void setInt(const QString& key, int value);
    void setBool(const QString& key, bool value);

    bool contains(const QString& key) const;
    void remove(const QString& key);
    QStringList keys() const;

    QString filePath() const;

private:
    void write(const QString& key, const QVariant& value);

    std::unique_ptr<QSettings> m_settings;
};
