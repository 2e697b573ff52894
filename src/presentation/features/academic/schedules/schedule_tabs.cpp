#include "presentation/features/academic/schedules/schedule_tabs.h"

#include <QLocale>

#include <algorithm>
#include <utility>
#include <vector>

namespace ScheduleDays {

QDateTime inZone(const ScheduleRecord& session, const QTimeZone& zone)
{
    const QDateTime when = session.dateTime();
    return when.isValid() ? when.toTimeZone(zone) : QDateTime();
}

QString cardDate(const QDate& day)
{
    static const QLocale usEnglish(QLocale::English, QLocale::UnitedStates);
    return usEnglish.toString(day, QStringLiteral("dddd, MMM d, yyyy"));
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
        if (day.isValid() && day == today)
            tabs.today.append(sessions.at(i));
        else if (day.isValid() && day > today)
            tabs.upcoming.append(sessions.at(i));
        else
            past.emplace_back(when, i);
    }
    // Newest first; unreadable dates (invalid) last, in the server's order.
    std::stable_sort(past.begin(), past.end(), [](const auto& a, const auto& b) {
        if (a.first.isValid() != b.first.isValid())
            return a.first.isValid();
        return a.first.isValid() && a.first > b.first;
    });
    tabs.recent.reserve(qsizetype(past.size()));
    for (const auto& [when, index] : past)
        tabs.recent.append(sessions.at(index));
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
    return today;
}
