#include "platform/key_value_store.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStandardPaths>
#include <QUuid>

namespace {

QString defaultStorePath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/.korvani");
    QDir().mkpath(folder);
    return folder + QStringLiteral("/store.ini");
}

// The group of the INI file that names the files of long texts.
const QString longTextGroup = QStringLiteral("korvani-long-texts/");

// A file of a long text that no entry names and that is older than this was
// left by a run that stopped between writing it and naming it.
constexpr qint64 unnamedFileAgeSeconds = 600;

} // namespace

KeyValueStore::Changes& KeyValueStore::Changes::setString(const QString& key, const QString& value)
{
    m_changes.append({key, QVariant(value)});
    return *this;
}

KeyValueStore::Changes& KeyValueStore::Changes::setInt(const QString& key, int value)
{
    m_changes.append({key, QVariant(value)});
    return *this;
}

KeyValueStore::Changes& KeyValueStore::Changes::setBool(const QString& key, bool value)
{
    m_changes.append({key, QVariant(value)});
    return *this;
}

KeyValueStore::Changes& KeyValueStore::Changes::remove(const QString& key)
{
    m_changes.append({key, std::nullopt});
    return *this;
}

KeyValueStore::KeyValueStore() : KeyValueStore(defaultStorePath()) {}

KeyValueStore::KeyValueStore(const QString& filePath)
    : m_settings(std::make_unique<QSettings>(filePath, QSettings::IniFormat))
{
    removeUnnamedLongTexts();
}

KeyValueStore::~KeyValueStore() = default;

std::optional<QString> KeyValueStore::getString(const QString& key) const
{
    const QVariant value = m_settings->value(key);
    if (!value.isValid())
        return readLongText(key);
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

void KeyValueStore::setString(const QString& key, const QString& value) { apply(Changes().setString(key, value)); }
void KeyValueStore::setInt(const QString& key, int value) { apply(Changes().setInt(key, value)); }
void KeyValueStore::setBool(const QString& key, bool value) { apply(Changes().setBool(key, value)); }

bool KeyValueStore::contains(const QString& key) const
{
    return m_settings->contains(key) || m_settings->contains(longTextKey(key));
}

void KeyValueStore::remove(const QString& key) { apply(Changes().remove(key)); }

QStringList KeyValueStore::keys() const
{
    QStringList keys;
    for (const QString& key : m_settings->allKeys())
        keys.append(key.startsWith(longTextGroup) ? key.mid(longTextGroup.size()) : key);
    return keys;
}

QString KeyValueStore::filePath() const { return m_settings->fileName(); }

void KeyValueStore::apply(const Changes& changes)
{
    // Files that may no longer be named once the INI file is written.
    QSet<QString> replaced;
    QSet<QString> keysChanged;
    for (const auto& [key, value] : changes.m_changes) {
        keysChanged.insert(key);
        const QString named = m_settings->value(longTextKey(key)).toString();
        if (!named.isEmpty())
            replaced.insert(named);
        const bool longText = value && value->typeId() == QMetaType::QString && value->toString().size() > longTextChars;
        if (longText) {
            // The text's own file first, complete on disk before anything names it.
            const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".txt");
            QDir().mkpath(longTextFolder());
            QSaveFile file(longTextFolder() + QLatin1Char('/') + name);
            const QString text = value->toString();
            if (file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0 && file.commit()) {
                m_settings->setValue(longTextKey(key), name);
                m_settings->remove(key);
                m_longTexts.insert(key, {name, text});
                continue;
            }
            qWarning().noquote() << QStringLiteral("The store could not write a file of its own for %1 (%2); it is kept inline")
                                        .arg(key, file.errorString());
        }
        m_longTexts.remove(key);
        m_settings->remove(longTextKey(key));
        if (value)
            m_settings->setValue(key, *value);
        else
            m_settings->remove(key);
    }
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        return;
    // Files of long texts the INI file no longer names.
    for (const QString& key : keysChanged)
        replaced.remove(m_settings->value(longTextKey(key)).toString());
    for (const QString& name : replaced)
        QFile::remove(longTextFolder() + QLatin1Char('/') + name);
}

QString KeyValueStore::longTextKey(const QString& key) const { return longTextGroup + key; }

QString KeyValueStore::longTextFolder() const { return m_settings->fileName() + QStringLiteral(".texts"); }

std::optional<QString> KeyValueStore::readLongText(const QString& key) const
{
    const QString name = m_settings->value(longTextKey(key)).toString();
    if (name.isEmpty())
        return std::nullopt;
    if (const auto cached = m_longTexts.constFind(key); cached != m_longTexts.constEnd() && cached->first == name)
        return cached->second;
    QFile file(longTextFolder() + QLatin1Char('/') + name);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << QStringLiteral("The store's file for %1 cannot be read: %2").arg(key, file.errorString());
        return std::nullopt;
    }
    const QString text = QString::fromUtf8(file.readAll());
    m_longTexts.insert(key, {name, text});
    return text;
}

void KeyValueStore::removeUnnamedLongTexts()
{
    const QDir folder(longTextFolder());
    if (!folder.exists())
        return;
    QSet<QString> named;
    for (const QString& key : m_settings->allKeys()) {
        if (key.startsWith(longTextGroup))
            named.insert(m_settings->value(key).toString());
    }
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const QFileInfo& file : folder.entryInfoList(QDir::Files)) {
        if (!named.contains(file.fileName()) && file.lastModified().secsTo(now) > unnamedFileAgeSeconds)
            QFile::remove(file.filePath());
    }
}
