// chat-bench: a conversation of 10,000 messages against the local back-end
// (KORVANI_DEV_LARGE_CHAT=1), offscreen, window 1280 x 800:
//
//   - open: from the arrival of the messages' reply (the network layer has
//     the whole body) to the conversation's first painted frame with bubbles;
//   - scroll: one frame after scrolling the conversation up by a page;
//   - burst: the tutor sends 1,000 messages at once; the student's window
//     receives them live (each appended, the chat list reloaded behind it)
//     while frames are drawn as a display would ask for them: every pass of
//     the event loop that handled something ends with a repaint, and the
//     slowest such pass is the longest frame.
//
// Prints the median and the slowest of each against its target. Run:
//   build/bench/chat/chat-bench [--runs N] [--burst N]

#include "common/bench_app.h"
#include "common/bench_window.h"
#include "common/figures.h"
#include "common/first_paint.h"
#include "common/local_backend.h"
#include "platform/socketio/socket_io_client.h"
#include "presentation/features/chat/chat_bloc.h"
#include "presentation/features/chat/conversation/message_list_model.h"
#include "presentation/features/chat/conversation/message_list_view.h"
#include "presentation/features/chat/screens/chat_detail_screen.h"
#include "presentation/features/chat/screens/chat_list_screen.h"
#include "support/backend_calls.h"
#include "support/test_environment.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTest>
#include <QThread>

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

} // namespace

int main(int argc, char* argv[])
{
    BenchApp::preferOffscreen();
    QApplication app(argc, argv);
    const int runs = BenchApp::runsOption(argc, argv, 7);
    const int burst = BenchApp::numberOption(argc, argv, "--burst", 1000);
    BenchApp::useApplicationFonts();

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
        FirstPaint painted(view->viewport(), [view] { return view->isVisible() && view->model()->rowCount() > 1000; });
        if (!painted.wait(30000) || !messagesArrived.at.isSet()) {
            std::fprintf(stderr, "the conversation was never drawn\n");
            return 2;
        }
        QObject::disconnect(stored);
        open.push_back(painted.done.wallMsSince(messagesArrived.at));
        decoded.push_back(storedAt.wallMsSince(messagesArrived.at));
        shown = view->model()->rowCount();
        QTest::qWait(400);   // the glide to the end settles

        // Up by a page, one frame each.
        QScrollBar* bar = view->verticalScrollBar();
        for (int step = 0; step < 20; ++step) {
            QElapsedTimer timer;
            timer.start();
            bar->setValue(bar->value() - bar->pageStep());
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
