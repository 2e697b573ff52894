#pragma once

#include "domain/records/chat.h"
#include "services/api_client.h"

#include <QUrl>

#include <optional>

// The "/chats" resource: the signed-in user's chats and one chat's messages
// over REST, and where and with what the live chat socket connects. The
// lists read strictly: one element that is not a valid chat or message makes
// the whole reply unreadable, its detail saying which and why.
class ChatsClient : public ApiClient {
    Q_OBJECT

public:
    using ApiClient::ApiClient;

    // The chats, each with the unread count of `currentUserId`.
    Task<ApiResult<QList<Chat>>> chats(const QString& currentUserId);
    // A chat's messages, every one checked, the newest built (ChatMessageList).
    Task<ApiResult<ChatMessageList>> messages(const QString& chatId);

    // The chat socket's server: the REST server's origin.
    static QUrl socketOrigin();
    // The socket's CONNECT payload, {"token": …} with the stored bearer
    // token; none while no token is stored.
    Task<std::optional<JsonObject>> socketAuth();
};
