#pragma once

#include "services/api_reply.h"

#include <QObject>

// Base of the resource clients: one small class per server resource owns its
// paths and records, sends through ApiService and reads every reply through
// the one decoding step of ApiReply. A client is owned by the store or screen
// that uses it; when the owner (and so the client) is destroyed, its requests
// still on their way are aborted and their replies never delivered.
//
//     class AuthClient : public ApiClient {
//     public:
//         Task<Result<UserProfile>> fetchProfile()
//         {
//             return readRecord<UserProfile>(ApiService::get(QStringLiteral("/auth/profile")), profileRules());
//         }
//     };
class ApiClient : public QObject {
    Q_OBJECT

public:
    explicit ApiClient(QObject* parent = nullptr) : QObject(parent) {}

protected:
    template <typename R>
    Task<Result<R>> readRecord(const Task<ApiResponse>& call, const ReplyRules& rules)
    {
        return call.then(this, [rules](const ApiResponse& response) { return ApiReply::record<R>(response, rules); });
    }

    template <typename R>
    Task<Result<QList<R>>> readList(const Task<ApiResponse>& call, const ReplyRules& rules)
    {
        return call.then(this, [rules](const ApiResponse& response) { return ApiReply::list<R>(response, rules); });
    }

    Task<Result<JsonValue>> readBody(const Task<ApiResponse>& call, const ReplyRules& rules)
    {
        return call.then(this, [rules](const ApiResponse& response) { return ApiReply::body(response, rules); });
    }

    Task<Result<Done>> readDone(const Task<ApiResponse>& call, const ReplyRules& rules)
    {
        return call.then(this, [rules](const ApiResponse& response) { return ApiReply::done(response, rules); });
    }
};
