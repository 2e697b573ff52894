/*
 * Builds a two-message chat request from one assessment question, posts it through DeepSeekClient,
 * and reads the reply on a reading thread into a list of questions. readQuestions passes the reply
 * through DeepSeekReply's decoding, takes the "questions" array from the content object and
 * normalises each entry: long texts are cut to a page, option lists are checked to hold only
 * objects, and answers are turned to text. One malformed entry fails the whole batch; no entry is
 * dropped on its own.
 */
#include "services/deepseek_service.h"

#include "core/async/background.h"
#include "core/text/outside_text.h"
#include "platform/environment.h"
#include "services/deepseek/deepseek_client.h"

#include <QNetworkAccessManager>

#include <QStringList>

// The lines are joined with newlines and a final newline is added; the empty entry becomes a blank
// line between the task and the guidelines.
const QString DeepseekService::systemPrompt = QStringList{
    QStringLiteral("You are an expert mathematics teacher and curriculum developer."),
    QStringLiteral("Your task is to take a base practice question represented as a JSON object, and generate exactly 3 new, "
                   "unique, and mathematically correct questions of the exact same type, difficulty level, and structure "
                   "(same pattern)."),
    QString(),
    QStringLiteral("Guidelines:"),
    QStringLiteral("1. Make sure all generated questions are unique and have different values, text, context, or numbers, "
                   "but follow the exact same logic/pattern as the base question."),
    QStringLiteral("2. The JSON schema for the generated questions must perfectly match the base question's schema."),
    QStringLiteral("3. Keep all fields like 'isSvg' as false, 'questionImage' as \"\", and option images as \"\" since AI "
                   "cannot generate images."),
    QStringLiteral("4. Output must be a valid JSON object containing a single key \"questions\", which contains a list of "
                   "exactly 3 question objects."),
    QStringLiteral("5. Do not include any explanation, markdown formatting, or comments outside of the JSON block. Return "
                   "ONLY the JSON object."),
    QStringLiteral("6. Check correctness:"),
    QStringLiteral("   - For MCQ_SINGLE / MCQ_MULTI: the 'correctAnswers' must be list of string indices of the correct "
                   "options (e.g., [\"0\"])."),
    QStringLiteral("   - For SHORT_ANSWER: the 'correctAnswers' must have the correct value (e.g. [\"15\"])."),
    QStringLiteral("   - For ORDERING: the 'options' are the items, and 'correctAnswers' must be the list of sequential "
                   "index strings in correct order (e.g. [\"0\", \"1\", \"2\"])."),
    QStringLiteral("   - For MATCHING: 'options' are left side items, 'rightOptions' are right side items. Each index "
                   "matches the corresponding index. 'correctAnswers' should be populated with values."),
    QStringLiteral("   - For MATRIX_MCQ: 'options' are rows, 'rightOptions' are columns. 'correctAnswers' are string "
                   "indices of the correct column for each row."),
    QStringLiteral("   - For MATRIX_INPUT: 'options' texts are JSON-encoded strings of lists of cell maps like "
                   "[{\"value\":\"cell_val\",\"isInput\":bool}]. 'rightOptions' are column headers. 'correctAnswers' are "
                   "string answers in row-major order for cells with 'isInput' = true. Make sure to generate the 'text' "
                   "key inside 'options' as a valid JSON-encoded string of lists."),
    QStringLiteral("   - For EQUATION: 'options' are steps containing \"[INPUT:answer]\" tags. 'correctAnswers' are answers "
                   "extracted in order."),
    QStringLiteral("   - For STATEMENT_DROPDOWN: 'options' are statements containing \"[SELECT:choices:correct]\" tags. "
                   "'correctAnswers' are the correct choices."),
    QStringLiteral("   - For INLINE_SELECT: 'text' contains \"[SELECT:choices:correct]\" tags. 'correctAnswers' are the "
                   "correct choices."),
}.join(QLatin1Char('\n')) + QLatin1Char('\n');

QString DeepseekService::userMessage(const AssessmentQuestion& baseQuestion)
{
    // The base question's JSON is placed between a heading line and the closing request for 3
    // questions.
    return QStringLiteral("Base Question JSON:\n") + QString::fromUtf8(baseQuestion.toJson())
        + QStringLiteral("\n\nPlease generate 3 similar questions.\n");
}

