// chat-bench: a conversation of 10,000 messages against the local back-end
// (KORVANI_DEV_LARGE_CHAT=1), offscreen, window 1280 x 800:
//
//   - open: from the arrival of the messages' reply (the network layer has
//     the whole body) to the conversation's first painted frame with bubbles;
//   - scroll: one frame after scrolling the conversation up by a page (and
//     putting older messages above when the top comes near);
//   - burst: the tutor sends 1,000 messages at once; the student's window
//     receives them live (each appended, the chat list reloaded behind it)
//     while frames are drawn as a display would ask for them: every pass of
//     the event loop that handled something ends with a repaint, and the
//     slowest such pass is the longest frame.
//   - from the click: conversations of 3, 1,000, 10,000 and 100,000 messages
//     served by a scripted server on loopback (on a thread of its own, the
//     body carried in the pieces the connection makes): from the click on
//     the chat (its messages asked for and its page pushed) to the first
//     painted frame with its bubbles, and the longest pause of the window's
//     thread meanwhile ("from-click chat-<n> content_ms=<n>
//     longest_pause_ms=<n>"). Targets: 10,000 within twice 3, 100,000 within
//     twice 10,000, every pause within 100 ms;
//   - long messages (no server): a conversation whose last message is 1 MB
//     of text, repainted; a 30 MB message appended to it (the longest pause
//     until its first frame), with the process's peak memory; the whole 30 MB
//     text opened with "Show whole message" (to its first frame).
//
// Prints the median and the slowest of each against its target. Run:
//   build/bench/chat/chat-bench [--runs N] [--burst N]

#include "common/bench_app.h"
#include "common/bench_window.h"
#include "common/figures.h"
#include "common/first_paint.h"
#include "common/from_click.h"
#include "common/server_thread.h"
#include "common/local_backend.h"
#include "platform/socketio/socket_io_client.h"
#include "presentation/features/chat/chat_bloc.h"
#include "presentation/features/chat/conversation/message_list_model.h"
#include "presentation/features/chat/conversation/message_list_view.h"
#include "presentation/features/chat/conversation/message_text_view.h"
#include "presentation/features/chat/screens/chat_detail_screen.h"
#include "presentation/features/chat/screens/chat_list_screen.h"
#include "support/backend_calls.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScrollBar>
#include <QTest>
#include <QThread>

#include <QFile>

#include <cstdio>
#include <vector>

