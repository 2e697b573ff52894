// hostile-data-bench: the screens against hostile and very large replies,
// offscreen, window 1280 x 800. Each surface is opened, as the program opens
// it, against a scripted server on loopback that answers its list with
//
//   (a) 30mb-text:     one record holding a text of 30 MB,
//   (b) 100k-records:  100,000 records,
//
// and the enrolment dialog's search is typed into over 100,000 candidates.
// The chat has cases of its own: a group named with 30 MB in the chat list
// (30mb-name, the window then resized step by step), a message of 30 MB
// arriving live over the socket in an open conversation (live-30mb), and
// 1,000,001 characters pasted into the conversation's field, typed into and
// left there for two seconds (1mb-paste, its pause from the paste on).
// Every reply stays under the reply limit (NetworkLimits::maxReplyBytes): a
// case whose reply would exceed it fails rather than time the refusal. The
// batches page is opened from the administrator's home at 1280 pixels and
// the window then narrowed across the breakpoint and widened twice; the
// student's performance report holds 100,000 chapters or one named with
// 30 MB, and the assistant's answer is 30 MB.
// Each case runs in a fresh process of its own (this program with --case),
// which keeps the longest pause of its UI thread from opening the surface
// until it showed content or an error and was scrolled to its end, and reads
// its peak resident memory (VmHWM) at the end; this process serves the
// replies and prints, a line each:
//
//   <surface> <case> pause_ms=<n> peak_mb=<n> shown=<content|error|empty>
//
// "pause_ms=timeout" when the surface showed nothing within the cap (the peak
// is then the one reached by the cap), ">cap" figures when the case's UI thread
// did not answer by the cap and the case was ended, "crashed" when it crashed.
// Then a conversation holding one message of 1 MB, repainted 30 times
// ("chat-conversation 1mb-message repaint_ms=<median>"), and a package of
// 200 MB published through the client to the local back-end against
// `curl -T` of the same request ("package-upload 200mb client_ms=<n>
// curl_ms=<n> ratio=<r>").
//
// Targets: every pause 200 ms, peak memory 400 MB, a repaint 16 ms, the
// upload within twice curl's time. Run:
//   build/bench/hostile_data/hostile-data-bench [--cap SECONDS] [--only REGEX] [--megabytes N] [--requests]
// (--cap: how long a case may take to show, default 60; --only: the cases
// whose "<surface> <case>" matches; --requests: the requests each case made.)

#include "common/bench_app.h"
#include "common/process_memory.h"
#include "hostile_replies.h"
#include "live_chat_socket.h"
#include "platform/environment.h"
#include "support/test_http_server.h"
#include "surface_case.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include <cstdio>

