/*
 * Builds the schedule requests. Most changes use readingMessage, so a refusal carries the server's
 * message. The two large reads, pastSessions and mySchedules, go through readReply with their own
 * reader functions. Each reader first checks the status with ApiReply::done and touches the body
 * only after a success. markAttendance alone among the changes uses plain expecting({200}).
 */
#include "services/schedules_client.h"

namespace {

// Used by leave, leave decisions, attendance, cancel and postpone, so every session route starts
// with "/schedules/" plus the segmented schedule id.
QString sessionPath(const QString& scheduleId) { return QStringLiteral("/schedules/") + ApiService::segment(scheduleId); }

// A change whose failure shows the server's `message`.
ReplyRules readingMessage(int status) { return ReplyRules::expecting({status}).decodingFirst(); }

} // namespace

Task<ApiResult<AttendanceSummary>> SchedulesClient::myAttendanceSummary()
{
    return readRecord<AttendanceSummary>(ApiService::get(QStringLiteral("/schedules/my-attendance-summary")),
                                         ReplyRules::expecting({200}));
}

Task<ApiResult<QList<ScheduleRecord>>> SchedulesClient::pastSessions(const QString& batchId)
{
    return readReply(
        ApiService::get(QStringLiteral("/schedules/batch/") + ApiService::segment(batchId) + QStringLiteral("/past")),
        [](const ApiResponse& response) {
            // Each session read from its own text, here on the reading
            // thread (its readers read every session's date on the window's
            // thread): a batch of years of sessions builds no tree of the
            // whole reply (simdjson's document and one tree of them all held
            // at once). JSON that is no list reads as no sessions.
            using Read = ApiResult<QList<ScheduleRecord>>;
            // A reply whose status is not 200 returns its error here, before the body is looked
            // at.
            const ApiResult<Done> status = ApiReply::done(response, ReplyRules::expecting({200}));
            if (!status.ok())
                return Read::failure(status.error());
            // cutList splits the body into the text of each list element and reports whether the
            // body was JSON and whether it was a list.
            const Json::ListText list = Json::cutList(response.body);
            // Each outcome decides the result. Text that is not JSON fails as unreadable, keeping
            // the status code. JSON that is not a list reads as an empty list. Only a list goes on
            // to build records.
            switch (list.outcome) {
            case Json::ListText::Outcome::notJson:
                return Read::failure(ApiError::unreadable(QStringLiteral("the reply is not JSON"), response.statusCode));
            case Json::ListText::Outcome::notList:
                return Read::success({});
            case Json::ListText::Outcome::list:
                break;
            }
            QList<ScheduleRecord> sessions;
            sessions.reserve(list.elements.size());
            for (const QByteArrayView element : list.elements) {
                // An element that does not start with '{', such as a number or a string, becomes
                // an empty record rather than failing the read. Object elements are built from the
                // shared list text and their own slice of it.
                sessions.append(element.startsWith('{') ? ScheduleRecord(list.text, element) : ScheduleRecord(JsonObject()));
                (void)sessions.back().json();
            }
            // The list keeps one entry per element in the reply's order, empty records included.
            return Read::success(std::move(sessions));
        });
}
Task<ApiResult<MySchedules>> SchedulesClient::mySchedules()
{
    // The reply is read by MySchedules itself, which leaves the attendance
    // records encoded until a session's are read.
    return readReply(ApiService::get(QStringLiteral("/schedules/my-schedules")), [](const ApiResponse& response) {
        // Same status gate as pastSessions: only 200 gets as far as MySchedules::read.
        const ApiResult<Done> status = ApiReply::done(response, ReplyRules::expecting({200}));
        if (!status.ok())
            return ApiResult<MySchedules>::failure(status.error());
        Result<MySchedules> lists = MySchedules::read(response.body);
        // A body that MySchedules::read rejects becomes an unreadable error carrying the reader's
        // message and the reply's status code.
        if (!lists.ok())
            return ApiResult<MySchedules>::failure(ApiError::unreadable(lists.error(), response.statusCode));
        return ApiResult<MySchedules>::success(lists.value());
    });
}

Task<ApiResult<Done>> SchedulesClient::applyForLeave(const QString& scheduleId, const QString& reason)
{
    // Leave requests are created, so this is the one change that expects 201. Its failure still
    // carries the server's message.
    return readDone(ApiService::post(sessionPath(scheduleId) + QStringLiteral("/leave"), {{QStringLiteral("reason"), reason}}),
                    readingMessage(201));
}

Task<ApiResult<Done>> SchedulesClient::decideLeaveRequest(const QString& scheduleId, const QString& requestId,
                                                          const QString& status)
{
    // The request id is segmented like the schedule id. The decision text is sent as given under
    // "status".
    return readDone(ApiService::put(sessionPath(scheduleId) + QStringLiteral("/leave/") + ApiService::segment(requestId),
                                    {{QStringLiteral("status"), status}}),
                    readingMessage(200));
}

Task<ApiResult<Done>> SchedulesClient::markAttendance(const QString& scheduleId, const QList<AttendanceEntry>& entries)
{
    // Entries are converted in the order given and sent under "attendanceData"; an empty list
    // sends an empty array.
    JsonArray list;
    for (const AttendanceEntry& entry : entries)
        list.append(entry.toJson());
    // Unlike the other changes here, failures use plain expecting({200}) without decoding the
    // server's message first.
    return readDone(ApiService::put(sessionPath(scheduleId) + QStringLiteral("/attendance"),
                                    {{QStringLiteral("attendanceData"), list}}),
                    ReplyRules::expecting({200}));
}

Task<ApiResult<Done>> SchedulesClient::cancel(const QString& scheduleId)
{
    // Cancelling is a PUT with an empty object body; the schedule id in the path is all it
    // carries.
    return readDone(ApiService::put(sessionPath(scheduleId) + QStringLiteral("/cancel"), JsonObject{}), readingMessage(200));
}

Task<ApiResult<Done>> SchedulesClient::postpone(const QString& scheduleId, const QString& newDate)
{
    // Postponing is a POST, unlike cancel's PUT, with the new date sent as given under "newDate".
    return readDone(ApiService::post(sessionPath(scheduleId) + QStringLiteral("/postpone"), {{QStringLiteral("newDate"), newDate}}),
                    readingMessage(200));
}

Task<ApiResult<Done>> SchedulesClient::updateClassLink(const QString& batchId, const QString& classLink)
{
    // The class link belongs to a batch, so it goes to "/batches/{id}/link" rather than through
    // sessionPath.
    return readDone(ApiService::put(QStringLiteral("/batches/") + ApiService::segment(batchId) + QStringLiteral("/link"),
                                    {{QStringLiteral("classLink"), classLink}}),
                    readingMessage(200));
}
