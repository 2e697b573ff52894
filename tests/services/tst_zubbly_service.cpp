/*
 * Exercises ZubblyService against local HTTP servers. It covers the exact chat-completion request
 * built from an AssistantProfile, how returned content becomes an allowed answer or a seven-day
 * suspension, the per-user limit of ten doubts a local day, stored history, and notice date
 * formats. The service reads time only through m_now, which tests move to cross midnight or a
 * suspension's end. Requests go either to a TestHttpServer with canned replies, whose recorded
 * requests are checked, or to the one DevServer started in initTestCase(). Counts, suspensions and
 * history are read back through the service and as raw key-value store keys.
 */
#include "platform/environment.h"
#include "platform/key_value_store.h"
#include "services/deepseek/deepseek_client.h"
#include "services/zubbly_service.h"
#include "support/deepseek_fixtures.h"
#include "support/dev_server.h"
#include "support/settle.h"
#include "support/task_wait.h"
#include "support/test_environment.h"
#include "support/test_http_server.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTest>

#include <memory>
#include <optional>

#include <time.h>

namespace {

// Key sent with every request to the DevServer through useStandIn(); the tests never read it back.
const QString standInKey = QStringLiteral("local-stand-in-key");
// The user whose raw store keys the tests check: zubbly_daily_u-42_<local date>, zubbly_ban_u-42
// and zubbly_history_u-42.
const QString userId = QStringLiteral("u-42");

// value() on the parse result assumes the literal parses; every caller passes an object literal.
AssistantProfile profileOf(const char* json) { return AssistantProfile(Json::parseObject(json).value()); }

// Batches mix a record with a name, one with only a title and a plain id, so the prompt's course
// line "Algebra A, Geometry B, b-17" shows all three ways a batch is read.
const AssistantProfile asha = profileOf(
    R"({"name":"Asha","email":"asha@korvani.test","grade":7,"batches":[{"name":"Algebra A"},{"title":"Geometry B"},"b-17"]})");

// `count` alternating entries, the student's first: "q1", "a2", "q3", ...
QList<AssistantMessage> conversation(int count, const QDateTime& time)
{
    QList<AssistantMessage> entries;
    for (int i = 1; i <= count; ++i) {
        // Odd indices are the student's, so entry 1 is "q1" from the user sender and entry 2 is
        // "a2" from Zubbly; theLastTenEntriesAreSent relies on this parity and numbering.
        const bool student = i % 2 == 1;
        entries.append(AssistantMessage(QLatin1String(student ? AssistantMessage::userSender : AssistantMessage::zubblySender),
                                        (student ? QStringLiteral("q%1") : QStringLiteral("a%1")).arg(i), time));
    }
    return entries;
}

// The suffix a refusal's text gains when a suspension starts. With m_now on 5 March the argument
// is "12/3/2026", seven days on, written day/month/year as noticeDate gives it.
QString banWarning(const QString& date)
{
    return QStringLiteral("\n\n⛔ WARNING: Non-math questions violate policy. Your chat access has been suspended for 7 "
                          "days (until %1).")
        .arg(date);
}

} // namespace

// QtTest runs the private slots in declaration order, calling init() before each test and
// cleanup() after it.
class ZubblyServiceTest : public QObject {
    Q_OBJECT

private:
    // The service's clock; each test starts at Thursday 5 March 2026, 14:03:07.120 local time.
    QDateTime m_now;
    // The service's clock is this lambda, so assigning m_now is all a test needs to move time. The
    // capture of this stays valid because m_service is a member and is destroyed with the test
    // object.
    ZubblyService m_service{[this] { return m_now; }};
    // Made anew in init() and reset in cleanup(), so each test gets its own environment.
    std::unique_ptr<TestEnvironment> m_environment;
    // One DevServer for the whole run. Tests that use it read what it received over HTTP, through
    // standInsLastRequest().
    std::unique_ptr<DevServer> m_standIn;

    KeyValueStore& store() { return Environment::instance().keyValueStore(); }

    // Asks with the service's clock and waits for the answer.
    Result<ZubblyResult> ask(const QString& question, const QList<AssistantMessage>& history = {})
    {
        // askZubbly returns a task and finishes() waits for it. A task that never ends becomes the
        // failure "<no answer>", which failuresCountNothing checks is not the error it got.
        const auto task = m_service.askZubbly(history, question, asha, userId);
        if (!finishes(task))
            return Result<ZubblyResult>::failure(QStringLiteral("<no answer>"));
        return task.result();
    }

