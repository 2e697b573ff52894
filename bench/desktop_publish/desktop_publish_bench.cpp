// desktop-publish-bench: publishing a desktop build with a large package.
//
// 1. Publishes a package of --megabytes (500) to the local back-end through
//    the publish page's model, twice: with the window's thread idle, and
//    with it busy 10 ms of every 12 (a window painting hard; a test's wait
//    that sleeps between turns is worse). Compares each time with curl
//    sending the same multipart request to the same back-end (target: at
//    most 2x curl's), and the program's peak resident memory during the
//    publish with its level just before (target: within 100 MB).
// 2. Reads the version from an .msix of the same size, its manifest stored
//    after the payload, and from one of 5,000 entries, as the page does
//    after a pick (target: 50 ms).
// 3. Draws the statistics chart of 24 months at 1000 x 300 (target: 16 ms
//    a frame).
// 4. Answers the publish of a 1 MB package, and a GET, with 100 MB sent
//    without a length (up to the close, and in chunks) from a server on a
//    thread of its own: the time to the refusal and the peak above idle of
//    each (target: the upload's peak within 8 MB of the GET's, which holds
//    the body up to the reply limit).
// Run offscreen:
//   QT_QPA_PLATFORM=offscreen build/bench/desktop_publish/desktop-publish-bench [--megabytes N]

#include "common/large_file.h"
#include "common/median.h"
#include "common/process_memory.h"
#include "domain/package_version.h"
#include "platform/environment.h"
#include "presentation/features/admin/desktop_upload/desktop_upload_model.h"
#include "presentation/features/admin/home/registration_chart.h"
#include "providers/auth_provider.h"
#include "services/api_service.h"
#include "support/backend_calls.h"
#include "support/task_wait.h"
#include "support/test_app.h"
#include "support/test_environment.h"
#include "widgets/bar_chart.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <vector>

#include <zip.h>

namespace {

// Resets the peak resident size to the current one.
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// An .msix at `path`: the payload from `payloadPath` stored as it is, then the manifest.
bool writeMsix(const QString& path, const QString& payloadPath)
{
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    zip_source_t* payload = zip_source_file(archive, QFile::encodeName(payloadPath).constData(), 0, -1);
    const zip_int64_t payloadIndex = zip_file_add(archive, "VFS/ProgramFilesX64/Korvani/korvani.bin", payload, 0);
    zip_set_file_compression(archive, zip_uint64_t(payloadIndex), ZIP_CM_STORE, 0);
    static const char manifest[] =
        R"(<?xml version="1.0" encoding="utf-8"?><Package><Identity Name="Korvani" Version="1.0.9.0"/></Package>)";
    zip_file_add(archive, "AppxManifest.xml", zip_source_buffer(archive, manifest, sizeof manifest - 1, 0), 0);
    return zip_close(archive) == 0;
}

// An .msix of `entries` small entries, then the manifest.
bool writeManyEntryMsix(const QString& path, int entries)
{
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    std::vector<QByteArray> names;
    names.reserve(entries);
    static const QByteArray content(1100, 'k');
    for (int i = 0; i < entries; ++i) {
        names.push_back("VFS/ProgramFilesX64/Korvani/lib" + QByteArray::number(i) + ".dll");
        zip_source_t* source = zip_source_buffer(archive, content.constData(), zip_uint64_t(content.size()), 0);
        const zip_int64_t index = zip_file_add(archive, names.back().constData(), source, 0);
        zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
    }
    static const char manifest[] = R"(<Package><Identity Name="Korvani" Version="1.0.9.9"/></Package>)";
    zip_file_add(archive, "AppxManifest.xml", zip_source_buffer(archive, manifest, sizeof manifest - 1, 0), 0);
    return zip_close(archive) == 0;
}

// Seconds curl takes to send the publish's multipart request with `package`; negative without curl.
double curlSeconds(const QString& origin, const QString& token, const QString& package)
{
    const QString curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
    if (curl.isEmpty())
        return -1;
    QProcess process;
    QElapsedTimer clock;
    clock.start();
    process.start(curl, {QStringLiteral("-s"), QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("-w"),
                         QStringLiteral("%{http_code}"), QStringLiteral("-H"), QStringLiteral("Authorization: Bearer ") + token,
                         QStringLiteral("-F"), QStringLiteral("platform=windows"), QStringLiteral("-F"),
                         QStringLiteral("latestVersion=1.0.9"), QStringLiteral("-F"), QStringLiteral("latestBuildCode=9"),
                         QStringLiteral("-F"), QStringLiteral("releaseNotes=A large package"), QStringLiteral("-F"),
                         QStringLiteral("file=@") + package, origin + QStringLiteral("/api/updates")});
    if (!process.waitForFinished(600000) || process.readAllStandardOutput() != "201")
        return -1;
    return clock.elapsed() / 1000.0;
}

// A server on a thread of its own that answers every request, once its head
// has come, with `bytes` of body without a length: up to the close, or in
// chunks of 64 KB; a megabyte at a time as the connection drains.
class FloodServer {
public:
    enum class Framing { toClose, chunked };

