#pragma once

#include "core/async/task.h"
#include "services/deepseek/deepseek_request.h"

#include <QString>

// A reply of the DeepSeek service: its status and its body as text (cut to
// a page when the status is not 200), or the text of a failure to reach it.
struct DeepSeekResponse {
    int statusCode = 0;
    QString body;
    QString error;

    bool failed() const { return !error.isEmpty(); }
};

// Posts chat-completions requests to DeepSeek: "/chat/completions" below the
// base address of the build's settings, with the API key as bearer token.
// The key is never logged, shown or written anywhere; without a key no
// request is sent.
namespace DeepSeekClient {

// Set when the build has no DeepSeek API key.
extern const QString missingKeyError;

Task<DeepSeekResponse> post(const DeepSeekRequest& request);

// A body as text: always UTF-8, whatever charset its content type names (a
// byte that is no UTF-8 reads as U+FFFD).
QString decodeBody(const QByteArray& body);

} // namespace DeepSeekClient