namespace {

const QString largeChat = QStringLiteral("chat-batch-b-1");
const QString smallChat = QStringLiteral("chat-student-tutor");

void printChatRow(const char* what, const std::vector<double>& ms, double target, bool slowestCounts = false)
{
    const double middle = median(ms);
    const double judged = slowestCounts ? slowest(ms) : middle;
    std::printf("%-40s %8.2f ms  (slowest %7.2f ms, %zu)  target %5.0f ms%s  %s\n", what, middle, slowest(ms), ms.size(), target,
                slowestCounts ? " at most" : "", judged <= target ? "met" : "MISSED");
}

qint64 peakMemoryKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

ChatMessage longMessage(const QString& id, qsizetype characters)
{
    QString content;
    content.reserve(characters + 64);
    while (content.size() < characters)
        content += QStringLiteral("A long message from another user, sent again and again. ");
    content.truncate(characters);
    return ChatMessage::read(JsonObject{{QStringLiteral("_id"), id},
                                        {QStringLiteral("chat"), smallChat},
                                        {QStringLiteral("sender"), JsonObject{{QStringLiteral("_id"), QStringLiteral("u-tutor-1")}, {QStringLiteral("name"), QStringLiteral("Ravi Tutor")}}},
                                        {QStringLiteral("content"), content},
                                        {QStringLiteral("createdAt"), QStringLiteral("2024-05-01T10:00:00.000Z")}})
        .value();
}

void longMessages(int runs)
{
    QList<ChatMessage> messages;
    for (int n = 0; n < 20; ++n)
        messages << longMessage(QStringLiteral("m-%1").arg(n), 80);
    messages << longMessage(QStringLiteral("m-1mb"), 1000000);
    MessageListModel model;
    model.setUserId(QStringLiteral("u-student-1"));
    MessageListView view(&model);
    view.resize(1280, 800);
    view.show();
    (void)QTest::qWaitForWindowExposed(&view);
    model.setMessages(MessageLog(messages));
    view.jumpToEnd();
    view.viewport()->repaint();
    std::vector<double> repaint;
    for (int n = 0; n < 10 * runs; ++n) {
        QElapsedTimer timer;
        timer.start();
        view.viewport()->repaint();
        repaint.push_back(timer.nsecsElapsed() / 1e6);
    }
    printChatRow("a 1 MB message in view: repaint", repaint, 16);

    const qint64 peakBefore = peakMemoryKb();
    const ChatMessage huge = longMessage(QStringLiteral("m-30mb"), 30000000);
    QElapsedTimer appended;
    appended.start();
    model.setMessages(MessageLog(messages).appended(huge));
    view.jumpToEnd();
    view.viewport()->repaint();
    std::vector<double> pause{appended.nsecsElapsed() / 1e6};
    printChatRow("a 30 MB message appended: first frame", pause, 200);

    QElapsedTimer opened;
    opened.start();
    MessageTextView whole(huge.content());
    whole.resize(1280, 800);
    whole.show();
    (void)QTest::qWaitForWindowExposed(&whole);
    whole.viewport()->repaint();
    std::vector<double> open{opened.nsecsElapsed() / 1e6};
    printChatRow("its whole text opened: first frame", open, 200);
    std::vector<double> scrolled;
    for (int n = 0; n < 10 * runs; ++n) {
        QElapsedTimer timer;
        timer.start();
        whole.scrollByPixels(700);
        whole.viewport()->repaint();
        scrolled.push_back(timer.nsecsElapsed() / 1e6);
    }
    printChatRow("  scrolled by a page, one frame", scrolled, 16);
    std::printf("peak memory %.0f MB (%.0f MB before the 30 MB message; target at most 400 MB)\n", peakMemoryKb() / 1024.0,
                peakBefore / 1024.0);
}

// A messages reply of `count` messages of chat `chatId`, of assorted lengths,
// from two senders (one of them the reader).
QByteArray messagesReply(const QByteArray& chatId, int count)
{
    static const char* const texts[] = {
        "Yes, I am on question 4 now.",
        "Remember: isolate the variable first, then divide both sides by the coefficient, and check the answer by putting it back.",
        "ok",
        "Could you explain why the slope of a horizontal line is zero? I thought it was undefined, and the worksheet says otherwise, "
        "so now I am not sure which of the two is right and what the difference between them is.",
        "Thanks!"};
    QByteArray body;
    body.reserve(qsizetype(count) * 260);
    body += '[';
    for (int n = 0; n < count; ++n) {
        const bool mine = n % 3 == 1;
        if (n)
            body += ',';
        body += R"({"_id":"m-)" + QByteArray::number(n) + R"(","chat":")" + chatId + R"(","sender":{"_id":")" +
                (mine ? "u-student-1" : "u-tutor-1") + R"(","name":")" + (mine ? "Asha Student" : "Ravi Tutor") +
                R"("},"content":")" + texts[n % 5] + " #" + QByteArray::number(n) + R"(","createdAt":"2024-05-01T10:)" +
                QByteArray::number(10 + n % 50) + R"(:00.000Z"})";
    }
    return body + ']';
}

// From asking for `url` to the last byte of its body, the body read and
// dropped as it comes (a plain network access, no reading of the reply): what
// the bytes alone take, for the same server and load as a conversation.
double bytesAloneMs(QNetworkAccessManager& network, const QUrl& url)
{
    QElapsedTimer timer;
    timer.start();
    QNetworkReply* reply = network.get(QNetworkRequest(url));
    QObject::connect(reply, &QIODevice::readyRead, reply, [reply] { reply->skip(reply->bytesAvailable()); });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const double ms = timer.nsecsElapsed() / 1e6;
    reply->deleteLater();
    return ms;
}

