/*
 * Each data row of hostileReply pairs a route and a canned reply for the per-test TestHttpServer
 * with a check function. hostileReply installs the reply only when the route is not empty, then
 * runs the check on a fresh TestApp. The checks drive the real screens, models and clients. They
 * assert that markup is shown as literal text without drawing a local probe picture, that
 * oversized texts and lists are cut to fixed caps, and that slow or endless bodies fail with a
 * fixed message. Three rows with an empty route start a FloodServer instead and measure how many
 * bytes the client took before it stopped.
 */
#include "app/auth_wrapper.h"
#include "core/text/outside_text.h"
#include "platform/environment.h"
#include "platform/backends/speech/pocketsphinx_recognizer.h"
#include "platform/speech/text_to_speech_engine.h"
#include "platform/backends/speech/wav_file_audio_input.h"
#include "presentation/features/assistant/ask_zubbly_model.h"
#include "presentation/features/auth/login_screen.h"
#include "presentation/features/auth/update_dialog.h"
#include "presentation/features/exams/editor/ai_variations/ai_variations_model.h"
#include "presentation/features/exams/editor/question_editor_model.h"
#include "domain/records/assessment_question_rules.h"
#include "presentation/features/exams/taking/answer_inputs.h"
#include "presentation/features/exams/taking/assessment_run_model.h"
#include "presentation/features/exams/taking/inputs/answer_input.h"
#include "providers/auth_provider.h"
#include "services/api_service.h"
#include "services/deepseek/deepseek_client.h"
#include "services/deepseek_service.h"
#include "support/child.h"
#include "support/deepseek_fixtures.h"
#include "support/task_wait.h"
#include "support/test_app.h"
#include "widgets/error_box.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/network_image_loader.h"
#include "widgets/text_field.h"

#include <QHostAddress>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

// What a hostile server on loopback sends, and what the client makes of it:
// markup in texts is shown as written and loads nothing, a release note of a
// megabyte is cut short, a picture that never ends gives up on time, a body
// sent in chunks without end is never held past the cap, a silent DeepSeek
// is given up on, and texts and lists of any length are cut to what a
// person reads.
namespace {

// A server on a thread of its own, as a real one is, that answers every
// request with a body in chunks, without a length, as fast as the client
// takes it, up to `total` bytes; it counts the bytes the connection took.
class FloodServer : public QThread {
public:
    // Blocks on the semaphore until run has listened and stored the port, so origin() is valid
    // once the constructor returns.
    explicit FloodServer(qint64 total) : m_total(total)
    {
        start();
        m_ready.acquire();
    }
    ~FloodServer() override
    {
        // quit ends exec in run. wait then joins the thread, and the QTcpServer on run's stack is
        // destroyed together with the sockets it parented.
        quit();
        wait();
    }

    QString origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_port); }
    // Atomic because the server thread adds to it while the test thread reads it.
    qint64 bytesSent() const { return m_sent.load(); }

protected:
    void run() override
    {
        QTcpServer server;
        // Port 0 lets the system pick a free port.
        server.listen(QHostAddress::LocalHost, 0);
        m_port = server.serverPort();
        // The server is the context object, so the slot runs on this thread, where the server
        // lives.
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this, &server] {
            while (QTcpSocket* socket = server.nextPendingConnection())
                serve(socket);
        });
        // Released only after m_port is written, which is what makes the constructor's acquire a
        // safe point to read it.
        m_ready.release();
        exec();
    }