    FloodServer(Framing framing, qint64 bytes)
    {
        m_thread.start();
        m_server.moveToThread(&m_thread);
        QMetaObject::invokeMethod(
            &m_server,
            [this, framing, bytes] {
                m_server.listen(QHostAddress::LocalHost, 0);
                QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this, framing, bytes] {
                    while (QTcpSocket* socket = m_server.nextPendingConnection())
                        answer(socket, framing, bytes);
                });
            },
            Qt::BlockingQueuedConnection);
    }
    ~FloodServer()
    {
        QMetaObject::invokeMethod(&m_server, [this] { m_server.close(); }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }

    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/api").arg(m_server.serverPort()); }

private:
    static void answer(QTcpSocket* socket, Framing framing, qint64 bytes)
    {
        auto head = std::make_shared<QByteArray>();
        auto left = std::make_shared<qint64>(bytes);
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        const auto more = [socket, framing, left] {
            static const QByteArray piece(64 * 1024, ' ');
            while (*left > 0 && socket->bytesToWrite() < 1024 * 1024) {
                *left -= piece.size();
                socket->write(framing == Framing::chunked ? "10000\r\n" + piece + "\r\n" : piece);
            }
            if (*left <= 0) {
                if (framing == Framing::chunked)
                    socket->write("0\r\n\r\n");
                socket->disconnectFromHost();
            }
        };
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, head, framing, more] {
            // The request's body is read and dropped; the answer starts once its head has come.
            const bool answered = head->contains("\r\n\r\n");
            const QByteArray read = socket->readAll();
            if (answered)
                return;
            head->append(read);
            if (!head->contains("\r\n\r\n"))
                return;
            socket->write(
                framing == Framing::chunked
                    ? "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n"
                    : "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n");
            more();
        });
    }

    QThread m_thread;
    QTcpServer m_server;
};

