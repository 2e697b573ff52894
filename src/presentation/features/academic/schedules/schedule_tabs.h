#pragma once

#include "domain/records/schedule_record.h"

#include <QDate>
#include <QList>
#include <QTimeZone>

// The three tabs of the schedules screen.
enum class ScheduleTab { today, upcoming, recent };

// The sessions split by their calendar day in the user's time zone: the
// session's date-time converted to that zone, its day compared with today.
// Today and Upcoming keep the server's order; Recent is newest first by the
// full date-time. A session whose date cannot be read goes to Recent, last.
struct ScheduleTabs {
    QList<ScheduleRecord> today;
    QList<ScheduleRecord> upcoming;
    QList<ScheduleRecord> recent;
    // Each session's date-time in the zone, in the order of its tab's list
    // (invalid when its date cannot be read): read once, for the cards too.
    QList<QDateTime> todayTimes;
    QList<QDateTime> upcomingTimes;
    QList<QDateTime> recentTimes;

    static ScheduleTabs split(const QList<ScheduleRecord>& sessions, const QDate& today,
                              const QTimeZone& zone = QTimeZone::systemTimeZone());

    const QList<ScheduleRecord>& of(ScheduleTab tab) const;
    const QList<QDateTime>& timesOf(ScheduleTab tab) const;
};

namespace ScheduleDays {

// The session's date-time in `zone`; invalid when its date cannot be read.
QDateTime inZone(const ScheduleRecord& session, const QTimeZone& zone);
// The day as the cards write it, in US English: "Tuesday, Mar 11, 2025".
QString cardDate(const QDate& day);

} // namespace ScheduleDays