private:
    void serve(QTcpSocket* socket)
    {
        // State for one connection, shared by both lambdas through a shared_ptr so that it lives
        // as long as either connection does.
        struct Flow {
            QByteArray request;
            bool started = false;
            bool ended = false;
            qint64 queued = 0;
        };
        auto flow = std::make_shared<Flow>();
        // One HTTP chunk: the hex size line "10000" announces 0x10000 = 65,536 bytes, followed by
        // that many 'x' and the closing CRLF.
        const QByteArray chunk = QByteArray("10000\r\n") + QByteArray(0x10000, 'x') + "\r\n";
        const auto pump = [this, socket, flow, chunk] {
            // Queues only while less than 256 KB is waiting in the socket, so data goes out as
            // fast as the client reads. Each bytesWritten calls pump again to top the buffer up.
            while (flow->started && !flow->ended && socket->bytesToWrite() < 256 * 1024) {
                // With floodTotal this comes after 4,096 chunks, when the zero-size chunk ends the
                // body.
                if (flow->queued >= m_total) {
                    socket->write("0\r\n\r\n");
                    flow->ended = true;
                    break;
                }
                socket->write(chunk);
                flow->queued += 0x10000;
            }
        };
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, flow, pump] {
            flow->request += socket->readAll();
            // Answers once, and only when the blank line closing the request headers has arrived.
            if (!flow->started && flow->request.contains("\r\n\r\n")) {
                flow->started = true;
                // No Content-Length, only chunked framing, so the client cannot know the size in
                // advance.
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n");
                pump();
            }
        });
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [this, pump](qint64 bytes) {
            // Counts bytes the socket actually wrote, not bytes queued, so bytesSent reflects what
            // the connection carried.
            m_sent += bytes;
            pump();
        });
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    const qint64 m_total;
    QSemaphore m_ready;
    quint16 m_port = 0;
    std::atomic<qint64> m_sent{0};
};

// The cap of the chunked cases, and what the connection may hold beyond it
// (the socket buffers of both ends); the flood is far larger than both.
constexpr qint64 floodCap = 1024 * 1024;
constexpr qint64 floodSlack = 16 * 1024 * 1024;
// 256 MiB is 256 times the cap and far beyond cap plus slack (17 MiB), so a client that never
// stops would clearly fail the bound.
constexpr qint64 floodTotal = 256 * 1024 * 1024;

// The network limits of one check; the defaults come back when it ends.
struct Limits {
    explicit Limits(NetworkLimits limits) { Environment::instance().setNetworkLimits(limits); }
    // Restores default-constructed limits, including when a QVERIFY in the check returns early.
    ~Limits() { Environment::instance().setNetworkLimits(NetworkLimits{}); }
};

DeepSeekRequest anyDeepSeekRequest()
{
    DeepSeekRequest request;
    request.messages = {DeepSeekMessage{QStringLiteral("user"), QStringLiteral("2 + 2?")}};
    return request;
}

// A speech engine that says nothing.
class SilentEngine : public TextToSpeechEngine {
public:
    // Every call does nothing and returns an empty optional.
    std::optional<QString> setLanguage(const QString&) override { return std::nullopt; }
    std::optional<QString> setSpeechRate(double) override { return std::nullopt; }
    std::optional<QString> setPitch(double) override { return std::nullopt; }
    std::optional<QString> setVolume(double) override { return std::nullopt; }
    std::optional<QString> speak(const QString&) override { return std::nullopt; }
    std::optional<QString> stop() override { return std::nullopt; }
};

// The assistant's state for the signed-in student, without a microphone or a voice.
struct Assistant {
    // recognizer is declared before state and so is built first, so the pointer that state
    // receives refers to a constructed object.
    explicit Assistant(const AuthProvider& auth)
        : recognizer(std::make_unique<WavFileAudioInput>(QStringLiteral("/nonexistent/no-sound.wav"))),
          state(AskZubblyModel::userIdOf(auth), AskZubblyModel::studentSourceOf(auth),
                AssistantVoice{&recognizer, std::make_unique<SilentEngine>()})
    {
    }
    PocketsphinxRecognizer recognizer;
    AskZubblyModel state;
};

// A local picture that markup in a text might try to load: solid magenta,
// a colour nothing else on these screens has.
QTemporaryDir folder;
QString probePath() { return folder.filePath(QStringLiteral("probe.png")); }

QString markup()
{
    // If a label treated this as rich text, it would draw the 60×60 probe file; shown as plain
    // text it draws only characters.
    return QStringLiteral("<img src=\"file://%1\" width=\"60\" height=\"60\"><b>Bold</b> Name").arg(probePath());
}

// Whether `widget`, drawn now, shows any of the probe's pixels.
bool showsProbe(QWidget* widget)
{
    // Renders the widget and looks for any pixel near the probe's colour, 255,0,255: red and blue
    // above 230, green below 30.
    const QImage image = widget->grab().toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 230 && c.blue() > 230 && c.green() < 30)
                return true;
        }
    }
    return false;
}

