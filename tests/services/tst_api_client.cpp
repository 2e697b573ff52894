#include "core/async/background.h"
#include "domain/records/course_record.h"
#include "services/api_client.h"
#include "support/test_environment.h"
#include "support/test_http_server.h"

#include <QSemaphore>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>

namespace {

// What the test sees of one read: the thread it ran on and when it ran.
struct ReadProbe {
    std::atomic<QThread*> thread = nullptr;
    std::atomic<bool> started = false;
    std::atomic<bool> finished = false;
    QSemaphore gate;   // a held read waits here until the test lets it go
    bool held = false;
};

// A client of the courses' list whose read the test watches and may hold.
class ProbeClient : public ApiClient {
public:
    using ApiClient::ApiClient;

    Task<ApiResult<QList<CourseRecord>>> courses(const QString& path, const std::shared_ptr<ReadProbe>& probe)
    {
        return readReply(ApiService::get(path), [probe](const ApiResponse& response) {
            probe->thread = QThread::currentThread();
            probe->started = true;
            if (probe->held)
                probe->gate.tryAcquire(1, 20000);
            ApiResult<QList<CourseRecord>> read = ApiReply::list<CourseRecord>(response, ReplyRules::expecting({200}));
            probe->finished = true;
            return read;
        });
    }
};

// A list of `count` courses, "Course 0" to "Course <count - 1>".
QByteArray courses(int count)
{
    QByteArray list = "[";
    for (int n = 0; n < count; ++n) {
        if (n)
            list += ',';
        list += R"({"_id":"c-)" + QByteArray::number(n) + R"(","name":"Course )" + QByteArray::number(n)
                + R"(","description":"A course of the academy, one of many in this list","grade":"9"})";
    }
    return list + ']';
}

std::shared_ptr<ReadProbe> probe(bool held = false)
{
    auto made = std::make_shared<ReadProbe>();
    made->held = held;
    return made;
}

// Runs the event loop until everything the application's thread was sent
// before this call has been handled.
void settle()
{
    bool reached = false;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [&reached] { reached = true; }, Qt::QueuedConnection);
    QTRY_VERIFY(reached);
}

} // namespace

class TestApiClient : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A reply of megabytes is read on another thread while the window's
    // event loop keeps turning; a small reply that arrives meanwhile is read
    // at once but handed on after it, as they arrived.
    void largeRepliesAreReadOffTheWindowsThreadAndHandedOnInOrder()
    {
        TestHttpServer server;
        TestEnvironment environment(server.baseUrl());
        const QByteArray large = courses(30000);
        QVERIFY(large.size() > 2 * ApiClient::offThreadFrom);
        server.on(QStringLiteral("GET /api/large"), {200, large});
        server.on(QStringLiteral("GET /api/small"), {200, courses(1)});
        ProbeClient client;
        QObject context;
        QStringList handedOn;

        const auto largeRead = probe(true);
        const auto largeTask = client.courses(QStringLiteral("/large"), largeRead);
        largeTask.then(&context, [&handedOn](const auto&) { handedOn << QStringLiteral("large"); });
        QTRY_VERIFY(largeRead->started);   // the loop turns while the read waits
        QVERIFY(largeRead->thread != QThread::currentThread());

        const auto smallRead = probe();
        const auto smallTask = client.courses(QStringLiteral("/small"), smallRead);
        smallTask.then(&context, [&handedOn](const auto&) { handedOn << QStringLiteral("small"); });
        QTRY_VERIFY(smallRead->finished);
        QCOMPARE(smallRead->thread.load(), QThread::currentThread());
        settle();
        QVERIFY(!smallTask.isFinished());   // read, but waiting for the reply before it

        largeRead->gate.release();
        QTRY_COMPARE(handedOn, QStringList({QStringLiteral("large"), QStringLiteral("small")}));
        const QList<CourseRecord> read = largeTask.result().value();
        QCOMPARE(read.size(), 30000);
        QCOMPARE(read.first().name(), QStringLiteral("Course 0"));
        QCOMPARE(read.last().name(), QStringLiteral("Course 29999"));
        QCOMPARE(smallTask.result().value().size(), 1);
    }

    // A reply that arrives once the replies before it were handed on is
    // handed on in the same turn as before: no turn of the loop is added.
    void aSmallReplyAloneIsHandedOnAsItIsRead()
    {
        TestHttpServer server;
        TestEnvironment environment(server.baseUrl());
        server.on(QStringLiteral("GET /api/small"), {200, courses(2)});
        ProbeClient client;
        const auto read = probe();
        const auto task = client.courses(QStringLiteral("/small"), read);
        QTRY_VERIFY(read->finished);
        QVERIFY(task.isFinished());
        QCOMPARE(task.result().value().last().name(), QStringLiteral("Course 1"));
    }

    // A client destroyed while one of its replies is read delivers nothing,
    // and a small reply behind it neither.
    void aClientDestroyedWhileReadingDeliversNothing()
    {
        TestHttpServer server;
        TestEnvironment environment(server.baseUrl());
        server.on(QStringLiteral("GET /api/large"), {200, courses(30000)});
        auto client = std::make_unique<ProbeClient>();
        QObject context;
        bool delivered = false;
        const auto read = probe(true);
        const auto task = client->courses(QStringLiteral("/large"), read);
        task.then(&context, [&delivered](const auto&) { delivered = true; });
        QTRY_VERIFY(read->started);

        client.reset();
        read->gate.release();
        QTRY_VERIFY(read->finished);
        QVERIFY(readingThreads().waitForDone(20000));
        settle();
        settle();
        QVERIFY(!delivered);
        QVERIFY(!task.isFinished());
    }

    // Nobody waits for a reply being read any more: the replies after it are
    // handed on without waiting for its read to end.
    void anAbandonedReadHoldsNothingUp()
    {
        TestHttpServer server;
        TestEnvironment environment(server.baseUrl());
        server.on(QStringLiteral("GET /api/large"), {200, courses(30000)});
        server.on(QStringLiteral("GET /api/small"), {200, courses(1)});
        ProbeClient client;
        const auto largeRead = probe(true);
        auto waiting = std::make_unique<QObject>();
        client.courses(QStringLiteral("/large"), largeRead).then(waiting.get(), [](const auto&) {});
        QTRY_VERIFY(largeRead->started);

        const auto smallTask = client.courses(QStringLiteral("/small"), probe());
        QObject context;
        smallTask.then(&context, [](const auto&) {});
        waiting.reset();
        QTRY_VERIFY(smallTask.isFinished());
        largeRead->gate.release();
        QVERIFY(readingThreads().waitForDone(20000));
    }
};

QTEST_GUILESS_MAIN(TestApiClient)
#include "tst_api_client.moc"
