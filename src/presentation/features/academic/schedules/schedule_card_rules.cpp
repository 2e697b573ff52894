/*
 * Decides which controls a schedule card offers, from the viewer's role, the tab and the session's
 * state. It also indexes leave requests and note submissions once, so each card can check its
 * session with one lookup. ScheduleCard::of() uses both when it builds a card.
 */
#include "presentation/features/academic/schedules/schedule_card_rules.h"

namespace {

// The day part of a date text: everything before the first "T".
QString dayPart(const QString& dateText) { return dateText.section(QLatin1Char('T'), 0, 0); }

// The newline separates the two parts, and dayPart() drops everything from the first "T". A note
// and a session therefore match on batch and calendar day, whatever time each carries.
QString noteKey(const QString& batchId, const QString& dateText) { return batchId + QLatin1Char('\n') + dayPart(dateText); }

} // namespace

ScheduleCardControls ScheduleCardControls::of(std::optional<UserRole> role, ScheduleTab tab, bool cancelled,
                                              bool hasClassLink, bool hasLeaveRequest)
{
    // A missing role is treated as a student, so an unknown viewer gets student controls.
    const UserRole viewer = role.value_or(UserRole::student);
    const bool student = viewer == UserRole::student;
    const bool named = viewer == UserRole::tutor || viewer == UserRole::mentor || viewer == UserRole::admin;
    const bool decides = viewer == UserRole::mentor || viewer == UserRole::admin;
    const bool today = tab == ScheduleTab::today;
    const bool upcoming = tab == ScheduleTab::upcoming;
    const bool recent = tab == ScheduleTab::recent;

    ScheduleCardControls controls;
    // Staff lose the menu on a cancelled session, but the batch line stays.
    controls.menu = !student && !cancelled;
    controls.batchLine = !student;
    controls.joinLive = today && hasClassLink;
    controls.noteUpload = student && recent;
    controls.leaveBadge = student && hasLeaveRequest;
    // Being a student with a request turns the apply button off and the leave badge on, so the two
    // never show together.
    controls.applyForLeave = student && !hasLeaveRequest && (today || upcoming);
    controls.markAttendance = !student && !cancelled && (today || recent);
    controls.leaveRequests = decides;
    controls.editLink = named && (today || upcoming);
    return controls;
}

ScheduleLookups::ScheduleLookups(const QList<LeaveRequest>& leaveRequests, const QList<NoteSubmission>& noteSubmissions)
{
    m_firstLeaveBySchedule.reserve(leaveRequests.size());
    for (const LeaveRequest& request : leaveRequests) {
        const QString schedule = request.scheduleId();
        // The first request for a schedule wins, and later ones for the same schedule are ignored.
        if (!m_firstLeaveBySchedule.contains(schedule))
            m_firstLeaveBySchedule.insert(schedule, request);
    }
    m_noteKeys.reserve(noteSubmissions.size());
    for (const NoteSubmission& note : noteSubmissions)
        m_noteKeys.insert(noteKey(note.batchId(), note.sessionDateText()));
}

std::optional<LeaveRequest> ScheduleLookups::leaveRequestFor(const ScheduleRecord& session) const
{
    const auto found = m_firstLeaveBySchedule.constFind(session.id());
    return found == m_firstLeaveBySchedule.constEnd() ? std::nullopt : std::optional(*found);
}

bool ScheduleLookups::hasNoteFor(const ScheduleRecord& session) const
{
    // Builds the key the same way as for submissions, so the two sides match.
    return m_noteKeys.contains(noteKey(session.batch().id(), session.dateText()));
}