using Check = void (*)(TestApp& app);

void nameIsShownAsWritten(TestApp& app)
{
    QVERIFY(app.openWindow());
    QVERIFY(app.waitForRoute(AuthWrapper::Route::SignIn));
    // The login row answers with the markup as the name and the role MENTOR, which routes to the
    // mentor's home.
    QVERIFY(finishes(app.auth().login(QStringLiteral("mentor@example.org"), QStringLiteral("secret"))));
    QVERIFY(app.waitForRoute(AuthWrapper::Route::MentorHome));

    // The mentor's home greets the user by the name as written.
    QLabel* greeting = waitForShown<QLabel>(app.root(), QStringLiteral("greetingName"));
    QVERIFY(greeting);
    // Equality with the raw markup, together with the pixel scan, shows the name was neither
    // changed nor rendered.
    QCOMPARE(greeting->text(), markup());
    QVERIFY(!showsProbe(greeting));

    MessageBar* bar = MessageBar::showSuccess(&app.window(), QStringLiteral("Welcome, ") + *app.auth().userName());
    QCOMPARE(bar->text(), QStringLiteral("Welcome, ") + markup());
    QVERIFY(!showsProbe(bar));
}

void refusalIsShownAsWritten(TestApp& app)
{
    QVERIFY(app.openWindow());
    QVERIFY(app.waitForRoute(AuthWrapper::Route::SignIn));
    QWidget* screen = app.root().currentScreen();
    child<TextField>(screen, QStringLiteral("emailField"))->lineEdit()->setText(QStringLiteral("a@example.org"));
    child<TextField>(screen, QStringLiteral("passwordField"))->lineEdit()->setText(QStringLiteral("secret"));
    QTest::mouseClick(child<QWidget>(screen, QStringLiteral("signIn")), Qt::LeftButton);

    // Waits for the refusal text from the 401 body to become the screen's error message.
    QTRY_COMPARE(qobject_cast<LoginScreen*>(screen)->errorMessage(), std::optional<QString>(markup()));
    auto* box = child<ErrorBox>(screen, QStringLiteral("errorBox"));
    QVERIFY(!showsProbe(box));
}

void longNotesAreCutShort(TestApp& app)
{
    QVERIFY(app.openWindow());
    // Waits up to 15 seconds for the dialog that start-up opens. This row serves the megabyte of
    // notes on the update route.
    UpdateDialog* dialog = waitForShown<UpdateDialog>(app.window(), 15000);
    QVERIFY(dialog);
    const QString shown = child<QLabel>(dialog, QStringLiteral("releaseNotes"))->text();
    // The extra one allows for the ellipsis appended after the cut. The next check makes sure the
    // cut happens near the cap, not far below it.
    QVERIFY2(shown.size() <= UpdateDialog::maxShownChars + 1, qPrintable(QString::number(shown.size())));
    QVERIFY(shown.size() > UpdateDialog::maxShownChars * 9 / 10);
    QVERIFY(shown.startsWith(QStringLiteral("Fixed line 1 of many.\nFixed line 2 of many.")));
    QVERIFY(shown.endsWith(QChar(0x2026)));
    dialog->reject();
}

// A picture the loader must give up on, with the message that says why.
void pictureFails(TestApp& app, const QString& path, const QString& message)
{
    NetworkImageLoader loader;
    // One second against a trickle that would otherwise take minutes.
    loader.setDeadlineMs(1000);
    const Task<PictureResult> picture = loader.load(app.server().origin() + path);
    QVERIFY(finishes(picture));
    QVERIFY(!picture.result().ok());
    QCOMPARE(picture.result().error(), message);
}

void tricklingPictureRunsOutOfTime(TestApp& app)
{
    pictureFails(app, QStringLiteral("/uploads/slow.png"), QStringLiteral("The picture is too large or took too long"));
}

void hugePictureIsNotRead(TestApp& app)
{
    pictureFails(app, QStringLiteral("/uploads/huge.png"), QStringLiteral("The picture is too large or took too long"));
}

