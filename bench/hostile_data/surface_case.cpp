/*
 * Drives one benchmark case against the app's real screens and prints one result line; it also
 * times a large package upload. runSurfaceCase signs in, opens the named surface the way a user
 * reaches it, and waits until the watched reply has finished and no spinner shows. It then runs
 * the surface's extra steps (resizes, typing, the live message, a paste), scrolls the largest view
 * to its end, and reports what is shown, the longest UI pause, peak memory and, for one case, a
 * median repaint time. runPackageUpload compares the client's publish with curl sending the same
 * multipart body to a local backend. roleOf maps each surface to "TUTOR", "STUDENT" or "ADMIN".
 */
#include "surface_case.h"

#include "common/bench_app.h"
#include "common/bench_window.h"
#include "common/large_file.h"
#include "common/local_backend.h"
#include "common/median.h"
#include "common/process_memory.h"
#include "common/ui_pause.h"
#include "hostile_replies.h"
#include "presentation/features/academic/notes/batch_notes_screen.h"
#include "presentation/features/academic/performances/batch_performances_screen.h"
#include "presentation/features/academic/worksheets/batch_worksheets_screen.h"
#include "presentation/features/admin/batches/batches_tab.h"
#include "presentation/features/admin/batches/batches_tab_model.h"
#include "presentation/features/admin/courses/course_syllabus_screen.h"
#include "presentation/features/admin/desktop_upload/desktop_upload_model.h"
#include "presentation/features/admin/home/admin_console_screen.h"
#include "presentation/features/admin/home/admin_stats_dashboard.h"
#include "presentation/features/admin/stores/course_bloc.h"
#include "presentation/features/assistant/ask_zubbly_dialog.h"
#include "presentation/features/chat/chat_bloc.h"
#include "presentation/features/chat/conversation/message_field.h"
#include "presentation/features/chat/conversation/message_list_model.h"
#include "presentation/features/chat/conversation/message_list_view.h"
#include "presentation/features/chat/screens/chat_detail_screen.h"
#include "presentation/features/chat/screens/chat_list_screen.h"
#include "presentation/features/dashboard/student/student_performance_screen.h"
#include "presentation/features/exams/exam_management/exam_management_screen.h"
#include "support/backend_calls.h"
#include "support/test_environment.h"
#include "widgets/async_view.h"
#include "widgets/spinner.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Runs the event loop as the program does (waking as soon as an event comes)
// until `until` holds, checked every few milliseconds, or `timeoutMs` passed.
bool runUntil(const std::function<bool()>& until, int timeoutMs)
{
    // The condition is checked once before any loop, so a condition that already holds costs no
    // event-loop run.
    if (until())
        return true;
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    QTimer check;
    // The timer's slot is the only place the loop quits, so the condition and the deadline are
    // checked every 5 ms, while exec still handles each event as it arrives.
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (until() || clock.elapsed() >= timeoutMs)
            loop.quit();
    });
    check.start(5);
    loop.exec();
    // The result is the condition's final value, not whether the deadline passed, so a condition
    // that turns true right at the deadline still counts.
    return until();
}

void runFor(int ms)
{
    // A condition that never holds makes runUntil a plain wait of `ms` that keeps processing
    // events, unlike a sleep.
    runUntil([] { return false; }, ms);
}

// Counts the finished replies to requests whose path holds `path`.
class ReplyCount : public QObject {
public:
    // Listens on the shared network manager, so every finished reply in the process is seen.
    // Matching is by containment, so "/users" also counts a reply to "/users/123".
    explicit ReplyCount(QString path) : m_path(std::move(path))
    {
        connect(&Environment::instance().network(), &QNetworkAccessManager::finished, this, [this](QNetworkReply* reply) {
            if (reply->url().path().contains(m_path))
                ++finished;
        });
    }
    // Public so that a caller can set it by hand, as the categories step does when its data came
    // with an earlier reply.
    int finished = 0;

private:
    QString m_path;
};

bool spinnerShown(const QWidget& root)
{
    const QList<Spinner*> spinners = root.findChildren<Spinner*>();
    // Only visible spinners count; hidden ones left in the widget tree don't hold the case back.
    return std::any_of(spinners.begin(), spinners.end(), [](const Spinner* spinner) { return spinner->isVisible(); });
}

