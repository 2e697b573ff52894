#include "services/chats_client.h"

#include "platform/environment.h"
#include "platform/stored_token.h"

namespace {

// The reply's list read by `read` (a Result<QList<R>>), or why it could not be.
template <typename R, typename Read>
ApiResult<QList<R>> readStrictList(const ApiResponse& response, Read read)
{
    const ApiResult<JsonValue> body = ApiReply::body(response, ReplyRules::expecting({200}));
    if (!body.ok())
        return ApiResult<QList<R>>::failure(body.error());
    if (!body.value().isArray())
        return ApiResult<QList<R>>::failure(ApiError::unreadable(QStringLiteral("the reply is not a JSON list"), response.statusCode));
    Result<QList<R>> records = read(body.value().toArray());
    if (!records.ok())
        return ApiResult<QList<R>>::failure(ApiError::unreadable(records.error(), response.statusCode));
    return ApiResult<QList<R>>::success(records.value());
}

} // namespace

Task<ApiResult<QList<Chat>>> ChatsClient::chats(const QString& currentUserId)
{
    return readReply(ApiService::get(QStringLiteral("/chats")), [currentUserId](const ApiResponse& response) {
        return readStrictList<Chat>(response, [&](const JsonArray& array) { return Chat::readList(array, currentUserId); });
    });
}

Task<ApiResult<ChatMessageList>> ChatsClient::messages(const QString& chatId)
{
    // Read from the text itself, as it comes: a long conversation is cut
    // and checked while the rest of it is on its way, builds no JSON tree of
    // its own and only its newest messages as records.
    auto reader = std::make_shared<ChatMessageListReader>(200);
    return readReply(ApiService::get(QStringLiteral("/chats/") + ApiService::segment(chatId) + QStringLiteral("/messages"), reader),
                     [reader](const ApiResponse& response) {
                         const ApiResult<Done> status = ApiReply::done(response, ReplyRules::expecting({200}));
                         if (!status.ok())
                             return ApiResult<ChatMessageList>::failure(status.error());
                         // An empty body never reached the reader.
                         const std::optional<Result<ChatMessageList>> read = reader->result();
                         const Result<ChatMessageList> messages = read ? *read : ChatMessageList::read(response.body);
                         if (!messages.ok())
                             return ApiResult<ChatMessageList>::failure(ApiError::unreadable(messages.error(), response.statusCode));
                         return ApiResult<ChatMessageList>::success(messages.value());
                     });
}

QUrl ChatsClient::socketOrigin() { return QUrl(Environment::instance().settings().serverOrigin()); }

Task<std::optional<JsonObject>> ChatsClient::socketAuth()
{
    return Environment::instance().storedToken().read().then(this, [](const std::optional<QString>& token) {
        return token ? std::optional(JsonObject{{QStringLiteral("token"), *token}}) : std::optional<JsonObject>();
    });
}
