#pragma once

#include "core/async/task.h"
#include "core/async/worker_threads.h"
#include "services/api_service.h"

#include <memory>

class QNetworkReply;
class QNetworkRequest;
class ReplyBody;
class ReplyPieceReader;

// Reading the answer of a server that the client sends a credential to (the
// REST server, DeepSeek).
namespace HttpReply {

// Follows redirects only within the request's own origin.
void keepToTheServer(QNetworkRequest& request);

// From this size on, a body is joined from its pieces on a reading thread.
constexpr qsizetype joinedOffThreadFrom = WorkerThreads::readOnReadingThreadsFrom;

// The server's answer to `reply`: its status, content type and body; or a
// transport failure when the server could not be reached, the link broke,
// a redirect was refused, the body passed Environment::networkLimits()'s
// size (counted as it arrives: no reply holds more, however it is sent), or
// the transfer stalled. Abandoning the task aborts the transfer. The body is
// collected as the pieces the reply brings, each taken without a copy; one
// of `joinedOffThreadFrom` or more is joined on a reading thread, so the
// window's thread writes none of it.
//
// With a `reader`, the body of an answer whose status it reads is handed to
// it piece by piece instead (ReplyBody::collect) and is not in the
// response; the response comes once the reader's end() has finished, and a
// body that does not come whole is dropped by it.
Task<ApiResponse> read(QNetworkReply* reply, std::shared_ptr<ReplyPieceReader> reader = {});

// What the finished `reply`, whose body `body` collected, answered, read as
// read() reads it. For a reply of another thread (an upload on a thread of
// its own), called on that thread.
ApiResponse responseOf(QNetworkReply& reply, ReplyBody& body);

} // namespace HttpReply