// What the visible parts of `root` show: "error" before "content" before "empty".
QString shownBy(const QWidget& root)
{
    // Loading views set neither flag, so with only loading views visible, or none at all, the
    // result below is "content".
    bool content = false;
    bool empty = false;
    for (const AsyncView* view : root.findChildren<AsyncView*>()) {
        if (!view->isVisible())
            continue;
        switch (view->shown()) {
        case AsyncView::Shown::error: return QStringLiteral("error");
        case AsyncView::Shown::empty: empty = true; break;
        case AsyncView::Shown::content: content = true; break;
        case AsyncView::Shown::loading: break;
        }
    }
    // For example, one visible empty view and one visible content view give "content", while
    // visible empty views alone give "empty".
    return content || !empty ? QStringLiteral("content") : QStringLiteral("empty");
}

// The visible scroll area of `root` with the largest viewport.
QAbstractScrollArea* largestScrollArea(const QWidget& root)
{
    QAbstractScrollArea* largest = nullptr;
    qint64 largestArea = -1;
    for (QAbstractScrollArea* area : root.findChildren<QAbstractScrollArea*>()) {
        // The product is taken in qint64 so that a large viewport cannot overflow int.
        const qint64 size = qint64(area->viewport()->width()) * area->viewport()->height();
        // The strict comparison keeps the first area found among equal sizes. Starting from -1
        // lets a zero-sized visible area win when it is the only visible one.
        if (area->isVisible() && size > largestArea) {
            largest = area;
            largestArea = size;
        }
    }
    return largest;
}

QDialog* visibleDialog(QWidget& window)
{
    // Dialogs parented inside the window are searched first, then top-level widgets, so a dialog
    // shown without a parent is still found.
    for (QDialog* dialog : window.findChildren<QDialog*>()) {
        if (dialog->isVisible())
            return dialog;
    }
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(top); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

QLineEdit* visibleLineEdit(QWidget& root)
{
    for (QLineEdit* field : root.findChildren<QLineEdit*>()) {
        if (field->isVisible())
            return field;
    }
    return nullptr;
}

// The path of the request whose reply is the hostile one.
QString watchedPath(const QString& surface)
{
    // Each value is matched as a substring of reply paths, and two surfaces can share one: "users"
    // and "enrolment-filter" both watch "/users".
    if (surface == QLatin1String("users"))
        return QStringLiteral("/users");
    if (surface == QLatin1String("courses") || surface == QLatin1String("syllabus-editor"))
        return QStringLiteral("/courses");
    if (surface == QLatin1String("categories"))
        return QStringLiteral("/batch-categories");
    if (surface == QLatin1String("batches"))
        return QStringLiteral("/batches");
    if (surface == QLatin1String("enrolment-filter"))
        return QStringLiteral("/users");
    if (surface == QLatin1String("worksheets"))
        return QStringLiteral("/Worksheets/");
    if (surface == QLatin1String("exams"))
        return QStringLiteral("/exams/");
    if (surface == QLatin1String("notes"))
        return QStringLiteral("/notes/");
    if (surface == QLatin1String("performance-grid"))
        return QStringLiteral("/performances");
    if (surface == QLatin1String("chat-list"))
        return QStringLiteral("/chats");
    if (surface == QLatin1String("performance"))
        return QStringLiteral("/exams/performance");
    if (surface == QLatin1String("assistant"))
        return QStringLiteral("/chat/completions");
    // Every surface not named above, "chat-conversation" among them, watches "/messages".
    return QStringLiteral("/messages");
}

const BatchRecord& firstBatch()
{
    // As a function-local static, the record is parsed on the first call only, and every call
    // returns the same object.
    static const BatchRecord batch(*Json::parseObject(R"({"_id":"b-1","id":"b-1","name":"Grade 8 Algebra"})"));
    return batch;
}

// What the chat's cases do once their surface shows: the chat list is
// narrowed and widened again step by step (as a window's edge is dragged);
// the live message's case waits until the message is a row of the
// conversation and the chat list has been read again behind it; the paste's
// case pastes 1,000,001 characters into the conversation's field, types,
// moves and leaves them there for two seconds, its pause from the paste on.
// False when what it waits for did not come.
bool runChatSteps(const QString& surface, const QString& kase, BenchWindow& window, UiPauseWatch& pause, const std::function<int()>& left)
{
    // The page is read once, after the surface has shown, so every step below looks at that same
    // page.
    QWidget* page = window.navigator().currentPage();
    if (surface == QLatin1String("chat-list")) {
        // The first loop steps from 1240 down to 880 by 40 (ten widths), the second from 920 up to
        // 1280 (ten more). Each width gets 20 ms to lay out, and either loop stops early once the
        // budget is spent.
        for (int width = 1240; width >= 880 && left() > 0; width -= 40) {
            window.resize(width, 800);
            runFor(20);
        }
        for (int width = 920; width <= 1280 && left() > 0; width += 40) {
            window.resize(width, 800);
            runFor(20);
        }
        return true;
    }
    if (kase == QLatin1String("live-30mb")) {
        const auto live = [&] {
            auto* view = page->findChild<MessageListView*>();
            MessageListModel* rows = view ? view->messages() : nullptr;
            // The live message must be the last row and carry the id that the scripted socket
            // sends.
            return rows && rows->rowCount() > 0 && rows->messageAt(rows->rowCount() - 1).id() == u"m-live";
        };
        ChatBloc& chat = AppScope::read<ChatBloc>(page);
        // The live message starts a reload of the chat list at once: done when it has landed.
        return runUntil([&] { return live() && !chat.state().isLoading; }, left());
    }
    if (kase == QLatin1String("1mb-paste")) {
        auto* field = page->findChild<MessageField*>();
        if (!field)
            return false;
        // The paste is the first 1,000,001 characters of the long text.
        const QString pasted = QString::fromLatin1(HostileReplies::longText().left(1000001));
        QGuiApplication::clipboard()->setText(pasted);
        field->setFocus();
        runFor(300);
        // The pause is measured from here, so the 300 ms focus wait above is left out of it.
        pause.reset();
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        runFor(50);
        for (const char key : QByteArray("and more")) {
            QTest::keyClick(field, key);
            runFor(20);
        }
        for (const Qt::Key key : {Qt::Key_Home, Qt::Key_End, Qt::Key_Left, Qt::Key_Left, Qt::Key_Backspace, Qt::Key_End}) {
            QTest::keyClick(field, key);
            runFor(20);
        }
        runFor(2000);   // left in the field while the cursor blinks
        // The expected size is the paste plus 7: "and more" adds 8 characters and the one
        // Backspace removes 1, while Home, End and Left only move the cursor.
        return field->message().size() == pasted.size() + 7;
    }
    return true;
}

} // namespace

