/*
 * Implements the dashboards' shared rules: turning a profile's batch entries into records, and the
 * wording of counts and of the tutor's name.
 */
#include "presentation/features/dashboard/staff/staff_dashboard_rules.h"

namespace StaffDashboardRules {

std::optional<QList<BatchRecord>> batchesOf(const std::optional<UserProfile>& profile)
{
    if (!profile)
        return std::nullopt;
    QList<BatchRecord> batches;
    const JsonArray entries = profile->batches();
    batches.reserve(entries.size());
    for (const JsonValue& entry : entries) {
        if (entry.isMap())
            batches.append(BatchRecord(entry.toMap()));
    }
    return batches;
}

QString batchCount(qsizetype count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" Batch") : QStringLiteral(" Batches"));
}

QString moreStudents(qsizetype count)
{
    // With 11 students and shownStudents at 8, this gives "+ 3 more".
    return count > shownStudents ? QStringLiteral("+ %1 more").arg(count - shownStudents) : QString();
}

QString tutorName(const std::optional<UserProfile>& profile)
{
    const QString name = profile ? profile->name() : QString();
    return name.isEmpty() ? QStringLiteral("Tutor") : name;
}

} // namespace StaffDashboardRules
