/*
 * Turns schedule events into requests on the schedules and notes clients and publishes their
 * outcomes as states. A fetch goes through `latest` under the key "load", so only the newest
 * load's reply emits SchedulesLoaded or SchedulesError. Each change instead attaches its handler
 * straight to its own request with `then`, so changes overlap freely. Every change ends in
 * finishChange, which emits the success or failure message and then queues a FetchSchedules, so
 * the lists reload after either outcome.
 */
#include "presentation/features/academic/schedules_bloc.h"

namespace {

// A failure's own text, with no prefix: an unreachable server's transport
// text, or what could not be read.
FailureWording changeFailing(const QString& refusal, bool readsMessage = true)
{
    // The wording carries no prefix; attendance and note uploads pass false for `readsMessage`,
    // and the other changes keep the default true.
    return {.refusal = refusal, .readsMessage = readsMessage, .errorPrefix = QString()};
}

// Built once at namespace scope and shared by every load; `readsMessage` is false here.
const FailureWording loading{.refusal = QStringLiteral("Failed to fetch schedules"), .readsMessage = false, .errorPrefix = QString()};

} // namespace

SchedulesBloc::SchedulesBloc(QObject* parent) : Bloc(SchedulesInitial{}, parent)
{
    on<FetchSchedules>([this](const FetchSchedules&) { onFetchSchedules(); });
    on<SubmitLeaveRequest>([this](const SubmitLeaveRequest& event) {
        change(m_schedules.applyForLeave(event.scheduleId, event.reason), QStringLiteral("Leave request submitted successfully"),
               changeFailing(QStringLiteral("Failed to submit leave request")));
    });
    on<UpdateLeaveRequestStatus>([this](const UpdateLeaveRequestStatus& event) {
        // The success text follows the chosen status: "Approved" gives "Leave request approved".
        change(m_schedules.decideLeaveRequest(event.scheduleId, event.requestId, event.status),
               QStringLiteral("Leave request ") + event.status.toLower(),
               changeFailing(QStringLiteral("Failed to update leave request")));
    });
    on<MarkAttendance>([this](const MarkAttendance& event) {
        change(m_schedules.markAttendance(event.scheduleId, event.attendanceData), QStringLiteral("Attendance marked successfully"),
               changeFailing(QStringLiteral("Failed to mark attendance"), false));
    });
    on<SubmitNoteUpload>([this](const SubmitNoteUpload& event) {
        change(m_notes.uploadStudentNote(event.batchId, event.sessionDate, event.title, event.description, event.fileBytes,
                                         event.fileName),
               QStringLiteral("Note uploaded successfully"), changeFailing(QStringLiteral("Failed to upload note"), false));
    });
    on<UpdateClassLink>([this](const UpdateClassLink& event) {
        change(m_schedules.updateClassLink(event.batchId, event.classLink), QStringLiteral("Class link updated"),
               changeFailing(QStringLiteral("Failed to update link")));
    });
    on<CancelSchedule>([this](const CancelSchedule& event) {
        change(m_schedules.cancel(event.scheduleId), QStringLiteral("Schedule cancelled successfully"),
               changeFailing(QStringLiteral("Failed to cancel schedule")));
    });
    on<PostponeSchedule>([this](const PostponeSchedule& event) {
        change(m_schedules.postpone(event.scheduleId, event.newDate), QStringLiteral("Schedule postponed successfully"),
               changeFailing(QStringLiteral("Failed to postpone schedule")));
    });
}

void SchedulesBloc::onFetchSchedules()
{
    // SchedulesLoading replaces any earlier SchedulesLoaded before the request goes out.
    emit(SchedulesLoading{});
    // A newer call to `latest` with the same key supersedes this one, so an older reply never
    // emits.
    latest(QStringLiteral("load"), m_schedules.mySchedules(), [this](const ApiResult<MySchedules>& result) {
        if (!result.ok())
            return emit(SchedulesError{loading.of(result.error())});
        const MySchedules& lists = result.value();
        emit(SchedulesLoaded{lists.schedules, lists.attendances, lists.leaveRequests, lists.noteSubmissions});
    });
}

template <typename Request>
void SchedulesBloc::change(const Request& request, QString success, FailureWording failure)
{
    // Changes run side by side: none waits for, or abandons, another.
    request.then(this, [this, success = std::move(success), failure = std::move(failure)](const ApiResult<Done>& result) {
        finishChange(result, success, failure);
    });
}

void SchedulesBloc::finishChange(const ApiResult<Done>& result, const QString& success, const FailureWording& failure)
{
    if (result.ok())
        emit(SchedulesActionSuccess{success});
    else
        emit(SchedulesActionError{failure.of(result.error())});
    // The reload is queued after the outcome state is emitted, whether the change succeeded or
    // failed.
    add(FetchSchedules{});
}