void restReplyInChunksStopsAtTheCap(TestApp&)
{
    FloodServer flood(floodTotal);
    const Limits limits(NetworkLimits{floodCap, 60000});
    BuildSettings settings = Environment::instance().settings();
    // Points the REST base URL at the flood server, so the next ApiService::get reads the endless
    // body.
    settings.apiBaseUrl = flood.origin() + QStringLiteral("/api");
    Environment::instance().setSettings(settings);
    const Task<ApiResponse> reply = ApiService::get(QStringLiteral("/updates/windows"));
    QVERIFY(finishes(reply, 20000));
    QCOMPARE(reply.result().error, QStringLiteral("The server's reply is too large"));
    // Under 1 MiB plus 16 MiB means the client stopped reading long before the 256 MiB flood
    // ended.
    QVERIFY2(flood.bytesSent() < floodCap + floodSlack, qPrintable(QString::number(flood.bytesSent())));
}

void deepSeekReplyInChunksStopsAtTheCap(TestApp&)
{
    FloodServer flood(floodTotal);
    const Limits limits(NetworkLimits{floodCap, 60000});
    useDeepSeek(flood.origin(), QStringLiteral("key"));
    const Task<DeepSeekResponse> reply = DeepSeekClient::post(anyDeepSeekRequest());
    QVERIFY(finishes(reply, 20000));
    QCOMPARE(reply.result().error, QStringLiteral("The server's reply is too large"));
    QVERIFY2(flood.bytesSent() < floodCap + floodSlack, qPrintable(QString::number(flood.bytesSent())));
}

void pictureInChunksStopsAtTheCap(TestApp&)
{
    FloodServer flood(floodTotal);
    NetworkImageLoader loader;
    // Here the cap is set on the loader itself, not through the environment's network limits.
    loader.setMaxBodyBytes(floodCap);
    const Task<PictureResult> picture = loader.load(flood.origin() + QStringLiteral("/uploads/endless.png"));
    QVERIFY(finishes(picture, 20000));
    QCOMPARE(picture.result().error(), QStringLiteral("The picture is too large or took too long"));
    QVERIFY2(flood.bytesSent() < floodCap + floodSlack, qPrintable(QString::number(flood.bytesSent())));
}

void silentDeepSeekIsGivenUp(TestApp& app)
{
    // Keeps the default reply cap and lowers only the second limit to 300, against a reply that
    // the row delays by 120,000 ms.
    const Limits limits(NetworkLimits{NetworkLimits{}.maxReplyBytes, 300});
    useDeepSeek(app.server().origin() + QStringLiteral("/deepseek"), QStringLiteral("key"));
    const Task<DeepSeekResponse> reply = DeepSeekClient::post(anyDeepSeekRequest());
    QVERIFY(finishes(reply, 10000));
    QCOMPARE(reply.result().error, QStringLiteral("The server stopped answering"));
}

// The refusal's body becomes the editor's message: a page of it, on a few lines.
void hugeDeepSeekRefusalIsCut(TestApp& app)
{
    QVERIFY(app.openPageHost());
    useDeepSeek(app.server().origin() + QStringLiteral("/deepseek"), QStringLiteral("key"));
    // The row answers with 500 and about 30 MB of "Refused. ". The error must keep the status and
    // the start of the body.
    const auto failure = DeepseekService::generateSimilarQuestions(AssessmentQuestion());
    QVERIFY(finishes(failure, 20000));
    QVERIFY(!failure.result().ok());
    const QString error = failure.result().error();
    QVERIFY(error.startsWith(QStringLiteral("Exception: Failed to generate questions: 500 - Refused. Refused.")));
    // The extra 100 characters leave room for the fixed prefix in front of the page of body text.
    QVERIFY2(error.size() <= OutsideText::pageChars + 100, qPrintable(QString::number(error.size())));

    MessageBar* bar = MessageBar::showError(&app.window(), QStringLiteral("AI Generation failed: ") + error);
    auto* label = bar->findChild<QLabel*>();
    QVERIFY(label->text().endsWith(QChar(0x2026)));
    // The bar's height must fit maxLines lines of its font plus 40 pixels of margin.
    QVERIFY2(bar->height() <= MessageBar::maxLines * label->fontMetrics().lineSpacing() + 40, qPrintable(QString::number(bar->height())));
}

