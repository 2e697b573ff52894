// chat-socket-bench: a chat message over the Socket.IO client against the
// local back-end on loopback. The student emits "new_message" in the direct
// chat with the tutor and waits for the server's "message_received" of it,
// one message at a time; the tutor, in the chat too, notes when it hears it.
//
// Prints the median, the 90th percentile and the slowest of both against the
// target (a median within 5 ms). Run:
//   build/bench/chat_socket/chat-socket-bench [--messages N]

#include "common/bench_app.h"
#include "common/local_backend.h"
#include "common/median.h"
#include "platform/socketio/socket_io_client.h"
#include "support/backend_calls.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const QString chatId = QStringLiteral("chat-student-tutor");

// A member of the chat: connected, set up and in the chat's room.
std::unique_ptr<SocketIoClient> member(const QString& origin, const QString& token, const QString& userId)
{
    auto socket = std::make_unique<SocketIoClient>(QUrl(origin), SocketIoOptions{.auth = JsonObject{{QStringLiteral("token"), token}}});
    SocketIoClient* client = socket.get();
    QObject::connect(client, &SocketIoClient::connected, client, [client, userId] {
        client->emit(QStringLiteral("setup"), userId);
        client->emit(QStringLiteral("join_chat"), chatId);
    });
    client->open();
    if (!QTest::qWaitFor([&] { return client->isConnected(); }, 10000))
        return nullptr;
    return socket;
}

void printRow(const char* what, std::vector<double> ms, double target)
{
    std::sort(ms.begin(), ms.end());
    const double middle = median(ms);
    std::printf("%-44s median %6.3f ms  90%% %6.3f ms  slowest %6.3f ms  (%zu messages)  target %.0f ms  %s\n", what,
                middle, ms[ms.size() * 9 / 10], ms.back(), ms.size(), target, middle <= target ? "met" : "MISSED");
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int messages = BenchApp::numberOption(argc, argv, "--messages", 300);

    const auto server = startLocalBackend({});
    if (!server)
        return 2;
    const QString origin = server->origin();
    const auto student = member(origin, seededToken(origin, QStringLiteral("student")), QStringLiteral("u-student-1"));
    const auto tutor = member(origin, seededToken(origin, QStringLiteral("tutor")), QStringLiteral("u-tutor-1"));
    if (!student || !tutor) {
        std::fprintf(stderr, "cannot connect to the local back-end's socket\n");
        return 2;
    }

    QElapsedTimer clock;
    clock.start();
    QString expected;
    qint64 sentAt = 0, studentHeardAt = 0, tutorHeardAt = 0;
    QEventLoop waiting;
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, &waiting, &QEventLoop::quit);
    const auto heard = [&](qint64& at) {
        return [&](const JsonArray& arguments) {
            if (arguments.at(0).toMap().value(QLatin1String("content")).toString() != expected)
                return;
            at = clock.nsecsElapsed();
            if (studentHeardAt && tutorHeardAt)
                waiting.quit();
        };
    };
    student->on(QStringLiteral("message_received"), heard(studentHeardAt));
    tutor->on(QStringLiteral("message_received"), heard(tutorHeardAt));

    // The first messages warm both sides up (and make sure both are in the room).
    const int warmUp = 20;
    std::vector<double> own, peer;
    for (int n = 0; n < warmUp + messages; ++n) {
        expected = QStringLiteral("Message %1: is (a + b)^2 the same as a^2 + b^2?").arg(n);
        studentHeardAt = tutorHeardAt = 0;
        sentAt = clock.nsecsElapsed();
        student->emit(QStringLiteral("new_message"), JsonObject{{QStringLiteral("chatId"), chatId},
                                                                {QStringLiteral("senderId"), QStringLiteral("u-student-1")},
                                                                {QStringLiteral("content"), expected}});
        giveUp.start(5000);
        waiting.exec();
        if (!studentHeardAt || !tutorHeardAt) {
            std::fprintf(stderr, "message %d never came back\n", n);
            return 1;
        }
        if (n >= warmUp) {
            own.push_back(double(studentHeardAt - sentAt) / 1e6);
            peer.push_back(double(tutorHeardAt - sentAt) / 1e6);
        }
    }
    std::printf("chat socket on loopback, one message at a time\n");
    printRow("sent to its message_received (sender)", own, 5);
    printRow("sent to message_received (other member)", peer, 5);
    return 0;
}
