/*
 * Runs each ending by launching this same executable again as a child process with "--end-during"
 * and two arguments, which main hands to endDuringRead. The child starts one long read against its
 * own local TestHttpServer and polls for a chosen moment. It then ends either by returning from a
 * loop of processEvents or by quitting exec, prints which came first, and exits with 0 only if the
 * read was still running. The parent checks the exit status, the exit code, that printed line, and
 * standard error for sanitizer and thread-destruction reports.
 */
#include "core/async/worker_threads.h"
#include "domain/records/chat.h"
#include "platform/reply_body.h"
#include "services/api_service.h"
#include "services/chats_client.h"
#include "support/test_environment.h"
#include "support/test_http_server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

// The program ends (the application object goes, main returns) while a long
// reply is still being read on the worker threads: a conversation of 100,000
// messages as its pieces arrive or once it is whole, and a list of chats
// over 256 KB. Each ending runs in a child process of its own, so a crash,
// a hang or a sanitizer's report fails the test.
namespace {

constexpr int conversationLength = 100000;

QByteArray conversation()
{
    QByteArray json = "[";
    // About 140 bytes per message, 14,000,000 for 100,000 messages, so the append loop rarely has
    // to grow the buffer.
    json.reserve(conversationLength * 140);
    for (int n = 0; n < conversationLength; ++n) {
        // The first message (n = 0) gets no leading comma, which keeps the result a valid array
        // "[{...},{...}]".
        json += n ? "," : "";
        json += R"({"_id":"m-)" + QByteArray::number(n) + R"(","chat":"c","sender":{"_id":"u-1","name":"Ravi"},"content":"message )"
                + QByteArray::number(n) + R"(","createdAt":"2024-05-01T10:00:00.000Z"})";
    }
    return json + "]";
}

QByteArray chatList()
{
    QByteArray json = "[";
    // 100,000 entries of over 40 bytes each come to several megabytes, far past the 256 KB the row
    // names.
    for (int n = 0; n < 100000; ++n)
        json += (n ? "," : "") + QByteArray(R"({"_id":"c-)") + QByteArray::number(n) + R"(","type":"group","name":"Group )" + QByteArray::number(n) + "\"}";
    return json + "]";
}

// Hands the pieces on to the conversation's own reader, counting them.
class WatchedReader : public ReplyPieceReader {
public:
    explicit WatchedReader(std::shared_ptr<ReplyPieceReader> reader) : m_reader(std::move(reader)) {}

    bool reads(int status) const override { return m_reader->reads(status); }
    void read(QByteArray piece) override
    {
        // The size is taken before the piece is moved on, because a moved-from QByteArray may be
        // empty.
        received += piece.size();
        m_reader->read(std::move(piece));
    }
    Task<std::monostate> end() override
    {
        // Set before the inner reader's end runs, so the "once whole" moment fires as soon as the
        // whole body has been handed over.
        ended = true;
        return m_reader->end();
    }
    void drop() override { m_reader->drop(); }

    qsizetype received = 0;
    bool ended = false;

private:
    std::shared_ptr<ReplyPieceReader> m_reader;
};

