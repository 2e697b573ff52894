#include "services/chats_client.h"

#include "platform/environment.h"
#include "platform/stored_token.h"

Task<ApiResult<QList<Chat>>> ChatsClient::chats(const QString& currentUserId)
{
    return readReply(ApiService::get(QStringLiteral("/chats")), [currentUserId](const ApiResponse& response) {
        // Checked and cut into its chats in one pass, then each chat built
        // from its own text: a list of 100,000 chats never becomes one parser
        // tree (which takes ten times the reply).
        const ApiResult<Json::ListText> cut = ApiReply::listText(response, ReplyRules::expecting({200}));
        if (!cut.ok())
            return ApiResult<QList<Chat>>::failure(cut.error());
        const Result<QList<Chat>> chats = Chat::readList(cut.value().elements, currentUserId);
        if (!chats.ok())
            return ApiResult<QList<Chat>>::failure(ApiError::unreadable(chats.error(), response.statusCode));
        return ApiResult<QList<Chat>>::success(chats.value());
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
