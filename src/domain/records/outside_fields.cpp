/*
 * Cuts over-long record texts with OutsideText::cut. Only the first cut under each field name is
 * logged, using a set shared by all threads.
 */
#include "domain/records/outside_fields.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QMutex>
#include <QSet>

Q_LOGGING_CATEGORY(outsideFieldsLog, "korvani.records")

namespace OutsideFields {

namespace {

// Records are read on worker threads too.
void noteCut(const char* field, qsizetype length, qsizetype maxChars)
{
    // The set keys on the name's bytes, not its pointer, so equal names log once. The lock guards
    // only the set, and the message is written after the lock is released.
    static QMutex mutex;
    static QSet<QByteArray> logged;
    {
        const QMutexLocker lock(&mutex);
        if (logged.contains(QByteArray(field)))
            return;
        logged.insert(QByteArray(field));
    }
    qCInfo(outsideFieldsLog).noquote() << QStringLiteral("%1 of %2 characters is cut to %3 (logged once)")
                                              .arg(QLatin1String(field))
                                              .arg(length)
                                              .arg(maxChars);
}

} // namespace

QString cut(const QString& text, qsizetype maxChars, const char* field)
{
    // A text at or under the limit is returned unchanged and nothing is logged.
    if (text.size() <= maxChars)
        return text;
    noteCut(field, text.size(), maxChars);
    return OutsideText::cut(text, maxChars);
}

std::optional<QString> cut(const std::optional<QString>& text, qsizetype maxChars, const char* field)
{
    // None stays none, with no log entry.
    if (!text)
        return text;
    return cut(*text, maxChars, field);
}

} // namespace OutsideFields
