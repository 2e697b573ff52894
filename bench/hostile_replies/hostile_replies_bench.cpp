// hostile-replies-bench: the UI thread's longest pause while the client takes
// in replies of the largest size a server may send.
//
//   build/bench/hostile_replies/hostile-replies-bench [--runs N]
//
// A loopback server answers, and for each case a timer on the UI thread
// ticking every 5 ms records the longest gap between its ticks, from the
// request to the value's arrival at its caller:
//   - similar questions: a DeepSeek reply whose content is 30 MB of questions;
//   - assistant: a DeepSeek answer of 30 MB;
//   - placement test: the start of a test of 60,000 questions (the phone
//     check, the questions' load, the first question and the stored progress,
//     until the store names the question list's file);
//   - users: every account, 100,000 of them.
// Target: no pause over 200 ms (the reply's arrival itself, which Qt's
// network code takes in on the UI thread, counts too; the server answers
// from a thread of its own).

#include "common/bench_app.h"
#include "common/median.h"

#include "core/json/json.h"
#include "platform/environment.h"
#include "platform/key_value_store.h"
#include "presentation/features/exams/taking/assessment_run_model.h"
#include "services/deepseek_service.h"
#include "services/users_client.h"
#include "services/zubbly_service.h"
#include "support/deepseek_fixtures.h"
#include "support/test_environment.h"
#include "support/test_http_server.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

// The longest gap between the ticks of a 5 ms timer while `run` waits for `done`.
struct PauseWatch {
    qint64 longest = 0;
    QElapsedTimer sinceTick;
    QTimer timer;

    PauseWatch()
    {
        timer.setInterval(5);
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            longest = std::max(longest, sinceTick.elapsed());
            sinceTick.restart();
        });
    }
    qint64 measure(const std::function<bool()>& done, int timeoutMs = 120000)
    {
        longest = 0;
        sinceTick.start();
        timer.start();
        QElapsedTimer guard;
        guard.start();
        while (!done() && guard.elapsed() < timeoutMs)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        longest = std::max(longest, sinceTick.elapsed());
        timer.stop();
        return done() ? longest : -1;
    }
};

QString questionsContent(qsizetype bytes)
{
    QString one = QStringLiteral(R"({"type":"MCQ_SINGLE","text":"What is %1 + %1?","options":[{"text":"1"},{"text":"2"}],"correctAnswers":["1"]})");
    QStringList questions;
    qsizetype size = 0;
    for (int n = 0; size < bytes; ++n) {
        questions << one.arg(n);
        size += questions.last().size() + 1;
    }
    return QStringLiteral(R"({"questions":[)") + questions.join(u',') + QStringLiteral("]}");
}

QByteArray placementQuestions(int count)
{
    QByteArray list = "[";
    for (int n = 0; n < count; ++n) {
        if (n)
            list += ',';
        list += R"({"_id":"q-)" + QByteArray::number(n) + R"(","type":"SHORT_ANSWER","grade":5,"text":"What is )"
                + QByteArray::number(n) + R"( + 1?","correctAnswers":[")" + QByteArray::number(n + 1) + R"("],"marks":1})";
    }
    return list + ']';
}

QByteArray users(int count)
{
    QByteArray list = "[";
    for (int n = 0; n < count; ++n) {
        if (n)
            list += ',';
        list += R"({"_id":"u-)" + QByteArray::number(n) + R"(","id":"u-)" + QByteArray::number(n) + R"(","name":"Student )"
                + QByteArray::number(n) + R"(","email":"s)" + QByteArray::number(n)
                + R"(@korvani.test","phone":"+15550000000","role":"STUDENT"})";
    }
    return list + ']';
}

} // namespace

int main(int argc, char** argv)
{
    BenchApp::preferOffscreen();
    QApplication app(argc, argv);
    const int runs = BenchApp::runsOption(argc, argv, 3);
    QTemporaryDir folder;
    // The server answers from a thread of its own, so writing its large
    // replies is not counted as the client's pause. Its replies are scripted
    // while it waits for requests.
    auto* serving = new TestHttpServer;
    TestHttpServer& server = *serving;
    QThread serverThread;
    serving->moveToThread(&serverThread);
    serverThread.start();
    TestEnvironment environment(server.baseUrl());
    useDeepSeek(server.origin(), QStringLiteral("bench-key"));
    PauseWatch watch;

    std::printf("%-20s %10s %10s\n", "case", "median ms", "worst ms");
    const auto row = [&](const char* name, const std::function<qint64()>& once) {
        std::vector<double> pauses;
        for (int n = 0; n < runs; ++n)
            pauses.push_back(double(once()));
        std::printf("%-20s %10.0f %10.0f\n", name, median(pauses), *std::max_element(pauses.begin(), pauses.end()));
        std::fflush(stdout);
    };

    server.on(QStringLiteral("POST /chat/completions"), {200, deepSeekCompletion(questionsContent(30 * 1000 * 1000))});
    row("similar questions", [&] {
        auto task = DeepseekService::generateSimilarQuestions(AssessmentQuestion());
        return watch.measure([&] { return task.isFinished(); });
    });

    const QString answer = QStringLiteral(R"({"is_math_related":true,"reply":")") + QString(30 * 1000 * 1000, u'x') + QStringLiteral("\"}");
    server.on(QStringLiteral("POST /chat/completions"), {200, deepSeekCompletion(answer)});
    row("assistant", [&] {
        ZubblyService service;
        auto task = service.askZubbly({}, QStringLiteral("What is x?"), AssistantProfile(), QStringLiteral("bench"));
        return watch.measure([&] { return task.isFinished(); });
    });

    server.on(QStringLiteral("GET /api/assessment-submissions/check-phone/%2B15550001111"), {200, R"({"taken":false})"});
    server.on(QStringLiteral("GET /api/assessment-questions/grade/5"), {200, placementQuestions(60000)});
    int placementRun = 0;
    row("placement test", [&] {
        KeyValueStore store(folder.filePath(QStringLiteral("placement-%1.ini").arg(++placementRun)));
        AssessmentRunModel model({}, store);
        model.setName(QStringLiteral("Bench Student"));
        model.setWhatsapp(QStringLiteral("+15550001111"));
        model.setSelectedGrade(5);
        auto task = model.startTest();
        bool queued = false;
        bool stored = false;
        return watch.measure([&] {
            // The first progress write follows the start at the next turn;
            // its question list is on disk, and named, a few turns later.
            if (task.isFinished() && !queued) {
                queued = true;
                QTimer::singleShot(0, &model, [&] { stored = true; });
            }
            return stored && !store.hasPendingWrites();
        });
    });

    server.on(QStringLiteral("GET /api/users"), {200, users(100000)});
    row("users", [&] {
        UsersClient client;
        auto task = client.all();
        return watch.measure([&] { return task.isFinished(); });
    });
    QMetaObject::invokeMethod(serving, [serving] { delete serving; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    return 0;
}
