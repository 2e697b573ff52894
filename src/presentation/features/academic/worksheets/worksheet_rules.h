#pragma once

#include "domain/records/schedule_record.h"
#include "domain/records/user_record.h"
#include "widgets/date_picker/date_picker_model.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The rules of the worksheet screens that need no widgets: dates as the
// forms read and send them, the pickers' ranges, where a tap leads, and the
// score a grader types.
namespace WorksheetRules {

// The calendar day of each past session that has a `date`, in reply order
// (duplicates kept): a time given in UTC counts for the local day it falls on.
QList<QDate> pastSessionDays(const QList<ScheduleRecord>& sessions);

// A date-time the server wrote, parsed (keeping its zone); none when missing
// or unreadable.
std::optional<QDateTime> parseDateTime(const QString& text);
// A picked day as the forms hold it: local midnight.
QDateTime dayStart(const QDate& day);
// A form's date-time as it is sent: ISO 8601 with milliseconds, with "Z"
// when it is in UTC and without a zone otherwise.
QString isoText(const QDateTime& dateTime);
// The local calendar day of a date-time, "yyyy-MM-dd".
QString dayText(const QDateTime& dateTime);
// "Due: " and the local day of a worksheet's `dueDate` (empty text when unreadable).
QString dueLine(const QString& dueDate);

// The session picker: 1 January 2000 to today, only past session days,
// opening at `opening` (else the first past session day).
DatePickerOptions sessionPicker(const QList<QDate>& pastDays, const QDate& today, std::optional<QDate> opening);
// The due-date picker: today to the later of 1 January 2030 and a year from
// today, opening at `opening`.
DatePickerOptions duePicker(const QDate& today, const QDate& opening);

// Where tapping a worksheet leads: a student opens their own submission,
// everyone else (also a user without a role) the submissions to grade.
enum class Tap { studentSubmission, submissionsList };
Tap tapFor(std::optional<UserRole> role);

// A typed score: an integer or a decimal, surrounding blanks ignored; none
// for anything else (an empty text, letters, "1,5", "inf").
std::optional<double> scoreFromText(const QString& text);
// The maximum score a grade dialog shows: the worksheet's `maxScore` as
// text, else 100.
QString maxScoreText(const QString& maxScore);

} // namespace WorksheetRules
