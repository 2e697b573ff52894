#pragma once

#include "core/state/bloc.h"

#include "domain/records/chat.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

struct ChatState {
    bool isLoading = false;
    QList<Chat> chats;
    QList<ChatMessage> activeMessages;
    std::optional<QString> activeChatId;
    std::optional<QString> error;

    bool operator==(const ChatState&) const = default;
};

struct LoadChats {
    bool operator==(const LoadChats&) const = default;
};
using ChatEvent = std::variant<LoadChats>;

// The chat store: chats, the open chat's messages and the live connection.
// Loading and the socket are not built yet: the store holds its initial state
// and opens no connection.
class ChatBloc : public Bloc<ChatEvent, ChatState> {
public:
    ChatBloc();
};
