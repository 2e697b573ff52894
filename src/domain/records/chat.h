#pragma once

#include "core/json/json_record.h"

// A chat as the chat list shows it. Its fields are read by the chat screens.
class Chat : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    QString id() const { return text(QLatin1String("_id")); }
};

// One message of a chat.
class ChatMessage : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    QString id() const { return text(QLatin1String("_id")); }
};
