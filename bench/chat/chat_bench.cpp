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

#include "app/root_scope.h"
#include "common/median.h"
#include "core/app_scope.h"
#include "platform/environment.h"
#include "platform/socketio/socket_io_client.h"
#include "presentation/features/chat/chat_bloc.h"
#include "presentation/features/chat/conversation/message_list_model.h"
#include "presentation/features/chat/conversation/message_list_view.h"
#include "presentation/features/chat/screens/chat_detail_screen.h"
#include "presentation/features/chat/screens/chat_list_screen.h"
#include "providers/auth_provider.h"
#include "support/dev_server.h"
#include "support/test_environment.h"
#include "widgets/navigation/navigator.h"
#include "widgets/theme/app_fonts.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QScrollBar>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const QString largeChat = QStringLiteral("chat-batch-b-1");
const QString smallChat = QStringLiteral("chat-student-tutor");

QElapsedTimer benchClock;

// Notes when `widget` has painted, once `ready` holds: the time the paint pass ends.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget* widget, std::function<bool()> ready) : m_ready(std::move(ready)) { widget->installEventFilter(this); }
    qint64 doneAtNs = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && doneAtNs == 0 && !m_armed && m_ready()) {
            m_armed = true;
            QTimer::singleShot(0, this, [this] { doneAtNs = benchClock.nsecsElapsed(); });
        }
        return false;
    }

private:
    std::function<bool()> m_ready;
    bool m_armed = false;
};

void printRow(const char* what, const std::vector<double>& ms, double target, bool slowestCounts = false)
{
    const double middle = median(ms);
    const double slowest = ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
    const double judged = slowestCounts ? slowest : middle;
    std::printf("%-40s %8.2f ms  (slowest %7.2f ms, %zu)  target %5.0f ms%s  %s\n", what, middle, slowest, ms.size(), target,
                slowestCounts ? " at most" : "", judged <= target ? "met" : "MISSED");
}

QString signIn(const QString& origin, const QString& role)
{
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(origin + QStringLiteral("/api/auth/login")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    std::unique_ptr<QNetworkReply> reply(network.post(request, Json::write(JsonObject{{QStringLiteral("email"), role + QStringLiteral("@korvani.test")},
                                                                                       {QStringLiteral("password"), role + QStringLiteral("123")}})));
    if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 10000))
        return {};
    return Json::parseObject(reply->readAll()).value_or(JsonObject()).value(QLatin1String("token")).toString();
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int runs = 7;
    int burst = 1000;
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) == "--runs")
            runs = qMax(1, QByteArray(argv[i + 1]).toInt());
        if (QByteArray(argv[i]) == "--burst")
            burst = qMax(1, QByteArray(argv[i + 1]).toInt());
    }
    AppFonts::load();
    QApplication::setFont(AppFonts::outfit(14));
    benchClock.start();

    DevServer server({{QStringLiteral("KORVANI_DEV_LARGE_CHAT"), QStringLiteral("1")}});
    if (!server.isRunning()) {
        std::fprintf(stderr, "the local back-end did not start:\n%s\n", qPrintable(server.output()));
        return 2;
    }
    TestEnvironment environment(server.baseUrl());

    QWidget window;
    createRootScope().release()->setParent(&window);
    auto* navigator = new Navigator(new QLabel(QStringLiteral("first page")), &window);
    window.resize(1280, 800);
    navigator->resize(window.size());
    window.show();
    const auto login = AppScope::read<AuthProvider>(&window).login(QStringLiteral("student@korvani.test"), QStringLiteral("student123"));
    if (!QTest::qWaitFor([&] { return login.isFinished(); }, 10000) || login.result()) {
        std::fprintf(stderr, "cannot sign in to the local back-end\n");
        return 2;
    }
    ChatBloc& chat = AppScope::read<ChatBloc>(&window);
    navigator->push(new ChatListScreen(false));
    if (!QTest::qWaitFor([&] { return !chat.state().chats.isEmpty() && chat.socket() && chat.socket()->isConnected(); }, 10000)) {
        std::fprintf(stderr, "the chat list never came\n");
        return 2;
    }

    qint64 arrivedAtNs = 0;
    QObject::connect(&Environment::instance().network(), &QNetworkAccessManager::finished, &window, [&](QNetworkReply* reply) {
        if (reply->url().path().endsWith(QStringLiteral("/chats/") + largeChat + QStringLiteral("/messages")))
            arrivedAtNs = benchClock.nsecsElapsed();
    });

    std::vector<double> open, decoded, scroll;
    int shown = 0;
    for (int run = 0; run < runs; ++run) {
        // Another chat first, so the large one is shown anew.
        chat.add(LoadMessages{smallChat});
        if (!QTest::qWaitFor([&] { return !chat.state().isLoading && chat.state().activeMessages.size() < 100; }, 10000))
            return 2;
        arrivedAtNs = 0;
        qint64 storedAtNs = 0;
        const QMetaObject::Connection stored = QObject::connect(&chat, &BlocBase::stateChanged, &window, [&] {
            if (storedAtNs == 0 && chat.state().activeMessages.size() > 1000)
                storedAtNs = benchClock.nsecsElapsed();
        });
        chat.add(LoadMessages{largeChat});
        auto* conversation = new ChatDetailScreen(largeChat, QStringLiteral("Grade 8 Algebra"));
        navigator->push(conversation);
        auto* view = conversation->findChild<MessageListView*>(QStringLiteral("messageList"));
        FirstPaint painted(view->viewport(), [view] { return view->isVisible() && view->model()->rowCount() > 1000; });
        if (!QTest::qWaitFor([&] { return painted.doneAtNs != 0; }, 30000) || arrivedAtNs == 0) {
            std::fprintf(stderr, "the conversation was never drawn\n");
            return 2;
        }
        QObject::disconnect(stored);
        open.push_back((painted.doneAtNs - arrivedAtNs) / 1e6);
        decoded.push_back((storedAtNs - arrivedAtNs) / 1e6);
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
    printRow("reply arrived -> first frame", open, 100);
    printRow("  of which: reply read into records", decoded, 100);
    printRow("scroll up by a page, one frame", scroll, 8);

    // The burst: the tutor's socket sends them all at once.
    auto* view = navigator->currentPage()->findChild<MessageListView*>(QStringLiteral("messageList"));
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    SocketIoClient tutor(QUrl(server.origin()), SocketIoOptions{.auth = JsonObject{{QStringLiteral("token"), signIn(server.origin(), QStringLiteral("tutor"))}}});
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
    printRow("frame during the burst", frames, 16, true);
    return arrived() == burst ? 0 : 1;
}
