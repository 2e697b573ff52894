#pragma once

#include "domain/records/batch_record.h"
#include "domain/records/user_record.h"

#include <QString>

#include <optional>

// The rules the tutor's and the mentor's dashboards share, without widgets.
namespace StaffDashboardRules {

constexpr int sideMenuWidth = 260;
// The overview's padding on each side.
constexpr int pagePadding = 24;
// The quick actions: 4 columns when the grid has more than 600 pixels, else 2.
constexpr int quickActionColumns(int gridWidth) { return gridWidth > 600 ? 4 : 2; }
// A quick action's width over its height, and the gap between them both ways.
constexpr double quickActionAspect = 1.5;
constexpr int quickActionGap = 12;
// The tutor's card names this many students and counts the rest.
constexpr int shownStudents = 8;
// The mentor's page is a column at most this wide, centred.
constexpr int mentorColumnWidth = 1000;

// The batches of the profile, in its order: none while the profile is
// absent, an empty list when `batches` is missing or not a list. Entries that
// are not objects are passed over: there is nothing to show or open for them.
std::optional<QList<BatchRecord>> batchesOf(const std::optional<UserProfile>& profile);

// "1 Batch", "3 Batches", "0 Batches".
QString batchCount(qsizetype count);
// The line after the first eight students: "+ 4 more"; empty for eight or fewer.
QString moreStudents(qsizetype count);
// The tutor's greeting: the profile's name, else "Tutor".
QString tutorName(const std::optional<UserProfile>& profile);

} // namespace StaffDashboardRules
