/*
 * Tests for DeepseekService's generation of similar questions. The tests check the exact
 * chat-completions request it sends, the fixed system prompt, and the refusal to send anything
 * without a key. They also cover each reply mode of the local development server, how returned
 * questions are normalised and cut, and UTF-8 decoding of replies. Each network test pairs a fake
 * server with a TestEnvironment and useDeepSeek before calling generateSimilarQuestions. It then
 * waits with finishes before reading the task's result.
 */
#include "platform/environment.h"
#include "services/deepseek/deepseek_client.h"
#include "core/text/outside_text.h"
#include "services/deepseek_service.h"
#include "support/deepseek_fixtures.h"
#include "support/dev_server.h"
#include "support/settle.h"
#include "support/task_wait.h"
#include "support/test_environment.h"
#include "support/test_http_server.h"

#include <QTest>

namespace {

// One short-answer question shared by every test. Parsing it once fixes its key order, which the
// request-body checks rely on.
const AssessmentQuestion baseQuestion(Json::parseObject(
    R"({"grade":7,"type":"SHORT_ANSWER","text":"What is $3 + 4$?","options":[],"correctAnswers":["7"],"marks":1})").value());

} // namespace

class DeepseekServiceTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Compares the whole request body byte for byte, so any change to the key order, model,
    // temperature or message wording breaks this test.
    void theRequestIsExactlyTheChatCompletionsForm()
    {
        TestHttpServer server;
        TestEnvironment environment(server.baseUrl());
        // The base URL ends in a slash while the route has its own leading slash, so the request
        // still has to arrive at exactly POST /chat/completions.
        useDeepSeek(server.origin() + QStringLiteral("/"), QStringLiteral("sk-test-key"));
        // The reply is an empty questions list, enough for the task to succeed.
        server.on(QStringLiteral("POST /chat/completions"), {200, deepSeekCompletion(QStringLiteral(R"({"questions":[]})"))});

        const auto task = DeepseekService::generateSimilarQuestions(baseQuestion);
        QVERIFY(finishes(task));
        QVERIFY(task.result().ok());
        const auto& request = server.lastRequest();
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer sk-test-key"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));

        // The user message is the label, the base question's compact JSON, a blank line, then the
        // fixed request for three questions and a final line feed.
        const QString user = QStringLiteral("Base Question JSON:\n") + QString::fromUtf8(baseQuestion.toJson())
            + QStringLiteral("\n\nPlease generate 3 similar questions.\n");
        const JsonObject expected{
            {QStringLiteral("model"), QStringLiteral("deepseek-chat")},
            {QStringLiteral("messages"),
             JsonArray{JsonObject{{QStringLiteral("role"), QStringLiteral("system")},
                                  {QStringLiteral("content"), DeepseekService::systemPrompt}},
                       JsonObject{{QStringLiteral("role"), QStringLiteral("user")}, {QStringLiteral("content"), user}}}},
            {QStringLiteral("response_format"), JsonObject{{QStringLiteral("type"), QStringLiteral("json_object")}}},
            {QStringLiteral("temperature"), 0.7},
        };
        // Json::write of the expected object must equal the body exactly, including the order of
        // the four top-level keys.
        QCOMPARE(request.body, Json::write(expected));
        // The base question's JSON is written compactly, in its own key order.
        QVERIFY(request.body.contains("Base Question JSON:\\n{\\\"grade\\\":7,\\\"type\\\":\\\"SHORT_ANSWER\\\","));
    }

    void theSystemPromptHasItsNineteenLines()
    {
        const QString prompt = DeepseekService::systemPrompt;
        QCOMPARE(prompt.size(), 2366);
        const QStringList lines = prompt.split(QLatin1Char('\n'));
        // Splitting on line feeds gives one more piece than there are lines, because the text ends
        // with a line feed.
        QCOMPARE(lines.size(), 20); // 19 lines, each ended by a line feed
        QVERIFY(lines.last().isEmpty());
        // The third line is blank, separating the opening from what follows.
        QVERIFY(lines[2].isEmpty());
        for (int i = 10; i < 19; ++i)
            QVERIFY2(lines[i].startsWith(QLatin1String("   - ")), qPrintable(lines[i]));
    }

    void withoutAKeyNothingIsSent()
    {
        TestHttpServer server;
        TestEnvironment environment(server.baseUrl());
        // An empty key makes the client fail before any request is made.
        useDeepSeek(server.origin(), QString());
        const auto task = DeepseekService::generateSimilarQuestions(baseQuestion);
        QVERIFY(finishes(task));
        QCOMPARE(task.result().error(), DeepSeekClient::missingKeyError);
        // Waits for a round trip to the same server before checking that its request log is still
        // empty.
        QVERIFY(roundTrip(server.origin()));
        QVERIFY(server.requests().isEmpty());
    }

    // Against the local back-end's stand-in, in each of its modes.
    void repliesOfTheStandIn_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("count"); // -1: a failure
        QTest::addColumn<QString>("error");
        const QString key = QStringLiteral("local-stand-in-key");
        QTest::newRow("three variations") << "ok" << key << 3 << QString();
        QTest::newRow("an empty list is a success") << "zero" << key << 0 << QString();
        QTest::newRow("questions as text") << "questions-text" << key << -1
                                           << "Exception: Response does not contain questions list";
        QTest::newRow("no questions key") << "no-questions" << key << -1
                                          << "Exception: Response does not contain questions list";
        QTest::newRow("wrong key") << "ok" << "sk-wrong" << -1
                                   << "Exception: Failed to generate questions: 401 - {\"error\":{\"message\":\"Authentication "
                                      "Fails, Your api key is invalid\",\"type\":\"authentication_error\"}}";
        QTest::newRow("server error") << "500" << key << -1 << "Exception: Failed to generate questions: 500 - ";
        QTest::newRow("content not JSON") << "not-json" << key << -1 << "The reply's content is not a JSON object";
    }

    // Each row starts a fresh development server with KORVANI_DEV_DEEPSEEK_MODE set to that row's
    // mode.
    void repliesOfTheStandIn()
    {
        QFETCH(QString, mode);
        QFETCH(QString, key);
        QFETCH(int, count);
        QFETCH(QString, error);
        DevServer server({{QStringLiteral("KORVANI_DEV_DEEPSEEK_MODE"), mode}});
        QVERIFY(server.isRunning());
        TestEnvironment environment(server.baseUrl());
        // The client is pointed at the server's /deepseek path, so its completions route sits
        // below that prefix.
        useDeepSeek(server.origin() + QStringLiteral("/deepseek"), key);

        const auto task = DeepseekService::generateSimilarQuestions(baseQuestion);
        QVERIFY(finishes(task));
        if (count < 0) {
            QVERIFY(!task.result().ok());
            // Only the start of the error is compared, so the 500 row passes whatever body follows
            // the dash.
            QVERIFY2(task.result().error().startsWith(error), qPrintable(task.result().error()));
            return;
        }
        QVERIFY2(task.result().ok(), qPrintable(task.result().error()));
        QCOMPARE(task.result().value().size(), count);
        for (const AssessmentQuestion& question : task.result().value()) {
            QCOMPARE(question.typeText(), QStringLiteral("SHORT_ANSWER"));
            // Each variation must differ in wording from the base question.
            QVERIFY(question.questionText() != baseQuestion.questionText());
        }
    }

    // Numbers and booleans in the answers become texts; other keys stay as sent.
    void questionsAreNormalised()
    {
        // MCQ_MULTI answers 0, 2, true and 2.5 come back as "0", "2", "true" and "2.5". A string
        // marks value such as "two" is kept unchanged.
        const QString reply = QString::fromUtf8(deepSeekCompletion(QStringLiteral(R"({"questions":[
                       {"type":"MCQ_MULTI","correctAnswers":[0,2,true,2.5],"options":[{"text":"a"}],"extra":{"k":1}},
                       {"type":"SHORT_ANSWER","marks":"two"}]})")));
        const auto read = DeepseekService::readQuestions(reply);
        QVERIFY(read.ok());
        QCOMPARE(read.value().size(), 2);
        QCOMPARE(read.value()[0].toJson(),
                 QByteArray(R"({"type":"MCQ_MULTI","correctAnswers":["0","2","true","2.5"],"options":[{"text":"a"}],"extra":{"k":1}})"));
        // Nothing is filled in for what the model left out.
        QCOMPARE(read.value()[1].toJson(), QByteArray(R"({"type":"SHORT_ANSWER","marks":"two"})"));

        // An option given as a bare string instead of an object makes the whole reading fail.
        const QString badOption = QString::fromUtf8(deepSeekCompletion(QStringLiteral(R"({"questions":[{"options":["a"]}]})")));
        QVERIFY(!DeepseekService::readQuestions(badOption).ok());
    }

    // A question's or an option's text of megabytes is cut to a page where it enters.
    void hugeTextsAreCut()
    {
        // One million characters, far above OutsideText::pageChars.
        const QString huge(1000 * 1000, u'y');
        const QString reply = QString::fromUtf8(deepSeekCompletion(
            QStringLiteral(R"({"questions":[{"type":"MCQ_SINGLE","text":"%1","options":[{"text":"%1"},{"text":"b"}]}]})").arg(huge)));
        const auto read = DeepseekService::readQuestions(reply);
        QVERIFY(read.ok());
        // The cut text has pageChars - 1 letters plus one ellipsis, for pageChars characters in
        // all.
        const QString cut = QString(OutsideText::pageChars - 1, u'y') + QStringLiteral("…");
        QCOMPARE(read.value()[0].questionText(), cut);
        QCOMPARE(read.value()[0].options()[0].text(), cut);
        // Short texts pass through untouched.
        QCOMPARE(read.value()[0].options()[1].text(), QStringLiteral("b"));
    }

    // The reply is read as UTF-8 whatever its content type says.
    void repliesAreReadAsUtf8_data()
    {
        // Covers a missing charset, a conflicting charset, a non-JSON type and no type at all.
        QTest::addColumn<QByteArray>("contentType");
        QTest::newRow("JSON without charset") << QByteArray("application/json");
        QTest::newRow("another charset named") << QByteArray("application/json; charset=ISO-8859-1");
        QTest::newRow("not JSON, no charset") << QByteArray("text/plain");
        QTest::newRow("no type") << QByteArray();
    }
    void repliesAreReadAsUtf8()
    {
        QFETCH(QByteArray, contentType);
        TestHttpServer server;
        TestEnvironment environment(server.baseUrl());
        useDeepSeek(server.origin(), QStringLiteral("sk-test-key"));
        // Uses non-ASCII characters, which a Latin-1 decoding would garble.
        const QByteArray body = deepSeekCompletion(QStringLiteral(R"({"questions":[{"questionText":"π² ≥ 9"}]})"));
        // Only the body and content type are given, so every other reply field takes its default.
        server.on(QStringLiteral("POST /chat/completions"), {.body = body, .contentType = contentType});
        const auto task = DeepseekService::generateSimilarQuestions(baseQuestion);
        QVERIFY(finishes(task));
        QVERIFY2(task.result().ok(), qPrintable(task.result().error()));
        QVERIFY(task.result().value().at(0).toJson().contains(QStringLiteral("\"questionText\":\"π² ≥ 9\"").toUtf8()));
        // A lone byte that is not valid UTF-8 decodes to one replacement character.
        QCOMPARE(DeepSeekClient::decodeBody("\xe9"), QString(QChar::ReplacementCharacter));
    }
};

// Runs the test class without a GUI application.
QTEST_GUILESS_MAIN(DeepseekServiceTest)
#include "tst_deepseek_service.moc"
