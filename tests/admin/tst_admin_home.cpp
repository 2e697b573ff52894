/*
 * Drives the administrator's home screen through a test app whose scripted server answers each API
 * route with a canned reply, then checks what the screen shows and which requests it made. Each
 * test opens the dashboard on the app's navigator and acts on it by resizing the window, clicking
 * child widgets found by object name, and reading stores through AppScope. The helper `shown`
 * returns only visible widgets, so a hidden copy from the other layout never passes for a shown
 * one. The server's per-route request counts show how often each list was fetched. Loads and
 * layout switches finish on the event loop, so most checks retry until they hold.
 */
#include "core/app_scope.h"
#include "presentation/features/admin/batches/batches_tab.h"
#include "presentation/features/admin/batches/batches_tab_model.h"
#include "presentation/features/admin/desktop_upload/desktop_upload_tab.h"
#include "presentation/features/admin/home/admin_console_screen.h"
#include "presentation/features/admin/home/admin_stats_bloc.h"
#include "presentation/features/admin/home/admin_stats_dashboard.h"
#include "presentation/features/admin/home/stat_card.h"
#include "presentation/features/admin/stores/batch_bloc.h"
#include "presentation/features/admin/stores/user_bloc.h"
#include "app/auth_wrapper.h"
#include "providers/auth_provider.h"
#include "support/test_app.h"
#include "support/task_wait.h"
#include "widgets/bar_chart.h"
#include "widgets/navigation/navigator.h"
#include "widgets/theme/theme_context_extension.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QLineEdit>
#include <QPointer>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <cmath>

namespace {

// A full reply: all four totals and two months of student registrations. It is used wherever the
// test only needs the statistics to load.
const QByteArray someStats = R"({"totals":{"students":12,"tutors":3,"courses":2,"batches":4},
 "registrationTrends":{"2025-01":{"student":4},"2025-02":{"student":9}}})";

// The administrator's home pushed over a page host of `size`.
AdminStatsDashboard* openHome(TestApp& app, QSize size)
{
    // Returns null when the page host cannot open, so every caller checks the result before using
    // it.
    if (!app.openPageHost(size))
        return nullptr;
    // The dashboard is pushed above the host, so it sits at navigator depth 2 and anything it
    // pushes sits at depth 3.
    auto* home = new AdminStatsDashboard;
    app.navigator().push(home);
    return home;
}

bool resizeTo(TestApp& app, AdminStatsDashboard* home, int width)
{
    // The height stays at 800 because only the width decides the layout.
    app.window().resize(width, 800);
    // Returns false if the dashboard never reaches the width before qWaitFor's default timeout,
    // and callers check that result.
    return QTest::qWaitFor([&] { return home->width() == width; });
}

template <typename T>
T* shown(QWidget* parent, const QString& name)
{
    T* found = parent->findChild<T*>(name);
    // Returns null both for a missing widget and for a hidden one, so a test cannot tell the two
    // apart.
    return found && found->isVisible() ? found : nullptr;
}

QString statsStateName(const AdminStatsState& state)
{
    // Gives each state a name so that a failed QCOMPARE prints readable text. Any alternative
    // other than loaded or error is reported as "waiting".
    return std::holds_alternative<AdminStatsLoaded>(state)  ? QStringLiteral("loaded")
           : std::holds_alternative<AdminStatsError>(state) ? QStringLiteral("error")
                                                            : QStringLiteral("waiting");
}

} // namespace

