#pragma once

#include "core/async/result.h"
#include "core/async/task.h"
#include "core/json/json.h"
#include "domain/records/assessment_question.h"

#include <QList>

struct DeepSeekResponse;

// Asks DeepSeek for questions in the likeness of one assessment question: the
// same type, difficulty and pattern with other values. Holds no state.
class DeepseekService {
public:
    DeepseekService() = delete;

    // The system prompt of the request, 19 lines.
    static const QString systemPrompt;

    // The user message for `baseQuestion` (written as compact JSON, keys in its order).
    static QString userMessage(const AssessmentQuestion& baseQuestion);

    // The generated questions in reply order, each normalised: `options` and
    // `rightOptions` copied as lists of objects, `correctAnswers` as texts,
    // every other key as the model sent it (the record reads what is of
    // another kind with its defaults). Any number of questions, none
    // included, is a success. A failure's text is what the editor shows after
    // "AI Generation failed: ": "Exception: Failed to generate questions: "
    // with the status and body, "Exception: Response does not contain
    // questions list", or the error of the transport or of reading the reply.
    static Task<Result<QList<AssessmentQuestion>>> generateSimilarQuestions(const AssessmentQuestion& baseQuestion);

    // Reads a reply of the service (what generateSimilarQuestions does after the request).
    static Result<QList<AssessmentQuestion>> readQuestions(const DeepSeekResponse& response);
    // Reads the body of a reply answered with status 200.
    static Result<QList<AssessmentQuestion>> readQuestions(const QString& replyBody);
};
