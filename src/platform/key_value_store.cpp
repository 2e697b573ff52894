#include "platform/key_value_store.h"

#include <QDir>
#include <QStandardPaths>

namespace {

QString defaultStorePath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/.korvani");
    QDir().mkpath(folder);
    return folder + QStringLiteral("/store.ini");
}

} // namespace

KeyValueStore::KeyValueStore() : KeyValueStore(defaultStorePath()) {}

KeyValueStore::KeyValueStore(const QString& filePath)
    : m_settings(std::make_unique<QSettings>(filePath, QSettings::IniFormat))
{
}

std::optional<QString> KeyValueStore::getString(const QString& key) const
{
    const QVariant value = m_settings->value(key);
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

std::optional<int> KeyValueStore::getInt(const QString& key) const
{
    // Read from the text, as the file keeps it: the value this process wrote is
    // still held with its type, and a boolean would otherwise count as 1 until
    // the next start.
    bool ok = false;
    const int value = m_settings->value(key).toString().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<bool> KeyValueStore::getBool(const QString& key) const
{
    const QVariant value = m_settings->value(key);
    if (!value.isValid())
        return std::nullopt;
    // The INI format keeps every value as text.
    const QString text = value.toString();
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return std::nullopt;
}

void KeyValueStore::setString(const QString& key, const QString& value) { write(key, value); }
void KeyValueStore::setInt(const QString& key, int value) { write(key, value); }
void KeyValueStore::setBool(const QString& key, bool value) { write(key, value); }

bool KeyValueStore::contains(const QString& key) const { return m_settings->contains(key); }

void KeyValueStore::remove(const QString& key)
{
    m_settings->remove(key);
    m_settings->sync();
}

QStringList KeyValueStore::keys() const { return m_settings->allKeys(); }

QString KeyValueStore::filePath() const { return m_settings->fileName(); }

void KeyValueStore::write(const QString& key, const QVariant& value)
{
    m_settings->setValue(key, value);
    m_settings->sync();
}