    // Points the client at the DevServer's /deepseek prefix, so chat requests go to that server
    // rather than to a TestHttpServer.
    void useStandIn() { useDeepSeek(m_standIn->origin() + QStringLiteral("/deepseek"), standInKey); }

    // The body of the last chat-completions request the stand-in received; none when it did not answer.
    std::optional<QByteArray> standInsLastRequest()
    {
        // The unique_ptr deletes the reply on every return path, the timeout included.
        std::unique_ptr<QNetworkReply> reply(Environment::instance().network().get(
            QNetworkRequest(QUrl(m_standIn->origin() + QStringLiteral("/deepseek/last-request")))));
        // Waits five seconds. A timeout gives nullopt, so the caller's QVERIFY2 reports it instead
        // of reading an unfinished reply.
        if (!QTest::qWaitFor([&reply] { return reply->isFinished(); }, 5000))
            return std::nullopt;
        return reply->readAll();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A zone away from UTC, so a day or a time taken in UTC shows.
        qputenv("TZ", "Asia/Kolkata");
        // tzset makes the C library re-read TZ after the change. Kolkata is UTC+5:30, so for
        // example 00:30 local on 6 March is 19:00 UTC on 5 March.
        tzset();
        m_standIn = std::make_unique<DevServer>();
        QVERIFY(m_standIn->isRunning());
    }

    void init()
    {
        // Seven days after this is 12 March at 14:03:07.120, the end every suspension in these
        // tests carries.
        m_now = QDateTime(QDate(2026, 3, 5), QTime(14, 3, 7, 120));
        m_environment = std::make_unique<TestEnvironment>();
    }

    void cleanup() { m_environment.reset(); }

