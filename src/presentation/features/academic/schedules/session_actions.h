#pragma once

#include "domain/records/schedule_record.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The rules of the dialogs a schedule card opens, without widgets.

// The attendance dialog's working values: one row per student offered, in
// the order the students first appear among the session's records. Students
// on leave are never offered. Absent keeps the late flag and the sweets: they
// are sent as they stand.
class AttendanceSheet {
public:
    static constexpr int maxSweets = 3;

    struct Row {
        QString studentId;
        QString name;
        bool present = false;
        bool isLate = false;
        int sweets = 0;
        bool operator==(const Row&) const = default;
    };

    // The rows of the session `scheduleId` from the loaded attendance records:
    // those of the session whose status is not "Leave". A record "Present"
    // starts present, any other status absent. A student with two records
    // is offered once, where first listed, with the later record's values.
    static AttendanceSheet forSession(const QString& scheduleId, const QList<AttendanceRecord>& records);

    bool isEmpty() const { return m_rows.isEmpty(); }
    const QList<Row>& rows() const { return m_rows; }

    void setPresent(int row, bool present);
    void setLate(int row, bool late);
    // Tapping candy `mark` (1 to 3) gives that many sweets, or none when the
    // student already has exactly that many.
    void tapSweet(int row, int mark);
    static int sweetsAfterTap(int sweets, int mark);

    // One entry per row, in order: what "Save Attendance" sends.
    QList<AttendanceEntry> entries() const;

private:
    QList<Row> m_rows;
};

namespace SessionActions {

// The red bar when a session has no one to mark.
inline QString noStudentsText() { return QStringLiteral("No students found for this schedule (or all are on leave)"); }
// The green bar when a session has no request waiting.
inline QString noPendingText() { return QStringLiteral("No pending leave requests for this schedule"); }

// The reason to send, trimmed; none when only white space was typed (then
// nothing is sent and nothing said).
std::optional<QString> leaveReason(const QString& typed);

// The leave requests of the session that wait for a decision, in the loaded order.
QList<LeaveRequest> pendingLeaveRequests(const QString& scheduleId, const QList<LeaveRequest>& requests);

// The days the postponement picker offers: from today to 365 days from now,
// the day 24 hours from now selected.
struct PostponeRange {
    QDate first;
    QDate last;
    QDate initial;
    static PostponeRange from(const QDateTime& now);
};
// The new date sent for a picked day: local midnight without zone, with
// milliseconds ("2025-03-11T00:00:00.000").
QString postponeDateText(const QDate& day);

// The link the class-link dialog saves: the field's text, trimmed (an empty
// text is saved too: it removes the link).
inline QString classLinkToSave(const QString& typed) { return typed.trimmed(); }
// Opens a batch's class link under the one rule for outside links
// (UrlLauncher::openLink: web addresses, mailto:, tel: and the meeting
// applications' own schemes, nothing else): nothing to say when the system
// took it; otherwise the red bar's text ("This class link is not a web
// address." for a link the rule refuses, which opens nothing; "Could not
// launch " and the address when the system could not open it).
std::optional<QString> openClassLink(const QString& link);

// The note upload form's complaints: "Required" under an empty field (white
// space counts as filled), and "Please select a file" when no file is chosen.
struct NoteUploadCheck {
    bool titleMissing = false;
    bool descriptionMissing = false;
    bool fileMissing = false;

    bool passes() const { return !titleMissing && !descriptionMissing && !fileMissing; }
    static NoteUploadCheck of(const QString& title, const QString& description, bool hasFile);
};
inline QString requiredText() { return QStringLiteral("Required"); }
inline QString selectFileText() { return QStringLiteral("Please select a file"); }
// The extensions the note's file picker accepts.
QStringList noteFileExtensions();

} // namespace SessionActions