namespace {

// `object` with each text member held to a page (OutsideText::cut): a
// question or option of megabytes is no question, and is cut where it enters.
JsonObject withTextsCut(JsonObject object)
{
    // Only direct members are visited: strings nested in arrays or objects below are left alone,
    // which is why objectList cuts each option object on its own.
    for (auto member = object.begin(); member != object.end(); ++member) {
        const JsonValue value = member.value();
        // A text of at most a page is not touched, so an ordinary member is copied unchanged.
        if (value.isString() && value.toString().size() > OutsideText::pageChars)
            member.value() = OutsideText::cut(value.toString());
    }
    return object;
}

// A list of objects copied as objects, their texts cut; none when an entry is not an object.
std::optional<JsonArray> objectList(const JsonArray& entries)
{
    JsonArray copies;
    for (const JsonValue& entry : entries) {
        // A single entry that is not an object rejects the whole list.
        if (!entry.isMap())
            return std::nullopt;
        copies.append(withTextsCut(entry.toMap()));
    }
    return copies;
}

// What the editor shows after "AI Generation failed: " for a reply that did
// not come, was refused or cannot be read.
QString failureText(const ApiError& error, const DeepSeekResponse& response)
{
    switch (error.kind) {
    case ApiError::Kind::refused:
        // The body here is already cut to a page, since a non-200 reply's body is cut when the
        // response is made, e.g. "Exception: Failed to generate questions: 500 - " followed by
        // that text.
        return QStringLiteral("Exception: Failed to generate questions: %1 - %2").arg(response.statusCode).arg(response.body);
    case ApiError::Kind::unreachable:
    case ApiError::Kind::notSent:
        return error.detail;
    case ApiError::Kind::unreadable:
        // An unreadable reply gets the fixed notAnObject text rather than the decoder's detail.
        return DeepSeekReply::notAnObject;
    }
    // Reached only for a kind outside the four cases above, each of which returns.
    return error.detail;
}

} // namespace

Result<QList<AssessmentQuestion>> DeepseekService::readQuestions(const QString& replyBody)
{
    // A bare body is wrapped as a 200 response with no error, so it goes down the same path as a
    // reply from the service.
    return readQuestions(DeepSeekResponse{200, replyBody, {}});
}

Result<QList<AssessmentQuestion>> DeepseekService::readQuestions(const DeepSeekResponse& response)
{
    using Outcome = Result<QList<AssessmentQuestion>>;
    const ApiResult<JsonObject> reply = DeepSeekReply::read(response);
    if (!reply.ok())
        return Outcome::failure(failureText(reply.error(), response));
    const Result<JsonObject> content = DeepSeekReply::contentObject(reply.value());
    if (!content.ok())
        return Outcome::failure(content.error());
    // The content must hold a "questions" array: a missing key or another type there is the "does
    // not contain questions list" failure, while an empty array succeeds with no questions.
    const JsonValue questions = content.value().value(QLatin1String("questions"));
    if (!questions.isArray())
        return Outcome::failure(QStringLiteral("Exception: Response does not contain questions list"));

    QList<AssessmentQuestion> normalised;
    for (const JsonValue& item : questions.toArray()) {
        if (!item.isMap())
            return Outcome::failure(QStringLiteral("A generated question is not a JSON object"));
        JsonObject question = withTextsCut(item.toMap());
        // Either key may be absent or not an array, and is then left as the model sent it; when it
        // is an array, every entry must be an object.
        for (const auto key : {QLatin1String("options"), QLatin1String("rightOptions")}) {
            const JsonValue list = question.value(key);
            if (!list.isArray())
                continue;
            const auto copies = objectList(list.toArray());
            if (!copies)
                return Outcome::failure(QStringLiteral("An option of a generated question is not a JSON object"));
            question.insert(key, *copies);
        }
        const JsonValue answers = question.value(QLatin1String("correctAnswers"));
        if (answers.isArray()) {
            JsonArray texts;
            for (const JsonValue& answer : answers.toArray())
                texts.append(answer.isNull() ? QStringLiteral("null") : Json::textOf(answer, Json::write(answer)));
            question.insert(QLatin1String("correctAnswers"), texts);
        }
        // Questions keep the order of the reply.
        normalised.append(AssessmentQuestion(std::move(question)));
    }
    return Outcome::success(normalised);
}

Task<Result<QList<AssessmentQuestion>>> DeepseekService::generateSimilarQuestions(const AssessmentQuestion& baseQuestion)
{
    DeepSeekRequest request;
    // The system prompt comes first and the user's question last, the order DeepSeekRequest's
    // messages expect.
    request.messages = {{QStringLiteral("system"), systemPrompt}, {QStringLiteral("user"), userMessage(baseQuestion)}};
    // A reply may be as large as a reply may be: it is read off the UI thread.
    return DeepSeekClient::post(request).then(&Environment::instance().network(), [](const DeepSeekResponse& response) {
        // DeepSeekClient::post decodes small bodies on the caller's thread, but this parsing
        // always goes to a reading thread, whatever the reply's size.
        return inBackground([response] { return readQuestions(response); }, readingThreads());
    });
}