// From the click on a conversation of each size to its first frame with
// bubbles; 0 when every conversation was drawn.
int fromClick(int runs)
{
    const QList<int> sizes = {3, 1000, 10000, 100000};
    const ServerThread server([&sizes](TestHttpServer& scripted) {
        scripted.on(QStringLiteral("POST /api/auth/login"),
                    {200, R"({"token":"t","user":{"_id":"u-student-1","id":"u-student-1","name":"Asha","email":"s@k.test","role":"STUDENT"}})"});
        scripted.on(QStringLiteral("GET /api/auth/profile"), {200, R"({"id":"u-student-1","name":"Asha","batches":[]})"});
        scripted.on(QStringLiteral("GET /api/chats/c-other/messages"), {200, messagesReply("c-other", 1)});
        for (const int size : sizes) {
            const QByteArray id = "c-" + QByteArray::number(size);
            scripted.on(QStringLiteral("GET /api/chats/%1/messages").arg(QLatin1String(id)), {200, messagesReply(id, size)});
        }
    });
    TestEnvironment environment(server.baseUrl());
    BenchWindow window;
    if (!window.signIn(QStringLiteral("s@k.test"), QStringLiteral("secret")))
        return 2;
    ChatBloc& chat = AppScope::read<ChatBloc>(&window.widget());
    Navigator& navigator = window.navigator();

    QList<double> medians;
    QList<double> bytesAlone;
    QNetworkAccessManager network;
    for (const int size : sizes) {
        const QString id = QStringLiteral("c-%1").arg(size);
        FromClick probe(QByteArray("chat-") + QByteArray::number(size));
        for (int run = 0; run < (size >= 100000 ? std::min(runs, 3) : runs); ++run) {
            // Another chat first, so this one is shown anew.
            chat.add(LoadMessages{QStringLiteral("c-other")});
            if (!QTest::qWaitFor([&] { return !chat.state().isLoading && chat.state().activeMessages.size() == 1; }, 30000))
                return 2;
            probe.start();
            chat.add(LoadMessages{id});
            auto* conversation = new ChatDetailScreen(id, QStringLiteral("Grade 8 Algebra"));
            navigator.push(conversation);
            auto* view = conversation->findChild<MessageListView*>(QStringLiteral("messageList"));
            FirstPaint painted(view->viewport(), [&chat, view, id, size] {
                return view->isVisible() && chat.state().activeChatId == id && view->messages()->messageCount() == size &&
                       view->model()->rowCount() > 0;
            });
            if (!probe.finish(painted)) {
                std::fprintf(stderr, "the conversation of %d messages was never drawn\n", size);
                return 2;
            }
            navigator.pop();
            QCoreApplication::processEvents();
        }
        probe.print();
        medians << probe.contentMs();
        std::vector<double> bytes;
        const QUrl url(server.baseUrl() + QStringLiteral("/chats/c-%1/messages").arg(size));
        for (int run = 0; run < (size >= 100000 ? std::min(runs, 3) : runs); ++run)
            bytes.push_back(bytesAloneMs(network, url));
        bytesAlone << median(bytes);
    }
    std::printf("  the replies' bytes alone (asked for to the last byte, nothing read): %.1f / %.1f / %.1f / %.1f ms\n", bytesAlone[0],
                bytesAlone[1], bytesAlone[2], bytesAlone[3]);
    std::printf("  10,000 against 3: %.2f times (target at most 2); 100,000 against 10,000: %.2f times (target at most 2)\n",
                medians[2] / std::max(1.0, medians[0]), medians[3] / std::max(1.0, medians[2]));
    std::printf("  peak memory after the conversations: %.0f MB\n", peakMemoryKb() / 1024.0);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    BenchApp::preferOffscreen();
    QApplication app(argc, argv);
    const int runs = BenchApp::runsOption(argc, argv, 7);
    const int burst = BenchApp::numberOption(argc, argv, "--burst", 1000);
    BenchApp::useApplicationFonts();
    if (const int drawn = fromClick(std::min(runs, 5)))
        return drawn;
    longMessages(runs);

    const auto server = startLocalBackend({{QStringLiteral("KORVANI_DEV_LARGE_CHAT"), QStringLiteral("1")}});
    if (!server)
        return 2;
    TestEnvironment environment(server->baseUrl());

    BenchWindow window;
    Navigator* navigator = &window.navigator();
    if (!window.signIn(QStringLiteral("student@korvani.test"), QStringLiteral("student123")))
        return 2;
    ChatBloc& chat = AppScope::read<ChatBloc>(&window.widget());
    navigator->push(new ChatListScreen(false));
    if (!QTest::qWaitFor([&] { return !chat.state().chats.isEmpty() && chat.socket() && chat.socket()->isConnected(); }, 10000)) {
        std::fprintf(stderr, "the chat list never came\n");
        return 2;
    }

    ReplyArrival messagesArrived(QStringLiteral("/chats/") + largeChat + QStringLiteral("/messages"));

    std::vector<double> open, decoded, scroll;
    int shown = 0;
    for (int run = 0; run < runs; ++run) {
        // Another chat first, so the large one is shown anew.
        chat.add(LoadMessages{smallChat});
        if (!QTest::qWaitFor([&] { return !chat.state().isLoading && chat.state().activeMessages.size() < 100; }, 10000))
            return 2;
        messagesArrived.reset();
        Instant storedAt;
        const QMetaObject::Connection stored = QObject::connect(&chat, &BlocBase::stateChanged, &window.widget(), [&] {
            if (!storedAt.isSet() && chat.state().activeMessages.size() > 1000)
                storedAt = Instant::now();
        });
        chat.add(LoadMessages{largeChat});
        auto* conversation = new ChatDetailScreen(largeChat, QStringLiteral("Grade 8 Algebra"));
        navigator->push(conversation);
        auto* view = conversation->findChild<MessageListView*>(QStringLiteral("messageList"));
        FirstPaint painted(view->viewport(), [view] { return view->isVisible() && view->messages()->messageCount() > 1000; });
        if (!painted.wait(30000) || !messagesArrived.at.isSet()) {
            std::fprintf(stderr, "the conversation was never drawn\n");
            return 2;
        }
        QObject::disconnect(stored);
        open.push_back(painted.done.wallMsSince(messagesArrived.at));
        decoded.push_back(storedAt.wallMsSince(messagesArrived.at));
        shown = int(view->messages()->messageCount());
        QTest::qWait(400);   // the glide to the end settles

        // Up by a page, one frame each.
        QScrollBar* bar = view->verticalScrollBar();
        for (int step = 0; step < 20; ++step) {
            QElapsedTimer timer;
            timer.start();
            bar->setValue(bar->value() - bar->pageStep());
            QCoreApplication::processEvents();   // older messages put above, near the top
            view->viewport()->repaint();
            scroll.push_back(timer.nsecsElapsed() / 1e6);
        }
        if (run + 1 < runs)
            navigator->pop();
        QCoreApplication::processEvents();
    }
    std::printf("a conversation of %d messages, window 1280x800, offscreen\n", shown);
    printChatRow("reply arrived -> first frame", open, 100);
    printChatRow("  of which: reply read into records", decoded, 100);
    printChatRow("scroll up by a page, one frame", scroll, 8);

    // The burst: the tutor's socket sends them all at once.
    auto* view = navigator->currentPage()->findChild<MessageListView*>(QStringLiteral("messageList"));
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    SocketIoClient tutor(QUrl(server->origin()), SocketIoOptions{.auth = JsonObject{{QStringLiteral("token"), seededToken(server->origin(), QStringLiteral("tutor"))}}});
    tutor.open();
    if (!QTest::qWaitFor([&] { return tutor.isConnected(); }, 10000)) {
        std::fprintf(stderr, "the tutor's socket never connected\n");
        return 2;
    }
    const qsizetype before = chat.state().activeMessages.size();
    for (int n = 1; n <= burst; ++n)
        tutor.emit(QStringLiteral("new_message"), JsonObject{{QStringLiteral("chatId"), largeChat}, {QStringLiteral("content"), QStringLiteral("burst message %1").arg(n)}});

    std::vector<double> frames;
    QElapsedTimer whole;
    whole.start();
    const auto arrived = [&] { return chat.state().activeMessages.size() - before; };
    while (arrived() < burst && whole.elapsed() < 60000) {
        QElapsedTimer frame;
        frame.start();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        view->viewport()->repaint();
        const double ms = frame.nsecsElapsed() / 1e6;
        if (ms > 0.05)
            frames.push_back(ms);
        QCoreApplication::sendPostedEvents();
        QThread::usleep(200);
    }
    const double burstMs = whole.nsecsElapsed() / 1e6;
    // The glide after the last one, and the list reloaded behind it.
    for (int n = 0; n < 30; ++n) {
        QElapsedTimer frame;
        frame.start();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        view->viewport()->repaint();
        frames.push_back(frame.nsecsElapsed() / 1e6);
        QTest::qWait(16);
    }
    std::printf("a burst of %d live messages into it: %lld arrived in %.0f ms, %d rows shown\n", burst, qlonglong(arrived()), burstMs,
                view->model()->rowCount());
    printChatRow("frame during the burst", frames, 16, true);
    return arrived() == burst ? 0 : 1;
}
