/*
 * Reads the dashboard figures out of the JSON record: total() looks up one count under `totals`,
 * and registrationTrends() turns each key of `registrationTrends` into a period with its label and
 * student count, then sorts the periods by key.
 */
#include "domain/records/admin_stats.h"

#include "core/json/shown_number.h"

#include <algorithm>

qint64 AdminStats::total(QLatin1String key) const
{
    return ShownNumber::countOf(object(QLatin1String("totals")).value(key));
}

QList<AdminStats::Registrations> AdminStats::registrationTrends() const
{
    QList<Registrations> periods;
    const JsonObject trends = object(QLatin1String("registrationTrends"));
    for (auto entry = trends.constBegin(); entry != trends.constEnd(); ++entry) {
        const QString period = Json::textOf(entry.key());
        const JsonValue students = entry.value().toMap().value(QLatin1String("student"));
        // "2024-09" splits into "2024" and "09", giving the label "09"; a key without "-" gives an
        // empty label.
        const QStringList parts = period.split(QLatin1Char('-'));
        periods.append({period, parts.size() > 1 ? parts.at(1) : QString(),
                        students.isInteger() || students.isDouble() ? ShownNumber::of(students, ShownNumber::count).value_or(0) : 0.0});
    }
    // Sorting is by text, so "2024-10" comes before "2024-9".
    std::sort(periods.begin(), periods.end(),
              [](const Registrations& a, const Registrations& b) { return a.period < b.period; });
    return periods;
}
