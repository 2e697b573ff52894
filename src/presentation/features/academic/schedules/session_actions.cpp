/*
 * Holds the logic behind the session dialogs, apart from any widget. It builds and edits an
 * attendance sheet from loaded records, picks out pending leave requests, and works out the
 * postpone date range and the text sent for it. It also opens a class link and turns a failure
 * into a message, and checks which parts of a note upload are missing.
 */
#include "presentation/features/academic/schedules/session_actions.h"

#include "core/text/outside_text.h"
#include "platform/url_launcher.h"

#include <QHash>

AttendanceSheet AttendanceSheet::forSession(const QString& scheduleId, const QList<AttendanceRecord>& records)
{
    AttendanceSheet sheet;
    QHash<QString, int> seen;
    for (const AttendanceRecord& record : records) {
        // Records of other sessions and records with leave status are skipped, so a student on
        // leave gets no row.
        if (record.scheduleId() != scheduleId || record.attendanceStatus() == AttendanceStatus::leave)
            continue;
        const QString student = record.studentId();
        // Present only for the present status; any other status kept here starts unticked.
        const Row row{student, record.studentName(), record.attendanceStatus() == AttendanceStatus::present, record.isLate(),
                      record.sweets()};
        // A student listed twice keeps the place of the first record and the values of the last.
        if (const auto found = seen.constFind(student); found != seen.constEnd()) {
            sheet.m_rows[*found] = row;
            continue;
        }
        // The index is recorded before the append, so it equals the new row's position.
        seen.insert(student, int(sheet.m_rows.size()));
        sheet.m_rows.append(row);
    }
    return sheet;
}

void AttendanceSheet::setPresent(int row, bool present)
{
    if (row >= 0 && row < m_rows.size())
        m_rows[row].present = present;
}

void AttendanceSheet::setLate(int row, bool late)
{
    if (row >= 0 && row < m_rows.size())
        m_rows[row].isLate = late;
}

void AttendanceSheet::tapSweet(int row, int mark)
{
    // Rows out of range and marks outside 1..`maxSweets` are ignored.
    if (row >= 0 && row < m_rows.size() && mark >= 1 && mark <= maxSweets)
        m_rows[row].sweets = sweetsAfterTap(m_rows[row].sweets, mark);
}

// Tapping the current mark clears it: with 3 sweets, tapping 3 gives 0, while tapping 2 gives 2.
int AttendanceSheet::sweetsAfterTap(int sweets, int mark) { return sweets == mark ? 0 : mark; }

QList<AttendanceEntry> AttendanceSheet::entries() const
{
    QList<AttendanceEntry> entries;
    entries.reserve(m_rows.size());
    for (const Row& row : m_rows)
        entries.append({row.studentId, row.present, row.isLate, row.sweets});
    return entries;
}

namespace SessionActions {

std::optional<QString> leaveReason(const QString& typed)
{
    const QString reason = typed.trimmed();
    // A reason of only whitespace becomes no reason, so nothing is submitted.
    return reason.isEmpty() ? std::nullopt : std::optional(reason);
}

QList<LeaveRequest> pendingLeaveRequests(const QString& scheduleId, const QList<LeaveRequest>& requests)
{
    QList<LeaveRequest> pending;
    for (const LeaveRequest& request : requests) {
        if (request.scheduleId() == scheduleId && request.leaveStatus() == LeaveStatus::pending)
            pending.append(request);
    }
    return pending;
}

PostponeRange PostponeRange::from(const QDateTime& now)
{
    const QDateTime local = now.toLocalTime();
    // Three dates come from one local time: the first pickable day is today, the last is the same
    // day a year on, and the initial one is the day 24 hours from now.
    return {local.date(), local.addDays(365).date(), local.addSecs(24 * 60 * 60).date()};
}

// The chosen day at midnight, written without any zone offset.
QString postponeDateText(const QDate& day) { return day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T00:00:00.000"); }

std::optional<QString> openClassLink(const QString& link)
{
    const QString address = link.trimmed();
    // The trimmed text is both what gets opened and what a failure message quotes.
    switch (UrlLauncher::openLink(QUrl(address))) {
    case UrlLauncher::Outcome::opened:
        return std::nullopt;
    case UrlLauncher::Outcome::refused:
        return QStringLiteral("This class link is not a web address.");
    case UrlLauncher::Outcome::failed:
        // A long address is shortened to one line's worth of characters before it is shown.
        return QStringLiteral("Could not launch ") + OutsideText::cut(address, OutsideText::lineChars);
    }
    // Not reached for the three outcomes; it gives every path a value.
    return std::nullopt;
}

NoteUploadCheck NoteUploadCheck::of(const QString& title, const QString& description, bool hasFile)
{
    // Each flag marks a missing part. The texts are not trimmed, so only an empty string counts as
    // missing, not one of spaces.
    return {title.isEmpty(), description.isEmpty(), !hasFile};
}

QStringList noteFileExtensions() { return {QStringLiteral("pdf"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")}; }

} // namespace SessionActions