void row(const char* what, double value, const char* unit, double target)
{
    std::printf("%-44s %10.1f %-3s  target %6.0f %-3s %s\n", what, value, unit, target, unit, value <= target ? "ok" : "MISSED");
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    qint64 megabytes = 500;
    const QStringList arguments = application.arguments();
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--megabytes")); at >= 0 && at + 1 < arguments.size())
        megabytes = arguments.at(at + 1).toLongLong();
    const qint64 bytes = megabytes * 1024 * 1024;

    QTemporaryDir folder;
    const QString payload = folder.filePath(QStringLiteral("payload.bin"));
    const QString package = folder.filePath(QStringLiteral("Korvani-1.0.9+9.exe"));
    const QString msix = folder.filePath(QStringLiteral("Korvani.msix"));
    if (!writeLargeFile(package, bytes) || !writeLargeFile(payload, bytes) || !writeMsix(msix, payload)) {
        std::fprintf(stderr, "cannot write the packages in %s\n", qPrintable(folder.path()));
        return 1;
    }
    QFile::remove(payload);
    std::printf("desktop-publish-bench: a package of %lld MB\n\n", megabytes);

    // 1. Publishing.
    {
        // The back-end takes packages of any size the bench writes.
        TestApp app(TestApp::Options{TestApp::Backend::local, nullptr,
                                     {{QStringLiteral("KORVANI_DEV_UPDATE_MAX_BYTES"), QString::number(2 * bytes + 1048576)}}});
        if (!app.backendProblem().isEmpty() || !app.openPageHost()
            || !finishes(app.auth().login(QStringLiteral("admin@korvani.test"), QStringLiteral("admin123")))) {
            std::fprintf(stderr, "the local back-end did not start: %s\n", qPrintable(app.backendProblem()));
            return 1;
        }
        const QString origin = app.localBackend().origin();
        const QString token = seededToken(origin, QStringLiteral("admin"));
        for (const bool busy : {false, true}) {
            DesktopUploadModel model;
            model.takePackage(package);
            model.setNotes(QStringLiteral("A large package"));
            QSignalSpy messages(&model, &DesktopUploadModel::message);
            QTest::qWait(200);
            const long idleKb = processStatusKb("VmRSS");
            resetPeak();
            long sampledPeakKb = idleKb;
            QTimer sampler;
            QObject::connect(&sampler, &QTimer::timeout, [&] { sampledPeakKb = std::max(sampledPeakKb, processStatusKb("VmRSS")); });
            sampler.start(5);
            // The window's thread at work 10 ms of every 12.
            QTimer work;
            QObject::connect(&work, &QTimer::timeout, [] {
                QElapsedTimer held;
                held.start();
                while (held.elapsed() < 10) {
                }
            });
            if (busy)
                work.start(12);
            QElapsedTimer clock;
            clock.start();
            // A plain event loop, as the program runs (QTest's waits sleep between rounds).
            QEventLoop loop;
            QObject::connect(&model, &DesktopUploadModel::message, &loop, &QEventLoop::quit);
            QTimer::singleShot(1200000, &loop, &QEventLoop::quit);
            model.publish();
            loop.exec();
            work.stop();
            if (messages.isEmpty()) {
                std::fprintf(stderr, "the publish did not finish\n");
                return 1;
            }
            const double seconds = clock.elapsed() / 1000.0;
            const long peakKb = std::max(sampledPeakKb, processStatusKb("VmHWM"));
            const double curl = curlSeconds(origin, token, package);
            std::printf("\npublish, the window's thread %s: %s in %.2f s (%.0f MB/s)", busy ? "busy" : "idle",
                        qPrintable(messages.first().first().toString()), seconds, megabytes / seconds);
            if (curl > 0)
                std::printf("; curl: %.2f s (%.0f MB/s)", curl, megabytes / curl);
            std::printf("\nresident memory: idle %.1f MB, peak during the publish %.1f MB\n", idleKb / 1024.0, peakKb / 1024.0);
            if (curl > 0)
                row(busy ? "publish time / curl's (busy window)" : "publish time / curl's", seconds / curl, "x", 2);
            row("peak above idle while publishing", (peakKb - idleKb) / 1024.0, "MB", 100);
        }
    }

    // 2. Reading the version from the .msix, and from one of 5,000 entries.
    {
        const QString many = folder.filePath(QStringLiteral("Many.msix"));
        if (!writeManyEntryMsix(many, 5000)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(many));
            return 1;
        }
        std::printf("\n");
        for (const auto& [path, what] : {std::pair(msix, "large"), std::pair(many, "5,000-entry")}) {
            std::vector<double> ms;
            PackageVersion found;
            for (int i = 0; i < 21; ++i) {
                QElapsedTimer clock;
                clock.start();
                found = PackageVersions::ofPackage(QStringLiteral("Korvani.msix"), path);
                ms.push_back(clock.nsecsElapsed() / 1e6);
            }
            std::printf("%s msix (%.1f MB): version %s, build code %s\n", what, QFileInfo(path).size() / 1048576.0,
                        qPrintable(found.version.value_or(QStringLiteral("none"))),
                        qPrintable(found.buildCode.value_or(QStringLiteral("none"))));
            const QByteArray median_ = QByteArray("version from a ") + what + " .msix (median of 21)";
            const QByteArray slowest = QByteArray("version from a ") + what + " .msix (slowest)";
            row(median_.constData(), median(ms), "ms", 50);
            row(slowest.constData(), *std::max_element(ms.begin(), ms.end()), "ms", 50);
        }
    }

    // 3. Drawing the chart of 24 months.
    {
        JsonObject trends;
        for (int i = 0; i < 24; ++i)
            trends.insert(QStringLiteral("%1-%2").arg(2024 + i / 12).arg(i % 12 + 1, 2, 10, QLatin1Char('0')),
                          JsonObject{{QStringLiteral("student"), 20 + (i * 37) % 150}});
        BarChart chart;
        chart.resize(1000, 300);
        RegistrationChart::show(chart, AdminStats(JsonObject{{QStringLiteral("registrationTrends"), trends}}));
        QImage frame(2000, 600, QImage::Format_ARGB32_Premultiplied);
        frame.setDevicePixelRatio(2);
        std::vector<double> ms;
        for (int i = 0; i < 60; ++i) {
            frame.fill(Qt::transparent);
            QElapsedTimer clock;
            clock.start();
            chart.render(&frame);
            ms.push_back(clock.nsecsElapsed() / 1e6);
        }
        std::printf("\n");
        row("stats chart, 24 months, 1000x300 at 2x (median)", median(ms), "ms", 16);
        row("stats chart, 24 months (slowest of 60)", *std::max_element(ms.begin(), ms.end()), "ms", 16);
    }

    // 4. An answer of 100 MB without a length, to the publish and to a GET.
    {
        const QString small = folder.filePath(QStringLiteral("small.exe"));
        if (!writeLargeFile(small, 1024 * 1024)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(small));
            return 1;
        }
        std::printf("\n");
        for (const auto framing : {FloodServer::Framing::toClose, FloodServer::Framing::chunked}) {
            const char* framed = framing == FloodServer::Framing::chunked ? "in chunks" : "up to the close";
            FloodServer server(framing, 100 * 1024 * 1024);
            TestEnvironment environment(server.baseUrl());
            double getPeakMb = 0;
            for (const bool upload : {false, true}) {
                std::vector<double> ms;
                std::vector<double> peaks;
                for (int i = 0; i < 5; ++i) {
                    QTest::qWait(100);
                    resetPeak();
                    const long idleKb = processStatusKb("VmRSS");
                    QElapsedTimer clock;
                    clock.start();
                    const auto task = upload ? ApiService::uploadFromDisk(QStringLiteral("/updates"), {}, small,
                                                                          QStringLiteral("small.exe"))
                                             : ApiService::get(QStringLiteral("/updates/windows"));
                    if (!finishes(task, 120000)
                        || task.result().error != QStringLiteral("The server's reply is too large")) {
                        std::fprintf(stderr, "the oversize answer was not refused: %s\n",
                                     qPrintable(task.result().error));
                        return 1;
                    }
                    ms.push_back(clock.nsecsElapsed() / 1e6);
                    peaks.push_back((processStatusKb("VmHWM") - idleKb) / 1024.0);
                }
                std::printf(
                    "oversize answer %s, %s: refused in %.0f ms (slowest %.0f), peak %.1f MB above idle (most %.1f)\n",
                    framed, upload ? "upload from disk" : "REST GET", median(ms),
                    *std::max_element(ms.begin(), ms.end()), median(peaks),
                    *std::max_element(peaks.begin(), peaks.end()));
                if (upload)
                    row("upload's peak over the GET's (median)", median(peaks) - getPeakMb, "MB", 8);
                else
                    getPeakMb = median(peaks);
            }
        }
    }
    return 0;
}
