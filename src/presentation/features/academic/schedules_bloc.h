#pragma once

#include "core/state/bloc.h"
#include "domain/records/my_schedules.h"
#include "services/notes_client.h"
#include "services/schedules_client.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <variant>

struct FetchSchedules {
    bool operator==(const FetchSchedules&) const = default;
};
struct SubmitLeaveRequest {
    QString scheduleId;
    QString reason;
    bool operator==(const SubmitLeaveRequest&) const = default;
};
struct UpdateLeaveRequestStatus {
    QString scheduleId;
    QString requestId;
    QString status;   // "Approved" or "Rejected"
    bool operator==(const UpdateLeaveRequestStatus&) const = default;
};
struct MarkAttendance {
    QString scheduleId;
    QList<AttendanceEntry> attendanceData;
    bool operator==(const MarkAttendance&) const = default;
};
struct SubmitNoteUpload {
    QString batchId;
    QString sessionDate;
    QString title;
    QString description;
    QByteArray fileBytes;
    QString fileName;
    bool operator==(const SubmitNoteUpload&) const = default;
};
struct UpdateClassLink {
    QString batchId;
    QString classLink;
    bool operator==(const UpdateClassLink&) const = default;
};
struct CancelSchedule {
    QString scheduleId;
    bool operator==(const CancelSchedule&) const = default;
};
struct PostponeSchedule {
    QString scheduleId;
    QString newDate;   // local midnight of the new day, without zone
    bool operator==(const PostponeSchedule&) const = default;
};
using SchedulesEvent = std::variant<FetchSchedules, SubmitLeaveRequest, UpdateLeaveRequestStatus, MarkAttendance,
                                    SubmitNoteUpload, UpdateClassLink, CancelSchedule, PostponeSchedule>;

struct SchedulesInitial {
    bool operator==(const SchedulesInitial&) const = default;
};
struct SchedulesLoading {
    bool operator==(const SchedulesLoading&) const = default;
};
// The last loaded data.
struct SchedulesLoaded {
    QList<ScheduleRecord> schedules;
    SessionAttendance attendances;
    QList<LeaveRequest> leaveRequests;
    QList<NoteSubmission> noteSubmissions;
    bool operator==(const SchedulesLoaded&) const = default;
};
// The last load failed.
struct SchedulesError {
    QString message;
    bool operator==(const SchedulesError&) const = default;
};
// A change succeeded or failed: shown as a message bar, never as a view.
struct SchedulesActionSuccess {
    QString message;
    bool operator==(const SchedulesActionSuccess&) const = default;
};
struct SchedulesActionError {
    QString message;
    bool operator==(const SchedulesActionError&) const = default;
};
using SchedulesState = std::variant<SchedulesInitial, SchedulesLoading, SchedulesLoaded, SchedulesError,
                                    SchedulesActionSuccess, SchedulesActionError>;

// The signed-in user's class sessions with their attendance, leave requests
// and note submissions, and the seven changes made to them from the
// schedules screen. A root store: it lives for the whole session, so a
// schedules screen opened again shows the previous data until its own
// reload starts.
//
// Loading goes SchedulesLoading, then SchedulesLoaded or SchedulesError (a
// refusal reads "Failed to fetch schedules"; a server out of reach or a
// reply that cannot be read reads as the error's own text). Only the newest
// load publishes its outcome: a load started earlier is abandoned, so a slow
// reload can never bring back the lists from before a later change.
//
// A change sends its request at once (changes run side by side), reports
// SchedulesActionSuccess or SchedulesActionError with its message, and then
// reloads, whatever the outcome.
class SchedulesBloc : public Bloc<SchedulesEvent, SchedulesState> {
    Q_OBJECT

public:
    explicit SchedulesBloc(QObject* parent = nullptr);

private:
    void onFetchSchedules();
    // Reports the change's outcome and reloads.
    void finishChange(const ApiResult<Done>& result, const QString& success, const FailureWording& failure);
    template <typename Request>
    void change(const Request& request, QString success, FailureWording failure);

    SchedulesClient m_schedules;
    NotesClient m_notes;
};
