#include "services/users_client.h"

Task<ApiResult<UserPage>> UsersClient::page(const QString& role, int page, int limit)
{
    QString path = QStringLiteral("/users?page=%1&limit=%2").arg(page).arg(limit);
    if (!role.isEmpty())
        path += QStringLiteral("&role=") + ApiService::segment(role);
    return readReply(ApiService::get(path), [](const ApiResponse& response) { return readPage(response); });
}

namespace {

// A page of users as the server sends it: the users under `data` (missing or
// null when there are none) and `hasMore`. Read over its text, a page of
// megabytes is cut ahead with its users where it is read, so a user of a
// name of megabytes is decoded there, once.
class PageReply : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    bool holdsUserList() const
    {
        if (isList(QLatin1String("data")))
            return true;
        const JsonValue data = value(QLatin1String("data"));
        return data.isUndefined() || data.isNull();
    }
    QList<UserRecord> users() const { return records<UserRecord>(QLatin1String("data")); }
    bool hasMore() const { return flag(QLatin1String("hasMore")); }
};

} // namespace

ApiResult<UserPage> UsersClient::readPage(const ApiResponse& response)
{
    using Outcome = ApiResult<UserPage>;
    const ApiResult<PageReply> reply = ApiReply::record<PageReply>(response, ReplyRules::expecting({200}));
    if (!reply.ok())
        return Outcome::failure(reply.error());
    if (!reply.value().holdsUserList())
        return Outcome::failure(ApiError::unreadable(QStringLiteral("the reply's data is not a JSON list"), response.statusCode));
    return Outcome::success({reply.value().users(), reply.value().hasMore()});
}

Task<ApiResult<QList<UserRecord>>> UsersClient::all()
{
    return readReply(ApiService::get(QStringLiteral("/users")), [](const ApiResponse& response) -> ApiResult<QList<UserRecord>> {
        // A list of users, or a page of them.
        if (!response.failed() && Json::check(response.body) == Json::Kind::list)
            return ApiReply::list<UserRecord>(response, ReplyRules::expecting({200}));
        const ApiResult<UserPage> page = readPage(response);
        return page.ok() ? ApiResult<QList<UserRecord>>::success(page.value().users)
                         : ApiResult<QList<UserRecord>>::failure(page.error());
    });
}

Task<ApiResult<Done>> UsersClient::create(const QString& name, const QString& email, const QString& role, const QString& phone)
{
    const JsonObject body{{QStringLiteral("name"), name}, {QStringLiteral("email"), email},
                          {QStringLiteral("role"), role}, {QStringLiteral("phone"), phone}};
    return readDone(ApiService::post(QStringLiteral("/users"), body), ReplyRules::expecting({201}).decodingFirst());
}

Task<ApiResult<Done>> UsersClient::update(const QString& id, const QString& name, const QString& email, const QString& phone)
{
    const JsonObject body{{QStringLiteral("name"), name}, {QStringLiteral("email"), email}, {QStringLiteral("phone"), phone}};
    return readDone(ApiService::put(QStringLiteral("/users/") + ApiService::segment(id), body),
                    ReplyRules::expecting({200}).decodingFirst());
}

Task<ApiResult<Done>> UsersClient::remove(const QString& id)
{
    return readDone(ApiService::deleteResource(QStringLiteral("/users/") + ApiService::segment(id)), ReplyRules::expecting({200}));
}