// The child: starts the read `what`, waits for its moment, and ends `how`.
int endDuringRead(int argc, char** argv, const QByteArray& what, const QByteArray& how)
{
    // The application object lives on this function's stack, so returning from here destroys it
    // while worker threads may still be reading.
    QCoreApplication application(argc, argv);
    TestHttpServer server;
    TestEnvironment environment(server.baseUrl());
    std::function<bool()> moment;
    std::function<bool()> finished;
    // Shared, so the moment lambdas can still read its counters after ApiService has taken the
    // reader.
    auto watched = std::make_shared<WatchedReader>(std::make_shared<ChatMessageListReader>(200));
    ChatsClient chats;
    if (what.startsWith("conversation")) {
        server.on(QStringLiteral("GET /api/chats/c/messages"), {.body = conversation()});
        const Task<ApiResponse> reply = ApiService::get(QStringLiteral("/chats/c/messages"), watched);
        finished = [reply] { return reply.isFinished(); };
        if (what == "conversation, as it arrives")
            moment = [watched] { return watched->received >= 2 * 1024 * 1024 && !watched->ended; };
        else
            moment = [watched] { return watched->ended; };
    } else {
        server.on(QStringLiteral("GET /api/chats"), {.body = chatList()});
        const Task<ApiResult<QList<Chat>>> list = chats.chats(QStringLiteral("u-1"));
        finished = [list] { return list.isFinished(); };
        // For the chat list, the moment is when the reading pool of the worker threads reports
        // that it is busy.
        moment = [] { return WorkerThreads::reading().isBusy(); };
    }
    bool reached = false;
    QElapsedTimer clock;
    clock.start();
    if (how == "main returns") {
        // Stops at the moment, when the read has already finished, or after 60 seconds. It then
        // returns with the read possibly still running.
        while (!(reached = moment()) && !finished() && clock.elapsed() < 60000)
            QCoreApplication::processEvents();
    } else {
        QTimer poll;
        // An interval of 0 fires on every pass of the event loop, so the moment is checked as
        // often as exec allows.
        poll.setInterval(0);
        QObject::connect(&poll, &QTimer::timeout, &application, [&] {
            reached = moment();
            if (reached || finished() || clock.elapsed() > 60000)
                QCoreApplication::quit();
        });
        poll.start();
        QCoreApplication::exec();
    }
    // Exit code 3 means the read finished before the moment, which the parent reports as a failure
    // with that number.
    const bool duringRead = reached && !finished();
    std::printf("%s\n", duringRead ? "ended while reading" : "the read ended first");
    std::fflush(stdout);
    return duringRead ? 0 : 3;
}

} // namespace

class EndingDuringReadsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theProgramEndsCleanlyDuringALongRead_data()
    {
        QTest::addColumn<QByteArray>("what");
        QTest::addColumn<QByteArray>("how");
        // Three reads times two endings gives six rows. Each row's two strings become the child's
        // argv[2] and argv[3].
        for (const char* what : {"conversation, as it arrives", "conversation, once whole", "a list over 256 KB"}) {
            for (const char* how : {"main returns", "the event loop quits"})
                QTest::addRow("%s, %s", what, how) << QByteArray(what) << QByteArray(how);
        }
    }

    void theProgramEndsCleanlyDuringALongRead()
    {
        QFETCH(QByteArray, what);
        QFETCH(QByteArray, how);
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--end-during"), QString::fromUtf8(what), QString::fromUtf8(how)});
        QVERIFY(child.waitForStarted());
        // 100 seconds is longer than the child's own 60-second limit, so a child that reaches that
        // limit still ends inside this wait.
        QVERIFY2(child.waitForFinished(100000), "the child never ended");
        const QByteArray errors = child.readAllStandardError();
        const QByteArray output = child.readAllStandardOutput();
        // Only the last 4000 bytes of standard error are kept, so a long sanitizer report stays
        // readable in the failure message.
        const QByteArray said = "\n" + output + errors.right(4000);
        QVERIFY2(child.exitStatus() == QProcess::NormalExit, ("the child crashed:" + said).constData());
        QVERIFY2(child.exitCode() == 0, ("the child ended with " + QByteArray::number(child.exitCode()) + said).constData());
        QVERIFY2(output.contains("ended while reading"), said.constData());
        for (const char* report : {"Sanitizer", "runtime error", "pure virtual", "Destroyed while thread"})
            QVERIFY2(!errors.contains(report), said.constData());
    }
};

int main(int argc, char** argv)
{
    // The child gets argc 1, so QCoreApplication sees only the program name and not the extra
    // arguments.
    if (argc == 4 && std::strcmp(argv[1], "--end-during") == 0)
        return endDuringRead(1, argv, argv[2], argv[3]);
    QCoreApplication application(argc, argv);
    EndingDuringReadsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ending_during_reads.moc"