QString roleOf(const QString& surface)
{
    static const QStringList tutors{QStringLiteral("worksheets"), QStringLiteral("exams"), QStringLiteral("notes"),
                                    QStringLiteral("performance-grid")};
    // Four surfaces sign in as a tutor; every "chat-" surface plus "performance" and "assistant"
    // sign in as a student; all the others sign in as an admin.
    if (tutors.contains(surface))
        return QStringLiteral("TUTOR");
    if (surface.startsWith(QLatin1String("chat-")) || surface == QLatin1String("performance") || surface == QLatin1String("assistant"))
        return QStringLiteral("STUDENT");
    return QStringLiteral("ADMIN");
}

int runSurfaceCase(const QString& surface, const QString& kase, const QString& baseUrl, int capMs)
{
    BenchApp::useApplicationFonts();
    if (surface == QLatin1String("assistant")) {
        // DeepSeek is the scripted server too.
        qputenv("KORVANI_DEEPSEEK_BASE_URL", baseUrl.toUtf8());
        qputenv("KORVANI_DEEPSEEK_API_KEY", "hostile");
    }
    TestEnvironment environment(baseUrl);
    BenchWindow window;
    // A failed sign-in ends the case with code 2, the same code as a surface that cannot be
    // opened.
    if (!window.signIn(QStringLiteral("someone@korvani.test"), QStringLiteral("secret")))
        return 2;
    Navigator& navigator = window.navigator();
    QWidget& root = window.widget();
    QElapsedTimer clock;
    clock.start();
    // The remaining budget in ms, clamped at 0 so it works directly as a runUntil timeout and as a
    // loop test; for example, capMs 60000 with 61000 ms elapsed gives 0.
    const auto left = [&] { return int(std::max<qint64>(0, capMs - clock.elapsed())); };
    // The screen's own request answered and nothing on screen turning.
    std::unique_ptr<ReplyCount> replies;
    // The lambda reads `replies` by reference, so each later reassignment changes which path it
    // waits for. It must not run while the pointer is empty.
    const auto settled = [&] { return replies->finished > 0 && !spinnerShown(root); };

    // Chats: the conversation is opened from a short list, as a click on it does.
    if (surface == QLatin1String("chat-conversation")) {
        // The short chat list is watched on its own here; `replies` is replaced below, before the
        // measured part starts.
        replies = std::make_unique<ReplyCount>(QStringLiteral("/chats"));
        navigator.push(new ChatListScreen(false));
        // This wait uses a fixed 30-second limit rather than left(), since the clock restarts
        // below and this warm-up is not measured.
        if (!runUntil(settled, 30000)) {
            std::fprintf(stderr, "the chat list never came\n");
            return 2;
        }
        runFor(300);
    }

    replies = std::make_unique<ReplyCount>(watchedPath(surface));
    UiPauseWatch pause;
    // A 50 ms wait lets earlier work drain; then the pause watch and the clock start together, so
    // neither includes sign-in or the chat list.
    runFor(50);
    pause.reset();
    clock.restart();

    std::unique_ptr<CourseBloc> courses;
    AdminConsoleScreen* console = nullptr;
    if (surface == QLatin1String("batches")) {
        // From the home's menu, as a wide window shows it.
        auto* home = new AdminStatsDashboard;
        navigator.push(home);
        home->select(AdminStatsDashboard::batches);
    } else if (surface == QLatin1String("users") || surface == QLatin1String("courses")
        || surface == QLatin1String("categories") || surface == QLatin1String("enrolment-filter")) {
        console = new AdminConsoleScreen;
        navigator.push(console);
        // "categories" and "enrolment-filter" also open the batches tab; their own steps follow
        // once it settles.
        console->showTab(surface == QLatin1String("users")     ? AdminConsoleScreen::users
                         : surface == QLatin1String("courses") ? AdminConsoleScreen::courses
                                                               : AdminConsoleScreen::batches);
    } else if (surface == QLatin1String("syllabus-editor")) {
        courses = std::make_unique<CourseBloc>();
        courses->add(FetchCourses{});
        // The syllabus screen takes the course store, so the courses must have loaded or failed
        // first; if neither happens within the budget, no screen is pushed.
        if (runUntil([&] { return !std::holds_alternative<CourseInitial>(courses->state()) && !std::holds_alternative<CourseLoading>(courses->state()); }, left()))
            navigator.push(new CourseSyllabusScreen(*courses, QStringLiteral("c-1"), QStringLiteral("Course 1")));
    } else if (surface == QLatin1String("worksheets")) {
        navigator.push(new BatchWorksheetsScreen(firstBatch()));
    } else if (surface == QLatin1String("exams")) {
        navigator.push(new ExamManagementScreen(firstBatch()));
    } else if (surface == QLatin1String("notes")) {
        navigator.push(new BatchNotesScreen(firstBatch()));
    } else if (surface == QLatin1String("performance-grid")) {
        navigator.push(new BatchPerformancesScreen(firstBatch()));
    } else if (surface == QLatin1String("chat-list")) {
        navigator.push(new ChatListScreen(false));
    } else if (surface == QLatin1String("performance")) {
        navigator.push(new StudentPerformanceScreen(false));
    } else if (surface == QLatin1String("assistant")) {
        // The sheet's query is sent as the request that is watched at "/chat/completions".
        AskZubblyDialog::show(navigator.currentPage());
        if (auto* sheet = root.findChild<AskZubblyDialog*>())
            sheet->state().sendQuery(QStringLiteral("How do I solve 2x + 5 = 15?"));
    } else if (surface == QLatin1String("chat-conversation")) {
        // Loading is started on the shared chat store before the detail screen is pushed.
        AppScope::read<ChatBloc>(&root).add(LoadMessages{QStringLiteral("chat-1")});
        navigator.push(new ChatDetailScreen(QStringLiteral("chat-1"), QStringLiteral("Diya Iyer 1")));
    } else {
        std::fprintf(stderr, "no surface %s\n", qPrintable(surface));
        return 2;
    }

    bool shown = runUntil(settled, left());
    if (shown && surface == QLatin1String("categories")) {
        // The categories page is pushed from the batches page.
        auto* tab = console->findChild<BatchesTab*>();
        replies = std::make_unique<ReplyCount>(QStringLiteral("/batch-categories"));
        if (tab)
            tab->openCategories();
        // No new categories reply may come, so setting the count to 1 makes settled wait only for
        // spinners to disappear.
        replies->finished = 1;   // loaded with the batches page
        shown = tab && runUntil(settled, left());
    }
    if (shown && surface == QLatin1String("enrolment-filter")) {
        // "Add Students" on the first batch, then a name typed into the
        // dialog's search a key at a time and taken back.
        auto* tab = console->findChild<BatchesTab*>();
        // The dialog needs both a batch to open on and students to list, so both lists must be
        // non-empty first.
        shown = tab && tab->model() && runUntil([&] { return !tab->model()->batches().isEmpty() && !tab->model()->students().isEmpty(); }, left());
        if (shown) {
            pause.reset();   // the dialog and its search from here
            tab->showAddStudentsDialog(tab->model()->batches().first());
            QDialog* dialog = nullptr;
            // The assignment inside the condition keeps the dialog that was found once one became
            // visible.
            shown = runUntil([&] { return (dialog = visibleDialog(root)) != nullptr; }, left());
            QLineEdit* search = shown ? visibleLineEdit(*dialog) : nullptr;
            if (search) {
                search->setFocus();
                // The text is 14 characters typed 5 ms apart, and the 14 Backspaces below clear
                // all of them.
                for (const char key : QByteArray("aarav sharma 4")) {
                    if (left() == 0)
                        break;
                    QTest::keyClick(search, key);
                    runFor(5);
                }
                for (int n = 0; n < 14 && left() > 0; ++n) {
                    QTest::keyClick(search, Qt::Key_Backspace);
                    runFor(5);
                }
            }
            // The case counts as shown only if a search field existed and time was left after the
            // typing.
            shown = search && left() > 0;
        }
    }

    if (shown && surface.startsWith(QLatin1String("chat-")))
        shown = runChatSteps(surface, kase, window, pause, left);

    // The lambda yields -1 whenever no median applies: the surface did not show, there is no
    // visible scroll area, or the case is not "1mb-message".
    const double repaintMedian = [&] {
        if (!shown)
            return -1.0;
        // Laid out whatever comes after the first frame, then scrolled to the
        // end and drawn.
        runFor(300);
        if (QAbstractScrollArea* area = largestScrollArea(*navigator.currentPage())) {
            // After scrolling to the end, one untimed repaint comes first, so the 30 timed ones
            // measure repeated drawing of the same end view.
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
            runFor(50);
            area->viewport()->repaint();
            if (kase == QLatin1String("1mb-message")) {
                std::vector<double> repaints;
                for (int n = 0; n < 30; ++n) {
                    QElapsedTimer timer;
                    timer.start();
                    area->viewport()->repaint();
                    // Dividing nanoseconds by 1e6 gives fractional milliseconds; for example,
                    // 2,350,000 ns becomes 2.35 ms.
                    repaints.push_back(timer.nsecsElapsed() / 1e6);
                }
                // The median of the 30 samples keeps a single slow or fast repaint from skewing
                // the result.
                return median(repaints);
            }
        }
        // Every other path repaints the whole window once and waits 300 ms, so that drawing falls
        // inside the pause measure.
        root.repaint();
        runFor(300);
        return -1.0;
    }();

    if (shown && surface == QLatin1String("batches")) {
        // Narrowed across the breakpoint and widened again, twice: the page
        // comes back with what it read, and lays out 100,000 cards anew.
        for (const int width : {800, 1280, 800, 1280}) {
            // Each width gets 300 ms, so each relayout can run before the next resize.
            window.resize(width, 800);
            runFor(300);
        }
        // The case stays shown only if every spinner is gone within the remaining budget.
        shown = runUntil([&] { return !spinnerShown(root); }, left());
        root.repaint();
    }

    const double longest = pause.longestMs();
    // VmHWM is the process's peak resident size in kB, so dividing by 1024 gives MB.
    const double peakMb = processStatusKb("VmHWM") / 1024.0;
    // When the case did not show, the line reads "timeout" in place of the visible state;
    // otherwise it reads, for example, "result shown=content pause_ms=120 peak_mb=850".
    std::printf("result shown=%s pause_ms=%.0f peak_mb=%.0f", shown ? qPrintable(shownBy(*navigator.currentPage())) : "timeout", longest,
                peakMb);
    if (repaintMedian >= 0)
        std::printf(" repaint_ms=%.2f", repaintMedian);
    std::printf("\n");
    std::fflush(stdout);
    // The function returns 0 even after a timeout, because the result line carries the outcome.
    return 0;
}

