/*
 * Writes and reads a batch's class time as 12-hour text and its start date as ISO-8601 text.
 * parsePeriod splits a period on '-' and gives each side to parseTime, which reads back what
 * formatTime writes. writeStartDate writes a moment in the form parseStartDate read it in.
 */
#include "presentation/features/admin/batches/batch_times.h"

#include <QStringList>
#include <QTimeZone>

namespace BatchTimes {

QString formatTime(QTime time)
{
    // Hours 0 and 12 both show as 12; hour 13 becomes 1, padded to "01".
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.hour() >= 12 ? QStringLiteral("PM") : QStringLiteral("AM"));
}

QString formatTimePeriod(QTime start, QTime end)
{
    return formatTime(start) + QStringLiteral(" - ") + formatTime(end);
}

std::optional<QTime> parseTime(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() < 2)
        return std::nullopt;
    bool ok = false;
    int hour = parts.at(0).toInt(&ok);
    if (!ok)
        return std::nullopt;
    const int minute = parts.at(1).left(2).toInt(&ok);
    if (!ok)
        return std::nullopt;
    // The period starts at the fourth character, after the two minute digits and a space: "30 PM"
    // gives "PM", while "00" from "17:00" gives none, so the hour stays as written.
    const QString period = parts.at(1).mid(3).trimmed().toUpper();
    // 12 PM stays 12 and 12 AM becomes 0; "13:00 PM" becomes hour 25, which QTime rejects, giving
    // none.
    if (period == QLatin1String("PM") && hour != 12)
        hour += 12;
    else if (period == QLatin1String("AM") && hour == 12)
        hour = 0;
    const QTime time(hour, minute);
    return time.isValid() ? std::optional(time) : std::nullopt;
}

std::optional<std::pair<QTime, QTime>> parsePeriod(const std::optional<QString>& period)
{
    if (!period)
        return std::nullopt;
    // A text with a second '-' splits into three parts and gives none.
    const QStringList parts = period->split(QLatin1Char('-'));
    if (parts.size() != 2)
        return std::nullopt;
    const std::optional<QTime> start = parseTime(parts.at(0).trimmed());
    const std::optional<QTime> end = parseTime(parts.at(1).trimmed());
    if (!start || !end)
        return std::pair(QTime(10, 0), QTime(12, 0));
    return std::pair(*start, *end);
}

QString localDateTime(const QDateTime& moment)
{
    return moment.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

QDateTime parseStartDate(const QString& text)
{
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

QString writeStartDate(const QDateTime& moment)
{
    // A text read without an offset parses as local time, so it goes back without a zone.
    if (moment.timeSpec() == Qt::LocalTime)
        return localDateTime(moment);
    return moment.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z');
}

} // namespace BatchTimes