void hugeAssistantAnswerIsCut(TestApp& app)
{
    useDeepSeek(app.server().origin() + QStringLiteral("/deepseek"), QStringLiteral("key"));
    QVERIFY(app.openPageHost());
    Assistant assistant(app.auth());
    assistant.state.sendQuery(QStringLiteral("What is a prime?"));
    QTRY_VERIFY_WITH_TIMEOUT(!assistant.state.isSending(), 20000);
    const QList<AssistantMessage> messages = assistant.state.messages();
    // The two messages are the query and the answer. The answer is exactly maxMessageChars long,
    // cut from 131,072 repeats of an 8-character phrase.
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages.last().text().size(), AskZubblyModel::maxMessageChars);
    QVERIFY(messages.last().text().startsWith(QStringLiteral("Primes. Primes.")));
    // Stored as shown: the next opening lays out no more.
    const QList<AssistantMessage> stored = ZubblyService().loadHistory(AskZubblyModel::userIdOf(app.auth()));
    QCOMPARE(stored.last().text(), messages.last().text());
}

void hugeNameIsCut(TestApp& app)
{
    QVERIFY(app.openWindow());
    QVERIFY(app.waitForRoute(AuthWrapper::Route::SignIn));
    QVERIFY(finishes(app.auth().login(QStringLiteral("sam@example.org"), QStringLiteral("secret"))));
    QVERIFY(app.waitForRoute(AuthWrapper::Route::StudentHome));
    // The record hands on the name cut to a line where it enters.
    QCOMPARE(app.auth().userName()->size(), OutsideText::lineChars);
    // The dashboard greets the student by the name cut to a line.
    QLabel* name = nullptr;
    QTRY_VERIFY((name = app.root().findChild<QLabel*>(QStringLiteral("studentName"))));
    QCOMPARE(name->text().size(), OutsideText::lineChars);
    Assistant assistant(app.auth());
    // Each greeting built from the cut name adds fewer than 40 characters around it.
    QVERIFY(assistant.state.headerGreeting().size() < OutsideText::lineChars + 40);
    QVERIFY(assistant.state.emptyGreeting().size() < OutsideText::lineChars + 40);
}

// A question of thousands of options or tags builds a page a person can use.
void longListsAreBuiltInPart(TestApp& app)
{
    QVERIFY(app.openPageHost());
    for (const QString& type : {QStringLiteral("MCQ_SINGLE"), QStringLiteral("INLINE_SELECT")}) {
        JsonArray options;
        QString text;
        // Builds 20,000 options and a text holding 20,000 select tags, so both types face the same
        // length.
        for (int k = 0; k < 20000; ++k) {
            options.append(JsonObject{{QStringLiteral("text"), QStringLiteral("choice %1").arg(k)}});
            text += QStringLiteral("a [SELECT:x,y:x] ");
        }
        const AssessmentQuestion question(JsonObject{{QStringLiteral("type"), type},
                                                     {QStringLiteral("text"), text},
                                                     {QStringLiteral("options"), options},
                                                     {QStringLiteral("correctAnswers"), JsonArray{QStringLiteral("0")}}});
        AssessmentRunModel run(AssessmentRunOptions{question, std::nullopt, std::nullopt, {}},
                                    Environment::instance().keyValueStore());
        std::unique_ptr<QWidget> inputs(buildAnswerInputs(run));
        // A widget named option99 or tag99 must exist and option100 and tag100 must not, so
        // building stops between the two.
        const auto* built = type == QLatin1String("MCQ_SINGLE") ? inputs->findChild<QWidget*>(QStringLiteral("option99"))
                                                                : inputs->findChild<QWidget*>(QStringLiteral("tag99"));
        QVERIFY2(built, qPrintable(type));
        QVERIFY(!inputs->findChild<QWidget*>(QStringLiteral("option100")));
        QVERIFY(!inputs->findChild<QWidget*>(QStringLiteral("tag100")));
    }
}

