#include "domain/records/my_schedules.h"

namespace {

// The records under `key`; none (with the error's text) when the value is not a list.
template <typename R>
bool readList(const JsonObject& reply, QLatin1String key, QList<R>& records, QString& error)
{
    const JsonValue value = reply.value(key);
    if (value.isUndefined() || value.isNull())
        return true;
    if (!value.isArray()) {
        error = QStringLiteral("the reply's \"%1\" is not a list").arg(key);
        return false;
    }
    const JsonArray entries = value.toArray();
    records.reserve(entries.size());
    for (const JsonValue& entry : entries) {
        if (entry.isMap())
            records.append(R(entry.toMap()));
    }
    return true;
}

} // namespace

Result<MySchedules> MySchedules::read(const JsonObject& reply)
{
    MySchedules lists;
    QString error;
    if (readList(reply, QLatin1String("schedules"), lists.schedules, error)
        && readList(reply, QLatin1String("attendances"), lists.attendances, error)
        && readList(reply, QLatin1String("leaveRequests"), lists.leaveRequests, error)
        && readList(reply, QLatin1String("noteSubmissions"), lists.noteSubmissions, error))
        return Result<MySchedules>::success(std::move(lists));
    return Result<MySchedules>::failure(error);
}
