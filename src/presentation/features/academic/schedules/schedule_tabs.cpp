/*
 * Sorts loaded sessions into Today, Upcoming and Recent, and writes a day the way the cards show
 * it. `split` converts each session's date-time into the zone once, compares its calendar day with
 * today, and stores the converted time at the same index as the session in its tab. `of` and
 * `timesOf` return the matching pair of lists for a tab, so index i in one lines up with index i
 * in the other.
 */
#include "presentation/features/academic/schedules/schedule_tabs.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace ScheduleDays {

QDateTime inZone(const ScheduleRecord& session, const QTimeZone& zone)
{
    const QDateTime when = session.dateTime();
    // An unreadable date is returned as an invalid date-time rather than converted, and `split`
    // sends it to Recent.
    return when.isValid() ? when.toTimeZone(zone) : QDateTime();
}

QString cardDate(const QDate& day)
{
    // "dddd, MMM d, yyyy" in US English, put together from names looked up
    // once: a year of sessions is a year of dates to write.
    static const QLocale usEnglish(QLocale::English, QLocale::UnitedStates);
    static const auto names = [] {
        // Slot 0 of each array stays empty: `dayOfWeek` runs 1 to 7 and `month` 1 to 12, and both
        // are used directly as indices.
        std::array<QString, 8> days;
        std::array<QString, 13> months;
        for (int i = 1; i <= 7; ++i)
            days[size_t(i)] = usEnglish.dayName(i, QLocale::LongFormat);
        for (int i = 1; i <= 12; ++i)
            months[size_t(i)] = usEnglish.monthName(i, QLocale::ShortFormat);
        return std::pair(days, months);
    }();
    // Invalid days and years before 1 fall back to QLocale's own formatting. The padding below
    // suits positive years only: year 5 gives "0005".
    if (!day.isValid() || day.year() < 1)
        return usEnglish.toString(day, QStringLiteral("dddd, MMM d, yyyy"));
    return names.first[size_t(day.dayOfWeek())] + QStringLiteral(", ") + names.second[size_t(day.month())] + QLatin1Char(' ')
           + QString::number(day.day()) + QStringLiteral(", ") + QString::number(day.year()).rightJustified(4, QLatin1Char('0'));
}

} // namespace ScheduleDays

ScheduleTabs ScheduleTabs::split(const QList<ScheduleRecord>& sessions, const QDate& today, const QTimeZone& zone)
{
    ScheduleTabs tabs;
    // Recent is sorted by the full date-time, each read once.
    std::vector<std::pair<QDateTime, qsizetype>> past;
    for (qsizetype i = 0; i < sessions.size(); ++i) {
        const QDateTime when = ScheduleDays::inZone(sessions.at(i), zone);
        const QDate day = when.date();
        if (day.isValid() && day == today) {
            tabs.today.append(sessions.at(i));
            tabs.todayTimes.append(when);
        } else if (day.isValid() && day > today) {
            tabs.upcoming.append(sessions.at(i));
            tabs.upcomingTimes.append(when);
        } else {
            // Earlier days and invalid dates both end up here. The index lets the record be
            // fetched again after sorting.
            past.emplace_back(when, i);
        }
    }
    // Newest first; unreadable dates (invalid) last, in the server's order.
    std::stable_sort(past.begin(), past.end(), [](const auto& a, const auto& b) {
        // A valid time sorts before an invalid one. Two invalid times compare equal, so
        // `stable_sort` keeps them in input order.
        if (a.first.isValid() != b.first.isValid())
            return a.first.isValid();
        return a.first.isValid() && a.first > b.first;
    });
    tabs.recent.reserve(qsizetype(past.size()));
    tabs.recentTimes.reserve(qsizetype(past.size()));
    for (const auto& [when, index] : past) {
        tabs.recent.append(sessions.at(index));
        tabs.recentTimes.append(when);
    }
    return tabs;
}

const QList<ScheduleRecord>& ScheduleTabs::of(ScheduleTab tab) const
{
    switch (tab) {
    case ScheduleTab::today:
        return today;
    case ScheduleTab::upcoming:
        return upcoming;
    case ScheduleTab::recent:
        return recent;
    }
    // Not reached for the three enumerators; it gives every path a reference to return.
    return today;
}

const QList<QDateTime>& ScheduleTabs::timesOf(ScheduleTab tab) const
{
    switch (tab) {
    case ScheduleTab::today:
        return todayTimes;
    case ScheduleTab::upcoming:
        return upcomingTimes;
    case ScheduleTab::recent:
        return recentTimes;
    }
    return todayTimes;
}
