#pragma once

#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>
#include <utility>

// The written forms of a batch's class time and start date.
namespace BatchTimes {

// One time as "hh:mm AP" on a 12-hour clock: 00:05 is "12:05 AM", 13:30 "01:30 PM".
QString formatTime(QTime time);
// The class time: the two times joined by " - ".
QString formatTimePeriod(QTime start, QTime end);
// One written time back ("05:30 PM", "17:00"): the hour before ":", the
// minutes from the next two characters, and "AM" or "PM" after them when
// given; none for a text of another form.
std::optional<QTime> parseTime(const QString& text);
// The start and end an edit begins from: a period of two parts gives both
// (10:00 and 12:00 when either does not parse); anything else gives none.
std::optional<std::pair<QTime, QTime>> parsePeriod(const std::optional<QString>& period);

// A start date sent as local time without a zone, to the millisecond.
QString localDateTime(const QDateTime& moment);
// A start date read from the server's ISO-8601 text; invalid when the text does not parse.
QDateTime parseStartDate(const QString& text);
// How a start date goes back: a moment read with a zone is written in UTC with
// "Z", one without a zone as local time.
QString writeStartDate(const QDateTime& moment);

} // namespace BatchTimes
