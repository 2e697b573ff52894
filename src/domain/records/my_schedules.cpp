/*
 * Turns the my-schedules reply into MySchedules. The reply and each list are checked in a fixed
 * order, so the first problem found is the error returned. Attendances come from the grouped parse
 * with schedule as the key, while the other lists are read from its object by readList.
 */
#include "domain/records/my_schedules.h"

namespace {

QString notAList(QLatin1String key) { return QStringLiteral("the reply's \"%1\" is not a list").arg(key); }

// The records under `key`; false (with the error's text) when the value is not a list.
template <typename R>
bool readList(const JsonObject& reply, QLatin1String key, QList<R>& records, QString& error)
{
    const JsonValue value = reply.value(key);
    if (value.isUndefined() || value.isNull())
        return true;
    if (!value.isArray()) {
        error = notAList(key);
        return false;
    }
    const JsonArray entries = value.toArray();
    records.reserve(entries.size());
    for (const JsonValue& entry : entries) {
        // Non-object entries are skipped, so a list can end up shorter than the count reserved for
        // it.
        if (entry.isMap())
            records.append(R(entry.toMap()));
    }
    return true;
}

} // namespace

Result<MySchedules> MySchedules::read(const QByteArray& reply)
{
    const QLatin1String attendances("attendances");
    const std::optional<Json::GroupedObject> parsed = Json::parseGrouped(reply, attendances, QLatin1String("schedule"));
    if (!parsed)
        return Result<MySchedules>::failure(QStringLiteral("the reply is not JSON"));
    if (!parsed->isObject)
        return Result<MySchedules>::failure(QStringLiteral("the reply is not a JSON object"));
    MySchedules lists;
    QString error;
    if (!readList(parsed->object, QLatin1String("schedules"), lists.schedules, error))
        return Result<MySchedules>::failure(error);
    // This is checked after schedules, so a reply where both are wrong reports the schedules key.
    if (parsed->list == Json::GroupedObject::List::notList)
        return Result<MySchedules>::failure(notAList(attendances));
    lists.attendances = SessionAttendance(parsed->groups);
    // The && short-circuits: when leaveRequests fails, noteSubmissions is never read, and error
    // holds the leaveRequests text.
    if (readList(parsed->object, QLatin1String("leaveRequests"), lists.leaveRequests, error)
        && readList(parsed->object, QLatin1String("noteSubmissions"), lists.noteSubmissions, error))
        return Result<MySchedules>::success(std::move(lists));
    return Result<MySchedules>::failure(error);
}
