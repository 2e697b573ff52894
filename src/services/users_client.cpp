#include "services/users_client.h"

Task<ApiResult<UserPage>> UsersClient::page(const QString& role, int page, int limit)
{
    QString path = QStringLiteral("/users?page=%1&limit=%2").arg(page).arg(limit);
    if (!role.isEmpty())
        path += QStringLiteral("&role=") + ApiService::segment(role);
    return readReply(ApiService::get(path), [](const ApiResponse& response) { return readPage(response); });
}

ApiResult<UserPage> UsersClient::readPage(const ApiResponse& response)
{
    using Outcome = ApiResult<UserPage>;
    const ApiResult<JsonValue> body = ApiReply::body(response, ReplyRules::expecting({200}));
    if (!body.ok())
        return Outcome::failure(body.error());
    if (!body.value().isMap())
        return Outcome::failure(ApiError::unreadable(QStringLiteral("the reply is not a JSON object"), response.statusCode));
    const JsonObject reply = body.value().toMap();
    const JsonValue data = reply.value(QLatin1String("data"));
    if (!data.isUndefined() && !data.isNull() && !data.isArray())
        return Outcome::failure(ApiError::unreadable(QStringLiteral("the reply's data is not a JSON list"), response.statusCode));
    const JsonValue hasMore = reply.value(QLatin1String("hasMore"));
    return Outcome::success({JsonRecord::listOf<UserRecord>(data.toArray()), hasMore.isBool() && hasMore.toBool()});
}

Task<ApiResult<QList<UserRecord>>> UsersClient::all()
{
    return readReply(ApiService::get(QStringLiteral("/users")), [](const ApiResponse& response) -> ApiResult<QList<UserRecord>> {
        const ApiResult<JsonValue> body = ApiReply::body(response, ReplyRules::expecting({200}));
        if (!body.ok())
            return ApiResult<QList<UserRecord>>::failure(body.error());
        if (body.value().isArray())
            return ApiResult<QList<UserRecord>>::success(JsonRecord::listOf<UserRecord>(body.value().toArray()));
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
