#pragma once

#include "core/async/background.h"
#include "services/api_reply.h"

#include <QObject>

#include <type_traits>

// Base of the resource clients: one small class per server resource owns its
// paths and records, sends through ApiService and reads every reply through
// the one decoding step of ApiReply. A client reports what went wrong as an
// ApiError and words nothing: the screen or store that shows a failure does.
// A client is owned by the store or model that uses it; when the owner (and
// so the client) is destroyed, its requests still on their way are aborted
// and their replies never delivered. A reply is read as it arrives (`map`),
// so its value reaches the caller's continuation at the next turn of the
// event loop, not one later.
//
//     class CoursesClient : public ApiClient {
//     public:
//         Task<ApiResult<QList<CourseRecord>>> courses()
//         {
//             return readList<CourseRecord>(ApiService::get(QStringLiteral("/courses")), ReplyRules::expecting({200}));
//         }
//     };
class ApiClient : public QObject {
    Q_OBJECT

public:
    explicit ApiClient(QObject* parent = nullptr) : QObject(parent) {}

protected:
    template <typename R>
    Task<ApiResult<R>> readRecord(const Task<ApiResponse>& call, const ReplyRules& rules)
    {
        return call.map(this, [rules](const ApiResponse& response) { return ApiReply::record<R>(response, rules); });
    }

    template <typename R>
    Task<ApiResult<QList<R>>> readList(const Task<ApiResponse>& call, const ReplyRules& rules)
    {
        return call.map(this, [rules](const ApiResponse& response) { return ApiReply::list<R>(response, rules); });
    }

    Task<ApiResult<JsonValue>> readBody(const Task<ApiResponse>& call, const ReplyRules& rules)
    {
        return call.map(this, [rules](const ApiResponse& response) { return ApiReply::body(response, rules); });
    }

    Task<ApiResult<Done>> readDone(const Task<ApiResponse>& call, const ReplyRules& rules)
    {
        return call.map(this, [rules](const ApiResponse& response) { return ApiReply::done(response, rules); });
    }

    // From this size on, a reply that `readOffThread` reads is read on a
    // worker thread.
    static constexpr qsizetype offThreadFrom = 256 * 1024;

    // The reply as `read` reads it (a pure function of the response that
    // touches no object: building a JSON tree and its records). A large reply
    // (a hostile server may send up to the size limit) is read on a worker
    // thread, so the window never waits for it; a small one at once.
    template <typename Read>
    auto readOffThread(const Task<ApiResponse>& call, Read read) -> Task<std::invoke_result_t<Read&, const ApiResponse&>>
    {
        using Value = std::invoke_result_t<Read&, const ApiResponse&>;
        return call.then(this, [read](const ApiResponse& response) {
            if (response.body.size() < offThreadFrom)
                return Task<Value>::ready(read(response));
            return inBackground([read, response] { return read(response); });
        });
    }
};