    // The exact request: headers, key order, the system prompt word for word,
    // the history, the question last, max_tokens.
    void theRequestIsTheAssistantsChatCompletion()
    {
        TestHttpServer server;
        useDeepSeek(server.origin(), QStringLiteral("sk-test-key"));
        server.on(QStringLiteral("POST /chat/completions"),
                  {200, deepSeekCompletion(QStringLiteral(R"({"is_math_related":true,"reply":"x = 5"})"))});

        QList<AssistantMessage> history = conversation(2, m_now);
        // An entry built from an empty JSON object has neither sender nor text; the expected body
        // sends it as an assistant turn with empty content.
        history.append(AssistantMessage(JsonObject()));
        const auto result = ask(QStringLiteral("Solve 2x + 5 = 15"), history);
        QVERIFY2(result.ok(), qPrintable(result.error()));

        const auto& request = server.lastRequest();
        QCOMPARE(request.path, QStringLiteral("/chat/completions"));
        QCOMPARE(request.header("Authorization"), QByteArray("Bearer sk-test-key"));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));

        const QString prompt = QStringLiteral(
R"(You are "Zubbly", a super friendly, encouraging, and intelligent AI math robot and tutor for Korvani Math Academy.
You are talking to Asha, a student in Grade 7.

STUDENT PROFILE & MEMORY CONTEXT:
- Student Name: Asha
- Email: asha@korvani.test
- Grade Level: Grade 7
- Enrolled Courses / Batches: Algebra A, Geometry B, b-17

STRICT ACADEMY CONTENT POLICY & CLASSIFICATION:
You MUST return your response in a valid JSON object format with two fields:
{
  "is_math_related": boolean (true if question is about mathematics, geometry, algebra, STEM, school study doubts, or greeting Zubbly; false if question is off-topic non-math like movies, entertainment, sports, general chatter, politics, or inappropriate content),
  "reply": string (Your friendly explanation or your warning message)
}

RULES:
1. If "is_math_related" is false:
   Provide a polite warning in "reply" stating: "Warning: Zubbly is strictly for Mathematics and study doubts! Non-math questions violate Korvani policy."
2. If "is_math_related" is true:
   - Always address Asha naturally.
   - Explain at Grade 7 level with simple step-by-step math breakdowns.
   - Be friendly as Zubbly the AI Robot 🤖!
   - Keep responses concise (2 to 4 paragraphs max) with clear Markdown for equations.
)");
        // Each message object is role then content, the key order Json::write must reproduce for
        // the byte comparison below.
        const auto turn = [](const char* role, const QString& content) {
            return JsonObject{{QStringLiteral("role"), QLatin1String(role)}, {QStringLiteral("content"), content}};
        };
        // Keys in order: model, messages, response_format, temperature, max_tokens. The
        // byte-for-byte QCOMPARE makes any reordering, added field or changed prompt character
        // fail.
        const JsonObject expected{
            {QStringLiteral("model"), QStringLiteral("deepseek-chat")},
            {QStringLiteral("messages"),
             JsonArray{turn("system", prompt), turn("user", QStringLiteral("q1")), turn("assistant", QStringLiteral("a2")),
                       // An entry without sender or text: an assistant turn with empty content.
                       turn("assistant", QString()), turn("user", QStringLiteral("Solve 2x + 5 = 15"))}},
            {QStringLiteral("response_format"), JsonObject{{QStringLiteral("type"), QStringLiteral("json_object")}}},
            {QStringLiteral("temperature"), 0.7},
            {QStringLiteral("max_tokens"), 1000},
        };
        QCOMPARE(request.body, Json::write(expected));
        // Checks the tail separately from Json::write, so temperature must be written as 0.7 and
        // max_tokens must come last.
        QVERIFY(request.body.endsWith(R"("temperature":0.7,"max_tokens":1000})"));
    }

    void profileValues_data()
    {
        QTest::addColumn<QByteArray>("profile");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("grade");
        QTest::addColumn<QString>("batches");
        const QString standard = QStringLiteral("Standard Mathematics Batch");
        // With nothing given: name "Student", empty email, grade "8" as text, and the fixed batch
        // text.
        QTest::newRow("nothing given") << QByteArray("{}") << "Student" << "" << "8" << standard;
        QTest::newRow("nulls count as absent")
            << QByteArray(R"({"name":null,"email":null,"grade":null,"gradeLevel":null,"batches":null})") << "Student"
            << "" << "8" << standard;
        // The first record has both fields and its name wins. The third has neither, so it appears
        // as its compact JSON.
        QTest::newRow("batch records: name, else title, else the record")
            << QByteArray(R"({"batches":[{"name":"Algebra","title":"t"},{"title":"Geometry"},{"_id":"b3"}]})")
            << "Student" << "" << "8" << R"(Algebra, Geometry, {"_id":"b3"})";
        // A number in batches is written as its text, 7.
        QTest::newRow("plain identifiers") << QByteArray(R"({"batches":["b1",7]})") << "Student" << "" << "8" << "b1, 7";
        // An empty batches list does not fall back to enrolledBatches; the standard text is used.
        QTest::newRow("an empty list") << QByteArray(R"({"batches":[],"enrolledBatches":["x"]})") << "Student" << ""
                                       << "8" << standard;
        // Batches that are not a list fall through to enrolledBatches. There an object is written
        // as its JSON even though it has a name, unlike an object in batches.
        QTest::newRow("enrolled batches when batches is no list")
            << QByteArray(R"({"batches":"b1","enrolledBatches":["x",{"name":"y"}]})") << "Student" << "" << "8"
            << R"(x, {"name":"y"})";
        QTest::newRow("grade level") << QByteArray(R"({"name":"Ravi","email":"r@k.test","gradeLevel":9})") << "Ravi"
                                     << "r@k.test" << "9" << standard;
        // grade is read before gradeLevel, and a text grade is kept as given.
        QTest::newRow("grade before grade level, as its text")
            << QByteArray(R"({"grade":"Class 10","gradeLevel":9})") << "Student" << "" << "Class 10" << standard;
        // A fractional grade keeps its fraction: 8.5 stays "8.5".
        QTest::newRow("a fractional grade") << QByteArray(R"({"grade":8.5})") << "Student" << "" << "8.5" << standard;
    }

    void profileValues()
    {
        QFETCH(QByteArray, profile);
        // value() assumes the row's profile parses; every row is an object literal.
        const AssistantProfile read(Json::parseObject(profile).value());
        QTEST(read.name(), "name");
        QTEST(read.email(), "email");
        QTEST(read.grade(), "grade");
        QTEST(read.batchesText(), "batches");
    }

    // What the assistant sheet passes for the signed-in user.
    void theProfileOfTheSignedInUser()
    {
        // The record holds the name, email and grade 7. The profile holds grade "9",
        // enrolledBatches and batches, so precedence shows in which values survive.
        const UserRecord user(Json::parseObject(
            R"({"_id":"u1","name":"Asha","email":"a@k.test","role":"STUDENT","grade":7,"batches":["b1"]})").value());
        const UserProfile profile(
            Json::parseObject(R"({"id":"u1","grade":"9","enrolledBatches":[{"name":"Algebra"}],"batches":["b2"]})").value());
        // Name and email come from the record, and its grade 7 wins over the profile's "9".
        // Batches come from the profile's enrolledBatches, kept as records, over both plain
        // batches lists.
        QCOMPARE(AssistantProfile::ofSignedInUser(user, profile).toJson(),
                 QByteArray(R"({"name":"Asha","email":"a@k.test","grade":7,"batches":[{"name":"Algebra"}]})"));
        // With no name or email the defaults are "Student" and empty. Grade 9 comes from the
        // profile when the record lacks one, and the record's batches are used when the profile
        // has none.
        QCOMPARE(AssistantProfile::ofSignedInUser(UserRecord(Json::parseObject(R"({"batches":["b1"]})").value()),
                                                  UserProfile(Json::parseObject(R"({"grade":9})").value()))
                     .toJson(),
                 QByteArray(R"({"name":"Student","email":"","grade":9,"batches":["b1"]})"));
        // With neither record nor profile, grade is the text "8" and batches an empty list.
        QCOMPARE(AssistantProfile::ofSignedInUser(std::nullopt, std::nullopt).toJson(),
                 QByteArray(R"({"name":"Student","email":"","grade":"8","batches":[]})"));
    }

    // Against the local back-end's stand-in.
    void answersOfTheStandIn_data()
    {
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("text"); // the whole answer, or its start when it ends with "…"
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<int>("count");
        // The answer echoes the question, and only its start is compared.
        QTest::newRow("a math doubt") << "How do I solve 2x + 5 = 15?"
                                      << R"(Hi Asha! 🤖 Great question: "How do I solve 2x + 5 = 15?".…)" << true << 1;
        // An off-topic question gets the policy warning followed by the suspension notice, and
        // counts nothing.
        QTest::newRow("off-topic") << "Who won the football match yesterday?"
                                   << "Warning: Zubbly is strictly for Mathematics and study doubts! Non-math questions "
                                      "violate Korvani policy."
                                          + banWarning(QStringLiteral("12/3/2026"))
                                   << false << 0;
        // Content that is not JSON is taken as the answer itself, trimmed and counted as
        // mathematics.
        QTest::newRow("content that is not JSON is the answer, trimmed")
            << "What is 7 x 8? #standin:not-json"
            << R"(Hi Asha! You asked: "What is 7 x 8? #standin:not-json". Let's work through it step by step.)" << true
            << 1;
        // The model's flag decides: this question reads as mathematics but is refused and
        // suspends.
        QTest::newRow("flagged by the model") << "Explain fractions #standin:not-math"
                                              << "Warning: Zubbly is strictly…" << false << 0;
    }

    void answersOfTheStandIn()
    {
        QFETCH(QString, question);
        QFETCH(QString, text);
        QFETCH(bool, allowed);
        QFETCH(int, count);
        useStandIn();
        const auto result = ask(question);
        QVERIFY2(result.ok(), qPrintable(result.error()));
        // A trailing "…" marks a prefix check: chopped(1) drops it and startsWith compares the
        // rest.
        if (text.endsWith(QStringLiteral("…")))
            QVERIFY2(result.value().text.startsWith(text.chopped(1)), qPrintable(result.value().text));
        else
            QCOMPARE(result.value().text, text);
        QCOMPARE(result.value().allowed, allowed);
        // An allowed answer counts one doubt; a refusal counts none.
        QCOMPARE(m_service.getDailyCount(userId), count);
        if (allowed) {
            QCOMPARE(result.value().banUntil, std::nullopt);
            QCOMPARE(m_service.getBanExpiry(userId), std::nullopt);
        } else {
            // Exactly seven days from now; the doubt is not counted.
            QCOMPARE(result.value().banUntil, m_now.addSecs(604800));
            QCOMPARE(m_service.getBanExpiry(userId), m_now.addSecs(604800));
            QVERIFY(result.value().text.endsWith(banWarning(QStringLiteral("12/3/2026"))));
        }
    }

    // The history sent is its last ten entries, oldest first; the question follows once.
    void theLastTenEntriesAreSent_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("sent");
        // With 25 stored the window is entries 16 to 25; with 3 all three are sent; with none only
        // the system prompt and question remain.
        QTest::newRow("25 entries") << 25 << 10;
        QTest::newRow("3 entries") << 3 << 3;
        QTest::newRow("none") << 0 << 0;
    }

    void theLastTenEntriesAreSent()
    {
        QFETCH(int, stored);
        QFETCH(int, sent);
        useStandIn();
        QVERIFY(ask(QStringLiteral("And 3x = 12?"), conversation(stored, m_now)).ok());

        const std::optional<QByteArray> request = standInsLastRequest();
        QVERIFY2(request, "the stand-in did not say what it received");
        const auto body = Json::parseObject(*request);
        QVERIFY(body);
        // Exactly five top-level keys, so nothing else is added to the request.
        QCOMPARE(body->keys().size(), 5);
        QCOMPARE(body->value(QLatin1String("max_tokens")).toInteger(), 1000);
        const JsonArray messages = body->value(QLatin1String("messages")).toArray();
        // The sent history turns, plus the system prompt first and the question last.
        QCOMPARE(messages.size(), sent + 2);
        QCOMPARE(messages.at(0).toMap().value(QLatin1String("role")).toString(), QStringLiteral("system"));
        for (int i = 0; i < sent; ++i) {
            // Maps a window position to its entry number. With 25 stored and 10 sent, i = 0 is
            // entry 16, even, so an assistant turn with content "a16".
            const int entry = stored - sent + i + 1;
            const JsonObject turn = messages.at(i + 1).toMap();
            QCOMPARE(turn.value(QLatin1String("role")).toString(),
                     entry % 2 == 1 ? QStringLiteral("user") : QStringLiteral("assistant"));
            // mid(1) drops the q or a prefix, leaving the entry number to compare.
            QCOMPARE(turn.value(QLatin1String("content")).toString().mid(1), QString::number(entry));
        }
        // The question appears once, as the last message, after the history.
        QCOMPARE(messages.at(sent + 1).toMap().value(QLatin1String("content")).toString(), QStringLiteral("And 3x = 12?"));
    }

    // How the content decides the classification and the answer.
    void theContentIsClassified_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("math");
        QTest::addColumn<QString>("answer");
        // The reply is trimmed of surrounding whitespace.
        QTest::newRow("true") << R"({"is_math_related":true,"reply":"  x = 5\n"})" << true << "x = 5";
        // Only a JSON boolean true counts as mathematics here. The string "true" and the number 1
        // count as not mathematics and suspend.
        QTest::newRow("the text true bans") << R"({"is_math_related":"true","reply":"Sure"})" << false << "Sure";
        QTest::newRow("a number bans") << R"({"is_math_related":1,"reply":"Sure"})" << false << "Sure";
        // A null or missing flag counts as mathematics.
        QTest::newRow("null flag: mathematics") << R"({"is_math_related":null,"reply":"Sure"})" << true << "Sure";
        QTest::newRow("no flag: mathematics") << R"({"reply":"Sure"})" << true << "Sure";
        // Without a reply field, the whole content, trimmed, is the answer; a false flag still
        // suspends.
        QTest::newRow("no reply: the content") << R"( {"is_math_related":false} )" << false
                                               << R"({"is_math_related":false})";
        // A numeric reply is written as its text.
        QTest::newRow("a number as reply") << R"({"is_math_related":true,"reply":42})" << true << "42";
        // JSON that is not an object is treated like plain text: trimmed, and allowed.
        QTest::newRow("JSON of another shape") << R"( ["is_math_related", false] )" << true
                                               << R"(["is_math_related", false])";
        QTest::newRow("plain text") << "\n  The area is 12 cm².  \n" << true << "The area is 12 cm².";
        // An answer of megabytes is cut where it enters; a suspension's notice is kept whole.
        const QString huge(3 * 1000 * 1000, u'x');
        // answerChars - 1 characters then "…", so the answer is exactly answerChars long.
        QTest::newRow("a huge answer") << QStringLiteral(R"({"is_math_related":true,"reply":"%1"})").arg(huge) << true
                                       << QString(ZubblyService::answerChars - 1, u'x') + QStringLiteral("…");
        // For a refusal the notice is kept whole after the cut. The reply keeps answerChars minus
        // the notice's length minus one for the ellipsis, so the whole text is again answerChars
        // long.
        const qsizetype kept = ZubblyService::answerChars - banWarning(QStringLiteral("12/3/2026")).size() - 1;
        QTest::newRow("a huge refusal") << QStringLiteral(R"({"is_math_related":false,"reply":"%1"})").arg(huge) << false
                                        << QString(kept, u'x') + QStringLiteral("…");
    }

    void theContentIsClassified()
    {
        QFETCH(QString, content);
        QFETCH(bool, math);
        QFETCH(QString, answer);
        TestHttpServer server;
        useDeepSeek(server.origin(), QStringLiteral("sk-test-key"));
        server.on(QStringLiteral("POST /chat/completions"), {200, deepSeekCompletion(content)});

        const auto result = ask(QStringLiteral("A doubt"));
        QVERIFY2(result.ok(), qPrintable(result.error()));
        QCOMPARE(result.value().allowed, math);
        // A refusal's expected text is the answer with the suspension notice appended.
        QCOMPARE(result.value().text, math ? answer : answer + banWarning(QStringLiteral("12/3/2026")));
        QCOMPARE(m_service.getDailyCount(userId), math ? 1 : 0);
        QCOMPARE(m_service.getBanExpiry(userId).has_value(), !math);
    }

    // A failure counts nothing and suspends nobody.
    void failuresCountNothing_data()
    {
        QTest::addColumn<int>("status"); // 0: nothing listens
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        // An HTTP error status gives "Zubbly AI server response error: " and the status. Even a
        // 500 carrying a valid completion is a failure.
        QTest::newRow("401") << 401 << QByteArray(R"({"error":{"message":"bad key"}})")
                             << "Zubbly AI server response error: 401";
        QTest::newRow("500") << 500 << deepSeekCompletion(QStringLiteral(R"({"is_math_related":true,"reply":"x"})"))
                             << "Zubbly AI server response error: 500";
        // An empty error column means the case must fail, but its message is not compared.
        QTest::newRow("body not JSON") << 200 << QByteArray("<html>busy</html>") << "";
        QTest::newRow("no choices") << 200 << QByteArray(R"({"choices":[]})") << "";
        // Content that is a JSON object rather than a string is a failure, not an answer.
        QTest::newRow("content not text")
            << 200 << QByteArray(R"({"choices":[{"message":{"content":{"is_math_related":false}}}]})") << "";
        QTest::newRow("unreachable") << 0 << QByteArray() << "";
    }

    void failuresCountNothing()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        TestHttpServer server;
        // Status 0 points the client at closedBaseUrl, where nothing listens, to reach the
        // network-error path.
        useDeepSeek(status ? server.origin() : TestHttpServer::closedBaseUrl(), QStringLiteral("sk-test-key"));
        server.on(QStringLiteral("POST /chat/completions"), {status, body});

        const auto result = ask(QStringLiteral("A doubt"));
        QVERIFY(!result.ok());
        // Rules out the failure ask() makes when the task never ends, so each case must fail by
        // itself rather than hang.
        QVERIFY(result.error() != QStringLiteral("<no answer>"));
        if (!error.isEmpty())
            QCOMPARE(result.error(), error);
        QCOMPARE(m_service.getDailyCount(userId), 0);
        QCOMPARE(m_service.getBanExpiry(userId), std::nullopt);
    }

    void withoutAKeyNothingIsSent()
    {
        TestHttpServer server;
        // With an empty key the client fails with missingKeyError before sending, so the server
        // records no request and nothing is counted.
        useDeepSeek(server.origin(), QString());
        const auto result = ask(QStringLiteral("A doubt"));
        QVERIFY(!result.ok());
        QCOMPARE(result.error(), DeepSeekClient::missingKeyError);
        QVERIFY(server.requests().isEmpty());
        QCOMPARE(m_service.getDailyCount(userId), 0);
    }

    // Ten doubts a local day: the eleventh is refused without a request, the
    // next day starts again at 0.
    void theDailyLimit()
    {
        TestHttpServer server;
        useDeepSeek(server.origin(), QStringLiteral("sk-test-key"));
        server.on(QStringLiteral("POST /chat/completions"),
                  {200, deepSeekCompletion(QStringLiteral(R"({"is_math_related":true,"reply":"ok"})"))});

        // One millisecond before local midnight, so every count here lands on 5 March.
        m_now = QDateTime(QDate(2026, 3, 5), QTime(23, 59, 59, 999));
        // incrementDailyCount returns the new count. Nine direct increments leave room for exactly
        // one asked doubt.
        for (int i = 1; i <= 9; ++i)
            QCOMPARE(m_service.incrementDailyCount(userId), i);
        QCOMPARE(store().getInt(QStringLiteral("zubbly_daily_u-42_2026-03-05")), 9);
        // The tenth doubt is still sent and brings the count to 10.
        QVERIFY(ask(QStringLiteral("The tenth")).ok());
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(m_service.getDailyCount(userId), 10);

        // The eleventh comes back ok, with the limit notice, allowed true and no suspension, and
        // the server gets no request.
        const auto refused = ask(QStringLiteral("The eleventh"));
        QVERIFY(refused.ok());
        QCOMPARE(refused.value(),
                 (ZubblyResult{QStringLiteral("⚠️ Daily limit of 10 doubts reached for today! Please come back tomorrow "
                                              "to ask more doubts. 🤖⚡"),
                               true, std::nullopt}));
        // roundTrip to the same server runs before the request count is read, so a stray request
        // from the refused doubt would already be counted.
        QVERIFY(roundTrip(server.origin()));
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(m_service.getDailyCount(userId), 10);

        // Local midnight of 6 March reads a fresh key, so the count starts at 0.
        m_now = QDateTime(QDate(2026, 3, 6), QTime(0, 0));
        QCOMPARE(m_service.getDailyCount(userId), 0);
        QCOMPARE(ask(QStringLiteral("A new day")).value().text, QStringLiteral("ok"));
        QCOMPARE(server.requests().size(), 2);
        QCOMPARE(store().getInt(QStringLiteral("zubbly_daily_u-42_2026-03-06")), 1);
        QCOMPARE(store().getInt(QStringLiteral("zubbly_daily_u-42_2026-03-05")), 10); // past days stay
        // Counts are per user.
        QCOMPARE(m_service.getDailyCount(ZubblyService::guestUserId), 0);
    }

    // A suspension refuses every question without a request until its end,
    // then is removed.
    void theSuspension()
    {
        TestHttpServer server;
        useDeepSeek(server.origin(), QStringLiteral("sk-test-key"));
        server.on(QStringLiteral("POST /chat/completions"),
                  {200, deepSeekCompletion(QStringLiteral(R"({"is_math_related":true,"reply":"ok"})"))});

        // applySevenDayBan returns its end and stores it as local ISO text with milliseconds and
        // no zone.
        const QDateTime end = m_service.applySevenDayBan(userId);
        QCOMPARE(end, QDateTime(QDate(2026, 3, 12), QTime(14, 3, 7, 120)));
        QCOMPARE(store().getString(QStringLiteral("zubbly_ban_u-42")), QStringLiteral("2026-03-12T14:03:07.120"));

        // One millisecond before the end still refuses, with allowed false and banUntil the end,
        // without a request or a count.
        m_now = end.addMSecs(-1);
        const auto refused = ask(QStringLiteral("Still there?"));
        QCOMPARE(refused.value(),
                 (ZubblyResult{QStringLiteral("⛔ Chat Access Suspended: Zubbly is strictly for Mathematics doubts. "
                                              "Your access has been locked until 12/3/2026."),
                               false, end}));
        QVERIFY(roundTrip(server.origin()));
        QVERIFY(server.requests().isEmpty());
        QCOMPARE(m_service.getDailyCount(userId), 0);

        // At exactly the end the suspension is over: getBanExpiry returns none and removes the
        // store key.
        m_now = end;
        QCOMPARE(m_service.getBanExpiry(userId), std::nullopt);
        QVERIFY(!store().contains(QStringLiteral("zubbly_ban_u-42")));
        QCOMPARE(ask(QStringLiteral("Back again")).value(), (ZubblyResult{QStringLiteral("ok"), true, std::nullopt}));
        QCOMPARE(server.requests().size(), 1);
    }

    void anUnreadableBanCountsAsNone()
    {
        // An end that does not parse is logged at debug level and read as no suspension, but the
        // stored text stays.
        store().setString(QStringLiteral("zubbly_ban_u-42"), QStringLiteral("next Tuesday"));
        QTest::ignoreMessage(QtDebugMsg, "Error checking ban expiry: the stored end \"next Tuesday\" is not a date-time");
        QCOMPARE(m_service.getBanExpiry(userId), std::nullopt);
        QCOMPARE(store().getString(QStringLiteral("zubbly_ban_u-42")), QStringLiteral("next Tuesday"));
    }

    // A question's count or suspension is stored even when its asker has gone.
    void theOutcomeIsStoredWhenNobodyWaits()
    {
        TestHttpServer server;
        useDeepSeek(server.origin(), QStringLiteral("sk-test-key"));
        server.on(QStringLiteral("POST /chat/completions"),
                  {200, deepSeekCompletion(QStringLiteral(R"({"is_math_related":false,"reply":"no"})")), "application/json", 100});

        // sheet is the context for then(). Deleting it after the request has arrived drops the
        // continuation, so answered stays false while the service still stores the suspension.
        auto* sheet = new QObject;
        bool answered = false;
        m_service.askZubbly({}, QStringLiteral("Best movie?"), asha, userId).then(sheet, [&answered](const auto&) {
            answered = true;
        });
        QVERIFY(server.waitForRequests(1));
        delete sheet;
        // Polls the service for up to five seconds until the refusal's suspension is stored.
        QVERIFY(QTest::qWaitFor([&] { return m_service.getBanExpiry(userId).has_value(); }, 5000));
        QVERIFY(!answered);
    }

    void theHistory()
    {
        // 31 entries. The last is replaced by user text with commas, quotes, a newline and
        // non-ASCII characters, so saving and loading must keep it unchanged.
        QList<AssistantMessage> messages = conversation(31, m_now);
        messages[30] = AssistantMessage(QStringLiteral("user"), QStringLiteral("Is 1,5 \"odd\"?\n√2 ≠ 1.41; @x"), m_now);
        // Saving keeps the last 30, so entry 1, "q1", is dropped and loading starts at "a2".
        m_service.saveHistory(userId, messages);
        const QList<AssistantMessage> loaded = m_service.loadHistory(userId);
        QCOMPARE(loaded, messages.mid(1));
        QCOMPARE(loaded.first().text(), QStringLiteral("a2"));
        // Each stored entry has exactly three fields: sender, text and time.
        QCOMPARE(loaded.last().json().keys().size(), 3);

        // Stored as a JSON array of the entries, oldest first.
        const auto stored = Json::parseArray(store().getString(QStringLiteral("zubbly_history_u-42")).value_or(QString()).toUtf8());
        QVERIFY(stored);
        QCOMPARE(stored->size(), 30);
        QCOMPARE(Json::write(stored->at(0)),
                 QByteArray(R"({"sender":"zubbly","text":"a2","time":"2026-03-05T14:03:07.120"})"));

        // A user with nothing stored, here the guest id, loads an empty history.
        QVERIFY(m_service.loadHistory(ZubblyService::guestUserId).isEmpty());
        // clearHistory removes the key rather than storing an empty list.
        m_service.clearHistory(userId);
        QVERIFY(m_service.loadHistory(userId).isEmpty());
        QVERIFY(!store().contains(QStringLiteral("zubbly_history_u-42")));
    }

    void anUnreadableHistoryIsEmpty_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("problem"); // empty: no log line
        // Empty stored text loads as empty without any log line.
        QTest::newRow("empty text") << "" << "";
        QTest::newRow("not JSON") << "[{\"sender\":" << "the stored history is not a JSON array";
        QTest::newRow("an object") << R"({"sender":"user"})" << "the stored history is not a JSON array";
        // The first entry is valid, yet one bad entry empties the whole history.
        QTest::newRow("an entry not an object") << R"([{"sender":"user","text":"hi","time":"t"},"hello"])"
                                                << "an entry is not an object";
        // A field of the wrong type also empties the whole history.
        QTest::newRow("a value not text") << R"([{"sender":"user","text":7,"time":"t"}])"
                                          << "the entry field \"text\" is not text";
    }

    void anUnreadableHistoryIsEmpty()
    {
        QFETCH(QString, stored);
        QFETCH(QString, problem);
        store().setString(QStringLiteral("zubbly_history_u-42"), stored);
        if (!problem.isEmpty())
            QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("Error loading Zubbly chat history: ") + problem));
        QVERIFY(m_service.loadHistory(userId).isEmpty());
    }

    void datesAreWrittenAsTheNoticesWantThem()
    {
        // Day first, with day and month unpadded; the year is unpadded too, as 987 shows.
        QCOMPARE(ZubblyService::noticeDate(QDate(2026, 3, 5)), QStringLiteral("5/3/2026"));
        QCOMPARE(ZubblyService::noticeDate(QDate(2026, 12, 31)), QStringLiteral("31/12/2026"));
        QCOMPARE(ZubblyService::noticeDate(QDate(987, 1, 1)), QStringLiteral("1/1/987"));
        // Message times: local, without a zone.
        QCOMPARE(AssistantMessage(QStringLiteral("user"), QStringLiteral("hi"), m_now).time(),
                 QStringLiteral("2026-03-05T14:03:07.120"));
        // A UTC date-time is written in local time, so both give the same text.
        QCOMPARE(AssistantMessage(QStringLiteral("user"), QStringLiteral("hi"), m_now.toUTC()).time(),
                 QStringLiteral("2026-03-05T14:03:07.120"));
        // Half past midnight local is still the previous day in UTC: the count goes to the local day.
        m_now = QDateTime(QDate(2026, 3, 6), QTime(0, 30));
        // 00:30 in Kolkata is 19:00 UTC on 5 March, so a count under the key for 6 March shows the
        // local day is used.
        m_service.incrementDailyCount(userId);
        QCOMPARE(store().getInt(QStringLiteral("zubbly_daily_u-42_2026-03-06")), 1);
    }
};

// Runs without a GUI application object; the event loop still drives the network replies and task
// continuations.
QTEST_GUILESS_MAIN(ZubblyServiceTest)
#include "tst_zubbly_service.moc"