int runPackageUpload(int megabytes)
{
    const auto server = startLocalBackend({});
    if (!server)
        return 2;
    TestEnvironment environment(server->baseUrl());
    BenchWindow window;
    if (!window.signIn(QStringLiteral("admin@korvani.test"), QStringLiteral("admin123")))
        return 2;
    // curl sends its own request, so it needs a bearer token of its own for the authorization
    // header.
    const QString token = seededToken(server->origin(), QStringLiteral("admin"));

    QTemporaryDir folder;
    // For example, 500 megabytes give 524,288,000 bytes.
    const qint64 bytes = qint64(megabytes) * 1024 * 1024;
    const QString package = folder.filePath(QStringLiteral("Korvani-1.0.9+9.exe"));
    // The same multipart request as the client's, written whole for curl.
    const QString request = folder.filePath(QStringLiteral("request.multipart"));
    {
        QFile file(package);
        QFile body(request);
        // This boundary must equal the one curl sends in its Content-Type header below.
        const QByteArray boundary = "----korvani-bench-boundary";
        QByteArray head;
        for (const auto& [name, value] : {std::pair<QByteArray, QByteArray>{"platform", "windows"},
                                          {"latestVersion", "1.0.9"},
                                          {"latestBuildCode", "9"},
                                          {"releaseNotes", "A large package"}})
            head += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
        head += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"Korvani-1.0.9+9.exe\"\r\n"
                                  "Content-Type: application/octet-stream\r\n\r\n";
        // The payload is written twice: once as the package file the client reads, and once inside
        // the multipart body for curl. Any failed open or write ends with code 2.
        if (!file.open(QIODevice::WriteOnly) || !writePayload(file, bytes) || !body.open(QIODevice::WriteOnly) || body.write(head) < 0
            || !writePayload(body, bytes) || body.write("\r\n--" + boundary + "--\r\n") < 0) {
            std::fprintf(stderr, "cannot write the package in %s\n", qPrintable(folder.path()));
            return 2;
        }
    }

    // Each call builds a fresh model, so no state carries over from one round to the next.
    const auto viaClient = [&]() -> double {
        DesktopUploadModel model;
        model.takePackage(package);
        model.setNotes(QStringLiteral("A large package"));
        runFor(100);
        bool done = false;
        bool published = false;
        QString said;
        // The handler is connected before publish, so a message emitted during the call is not
        // missed. Any message ends the wait, but only the success kind counts as published.
        QObject::connect(&model, &DesktopUploadModel::message, &model, [&](const QString& text, DesktopUploadModel::MessageKind kind) {
            done = true;
            published = kind == DesktopUploadModel::MessageKind::success;
            said = text;
        });
        QElapsedTimer clock;
        clock.start();
        model.publish();
        // The wait lasts at most ten minutes; if no message comes, published stays false and the
        // run returns -1.
        runUntil([&] { return done; }, 600000);
        const double ms = clock.nsecsElapsed() / 1e6;
        if (!published)
            std::fprintf(stderr, "the client's publish failed: %s\n", qPrintable(said));
        return published ? ms : -1;
    };
    const auto viaCurl = [&]() -> double {
        QProcess curl;
        QElapsedTimer clock;
        clock.start();
        // -o discards the reply body and -w prints only the HTTP status to stdout. -T streams the
        // prebuilt file as the body, and -X keeps the method POST.
        curl.start(QStringLiteral("curl"), {QStringLiteral("-sS"), QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("-w"),
                                            QStringLiteral("%{http_code}"), QStringLiteral("-X"), QStringLiteral("POST"),
                                            QStringLiteral("-H"), QStringLiteral("Authorization: Bearer ") + token, QStringLiteral("-H"),
                                            QStringLiteral("Content-Type: multipart/form-data; boundary=----korvani-bench-boundary"),
                                            QStringLiteral("-T"), request, server->baseUrl() + QStringLiteral("/updates")});
        if (!curl.waitForFinished(600000))
            return -1;
        const double ms = clock.nsecsElapsed() / 1e6;
        const QByteArray status = curl.readAllStandardOutput();
        // Only status 201 counts as a successful publish.
        if (status != "201")
            std::fprintf(stderr, "curl's publish answered %s %s\n", status.constData(), curl.readAllStandardError().constData());
        return status == "201" ? ms : -1;
    };

    // Alternately, after one of each to warm the caches.
    viaCurl();
    viaClient();
    std::vector<double> client, curl;
    // Three rounds alternate curl and the client, so both methods run under similar conditions.
    for (int round = 0; round < 3; ++round) {
        curl.push_back(viaCurl());
        client.push_back(viaClient());
    }
    // Any failed run, marked -1, makes the comparison return 1 without printing a result line.
    if (std::find(client.begin(), client.end(), -1.0) != client.end() || std::find(curl.begin(), curl.end(), -1.0) != curl.end())
        return 1;
    // Each figure is the median of its three timed rounds.
    std::printf("result client_ms=%.0f curl_ms=%.0f\n", median(client), median(curl));
    std::fflush(stdout);
    return 0;
}
