#pragma once

#include "domain/records/note_submission.h"
#include "domain/records/schedule_record.h"
#include "domain/records/user_record.h"
#include "presentation/features/academic/schedules/schedule_tabs.h"

#include <QHash>
#include <QSet>

#include <optional>

// What a schedule card offers, by the viewer's role, the tab and the session.
//
// | control                        | student | tutor | mentor, admin | tabs            | cancelled |
// | menu (Cancel Session, Postpone)| no      | yes   | yes           | all             | hidden    |
// | "Batch: " line                 | no      | yes   | yes           | all             | shown     |
// | "Join Live Session" (a link)   | yes     | yes   | yes           | Today           | shown     |
// | "Upload Note"/"Note Uploaded"  | yes     | no    | no            | Recent          | shown     |
// | leave badge (a request exists) | yes     | no    | no            | all             | shown     |
// | "Apply for Leave" (no request) | yes     | no    | no            | Today, Upcoming | shown     |
// | "Mark Attendance"              | no      | yes   | yes           | Today, Recent   | hidden    |
// | "Leave Requests"               | no      | no    | yes           | all             | shown     |
// | "Edit Link"                    | no      | yes   | yes           | Today, Upcoming | shown     |
//
// A user without a role is a student here. A role the client does not know
// is no student: it gets what the table gives every role but the student's
// (menu, batch line, attendance) and none of the named roles' extras.
struct ScheduleCardControls {
    bool menu = false;
    bool batchLine = false;
    bool joinLive = false;
    bool noteUpload = false;       // "Upload Note", or "Note Uploaded" when a note matches
    bool leaveBadge = false;
    bool applyForLeave = false;
    bool markAttendance = false;
    bool leaveRequests = false;
    bool editLink = false;

    // Whether the card carries a row of staff buttons.
    bool staffButtons() const { return markAttendance || leaveRequests || editLink; }

    static ScheduleCardControls of(std::optional<UserRole> role, ScheduleTab tab, bool cancelled, bool hasClassLink,
                                   bool hasLeaveRequest);

    bool operator==(const ScheduleCardControls&) const = default;
};

// The loaded leave requests and note submissions, looked up by session.
class ScheduleLookups {
public:
    ScheduleLookups() = default;
    ScheduleLookups(const QList<LeaveRequest>& leaveRequests, const QList<NoteSubmission>& noteSubmissions);

    // The first leave request in the loaded list whose `schedule` is the session's `_id`.
    std::optional<LeaveRequest> leaveRequestFor(const ScheduleRecord& session) const;
    // Whether a note submission matches the session: the same batch `_id`,
    // and the same text before the first "T" of `sessionDate` and `date`.
    bool hasNoteFor(const ScheduleRecord& session) const;

private:
    QHash<QString, LeaveRequest> m_firstLeaveBySchedule;
    QSet<QString> m_noteKeys;
};
