/*
 * Implements the widget-free worksheet rules: reading and writing the server's date-times, turning
 * session records into selectable days, building the two date-picker ranges, choosing where a tap
 * leads and parsing a typed score. pastSessionDays and dueLine both rely on parseDateTime, and the
 * pickers take the day lists it helps produce.
 */
#include "presentation/features/academic/worksheets/worksheet_rules.h"

#include <QLocale>
#include <QTimeZone>

#include <cmath>

namespace WorksheetRules {

QList<QDate> pastSessionDays(const QList<ScheduleRecord>& sessions)
{
    QList<QDate> days;
    for (const ScheduleRecord& session : sessions) {
        // A record without a date key is skipped, and so is one whose date does not parse.
        if (!session.contains(QLatin1String("date")))
            continue;
        if (const auto when = parseDateTime(session.dateText()))
            days.append(when->toLocalTime().date());
    }
    return days;
}

std::optional<QDateTime> parseDateTime(const QString& text)
{
    if (text.isEmpty())
        return std::nullopt;
    // A value with milliseconds is tried first and plain ISO second, so both "…T10:00:00.000Z" and
    // "…T10:00:00Z" are accepted.
    QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(text, Qt::ISODate);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed;
}

QDateTime dayStart(const QDate& day) { return QDateTime(day, QTime(0, 0)); }

QString isoText(const QDateTime& dateTime)
{
    const QString text = dateTime.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    // UTC, and a fixed offset of zero, are written with a trailing "Z" after the milliseconds.
    if (dateTime.timeSpec() == Qt::UTC || (dateTime.timeSpec() == Qt::OffsetFromUTC && dateTime.offsetFromUtc() == 0))
        return text + QLatin1Char('Z');
    // A non-zero fixed offset keeps that offset in Qt's ISO form, for example ending in "+02:00".
    if (dateTime.timeSpec() == Qt::OffsetFromUTC)
        return dateTime.toString(Qt::ISODateWithMs);
    return text;
}

// The value is converted to local time first, so 23:30 UTC counts as the next day in a zone east
// of UTC.
QString dayText(const QDateTime& dateTime) { return dateTime.toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd")); }

QString dueLine(const QString& dueDate)
{
    const auto due = parseDateTime(dueDate);
    return QStringLiteral("Due: ") + (due ? dayText(*due) : QString());
}

DatePickerOptions sessionPicker(const QList<QDate>& pastDays, const QDate& today, std::optional<QDate> opening)
{
    DatePickerOptions options;
    options.first = QDate(2000, 1, 1);
    options.last = today;
    // Falls back to the first past day, or to today when there are none; an opening day that is
    // not in the list is still the day shown first.
    options.initial = opening.value_or(pastDays.isEmpty() ? today : pastDays.first());
    options.selectable = [pastDays](const QDate& day) { return pastDays.contains(day); };
    return options;
}

DatePickerOptions duePicker(const QDate& today, const QDate& opening)
{
    DatePickerOptions options;
    options.first = today;
    // The range ends on 1 January 2030 until today is within a year of it, and after that it
    // always runs a year past today.
    options.last = std::max(QDate(2030, 1, 1), today.addYears(1));
    options.initial = opening;
    return options;
}

Tap tapFor(std::optional<UserRole> role)
{
    // A missing role compares unequal to student, so it leads to the submissions list.
    return role == UserRole::student ? Tap::studentSubmission : Tap::submissionsList;
}

std::optional<double> scoreFromText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // Only digits, '.', '-' and '+' pass, which rejects "1,5", "1e3" and "inf" before any
    // conversion.
    for (const QChar c : trimmed)
        if (!(c.isDigit() || c == u'.' || c == u'-' || c == u'+'))
            return std::nullopt;
    bool ok = false;
    // The C locale keeps '.' as the decimal point whatever the user's locale; the finiteness check
    // rejects values that overflow.
    const double value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString maxScoreText(const QString& maxScore) { return maxScore.isEmpty() ? QStringLiteral("100") : maxScore; }

} // namespace WorksheetRules
