/*
 * Derives the day key that a session's notes are grouped under, and picks the criteria those notes
 * are reviewed against.
 */
#include "domain/session_notes_rules.h"

#include <QDateTime>

namespace SessionNotes {

std::optional<QString> sessionKey(const QString& dateTime)
{
    QDateTime moment = QDateTime::fromString(dateTime.trimmed(), Qt::ISODateWithMs);
    if (!moment.isValid())
        return std::nullopt;
    // Only an offset time moves to UTC: 01:00 at +05:30 falls on the previous UTC day, while UTC
    // and local times keep their written day.
    if (moment.timeSpec() == Qt::OffsetFromUTC)
        moment = moment.toUTC();
    return moment.date().toString(Qt::ISODate);
}

const QStringList& defaultCriteria()
{
    static const QStringList criteria{QStringLiteral("Completed on time"), QStringLiteral("Missing content"),
                                      QStringLiteral("Neatness"), QStringLiteral("No correction")};
    return criteria;
}

QStringList reviewCriteria(const QList<TeacherNote>& teacherNotes)
{
    if (!teacherNotes.isEmpty())
        if (const auto criteria = teacherNotes.first().criteria())
            return *criteria;
    return defaultCriteria();
}

} // namespace SessionNotes