// The administrator's home: its two layouts and the page chosen across
// them, the statistics page (cards, chart, failure and Retry), the console
// of a narrow window, and signing out.
class AdminHomeTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // 900 pixels is narrow, 901 wide; the page chosen in the menu and the
    // stores with their states survive switches between the two.
    void theLayoutFollowsTheWidth()
    {
        TestApp app;
        app.server().on(QStringLiteral("GET /api/stats/dashboard"), {200, someStats});
        // The batches reply lets the batches store reach BatchLoaded later in the test.
        app.server().on(QStringLiteral("GET /api/batches"), {200, R"([{"_id":"b-1","id":"b-1","name":"Algebra"}])"});
        AdminStatsDashboard* home = openHome(app, {900, 800});
        QVERIFY(home);
        QTRY_VERIFY(shown<QWidget>(home, QStringLiteral("adminAppBar")));
        QVERIFY(!home->isWide());
        // At 900 pixels the side menu is either absent or hidden, and `shown` treats both cases as
        // null.
        QVERIFY(!shown<QWidget>(home, QStringLiteral("adminSideMenu")));
        // The app bar's buttons: theme, messages and sign-out, nothing more.
        QStringList barButtons;
        // Only buttons with a tooltip are collected, so untitled child buttons do not count as
        // actions.
        for (const QAbstractButton* button : home->findChild<QWidget*>(QStringLiteral("adminAppBar"))->findChildren<QAbstractButton*>())
            if (!button->toolTip().isEmpty())
                barButtons.append(button->toolTip());
        for (const char* action : {"Toggle Theme", "Messages", "Sign Out"})
            QVERIFY2(barButtons.contains(QLatin1String(action)), action);
        QVERIFY(!barButtons.contains(QStringLiteral("Schedules")));
        // The schedules entry is missing both as a tooltip and as a named widget.
        QVERIFY(!home->findChild<QWidget*>(QStringLiteral("openSchedules")));

        // 901 is the first wide width, one pixel past the breakpoint.
        QVERIFY(resizeTo(app, home, 901));
        QTRY_VERIFY(home->isWide());
        QWidget* menu = nullptr;
        QTRY_VERIFY((menu = shown<QWidget>(home, QStringLiteral("adminSideMenu"))));
        QCOMPARE(menu->width(), 260);
        // The five pages, then the theme, "Messages" and "Sign Out".
        QStringList rows;
        for (const QAbstractButton* row : menu->findChildren<QAbstractButton*>())
            rows.append(row->text());
        QCOMPARE(rows, (QStringList{"Dashboard Stats", "Users", "Courses", "Batches", "Desktop Upload", "Dark Theme", "Messages",
                                    "Sign Out"}));
        // Rows are numbered from zero, so menuPage3 is the fourth row, "Batches".
        QTest::mouseClick(home->findChild<QAbstractButton*>(QStringLiteral("menuPage3")), Qt::LeftButton);
        QCOMPARE(home->selectedIndex(), int(AdminStatsDashboard::batches));
        QTRY_VERIFY(shown<QWidget>(home, QStringLiteral("batchesPage")));

        // The store's address is kept so the test can later show that the same object survives the
        // layout switches.
        BatchBloc* batches = &AppScope::read<BatchBloc>(home);
        batches->add(FetchBatches{});
        QTRY_VERIFY(std::holds_alternative<BatchLoaded>(batches->state()));
        // This snapshot of the loaded list is compared with the state of the rebuilt page.
        const BatchState before = batches->state();
        AdminStatsBloc* stats = &AppScope::read<AdminStatsBloc>(home);

        // The test goes narrow and then wide again, leaving the chosen page to be restored by the
        // wide layout.
        QVERIFY(resizeTo(app, home, 800));
        QTRY_VERIFY(shown<QWidget>(home, QStringLiteral("adminAppBar")));
        QVERIFY(resizeTo(app, home, 1280));
        QTRY_VERIFY(shown<QWidget>(home, QStringLiteral("batchesPage")));
        QCOMPARE(home->selectedIndex(), int(AdminStatsDashboard::batches));
        QCOMPARE(&AppScope::read<BatchBloc>(home), batches);
        // The page made anew reads the batches again and ends with the same list.
        QTRY_COMPARE(AppScope::read<BatchBloc>(home).state(), before);
        QCOMPARE(&AppScope::read<AdminStatsBloc>(home), stats);
        // The statistics were fetched once, however often the layout changed.
        QCOMPARE(app.server().requestsTo(QStringLiteral("GET /api/stats/dashboard")).size(), 1);

        // "Messages" pushes the chat list as a page of its own.
        QTest::mouseClick(home->findChild<QAbstractButton*>(QStringLiteral("messagesRow")), Qt::LeftButton);
        // Depth 3 means host, dashboard and chat list, so "Messages" stacked a new page instead of
        // switching tabs.
        QCOMPARE(app.navigator().depth(), 3);
        QCOMPARE(QByteArray(app.navigator().currentPage()->metaObject()->className()), QByteArray("ChatListScreen"));
    }

    // Narrowing the window across the breakpoint and widening it again
    // brings the batches page back as it was: none of its four lists is asked
    // for again, and its search stays. Choosing the page in the menu again
    // after another one loads them anew.
    void aLayoutChangeKeepsWhatThePageRead()
    {
        TestApp app;
        app.server().on(QStringLiteral("GET /api/stats/dashboard"), {200, someStats});
        // Two batches let the "geo" search filter the list down to exactly one row.
        app.server().on(QStringLiteral("GET /api/batches"),
                        {200, R"([{"_id":"b-1","id":"b-1","name":"Algebra"},{"_id":"b-2","id":"b-2","name":"Geometry"}])"});
        // The batches tab also reads courses, users and categories. Each route is answered so that
        // every one of the four lists can finish loading.
        app.server().on(QStringLiteral("GET /api/courses"), {200, R"([{"id":"c-1","name":"Algebra"}])"});
        app.server().on(QStringLiteral("GET /api/users"), {200, R"([{"id":"t-1","name":"Ravi","role":"TUTOR"}])"});
        app.server().on(QStringLiteral("GET /api/batch-categories"), {200, R"([{"id":"cat-1","name":"Regular"}])"});
        AdminStatsDashboard* home = openHome(app, {1280, 800});
        QVERIFY(home);
        home->select(AdminStatsDashboard::batches);
        // The QPointer becomes null when the tab is destroyed, so later checks can tell a kept tab
        // from a rebuilt one.
        QPointer<BatchesTab> tab;
        // Both busy flags must clear before the request counts are final.
        QTRY_VERIFY((tab = home->findChild<BatchesTab*>()) && tab->isVisible() && tab->model() && !tab->model()->isBusy()
                    && !tab->model()->isLoadingLists());
        const QStringList lists{QStringLiteral("GET /api/courses"), QStringLiteral("GET /api/users"),
                                QStringLiteral("GET /api/batch-categories"), QStringLiteral("GET /api/batches")};
        for (const QString& list : lists)
            QCOMPARE(app.server().requestsTo(list).size(), 1);
        tab->searchField()->setText(QStringLiteral("geo"));
        QCOMPARE(tab->list()->model()->rowCount(), 1);

        // The widths cross the breakpoint in both directions and land on both of its edges, 900
        // and 901.
        for (const int width : {800, 1280, 900, 901}) {
            QVERIFY(resizeTo(app, home, width));
            QTRY_COMPARE(home->isWide(), width > 900);
            // `tab &&` keeps this check meaningful if the tab were destroyed. The tab is visible
            // only in the wide layout.
            QTRY_COMPARE(tab && tab->isVisible(), width > 900);
        }
        // Exactly one tab after four switches means the page was hidden and shown again, never
        // built a second time.
        QCOMPARE(home->findChildren<BatchesTab*>().size(), 1);
        QVERIFY(!tab->model()->isBusy());
        QCOMPARE(tab->searchField()->text(), QStringLiteral("geo"));
        QCOMPARE(tab->list()->model()->rowCount(), 1);
        for (const QString& list : lists)
            QVERIFY2(app.server().requestsTo(list).size() == 1, qPrintable(list));

        // Choosing a different page destroys the batches tab, which the guarded pointer going null
        // confirms.
        home->select(AdminStatsDashboard::courses);
        QTRY_VERIFY(!tab);
        home->select(AdminStatsDashboard::batches);
        // Choosing the batches page again fetches both lists a second time, so each count reaches
        // 2.
        QTRY_COMPARE(app.server().requestsTo(QStringLiteral("GET /api/batches")).size(), 2);
        QTRY_COMPARE(app.server().requestsTo(QStringLiteral("GET /api/users")).size(), 2);
    }

    // What the page shows of a reply: counts (0 when absent), one bar per
    // period in the order of the keys as text, labelled by the part after
    // the first "-", and a value range to max × 1.2 + 1 with at most about
    // ten grid lines at whole, round steps.
    void theStatisticsPageShowsTheReply_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("counts");   // students, tutors, courses, batches
        QTest::addColumn<QList<double>>("bars");   // none: "No registration data available"
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<double>("maxY");

        // Keys sort as text: "2024-09" < "2024-10" < "2025-01", which gives bars 3, 25, 0. Only
        // "student" counts, so the tutor 9 is ignored. The highest bar is 25, and 25 × 1.2 + 1 =
        // 31.
        QTest::newRow("partial totals, keys sorted")
            << QByteArray(R"({"totals":{"students":5},"registrationTrends":{"2024-10":{"student":25},"2024-09":{"student":3},"2025-01":{"student":0,"tutor":9}}})")
            << QStringList{"5", "0", "0", "0"} << QList<double>{3, 25, 0} << QStringList{"09", "10", "01"} << 31.0;
        // With every value at 0, the range is 0 × 1.2 + 1 = 1, so the chart still has a non-empty
        // range.
        QTest::newRow("all zeros")
            << QByteArray(R"({"totals":{"students":1,"tutors":2,"courses":3,"batches":4},"registrationTrends":{"2025-02":{"student":0},"2025-03":{"student":0}}})")
            << QStringList{"1", "2", "3", "4"} << QList<double>{0, 0} << QStringList{"02", "03"} << 1.0;
        // "2025" sorts before "2025-03" because it is a prefix of it. Having no dash, its label is
        // empty. The range is 250 × 1.2 + 1 = 301.
        QTest::newRow("hundreds, a key without a dash")
            << QByteArray(R"({"totals":{},"registrationTrends":{"2025-03":{"student":250},"2025":{"student":120}}})")
            << QStringList{"0", "0", "0", "0"} << QList<double>{120, 250} << QStringList{"", "03"} << 301.0;
        // Missing or empty trends mean no chart at all, and 0.0 in maxY is never read.
        QTest::newRow("no trends") << QByteArray(R"({"totals":{"students":7}})") << QStringList{"7", "0", "0", "0"}
                                   << QList<double>{} << QStringList{} << 0.0;
        QTest::newRow("empty trends") << QByteArray(R"({"totals":{"students":7},"registrationTrends":{}})")
                                      << QStringList{"7", "0", "0", "0"} << QList<double>{} << QStringList{} << 0.0;
        QTest::newRow("no totals") << QByteArray("{}") << QStringList{"0", "0", "0", "0"} << QList<double>{} << QStringList{} << 0.0;
    }

    void theStatisticsPageShowsTheReply()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, counts);
        QFETCH(QList<double>, bars);
        QFETCH(QStringList, labels);
        QFETCH(double, maxY);
        TestApp app;
        app.server().on(QStringLiteral("GET /api/stats/dashboard"), {200, reply});
        AdminStatsDashboard* home = openHome(app, {1280, 800});
        QVERIFY(home);
        // The registration box appears once the reply has loaded, so the cards are read only after
        // that.
        QTRY_VERIFY(home->findChild<QWidget*>(QStringLiteral("registrationBox")));

        QStringList shownCounts;
        QStringList cardLabels;
        // Cards are compared in the order findChildren returns them, which must match the order of
        // the four labels.
        for (StatCard* card : home->findChildren<StatCard*>()) {
            shownCounts.append(card->countText());
            cardLabels.append(card->label());
        }
        QCOMPARE(cardLabels, (QStringList{"TOTAL STUDENTS", "TOTAL TUTORS", "TOTAL COURSES", "TOTAL BATCHES"}));
        QCOMPARE(shownCounts, counts);

        auto* chart = home->findChild<BarChart*>(QStringLiteral("registrationChart"));
        // An empty expected list stands for the message shown in place of the chart.
        if (bars.isEmpty()) {
            QVERIFY(!chart);
            QVERIFY(shown<QLabel>(home, QStringLiteral("noRegistrations")));
            QCOMPARE(home->findChild<QLabel*>(QStringLiteral("noRegistrations"))->text(), QStringLiteral("No registration data available"));
            return;
        }
        QVERIFY(chart);
        QList<double> values;
        QStringList bottom;
        for (int i = 0; i < chart->bars().size(); ++i) {
            values.append(chart->bars()[i].value);
            bottom.append(chart->options().bottomLabel(i));
        }
        QCOMPARE(values, bars);
        QCOMPARE(bottom, labels);
        // Asking for a label one past the last bar gives an empty string rather than a repeated or
        // invalid label.
        QCOMPARE(chart->options().bottomLabel(int(bars.size())), QString());
        QCOMPARE(chart->options().minY, 0.0);
        QCOMPARE(chart->options().maxY, maxY);
        QVERIFY(!chart->options().tooltips);
        QCOMPARE(chart->options().barWidth, 16.0);
        const QList<double> grid = chart->gridValues();
        // The bounds allow roughly ten grid lines while still accepting rounding at either end.
        QVERIFY2(grid.size() >= 2 && grid.size() <= 12, qPrintable(QString::number(grid.size())));
        for (double value : grid) {
            QCOMPARE(value, std::floor(value));
            // Every grid line falls on a whole number and is labelled as an integer.
            QCOMPARE(chart->options().leftLabel(value), QString::number(qint64(value)));
        }
        // A value between grid steps gets no label.
        QCOMPARE(chart->options().leftLabel(2.5), QString());
    }

    // A failed load says why, in a narrow window without the console button,
    // and "Retry" loads again; the console then opens with stores of its own.
    void aFailedLoadOffersRetryAndTheConsole()
    {
        TestApp app;
        // A 500 reply puts the status code into the error text.
        app.server().on(QStringLiteral("GET /api/stats/dashboard"), {500, "{}"});
        AdminStatsDashboard* home = openHome(app, {800, 600});
        QVERIFY(home);
        QLabel* error = nullptr;
        QTRY_VERIFY((error = shown<QLabel>(home, QStringLiteral("errorText"))));
        QCOMPARE(error->text(), QStringLiteral("Failed to load stats: 500"));
        // While the load has failed, the console button does not exist at all.
        QVERIFY(!home->findChild<QWidget*>(QStringLiteral("enterConsole")));

        // The route is re-registered before the click, so Retry receives the good reply.
        app.server().on(QStringLiteral("GET /api/stats/dashboard"), {200, someStats});
        QTest::mouseClick(home->findChild<QPushButton*>(QStringLiteral("retry")), Qt::LeftButton);
        QPushButton* enter = nullptr;
        QTRY_VERIFY((enter = shown<QPushButton>(home, QStringLiteral("enterConsole"))));
        QCOMPARE(enter->text(), QStringLiteral("ENTER ADMIN CONSOLE"));
        QCOMPARE(statsStateName(AppScope::read<AdminStatsBloc>(home).state()), QStringLiteral("loaded"));

        QTest::mouseClick(enter, Qt::LeftButton);
        // The console is pushed as its own page above the dashboard.
        QCOMPARE(app.navigator().depth(), 3);
        auto* console = qobject_cast<AdminConsoleScreen*>(app.navigator().currentPage());
        QVERIFY(console);
        QCOMPARE(console->currentTab(), int(AdminConsoleScreen::users));
        QTRY_VERIFY(shown<QWidget>(console, QStringLiteral("usersPage")));
        // The console reads a user store of its own instead of sharing the dashboard's, and it is
        // not given the statistics store.
        QVERIFY(&AppScope::read<UserBloc>(console) != &AppScope::read<UserBloc>(home));
        QVERIFY(!AppScope::of(console).provides<AdminStatsBloc>());
        console->showTab(AdminConsoleScreen::updates);
        QTRY_VERIFY(shown<DesktopUploadTab>(console, QStringLiteral("desktopUploadTab")));
        // After switching tabs, the users page is either gone or hidden.
        QVERIFY(!console->findChild<QWidget*>(QStringLiteral("usersPage")) || !shown<QWidget>(console, QStringLiteral("usersPage")));

        QTest::mouseClick(console->findChild<QAbstractButton*>(QStringLiteral("back")), Qt::LeftButton);
        // "back" pops the console and returns to the dashboard.
        QCOMPARE(app.navigator().depth(), 2);
    }

    // In the narrow window the registration chart takes the other theme's
    // colours when the app bar's theme button switches it, and back again,
    // its bars unmoved.
    void theRegistrationChartFollowsTheTheme()
    {
        TestApp app;
        // A scripted ADMIN role makes sign-in route to the administrator's home.
        app.scriptSignIn(QStringLiteral("ADMIN"));
        app.server().on(QStringLiteral("GET /api/stats/dashboard"), {200, someStats});
        // At 800 pixels the narrow layout is used, so the theme button sits in the app bar.
        QVERIFY(app.openWindow({800, 600}));
        QVERIFY(app.waitForRoute(AuthWrapper::Route::SignIn));
        QVERIFY(app.signIn(QStringLiteral("user@korvani.test"), QStringLiteral("secret")));
        QVERIFY(app.waitForRoute(AuthWrapper::Route::AdminHome));
        BarChart* chart = nullptr;
        QTRY_VERIFY((chart = app.window().findChild<BarChart*>(QStringLiteral("registrationChart"))));
        // The bars are saved so the test can show that a theme switch changes only colours.
        const QList<BarChart::Bar> bars = chart->bars();
        const auto colours = [&chart] {
            return QList<QColor>{chart->options().labelColor, chart->options().gridColor};
        };
        const ThemeContextExtension light = ThemeContextExtension::ofTheme(false);
        const ThemeContextExtension dark = ThemeContextExtension::ofTheme(true);
        // The chart starts in the light theme's label and border colours.
        QCOMPARE(colours(), (QList<QColor>{light.textColor54(), light.glassBorder()}));

        auto* toggle = app.window().findChild<QAbstractButton*>(QStringLiteral("toggleTheme"));
        QVERIFY(toggle && toggle->isVisible());
        QTest::mouseClick(toggle, Qt::LeftButton);
        QTRY_COMPARE(colours(), (QList<QColor>{dark.textColor54(), dark.glassBorder()}));
        QCOMPARE(chart->bars(), bars);
        QTest::mouseClick(toggle, Qt::LeftButton);
        QTRY_COMPARE(colours(), (QList<QColor>{light.textColor54(), light.glassBorder()}));
        QCOMPARE(chart->bars(), bars);
    }

    // "Cancel" keeps the administrator signed in; "Logout" signs out.
    void signingOutAsksFirst()
    {
        TestApp app;
        // A login reply carrying a token lets the test see sign-out as the token disappearing.
        app.server().on(QStringLiteral("POST /api/auth/login"), {200, R"({"token":"t-admin","user":{"id":"a","role":"ADMIN"}})"});
        app.server().on(QStringLiteral("GET /api/stats/dashboard"), {200, someStats});
        AdminStatsDashboard* home = openHome(app, {1280, 800});
        QVERIFY(home);
        // `finishes` waits for the login task to complete before the token is checked.
        QVERIFY(finishes(app.auth().login(QStringLiteral("admin@example.org"), QStringLiteral("pw"))));
        QVERIFY(app.auth().token().has_value());

        // "Cancel" twice: the second round, clicked after the first, shows
        // that the first had its chance to sign out and did not.
        QVERIFY(app.answerSignOut(home, QStringLiteral("cancel")));
        QVERIFY(app.answerSignOut(home, QStringLiteral("cancel")));
        QVERIFY(app.auth().token().has_value());
        // "logout" confirms sign-out. The token clears asynchronously, so the test retries the
        // check.
        QVERIFY(app.answerSignOut(home, QStringLiteral("logout")));
        QTRY_VERIFY(!app.auth().token().has_value());
    }

    // Against the local back-end: two years of registrations, the counts of
    // its seeded accounts, and the build page in the menu.
    void theHomeOverTheLocalBackend()
    {
        // Sets up the app against the local back-end instead of canned replies.
        LOCAL_BACKEND_APP(app);
        QVERIFY(app.openPageHostAs(QStringLiteral("admin"), {1280, 800}));
        auto* home = new AdminStatsDashboard;
        app.navigator().push(home);
        BarChart* chart = nullptr;
        // The timeout is longer here because the back-end answers for real.
        QTRY_VERIFY_WITH_TIMEOUT((chart = home->findChild<BarChart*>(QStringLiteral("registrationChart"))), 10000);
        // At least 24 bars means two years of monthly periods.
        QVERIFY2(chart->bars().size() >= 24, qPrintable(QString::number(chart->bars().size())));
        const QList<StatCard*> cards = home->findChildren<StatCard*>();
        QCOMPARE(cards.size(), 4);
        // Seeded accounts make both the student and tutor counts positive.
        QVERIFY(cards[0]->countText().toInt() > 0);   // students
        QVERIFY(cards[1]->countText().toInt() > 0);   // tutors

        // menuPage4 is the fifth row, "Desktop Upload".
        QTest::mouseClick(home->findChild<QAbstractButton*>(QStringLiteral("menuPage4")), Qt::LeftButton);
        QLabel* version = nullptr;
        // The version label must carry a real version, not the "None" placeholder.
        QTRY_VERIFY((version = shown<QLabel>(home, QStringLiteral("currentVersion")))
                    && version->text().startsWith(QLatin1String("Version: ")) && !version->text().endsWith(QLatin1String("None")));
    }
};

// Generates main to run every private slot. The moc include is needed because the Q_OBJECT class
// is defined in this source file.
QTEST_MAIN(AdminHomeTest)
#include "tst_admin_home.moc"
