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

#include <atomic>
#include <mutex>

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

// A text of Changes::setMadeString: made once, by whichever thread needs it first.
struct MadeText {
    std::function<QByteArray()> make;
    std::once_flag once;
    QByteArray utf8;

    const QByteArray& get()
    {
        std::call_once(once, [this] { utf8 = make(); });
        return utf8;
    }
};
using MadeTextPointer = std::shared_ptr<MadeText>;

MadeTextPointer madeText(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<MadeTextPointer>() ? value.value<MadeTextPointer>() : nullptr;
}

// A value as the store keeps it: a made text as its text.
QVariant plainValue(const QVariant& value)
{
    if (const MadeTextPointer made = madeText(value))
        return QString::fromUtf8(made->get());
    return value;
}

// Whether a text of `utf8` is longer than `chars` characters (UTF-16 code units).
bool longerThan(const QByteArray& utf8, qsizetype chars)
{
    if (utf8.size() <= chars)
        return false;   // never more characters than bytes
    if (utf8.size() > 3 * chars)
        return true;    // at most three bytes a character
    return QString::fromUtf8(utf8).size() > chars;
}

} // namespace

KeyValueStore::Changes& KeyValueStore::Changes::setMadeString(const QString& key, std::function<QByteArray()> make)
{
    auto made = std::make_shared<MadeText>();
    made->make = std::move(make);
    m_changes.append({key, QVariant::fromValue(MadeTextPointer(std::move(made)))});
    return *this;
}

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

// Changes not yet in the INI file. The files of their long texts are written
// by the writer thread, which sets `files` and then `isWritten`.
struct KeyValueStore::PendingWrite {
    Changes changes;
    QHash<QString, QString> files;   // by key: the file written, or empty when it could not be
    std::atomic<bool> isWritten = false;
};

KeyValueStore::KeyValueStore() : KeyValueStore(defaultStorePath()) {}

KeyValueStore::KeyValueStore(const QString& filePath)
    : m_settings(std::make_unique<QSettings>(filePath, QSettings::IniFormat))
{
    removeUnnamedLongTexts();
}

KeyValueStore::~KeyValueStore() { waitForWrites(); }

std::optional<std::optional<QVariant>> KeyValueStore::pendingValue(const QString& key) const
{
    for (auto write = m_pending.crbegin(); write != m_pending.crend(); ++write) {
        const auto& changes = (*write)->changes.m_changes;
        for (auto change = changes.crbegin(); change != changes.crend(); ++change) {
            if (change->first == key)
                return change->second;
        }
    }
    return std::nullopt;
}

std::optional<QString> KeyValueStore::getString(const QString& key) const
{
    if (const auto pending = pendingValue(key))
        return *pending ? std::optional<QString>(plainValue(**pending).toString()) : std::nullopt;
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
    const auto pending = pendingValue(key);
    const QString text = pending ? (*pending ? plainValue(**pending).toString() : QString()) : m_settings->value(key).toString();
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<bool> KeyValueStore::getBool(const QString& key) const
{
    const auto pending = pendingValue(key);
    const QVariant value = pending ? plainValue(pending->value_or(QVariant())) : m_settings->value(key);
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
    if (const auto pending = pendingValue(key))
        return pending->has_value();
    return m_settings->contains(key) || m_settings->contains(longTextKey(key));
}

void KeyValueStore::remove(const QString& key) { apply(Changes().remove(key)); }

QStringList KeyValueStore::keys() const
{
    QStringList keys;
    for (const QString& key : m_settings->allKeys())
        keys.append(key.startsWith(longTextGroup) ? key.mid(longTextGroup.size()) : key);
    for (const auto& write : m_pending) {
        for (const auto& [key, value] : write->changes.m_changes) {
            keys.removeAll(key);
            if (value)
                keys.append(key);
        }
    }
    return keys;
}

QString KeyValueStore::filePath() const { return m_settings->fileName(); }

void KeyValueStore::apply(const Changes& changes)
{
    if (m_pending.isEmpty())
        return commit(changes, {});
    auto write = std::make_shared<PendingWrite>();
    write->changes = changes;
    write->isWritten.store(true);
    m_pending.append(write);
}

void KeyValueStore::applyLater(const Changes& changes)
{
    // The texts that may be long, each with the name of its file to be.
    QList<std::pair<QString, QString>> files;   // key, name
    QList<QVariant> texts;
    for (const auto& [key, value] : changes.m_changes) {
        if (value && (madeText(*value) || (value->typeId() == QMetaType::QString && value->toString().size() > longTextChars))) {
            files.append({key, QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".txt")});
            texts.append(*value);
        }
    }
    if (files.isEmpty())
        return apply(changes);
    auto write = std::make_shared<PendingWrite>();
    write->changes = changes;
    m_pending.append(write);
    if (!m_writer) {
        // One file after another, in the order made.
        m_writer = std::make_unique<WorkerPool>(QStringLiteral("key-value store writer"), 1);
        m_reports = std::make_unique<QObject>();
    }
    std::function<void()> job = [this, write, files, texts, folder = longTextFolder(), reports = m_reports.get()] {
        for (qsizetype n = 0; n < files.size(); ++n) {
            const auto& [key, name] = files.at(n);
            const MadeTextPointer made = madeText(texts.at(n));
            const QByteArray utf8 = made ? made->get() : texts.at(n).toString().toUtf8();
            if (made && !longerThan(utf8, longTextChars))
                continue;   // short: kept inline
            QDir().mkpath(folder);
            QSaveFile file(folder + QLatin1Char('/') + name);
            const bool written = file.open(QIODevice::WriteOnly) && file.write(utf8) >= 0 && file.commit();
            if (!written)
                qWarning().noquote() << QStringLiteral("The store could not write a file of its own for %1 (%2); it is kept inline")
                                            .arg(key, file.errorString());
            write->files.insert(key, written ? name : QString());
        }
        write->isWritten.store(true, std::memory_order_release);
        // The store waits for this thread before it goes, so it is there when the report comes.
        QMetaObject::invokeMethod(reports, [this] { settle(); }, Qt::QueuedConnection);
    };
    // While the threads are being stopped, the files are written here.
    if (!m_writer->tryStart(job))
        job();
}

void KeyValueStore::waitForWrites()
{
    if (m_writer)
        m_writer->waitForDone();
    settle();
}

void KeyValueStore::settle()
{
    while (!m_pending.isEmpty() && m_pending.first()->isWritten.load(std::memory_order_acquire)) {
        const std::shared_ptr<PendingWrite> write = m_pending.takeFirst();
        commit(write->changes, write->files);
    }
}

void KeyValueStore::commit(const Changes& changes, const QHash<QString, QString>& written)
{
    // Files that may no longer be named once the INI file is written.
    QSet<QString> replaced;
    QSet<QString> keysChanged;
    for (const auto& [key, change] : changes.m_changes) {
        keysChanged.insert(key);
        const QString named = m_settings->value(longTextKey(key)).toString();
        if (!named.isEmpty())
            replaced.insert(named);
        if (const auto done = written.constFind(key); done != written.constEnd() && !done->isEmpty()) {
            // Written by the writer thread: only named here. The text is read
            // back from its file when asked for, not held.
            m_settings->setValue(longTextKey(key), *done);
            m_settings->remove(key);
            m_longTexts.remove(key);
            continue;
        }
        const std::optional<QVariant> value = change ? std::optional(plainValue(*change)) : std::nullopt;
        const bool longText = value && value->typeId() == QMetaType::QString && value->toString().size() > longTextChars
                              && !written.contains(key);   // an empty name there: it could not be written, kept inline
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