namespace {

struct Case {
    const char* surface;
    const char* name;
};

const Case cases[] = {
    {"users", "30mb-text"},
    {"users", "100k-records"},
    {"courses", "30mb-text"},
    {"courses", "100k-records"},
    {"categories", "30mb-text"},
    {"categories", "100k-records"},
    {"batches", "30mb-text"},
    {"batches", "100k-records"},
    {"syllabus-editor", "30mb-text"},
    {"syllabus-editor", "100k-records"},
    {"worksheets", "30mb-text"},
    {"worksheets", "100k-records"},
    {"exams", "30mb-text"},
    {"exams", "100k-records"},
    {"notes", "30mb-text"},
    {"notes", "100k-records"},
    {"performance-grid", "30mb-text"},
    {"performance-grid", "100k-records"},
    {"performance", "30mb-text"},
    {"performance", "100k-records"},
    {"assistant", "30mb-text"},
    {"chat-list", "30mb-text"},
    {"chat-list", "30mb-name"},
    {"chat-list", "100k-records"},
    {"chat-conversation", "30mb-text"},
    {"chat-conversation", "100k-records"},
    {"chat-conversation", "live-30mb"},
    {"chat-conversation", "1mb-paste"},
    {"enrolment-filter", "100k-candidates"},
    {"chat-conversation", "1mb-message"},
};

constexpr double pauseTargetMs = 200;
constexpr double peakTargetMb = 400;
constexpr double repaintTargetMs = 16;
constexpr double uploadTargetRatio = 2;

// The value of `key=` in a child's result line; empty when absent.
QByteArray field(const QByteArray& line, const QByteArray& key)
{
    for (const QByteArray& part : line.split(' ')) {
        if (part.startsWith(key + '='))
            return part.mid(key.size() + 1);
    }
    return {};
}

struct ChildRun {
    QByteArray result;   // the "result ..." line, without "result "
    QByteArray errors;   // the end of what it said on stderr
    bool crashed = false;   // ended by a signal
    int exitCode = 0;
    bool overCap = false;
    long lastPeakKb = -1;   // sampled from outside while it ran
};

// Runs this program with `arguments` for at most `limitMs`, serving events
// meanwhile (the scripted server lives here).
ChildRun runChild(const QStringList& arguments, int limitMs)
{
    QProcess child;
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments(arguments);
    ChildRun run;
    // Read as it comes, so a child that says much never waits on a full pipe.
    QByteArray output;
    QObject::connect(&child, &QProcess::readyReadStandardOutput, &child, [&] { output += child.readAllStandardOutput(); });
    QObject::connect(&child, &QProcess::readyReadStandardError, &child, [&] {
        run.errors = (run.errors + child.readAllStandardError()).right(600);
    });
    child.start();
    if (!child.waitForStarted(10000)) {
        run.crashed = true;
        return run;
    }
    const qint64 pid = child.processId();
    QEventLoop loop;
    QObject::connect(&child, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, &loop, [&] {
        if (const long kb = processStatusKb("VmHWM", pid); kb > 0)
            run.lastPeakKb = kb;
    });
    sampler.start(100);
    QTimer::singleShot(limitMs, &loop, [&] {
        run.overCap = true;
        loop.quit();
    });
    if (child.state() != QProcess::NotRunning)
        loop.exec();
    if (child.state() != QProcess::NotRunning) {
        if (const long kb = processStatusKb("VmHWM", pid); kb > 0)
            run.lastPeakKb = kb;
        child.kill();
        child.waitForFinished(10000);
        return run;
    }
    run.overCap = false;
    output += child.readAllStandardOutput();
    run.errors = (run.errors + child.readAllStandardError()).right(600);
    for (const QByteArray& line : output.split('\n')) {
        if (line.startsWith("result "))
            run.result = line.mid(7);
    }
    run.crashed = child.exitStatus() == QProcess::CrashExit;
    run.exitCode = child.exitCode();
    return run;
}

int runCases(int capSeconds, const QRegularExpression& only, bool showRequests, int megabytes)
{
    std::printf("hostile-data-bench: offscreen, window 1280x800, a fresh process per case, cap %d s a case\n", capSeconds);
    std::printf("targets: pause_ms <= %.0f, peak_mb <= %.0f, repaint_ms <= %.0f, client_ms <= %.0f x curl_ms\n", pauseTargetMs,
                peakTargetMb, repaintTargetMs, uploadTargetRatio);
    std::fflush(stdout);
    int missed = 0;
    int failed = 0;
    for (const Case& each : cases) {
        const QString surface = QString::fromLatin1(each.surface);
        const QString kase = QString::fromLatin1(each.name);
        const QString label = surface + QLatin1Char(' ') + kase;
        if (!only.match(label).hasMatch())
            continue;
        LiveChatServer server(surface, kase);
        bool overLimit = false;
        for (const auto& [path, body] : HostileReplies::routes(surface, kase, roleOf(surface))) {
            server.on(path, {200, body});
            overLimit = overLimit || body.size() > NetworkLimits().maxReplyBytes;
        }
        if (overLimit) {
            std::printf("%s failed: a reply exceeds the reply limit of %lld bytes\n", qPrintable(label),
                        qlonglong(NetworkLimits().maxReplyBytes));
            ++failed;
            continue;
        }
        const ChildRun run = runChild({QStringLiteral("--case"), surface, kase, QStringLiteral("--base"), server.baseUrl(),
                                       QStringLiteral("--cap"), QString::number(capSeconds)},
                                      capSeconds * 1000 + 30000);
        const bool repaintCase = kase == QLatin1String("1mb-message");
        std::printf("%s", qPrintable(label));
        if (run.overCap) {
            std::printf(" pause_ms=>%d peak_mb=>%.0f shown=unanswered\n", capSeconds * 1000, run.lastPeakKb / 1024.0);
            ++missed;
        } else if (run.crashed || run.result.isEmpty()) {
            if (run.crashed)
                std::printf(" crashed\n");
            else
                std::printf(" failed (exit code %d)\n", run.exitCode);
            std::fprintf(stderr, "%s: %s\n", qPrintable(label), run.errors.constData());
            ++failed;
        } else if (repaintCase) {
            const QByteArray repaint = field(run.result, "repaint_ms");
            std::printf(" repaint_ms=%s\n", repaint.isEmpty() ? "timeout" : repaint.constData());
            if (repaint.isEmpty() || repaint.toDouble() > repaintTargetMs)
                ++missed;
        } else {
            const QByteArray shown = field(run.result, "shown");
            const double pause = field(run.result, "pause_ms").toDouble();
            const double peak = field(run.result, "peak_mb").toDouble();
            if (shown == "timeout")
                std::printf(" pause_ms=timeout peak_mb=%.0f shown=nothing\n", peak);
            else
                std::printf(" pause_ms=%.0f peak_mb=%.0f shown=%s\n", pause, peak, shown.constData());
            if (shown == "timeout" || pause > pauseTargetMs || peak > peakTargetMb)
                ++missed;
        }
        if (showRequests) {
            for (const TestHttpServer::Request& request : server.requests())
                std::printf("    %s %s\n", request.method.constData(), qPrintable(request.path));
        }
        std::fflush(stdout);
    }

    const QString uploadLabel = QStringLiteral("package-upload %1mb").arg(megabytes);
    if (only.match(uploadLabel).hasMatch()) {
        const ChildRun run = runChild({QStringLiteral("--upload"), QString::number(megabytes)}, 900000);
        const double client = field(run.result, "client_ms").toDouble();
        const double curl = field(run.result, "curl_ms").toDouble();
        if (run.result.isEmpty() || curl <= 0) {
            std::printf("%s failed\n", qPrintable(uploadLabel));
            std::fprintf(stderr, "%s: %s\n", qPrintable(uploadLabel), run.errors.constData());
            ++failed;
        } else {
            std::printf("%s client_ms=%.0f curl_ms=%.0f ratio=%.2f\n", qPrintable(uploadLabel), client, curl, client / curl);
            if (client / curl > uploadTargetRatio)
                ++missed;
        }
    }
    std::printf("%d missed a target, %d failed\n", missed, failed);
    return failed ? 1 : 0;
}

} // namespace

int main(int argc, char* argv[])
{
    BenchApp::preferOffscreen();
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const int capSeconds = BenchApp::numberOption(argc, argv, "--cap", 60);
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--case")); at >= 0 && at + 2 < arguments.size()) {
        const qsizetype base = arguments.indexOf(QStringLiteral("--base"));
        return runSurfaceCase(arguments.at(at + 1), arguments.at(at + 2), base >= 0 ? arguments.value(base + 1) : QString(),
                              capSeconds * 1000);
    }
    if (BenchApp::hasOption(argc, argv, "--upload"))
        return runPackageUpload(BenchApp::numberOption(argc, argv, "--upload", 200));
    const qsizetype only = arguments.indexOf(QStringLiteral("--only"));
    return runCases(capSeconds, QRegularExpression(only >= 0 ? arguments.value(only + 1) : QString()),
                    BenchApp::hasOption(argc, argv, "--requests"), BenchApp::numberOption(argc, argv, "--megabytes", 200));
}