// Three similar questions are asked for; two thousand come back.
void thousandsOfVariationsAreHeldToAFew(TestApp& app)
{
    QVERIFY(app.openPageHost());
    useDeepSeek(app.server().origin() + QStringLiteral("/deepseek"), QStringLiteral("key"));
    QuestionEditorModel model(5, std::nullopt, true);
    model.changeType(QuestionType::shortAnswer);
    model.setQuestionText(QStringLiteral("What is 3 + 4?"));
    model.setShortAnswer(QStringLiteral("7"));
    AiVariationsModel& ai = model.aiVariationsModel();
    ai.generateSimilarQuestions();
    QTRY_VERIFY_WITH_TIMEOUT(!ai.isGenerating(), 20000);
    // Of the 2,000 variations returned, only maxVariations are kept, in the order they came,
    // starting with "Variation 0".
    QCOMPARE(ai.aiVariations().size(), AiVariationsModel::maxVariations);
    QCOMPARE(ai.aiVariations().first().questionText(), QStringLiteral("Variation 0"));
}

QByteArray manyVariations()
{
    JsonArray questions;
    for (int k = 0; k < 2000; ++k)
        questions.append(JsonObject{{QStringLiteral("type"), QStringLiteral("SHORT_ANSWER")},
                                    {QStringLiteral("text"), QStringLiteral("Variation %1").arg(k)},
                                    {QStringLiteral("correctAnswers"), JsonArray{QStringLiteral("7")}}});
    // The 2,000 questions are serialized and wrapped as the content of one completion.
    return deepSeekCompletion(QString::fromUtf8(Json::write(JsonObject{{QStringLiteral("questions"), questions}})));
}

QByteArray signInReply(const QString& name, const QString& role = QStringLiteral("TUTOR"),
                       const QString& email = QStringLiteral("tutor@example.org"))
{
    QJsonObject user{{QStringLiteral("id"), QStringLiteral("u1")},
                     {QStringLiteral("role"), role},
                     {QStringLiteral("name"), name},
                     {QStringLiteral("email"), email}};
    return QJsonDocument(QJsonObject{{QStringLiteral("token"), QStringLiteral("t-1")}, {QStringLiteral("user"), user}})
        .toJson(QJsonDocument::Compact);
}

QByteArray message(const QString& text)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("message"), text}}).toJson(QJsonDocument::Compact);
}

QByteArray megabyteOfNotes()
{
    QString notes;
    // Appends numbered lines until the text reaches 1,048,576 characters, so the last line can end
    // just past that size.
    for (int line = 1; notes.size() < 1024 * 1024; ++line)
        notes += QStringLiteral("Fixed line %1 of many.\n").arg(line);
    return QJsonDocument(QJsonObject{{QStringLiteral("latestBuildCode"), 7},
                                     {QStringLiteral("latestVersion"), QStringLiteral("1.0.7")},
                                     {QStringLiteral("releaseNotes"), notes}})
        .toJson(QJsonDocument::Compact);
}

} // namespace

// Registering both types lets QTest data columns hold a TestHttpServer::Reply and a check function
// pointer.
Q_DECLARE_METATYPE(TestHttpServer::Reply)
Q_DECLARE_METATYPE(Check)

class HostileRepliesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // No minimum splash, so the routes are reached without waiting.
        AuthWrapper::setMinimumSplashDuration(0);
        QImage probe(60, 60, QImage::Format_RGB32);
        // Pure magenta, the colour that showsProbe looks for. The 60×60 size matches the width and
        // height in the markup.
        probe.fill(QColor(255, 0, 255));
        QVERIFY(probe.save(probePath()));
    }

    void hostileReply_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<TestHttpServer::Reply>("reply");
        QTest::addColumn<Check>("check");

        const QString login = QStringLiteral("POST /api/auth/login");
        TestHttpServer::Reply trickle{200, QByteArray(4096, 'x'), "image/png"};
        trickle.trickleMs = 50;   // 4096 bytes: over three minutes, never quiet

        QTest::newRow("markup in the user's name, on the home screen and in a message bar")
            << login << TestHttpServer::Reply{200, signInReply(markup(), QStringLiteral("MENTOR"), QStringLiteral("mentor@example.org"))}
            << Check(nameIsShownAsWritten);
        QTest::newRow("markup in a refusal, in the red box")
            << login << TestHttpServer::Reply{401, message(markup())} << Check(refusalIsShownAsWritten);
        QTest::newRow("release notes of a megabyte")
            << QStringLiteral("GET /api/updates/windows") << TestHttpServer::Reply{200, megabyteOfNotes()}
            << Check(longNotesAreCutShort);
        QTest::newRow("a picture that trickles in for minutes")
            << QStringLiteral("GET /uploads/slow.png") << trickle << Check(tricklingPictureRunsOutOfTime);
        // One byte past the loader's maxBodyBytes.
        QTest::newRow("a picture over 32 MB")
            << QStringLiteral("GET /uploads/huge.png")
            << TestHttpServer::Reply{200, QByteArray(NetworkImageLoader::maxBodyBytes + 1, 'x'), "image/png"}
            << Check(hugePictureIsNotRead);
        // Bodies in chunks without a length and without end, from a server on its own thread.
        QTest::newRow("a REST reply in chunks without end") << QString() << TestHttpServer::Reply{}
                                                            << Check(restReplyInChunksStopsAtTheCap);
        QTest::newRow("a DeepSeek reply in chunks without end") << QString() << TestHttpServer::Reply{}
                                                                << Check(deepSeekReplyInChunksStopsAtTheCap);
        QTest::newRow("a picture in chunks without end") << QString() << TestHttpServer::Reply{}
                                                         << Check(pictureInChunksStopsAtTheCap);
        // The completion is valid but held back 120,000 ms, far past the 300 the check allows.
        TestHttpServer::Reply silent{200, deepSeekCompletion(QStringLiteral("{}"))};
        silent.delayMs = 120000;
        QTest::newRow("DeepSeek silent for minutes") << QStringLiteral("POST /deepseek/chat/completions") << silent
                                                     << Check(silentDeepSeekIsGivenUp);
        // 30 MiB divided by 9 gives 3,495,253 repeats, which is 31,457,277 bytes of body.
        QTest::newRow("a DeepSeek refusal of 30 MB")
            << QStringLiteral("POST /deepseek/chat/completions")
            << TestHttpServer::Reply{500, QStringLiteral("Refused. ").repeated(30 * 1024 * 1024 / 9).toUtf8(), "text/plain"}
            << Check(hugeDeepSeekRefusalIsCut);
        // 131,072 repeats of the 8-character "Primes. " make 1,048,576 characters.
        QTest::newRow("an assistant answer of a megabyte")
            << QStringLiteral("POST /deepseek/chat/completions")
            << TestHttpServer::Reply{200, deepSeekCompletion(QStringLiteral("Primes. ").repeated(128 * 1024))}
            << Check(hugeAssistantAnswerIsCut);
        // A name of 1,048,576 'n' characters. The STUDENT role routes to the student's home.
        QTest::newRow("a user name of a megabyte")
            << login
            << TestHttpServer::Reply{200, signInReply(QString(1024 * 1024, u'n'), QStringLiteral("STUDENT"),
                                                      QStringLiteral("sam@example.org"))}
            << Check(hugeNameIsCut);
        QTest::newRow("questions of 20,000 options and tags") << QString() << TestHttpServer::Reply{}
                                                             << Check(longListsAreBuiltInPart);
        QTest::newRow("2,000 AI variations") << QStringLiteral("POST /deepseek/chat/completions")
                                             << TestHttpServer::Reply{200, manyVariations()}
                                             << Check(thousandsOfVariationsAreHeldToAFew);
    }

    void hostileReply()
    {
        QFETCH(QString, route);
        QFETCH(TestHttpServer::Reply, reply);
        QFETCH(Check, check);

        TestApp app;
        // Rows with an empty route leave the local server without a reply and bring their own
        // server or need none.
        if (!route.isEmpty())
            app.server().on(route, reply);
        // A QVERIFY failure returns only from the check function. Nothing follows here, so the row
        // ends there as well.
        check(app);
    }
};

QTEST_MAIN(HostileRepliesTest)
#include "tst_hostile_replies.moc"
