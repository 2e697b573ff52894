/*
 * Qt Test suite for the student dashboard and the screens it opens: layouts by width, embedded and
 * pushed screens, the overview's summary and quick actions, batch choice, settings, attendance
 * detail, payments and the performance report. Most tests go through openDashboard, which scripts
 * every route the dashboard calls before signing in, so the login's profile fetch and the
 * overview's first fetches all find replies. A test that needs a different answer registers the
 * route again, and later requests get the newer reply. Other tests build model objects such as
 * AttendanceRing, Payment, PerformanceReport and StudentSettingsModel straight from JSON through
 * object(), without a window. Others drive a bloc directly or through AppScope::read and wait on
 * its state variant. Two tests run against the local back-end instead of the scripted server.
 */
#include "core/app_scope.h"
#include "presentation/features/academic/notes/batch_notes_screen.h"
#include "presentation/features/academic/schedules/schedules_screen.h"
#include "presentation/features/academic/tutorials/student_tutorials_screen.h"
#include "presentation/features/academic/worksheets/batch_worksheets_screen.h"
#include "presentation/features/dashboard/student/batch_choice_sheet.h"
#include "presentation/features/dashboard/student/overview_widgets.h"
#include "presentation/features/dashboard/student/performance_chart.h"
#include "presentation/features/dashboard/student/record_widgets.h"
#include "presentation/features/dashboard/student/student_dashboard.h"
#include "presentation/features/dashboard/student/student_detailed_attendance_screen.h"
#include "presentation/features/dashboard/student/student_overview_page.h"
#include "presentation/features/dashboard/student/student_payments_screen.h"
#include "presentation/features/dashboard/student/student_performance_screen.h"
#include "presentation/features/dashboard/student/student_settings_model.h"
#include "presentation/features/dashboard/student/student_settings_screen.h"
#include "presentation/features/dashboard/student/student_side_menu.h"
#include "presentation/features/dashboard/student_dashboard_bloc.h"
#include "presentation/features/dashboard/student_payments_bloc.h"
#include "presentation/features/dashboard/student_performance_bloc.h"
#include "presentation/features/exams/exam_management/exam_management_screen.h"
#include "providers/auth_provider.h"
#include "providers/theme_provider.h"
#include "support/card_list_clicks.h"
#include "support/child.h"
#include "support/message_bar_text.h"
#include "support/settle.h"
#include "support/task_wait.h"
#include "support/test_app.h"
#include "support/widget_input.h"
#include "widgets/async_view.h"
#include "widgets/bar_chart.h"
#include "widgets/elided_text.h"
#include "widgets/icon_button.h"
#include "widgets/info_chip.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/typography.h"
#include "widgets/themed_label.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <memory>

namespace {

// The user id here is the one the assignments route below is keyed on, so the two must stay in
// step.
const QByteArray studentUser = R"({"token":"t-1","user":{"id":"u-student-1","name":"Asha Student","email":"asha@korvani.test","role":"STUDENT"}})";
// One batch, so batch actions open its screen directly without a choice sheet.
const QByteArray oneBatch = R"({"id":"65f1c0ffee1234567890abcd","name":"Asha Student","batches":[
 {"_id":"b-1","id":"b-1","name":"Grade 8 Algebra","course":{"_id":"c-1","id":"c-1","name":"Algebra Foundations"}}]})";
// Two batches, so batch actions first ask which one; their courses carry names only.
const QByteArray twoBatches = R"({"id":"65f1c0ffee1234567890abcd","name":"Asha Student","batches":[
 {"_id":"b-1","id":"b-1","name":"Grade 8 Algebra","course":{"name":"Algebra Foundations"}},
 {"_id":"b-2","id":"b-2","name":"Olympiad Geometry","course":{"name":"Geometry for Contests"}}]})";
// An empty batch list, for the case where batch actions are refused.
const QByteArray noBatches = R"({"id":"65f1c0ffee1234567890abcd","name":"Asha Student","batches":[]})";
// Figures the overview shows: 85.7 as "85.7%", a streak of 1 as "1 days streak", and 12 sweets.
const QByteArray summary = R"({"present":18,"absent":2,"leave":1,"total":21,"percentage":85.7,"streak":1,"totalSweets":12})";

// Parses a JSON literal into an object; tests pass only well-formed text here.
JsonObject object(const QByteArray& json) { return Json::parseObject(json).value(); }

// A scripted back-end for a signed-in student whose profile is `profile`.
void scriptStudent(TestApp& app, const QByteArray& profile = oneBatch, int profileDelayMs = 0)
{
    // Routes stay registered for the whole TestApp, and registering one again changes what later
    // requests receive.
    TestHttpServer& server = app.server();
    server.on(QStringLiteral("POST /api/auth/login"), {200, studentUser});
    // The delay lets a test observe the dashboard before its profile arrives.
    server.on(QStringLiteral("GET /api/auth/profile"), {200, profile, "application/json", profileDelayMs});
    server.on(QStringLiteral("GET /api/schedules/my-attendance-summary"), {200, summary});
    // Of the four assignments only a-2 is completed, so the overview's first two not completed are
    // a-1 and a-3.
    server.on(QStringLiteral("GET /api/assignments/student/u-student-1"),
              {200, R"([{"_id":"a-1","itemType":"video","itemTitle":"Lines"},{"_id":"a-2","status":"completed"},
                       {"_id":"a-3","itemType":"slide","status":"pending"},{"_id":"a-4","itemType":"topic"}])"});
    // Empty lists keep the other screens reachable without content of their own.
    server.on(QStringLiteral("GET /api/payments/me"), {200, "[]"});
    server.on(QStringLiteral("GET /api/exams/performance"), {200, R"({"subjects":[]})"});
    server.on(QStringLiteral("GET /api/exams/batch/b-1"), {200, "[]"});
    server.on(QStringLiteral("GET /api/chats"), {200, "[]"});
}

bool signIn(TestApp& app)
{
    return finishes(app.auth().login(QStringLiteral("asha@korvani.test"), QStringLiteral("pw")));
}

// The dashboard on the host's navigator, with the window `width` wide.
StudentDashboard* openDashboard(TestApp& app, int width, const QByteArray& profile = oneBatch, int profileDelayMs = 0)
{
    // Routes are scripted before sign-in so that the login and its profile fetch are answered.
    scriptStudent(app, profile, profileDelayMs);
    // The || short-circuit skips sign-in when the host cannot open; either failure returns null
    // for the caller's QVERIFY.
    if (!app.openPageHost({width, 800}) || !signIn(app))
        return nullptr;
    auto* dashboard = new StudentDashboard;
    // The dashboard goes onto the navigator above the host's first page, so depth two means the
    // dashboard is on top.
    app.navigator().push(dashboard);
    // Returns null if the dashboard never becomes visible in time.
    return QTest::qWaitFor([dashboard] { return dashboard->isVisible(); }) ? dashboard : nullptr;
}

template <typename T>
T* shownPage(TestApp& app) { return qobject_cast<T*>(app.navigator().currentPage()); }

QStringList texts(const QWidget* parent, const QString& name)
{
    // With an empty name, findChildren matches every label, so texts(parent, QString()) gathers
    // all the text under a widget.
    QStringList found;
    for (const QLabel* label : parent->findChildren<QLabel*>(name))
        found << label->text();
    return found;
}

// The overview on screen (pages replaced a moment ago may still be on their way out).
StudentOverviewPage* shownOverview(const QWidget* dashboard)
{
    // Chooses the visible page because a replaced overview can still exist hidden for a moment.
    for (StudentOverviewPage* page : dashboard->findChildren<StudentOverviewPage*>()) {
        if (page->isVisible())
            return page;
    }
    return nullptr;
}

// Reads the text of the named QLabel found by the child helper.
QString labelOf(const QWidget* parent, const QString& name) { return child<QLabel>(parent, name)->text(); }

} // namespace

class TestStudentDashboard : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A record page's line from the server keeps the whole text to draw
    // (cut as it is shown) and a tool tip of a line's length that shows
    // markup as it is written rather than as rich text.
    void aRecordLinesToolTipIsPlainAndShort()
    {
        // Markup is followed by a million characters to test both escaping and length limits.
        const QString name = QStringLiteral("<img src=\"x.png\"><b>Algebra</b>") + QString(1000000, QLatin1Char('x'));
        std::unique_ptr<ElidedText> line(RecordWidgets::elidedLine(name, FontTokens::compactLabel));
        // The line keeps its full text even though only part of it can be shown.
        QCOMPARE(line->text().size(), name.size());
        // The tool tip is wrapped in a paragraph with its markup escaped, so tags read as literal
        // text.
        QVERIFY(line->toolTip().startsWith(QStringLiteral("<p>&lt;img src=&quot;x.png&quot;&gt;&lt;b&gt;Algebra")));
        // The tool tip is cut far below the text's length.
        QVERIFY(line->toolTip().size() < 400);
        // The width asked for is capped just as in an elided line made directly.
        QVERIFY(line->sizeHint().width() <= 8193);
    }

    // ---- The dashboard's frame ----

    void layoutFollowsTheWindowsWidth_data()
    {
        // Rows sit on each side of the two boundaries: the grid goes from 3 to 4 columns after 600
        // pixels, and to the wide layout with 6 columns after 900.
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<int>("columns");
        QTest::newRow("600") << 600 << false << 3;
        QTest::newRow("601") << 601 << false << 4;
        QTest::newRow("900") << 900 << false << 4;
        QTest::newRow("901") << 901 << true << 6;
    }

    // Uses the one-batch profile, so the overview's quick actions appear as soon as the profile is
    // held.
    void layoutFollowsTheWindowsWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, wide);
        QFETCH(int, columns);
        TestApp app;
        StudentDashboard* dashboard = openDashboard(app, width);
        QVERIFY(dashboard);
        QCOMPARE(dashboard->isWide(), wide);
        // A side menu exists exactly when the layout is wide.
        QCOMPARE(dashboard->sideMenu() != nullptr, wide);
        // isVisibleTo checks the bar relative to the dashboard, so it does not depend on whether
        // the window is shown.
        QCOMPARE(child<QWidget>(dashboard, QStringLiteral("dashboardBar"))->isVisibleTo(dashboard), !wide);
        QuickActionGrid* grid = nullptr;
        // The quick actions are built only once the profile is held.
        QTRY_VERIFY(app.auth().profile().has_value());
        // The assignment inside the condition keeps the grid from the last poll for the checks
        // below.
        QTRY_VERIFY(shownOverview(dashboard) && (grid = shownOverview(dashboard)->quickActions()) && grid->isVisible());
        QCOMPARE(grid->columns(), columns);
        // There are eight tiles at every width; only the column count changes.
        QCOMPARE(grid->tiles().size(), 8);
        // The tiles fill the grid's width, 16 pixels apart, at the width's ratio.
        QTRY_COMPARE(grid->tiles()[1]->geometry().left() - grid->tiles()[0]->geometry().right() - 1, 16);
        // The last tile of the first row ends on the grid's final pixel, so the tiles fill its
        // whole width.
        QCOMPARE(grid->tiles()[columns - 1]->geometry().right(), grid->width() - 1);
        const QRect first = grid->tiles()[0]->geometry();
        // Tiles are 1.05 times as wide as tall in the wide layout and 0.9 in the narrow one,
        // within 0.02.
        QVERIFY(qAbs(double(first.width()) / first.height() - (wide ? 1.05 : 0.9)) < 0.02);
    }

    void embeddedScreensComeAndGo()
    {
        TestApp app;
        StudentDashboard* dashboard = openDashboard(app, 1280);
        QVERIFY(dashboard);
        QTRY_VERIFY(app.auth().profile().has_value());
        // A minimal batch record is enough for navigateToScreen.
        const BatchRecord batch(object(R"({"_id":"b-1","id":"b-1","name":"Grade 8 Algebra"})"));

        // A batch screen takes the content area; "Overview" stays selected.
        dashboard->navigateToScreen(QStringLiteral("exams"), batch);
        auto* exams = qobject_cast<ExamManagementScreen*>(dashboard->contentPage());
        QVERIFY(exams);
        // Embedded, the exam screen knows it is not a pushed page.
        QVERIFY(exams->isEmbedded());
        QVERIFY(dashboard->sideMenu()->row(StudentDashboard::overview)->isSelected());
        // Embedding leaves the navigator's depth unchanged.
        QCOMPARE(app.navigator().depth(), 2);

        // Narrowing shows the overview; widening shows the same batch screen again.
        app.window().resize(800, 800);
        QTRY_VERIFY(!dashboard->isWide());
        // The narrow layout has no content page at all.
        QVERIFY(!dashboard->contentPage());
        QTRY_VERIFY(shownOverview(dashboard));
        app.window().resize(1280, 800);
        // The very same exam screen object returns, so the embedded screen is kept through the
        // narrow phase.
        QTRY_COMPARE(dashboard->contentPage(), exams);
        QTRY_VERIFY(exams->isVisible());

        // Any menu row, "Overview" included, clears it.
        QTest::mouseClick(dashboard->sideMenu()->row(StudentDashboard::overview), Qt::LeftButton);
        QVERIFY(!dashboard->embeddedScreen());
        QVERIFY(dashboard->contentPage()->findChild<StudentOverviewPage*>());
        dashboard->navigateToScreen(QStringLiteral("exams"), batch);
        // A different row both clears the embedded screen and becomes the selected one.
        QTest::mouseClick(dashboard->sideMenu()->row(StudentDashboard::payments), Qt::LeftButton);
        QVERIFY(!dashboard->embeddedScreen());
        QVERIFY(qobject_cast<StudentPaymentsScreen*>(dashboard->contentPage()));
        QVERIFY(dashboard->sideMenu()->row(StudentDashboard::payments)->isSelected());
        QTest::mouseClick(dashboard->sideMenu()->row(StudentDashboard::schedules), Qt::LeftButton);
        QVERIFY(qobject_cast<SchedulesScreen*>(dashboard->contentPage()));
        // Embedding works from any page, including Schedules.
        dashboard->navigateToScreen(QStringLiteral("notes"), batch);
        auto* notes = qobject_cast<BatchNotesScreen*>(dashboard->contentPage());
        QVERIFY(notes);
        QVERIFY(notes->isEmbedded());
        // The capitalised key still opens the worksheets screen.
        dashboard->navigateToScreen(QStringLiteral("Worksheets"), batch);
        auto* worksheets = qobject_cast<BatchWorksheetsScreen*>(dashboard->contentPage());
        QVERIFY(worksheets);
        QVERIFY(worksheets->isEmbedded());
        dashboard->navigateToScreen(QStringLiteral("tutorials"), batch);
        auto* tutorials = qobject_cast<StudentTutorialsScreen*>(dashboard->contentPage());
        QVERIFY(tutorials);
        QVERIFY(tutorials->isEmbedded());

        // The embedded screen's back arrow clears it too.
        dashboard->selectIndex(StudentDashboard::overview);
        dashboard->navigateToScreen(QStringLiteral("exams"), batch);
        // The embedded screen shows its own back arrow, and clicking it clears the screen as a
        // menu tap would.
        QTest::mouseClick(child<QAbstractButton>(dashboard->contentPage(), QStringLiteral("back")), Qt::LeftButton);
        // QTRY because the screen is cleared after the click has been processed.
        QTRY_VERIFY(!dashboard->embeddedScreen());
        QVERIFY(dashboard->contentPage()->findChild<StudentOverviewPage*>());
    }

    void learningPathFollowsTheProfile()
    {
        TestApp app;
        scriptStudent(app);
        // A failing profile reply replaces the one scriptStudent set up.
        app.server().on(QStringLiteral("GET /api/auth/profile"), {500, "{}"});
        QVERIFY(app.openPageHost({1280, 800}));
        QVERIFY(signIn(app));
        auto* dashboard = new StudentDashboard;
        app.navigator().push(dashboard);
        QTRY_VERIFY(dashboard->isVisible());
        // Without a profile the learning path has no batch to show.
        dashboard->selectIndex(StudentDashboard::learningPath);
        // The content page is then a bare label rather than a screen.
        auto* none = qobject_cast<QLabel*>(dashboard->contentPage());
        QVERIFY(none);
        QCOMPARE(none->text(), QStringLiteral("No batches assigned."));
        // From here the profile request succeeds.
        app.server().on(QStringLiteral("GET /api/auth/profile"), {200, oneBatch});
        QVERIFY(finishes(app.auth().fetchProfile()));
        // No QTRY: once the profile fetch finishes, the content page has already been rebuilt for
        // the first batch.
        auto* page = qobject_cast<PageScaffold*>(dashboard->contentPage());
        QVERIFY(page);
        QCOMPARE(page->titleBar()->title(), QStringLiteral("Learning Path: Grade 8 Algebra"));
        // The embedded learning path shows no back button.
        QVERIFY(!page->titleBar()->backButton()->isVisible());
    }

    void signOutOnlyOnLogout()
    {
        TestApp app;
        StudentDashboard* dashboard = openDashboard(app, 1280);
        QVERIFY(dashboard);
        // The sign-out control opens a confirmation instead of signing out at once.
        QTest::mouseClick(child<QWidget>(dashboard, QStringLiteral("signOut")), Qt::LeftButton);
        QDialog* dialog = waitForShown<QDialog>(app.window());
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Confirm Logout"));
        dialog->reject();   // dismissed without an answer
        // Lets any queued handling of the dismissed dialog run before the token is checked.
        settle();
        QVERIFY(app.auth().token().has_value());
        // handleLogout opens the same confirmation as the control.
        dashboard->handleLogout();
        QVERIFY(clickButton(waitForShown<QDialog>(app.window()), QStringLiteral("Cancel")));
        settle();
        QVERIFY(app.auth().token().has_value());
        dashboard->handleLogout();
        QVERIFY(clickButton(waitForShown<QDialog>(app.window()), QStringLiteral("Logout")));
        // Only the Logout answer removes the token.
        QTRY_VERIFY(!app.auth().token().has_value());
    }

    void viewAllFollowsTheWidth()
    {
        // A fresh TestApp for each width keeps the two runs independent.
        for (const int width : {800, 1280}) {
            TestApp app;
            StudentDashboard* dashboard = openDashboard(app, width);
            QVERIFY(dashboard);
            // The active assignments: the first two not completed, in the server's order.
            QWidget* preview = nullptr;
            // The "view all" button is part of the preview, so waiting for it waits for the
            // assignments to load.
            QTRY_VERIFY((preview = dashboard->findChild<QWidget*>(QStringLiteral("activeAssignments"))) && preview->isVisible()
                        && preview->findChild<QPushButton*>(QStringLiteral("viewAllAssignments")));
            QCOMPARE(preview->findChildren<QWidget*>(QStringLiteral("activeAssignmentRow")).size(), 2);
            QTest::mouseClick(child<QPushButton>(preview, QStringLiteral("viewAllAssignments")), Qt::LeftButton);
            // 900 is still the narrow layout, so only 1280 takes the wide branch.
            if (width > 900) {
                // Wide, "view all" selects the Assignments menu page in place.
                QCOMPARE(dashboard->selectedIndex(), int(StudentDashboard::assignments));
                QVERIFY(dashboard->sideMenu()->row(StudentDashboard::assignments)->isSelected());
                QCOMPARE(app.navigator().depth(), 2);
            } else {
                // Narrow, it pushes a page instead.
                QCOMPARE(app.navigator().depth(), 3);
            }
        }
    }

    // The newest fetch's reply stays; an older one answered later is dropped.
    void overlappingSummaryFetches()
    {
        TestApp app;
        const QString path = QStringLiteral("GET /api/schedules/my-attendance-summary");
        // The bloc is used on its own, without the dashboard.
        StudentDashboardBloc bloc;
        // The first reply is held back for 400 ms and carries present 1.
        app.server().on(path, {200, R"({"present":1})", "application/json", 400});
        bloc.add(FetchStudentDashboardSummary{});
        // Waiting for the first request ensures the second fetch overlaps it rather than running
        // after it.
        QVERIFY(app.server().waitForRequests(1));
        // The newer reply answers at once with present 2.
        app.server().on(path, {200, R"({"present":2})"});
        bloc.add(FetchStudentDashboardSummary{});
        QTRY_VERIFY(std::holds_alternative<StudentDashboardLoaded>(bloc.state()));
        // The figure is read as text, so 2 becomes "2".
        QCOMPARE(std::get<StudentDashboardLoaded>(bloc.state()).summary.present(), QStringLiteral("2"));
        // The slow reply is out and has had its chance to land.
        QVERIFY(app.server().waitForLateAnswers());
        QCOMPARE(std::get<StudentDashboardLoaded>(bloc.state()).summary.present(), QStringLiteral("2"));
    }

    // ---- The overview ----

    void batchChoiceByCount_data()
    {
        // Covers a profile with no batches, one batch and two batches, with the batch count
        // driving the switch below.
        QTest::addColumn<QByteArray>("profile");
        QTest::addColumn<int>("batches");
        QTest::newRow("none") << noBatches << 0;
        QTest::newRow("one") << oneBatch << 1;
        QTest::newRow("two") << twoBatches << 2;
    }

    void batchChoiceByCount()
    {
        QFETCH(QByteArray, profile);
        QFETCH(int, batches);
        TestApp app;
        // Narrow, so batch screens are pushed pages whose depth can be checked.
        StudentDashboard* dashboard = openDashboard(app, 800, profile);
        QVERIFY(dashboard);
        StudentOverviewPage* page = nullptr;
        QTRY_VERIFY((page = shownOverview(dashboard)) && page->quickActions());
        // Notes needs a batch, so the profile's batch count decides what happens.
        QTest::mouseClick(page->findChild<QWidget*>(QStringLiteral("quickAction Notes")), Qt::LeftButton);
        switch (batches) {
        case 0:
            // With no batches, the dashboard shows a message and pushes nothing.
            QCOMPARE(messageBarText(dashboard), QStringLiteral("You are not assigned to any batches."));
            QCOMPARE(app.navigator().depth(), 2);
            // The pages that need no batch still open.
            page->runQuickAction(QStringLiteral("Payments"));
            QVERIFY(shownPage<StudentPaymentsScreen>(app));
            break;
        case 1:
            // A single batch is used directly, with no choice sheet.
            QCOMPARE(app.navigator().depth(), 3);
            QCOMPARE(static_cast<PageScaffold*>(app.navigator().currentPage())->titleBar()->title(),
                     QStringLiteral("Notes: Grade 8 Algebra"));
            break;
        default: {
            // Two batches open a sheet listing them.
            BatchChoiceSheet* sheet = waitForShown<BatchChoiceSheet>(app.window());
            QVERIFY(sheet);
            QCOMPARE(sheet->list()->model()->rowCount(), 2);
            // Rows follow the profile's order.
            QCOMPARE(sheet->list()->model()->index(1, 0).data().toString(), QStringLiteral("Olympiad Geometry"));
            // Both rows fit whole: nothing to scroll.
            QTRY_VERIFY(sheet->list()->isVisible() && sheet->list()->viewport()->height() > 0);
            // The viewport holds at least two full rows of the delegate's height.
            QVERIFY(sheet->list()->viewport()->height() >= 2 * BatchChoiceDelegate::rowHeight());
            // clickCard clicks the row at index 1 in the list view.
            clickCard(sheet->list(), 1);
            // QTRY because the choice finishes before the notes page is pushed.
            QTRY_COMPARE(app.navigator().depth(), 3);
            QCOMPARE(static_cast<PageScaffold*>(app.navigator().currentPage())->titleBar()->title(),
                     QStringLiteral("Notes: Olympiad Geometry"));
        }
        }
    }

    void ringAndFigures_data()
    {
        // fill is the percentage over 100, capped at 1; the text keeps the raw figure with one
        // decimal, so 130 shows as "130.0%" but fills the ring.
        QTest::addColumn<double>("percentage");
        QTest::addColumn<double>("fill");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0.0 << 0.0 << "0.0%";
        QTest::newRow("full") << 100.0 << 1.0 << "100.0%";
        QTest::newRow("over") << 130.0 << 1.0 << "130.0%";
        // One decimal rounds 87.25 up to "87.3%", while the fill keeps the exact 0.8725.
        QTest::newRow("rounded up") << 87.25 << 0.8725 << "87.3%";
        QTest::newRow("whole") << 90.0 << 0.9 << "90.0%";
    }

    void ringAndFigures()
    {
        QFETCH(double, percentage);
        QFETCH(double, fill);
        QFETCH(QString, text);
        // The ring is built directly from a number, with no window.
        const AttendanceRing ring(percentage);
        QCOMPARE(ring.fill(), fill);
        QCOMPARE(ring.percentageText(), text);
    }

    void summarySectionShowsTheStore()
    {
        TestApp app;
        StudentDashboard* dashboard = openDashboard(app, 800);
        QVERIFY(dashboard);
        QLabel* streak = nullptr;
        // QTRY because the summary arrives after the dashboard opens.
        QTRY_VERIFY((streak = dashboard->findChild<QLabel*>(QStringLiteral("streakText"))));
        QCOMPARE(streak->text(), QStringLiteral("1 days streak"));
        // The sweets counter shows the summary's total after a candy sign.
        QCOMPARE(labelOf(dashboard, QStringLiteral("sweetsCounter")), QStringLiteral("🍬 12"));
        QCOMPARE(qobject_cast<AttendanceRing*>(child<QWidget>(dashboard, QStringLiteral("attendanceRing")))->percentageText(),
                 QStringLiteral("85.7%"));

        // A refused summary reads as the fixed text, and the sweets as 0.
        app.server().on(QStringLiteral("GET /api/schedules/my-attendance-summary"), {503, R"({"message":"down"})"});
        // AppScope::read gives the dashboard's own bloc, so this fetch updates the same summary
        // view.
        AppScope::read<StudentDashboardBloc>(dashboard).add(FetchStudentDashboardSummary{});
        auto* view = child<AsyncView>(dashboard, QStringLiteral("summaryView"));
        // The 503 reply ends in the view's error state.
        QTRY_COMPARE(view->shown(), AsyncView::Shown::error);
        // The error text is fixed rather than taken from the server's message.
        QCOMPARE(view->errorLabel()->text(), QStringLiteral("Exception: Failed to load attendance summary"));
        // With no summary the sweets counter falls back to 0.
        QCOMPARE(labelOf(dashboard, QStringLiteral("sweetsCounter")), QStringLiteral("🍬 0"));
        // The active assignments preview is gone while the summary is in error.
        QVERIFY(!dashboard->findChild<QWidget*>(QStringLiteral("activeAssignments")));
    }

    // Each state of the summary stands where the summary goes and is only as
    // tall as itself, so the quick actions follow right below it: a glass
    // card while it loads, a line of text at the top in the danger colour
    // when it failed.
    void summaryStatesTakeTheirOwnHeight_data()
    {
        // A status of 0 leaves the request unanswered, so the view stays loading.
        QTest::addColumn<int>("status");   // 0: not answered yet
        QTest::addColumn<AsyncView::Shown>("shown");
        QTest::newRow("loading") << 0 << AsyncView::Shown::loading;
        QTest::newRow("failed") << 503 << AsyncView::Shown::error;
        QTest::newRow("loaded") << 200 << AsyncView::Shown::content;
    }

    void summaryStatesTakeTheirOwnHeight()
    {
        QFETCH(int, status);
        QFETCH(AsyncView::Shown, shown);
        TestApp app;
        StudentDashboard* dashboard = openDashboard(app, 800);
        QVERIFY(dashboard);
        // Waits for the first summary to load before scripting the state under test.
        QTRY_VERIFY(dashboard->findChild<QWidget*>(QStringLiteral("attendanceCard")));
        app.server().on(QStringLiteral("GET /api/schedules/my-attendance-summary"),
                        {status, status == 200 ? summary : QByteArray(R"({"message":"down"})")});
        // Fetches again, so the view passes into the state being tested.
        AppScope::read<StudentDashboardBloc>(dashboard).add(FetchStudentDashboardSummary{});
        StudentOverviewPage* page = shownOverview(dashboard);
        QVERIFY(page);
        auto* view = child<AsyncView>(page, QStringLiteral("summaryView"));
        QTRY_COMPARE(view->shown(), shown);
        const QWidget* heading = nullptr;
        // The quick actions heading is found by its text; if several labels matched, the last one
        // would win.
        for (const QLabel* label : page->findChildren<QLabel*>()) {
            if (label->text() == QLatin1String("Quick Actions"))
                heading = label;
        }
        QVERIFY(heading);
        // The heading sits Spacing::lg below the view's bottom edge, so the view's height alone
        // sets where it goes.
        QTRY_COMPARE(heading->mapTo(page, QPoint()).y(), view->mapTo(page, QPoint()).y() + view->height() + Spacing::lg);
        switch (shown) {
        case AsyncView::Shown::loading:
            // Loading, the view is a fixed 220 pixels tall with the loading widget filling it.
            QCOMPARE(view->height(), 220);
            QCOMPARE(child<QWidget>(view, QStringLiteral("loading"))->geometry(), view->rect());
            break;
        case AsyncView::Shown::error: {
            ThemedLabel* text = view->errorLabel();
            // Failed, the error text sits at the view's top-left corner.
            QCOMPARE(text->mapTo(view, QPoint()), QPoint());
            // The view is exactly as tall as the wrapped error text at the view's width.
            QCOMPARE(view->height(), text->heightForWidth(view->width()));
            QCOMPARE(text->font().pixelSize(), fontStyleOf(TextRole::bodyLarge).pixelSize);
            QCOMPARE(ThemedLabel::colorOf(text->tone(), text), AppColors::danger);
            // No retry button is shown for a failed summary.
            QVERIFY(!child<QWidget>(view, QStringLiteral("retry"))->isVisible());
            break;
        }
        case AsyncView::Shown::content:
        case AsyncView::Shown::empty:
            // Loaded or empty, the view takes the summary section's own height.
            QCOMPARE(view->height(), child<QWidget>(view, QStringLiteral("summarySection"))->height());
            break;
        }
    }

    // Without a profile the overview shows a small spinner below the
    // welcome card, and no quick actions.
    void overviewWaitsForTheProfile()
    {
        TestApp app;
        scriptStudent(app);
        // The profile fetch fails, so the overview never gets a profile in this test.
        app.server().on(QStringLiteral("GET /api/auth/profile"), {500, "{}"});
        QVERIFY(app.openPageHost({800, 800}) && signIn(app));
        QVERIFY(!app.auth().profile());
        auto* dashboard = new StudentDashboard;
        app.navigator().push(dashboard);
        StudentOverviewPage* page = nullptr;
        QTRY_VERIFY((page = shownOverview(dashboard)));
        auto* body = child<AsyncView>(page, QStringLiteral("overviewBody"));
        // The overview's body stays loading while no profile is held.
        QCOMPARE(body->shown(), AsyncView::Shown::loading);
        // The quick actions are not built at all.
        QVERIFY(!page->quickActions());
        const QWidget* spinner = child<QWidget>(body, QStringLiteral("loading"));
        // The body is as tall as a 32-pixel spinner plus Spacing::xxl above it.
        QTRY_COMPARE(body->height(), Spacing::xxl + 32);
        // The spinner is centred across the body; a 768-pixel body, for example, puts it at x =
        // 368.
        QCOMPARE(spinner->geometry(), QRect((body->width() - 32) / 2, Spacing::xxl, 32, 32));
    }

    // ---- Settings ----

    void settingsFrameAndDefaults()
    {
        TestApp app;
        StudentDashboard* dashboard = openDashboard(app, 1280);
        QVERIFY(dashboard);
        // Settings embedded in the wide content area.
        dashboard->selectIndex(StudentDashboard::settings);
        auto* embedded = qobject_cast<StudentSettingsScreen*>(dashboard->contentPage());
        QVERIFY(embedded);
        // Embedded, settings show no title bar and no reset control.
        QVERIFY(!embedded->titleBar()->isVisible());
        QVERIFY(!embedded->findChild<QWidget*>(QStringLiteral("resetSettings")));

        // Constructed with false, the screen shows its title bar and reset control, as a pushed
        // page.
        auto* pushed = new StudentSettingsScreen(false);
        app.navigator().push(pushed);
        QVERIFY(pushed->titleBar()->isVisible());
        QCOMPARE(pushed->titleBar()->title(), QStringLiteral("Settings"));
        QVERIFY(child<QWidget>(pushed, QStringLiteral("resetSettings"))->isVisible());

        // Changes live as long as the page; Dark Mode is the application's.
        QTest::mouseClick(child<QAbstractButton>(pushed, QStringLiteral("notificationsSwitch")), Qt::LeftButton);
        QTest::mouseClick(child<QAbstractButton>(pushed, QStringLiteral("biometricSwitch")), Qt::LeftButton);
        // Step 7 is the top step, shown as "1.5".
        child<QSlider>(pushed, QStringLiteral("fontSizeSlider"))->setValue(7);
        // The Dark Mode switch changes the application's theme provider, not the page's model.
        QTest::mouseClick(child<QAbstractButton>(pushed, QStringLiteral("darkModeSwitch")), Qt::LeftButton);
        QVERIFY(!pushed->model().notificationsEnabled());
        QVERIFY(pushed->model().biometricEnabled());
        QCOMPARE(labelOf(pushed, QStringLiteral("fontSizeValue")), QStringLiteral("1.5"));
        QVERIFY(AppScope::read<ThemeProvider>(pushed).isDarkMode());

        // Reset keeps Dark Mode.
        pushed->resetToDefaults();
        QVERIFY(clickButton(waitForShown<QDialog>(app.window()), QStringLiteral("Reset")));
        QTRY_COMPARE(messageBarText(pushed), QStringLiteral("Settings reset to defaults"));
        QVERIFY(pushed->model().notificationsEnabled());
        // Reset returns the font scale to 1.0 and notifications to on.
        QCOMPARE(pushed->model().fontScaleText(), QStringLiteral("1.0"));
        // The dark mode switch stays checked because reset leaves the theme alone.
        QVERIFY(child<QAbstractButton>(pushed, QStringLiteral("darkModeSwitch"))->isChecked());

        // Biometrics are switched on again just before the page is popped.
        QTest::mouseClick(child<QAbstractButton>(pushed, QStringLiteral("biometricSwitch")), Qt::LeftButton);
        app.navigator().pop();
        auto* again = new StudentSettingsScreen(false);
        app.navigator().push(again);
        // A new page starts from defaults, so the biometric change died with the old page.
        QVERIFY(!again->model().biometricEnabled());
        // Dark mode lives on the theme provider and so outlasts the page.
        QVERIFY(child<QAbstractButton>(again, QStringLiteral("darkModeSwitch"))->isChecked());
    }

    void fontScaleSteps()
    {
        StudentSettingsModel model;
        QStringList labels;
        // Steps outside 0 to 7 are clamped, and each step adds 0.1 to 0.8: step −1 and step 0 both
        // show "0.8", step 3 shows "1.1", and steps 7 and 8 both show "1.5".
        for (int step = -1; step <= 8; ++step) {
            model.setFontScaleStep(step);
            labels << model.fontScaleText();
        }
        QCOMPARE(labels, QStringList({"0.8", "0.8", "0.9", "1.0", "1.1", "1.2", "1.3", "1.4", "1.5", "1.5"}));
    }

    void profileHeaderAndFigures()
    {
        TestApp app;
        scriptStudent(app);
        // The profile request fails, so the first checks see no profile.
        app.server().on(QStringLiteral("GET /api/auth/profile"), {500, "{}"});
        QVERIFY(app.openPageHost());
        QVERIFY(signIn(app));
        // Before the profile and the report: the fallback id and no figures of the student's own.
        QCOMPARE(StudentSettingsScreen::idLine(&app.window()), QStringLiteral("ID: 88291 | asha@korvani.test"));
        // With no summary yet, the attendance figure is a dash.
        QCOMPARE(StudentSettingsScreen::attendanceFigure(&app.window()), QStringLiteral("—"));
        app.server().on(QStringLiteral("GET /api/auth/profile"), {200, oneBatch});
        QVERIFY(finishes(app.auth().fetchProfile()));
        // With the profile, the id shows the first five characters of the profile's id, "65f1c".
        QCOMPARE(StudentSettingsScreen::idLine(&app.window()), QStringLiteral("ID: 65f1c | asha@korvani.test"));

        auto* screen = new StudentSettingsScreen(false);
        app.navigator().push(screen);
        // Fetches through the scope's bloc, the one the settings screen reads.
        AppScope::read<StudentDashboardBloc>(screen).add(FetchStudentDashboardSummary{});
        // The performance route is registered again before the report is fetched.
        app.server().on(QStringLiteral("GET /api/exams/performance"), {200, R"({"subjects":[],"overall":{"average_score":64.25}})"});
        AppScope::read<StudentPerformanceBloc>(screen).add(FetchStudentPerformance{});
        const QWidget* attendance = child<QWidget>(screen, QStringLiteral("stat Attendance"));
        const QWidget* average = child<QWidget>(screen, QStringLiteral("stat Avg. Score"));
        QTRY_COMPARE(labelOf(attendance, QStringLiteral("statValue")), QStringLiteral("85.7%"));
        // 64.25 is shown with one decimal, rounded to "64.3%".
        QTRY_COMPARE(labelOf(average, QStringLiteral("statValue")), QStringLiteral("64.3%"));
        // Rank has no source here and stays a dash.
        QCOMPARE(labelOf(child<QWidget>(screen, QStringLiteral("stat Rank")), QStringLiteral("statValue")), QStringLiteral("—"));
    }

    void legalTextsAndDeletion()
    {
        TestApp app;
        scriptStudent(app);
        QVERIFY(app.openPageHost());
        QVERIFY(signIn(app));
        auto* screen = new StudentSettingsScreen(false);
        app.navigator().push(screen);

        // The dialog's text is chosen by the title passed in.
        screen->showLegalDialog(QStringLiteral("Terms of Service"));
        QDialog* dialog = nullptr;
        // The dialog is found by its object name on the main window.
        QTRY_VERIFY((dialog = app.window().findChild<QDialog*>(QStringLiteral("legalDialog"))));
        QCOMPARE(labelOf(dialog, QStringLiteral("legalText")),
                 QStringLiteral("By accessing or using the Korvani Learn application, you agree to be bound by these Terms of Service.\n"
                                "\n"
                                "User Responsibilities:\n"
                                "- You must provide accurate information\n"
                                "- You are responsible for maintaining the confidentiality of your account\n"
                                "- You agree not to distribute exam content or solutions\n"
                                "\n"
                                "Intellectual Property:\n"
                                "All content, features, and functionality are and will remain the exclusive property of Korvani Learn and its licensors.\n"
                                "\n"
                                "Termination:\n"
                                "We may terminate or suspend your account immediately for any violation of these Terms.\n"));
        QVERIFY(clickButton(waitForShown<QDialog>(app.window()), QStringLiteral("Close")));
        // QTRY because the closed dialog is removed from the tree only afterwards.
        QTRY_VERIFY(!app.window().findChild<QDialog*>(QStringLiteral("legalDialog")));
        screen->showLegalDialog(QStringLiteral("Privacy Policy"));
        QTRY_VERIFY((dialog = app.window().findChild<QDialog*>(QStringLiteral("legalDialog"))));
        const QString privacy = labelOf(dialog, QStringLiteral("legalText"));
        QVERIFY(privacy.startsWith(QStringLiteral("At Korvani Learn, we are committed to protecting your privacy.")));
        QVERIFY(privacy.endsWith(QStringLiteral("maintain the safety of your personal data.\n")));
        // The privacy text is pinned by its opening, its ending and its 15 line breaks, not
        // compared whole.
        QCOMPARE(privacy.count(u'\n'), 15);
        dialog->accept();

        // "Delete" asks nothing of the server and says so.
        const qsizetype requests = app.server().requests().size();
        screen->confirmAccountDeletion();
        QVERIFY(clickButton(waitForShown<QDialog>(app.window()), QStringLiteral("Delete")));
        QTRY_COMPARE(messageBarText(screen),
                     QStringLiteral("Account deletion is not available in the app: please ask the academy's administrator."));
        // A round trip to the server makes sure any request sent before it has arrived.
        QVERIFY(roundTrip(app.server().origin()));
        // Confirming deletion leaves the server's request count unchanged.
        QCOMPARE(app.server().requests().size(), requests);
    }

    void signOutFromPushedSettingsEndsOnTheFirstPage()
    {
        TestApp app;
        StudentDashboard* dashboard = openDashboard(app, 800);
        QVERIFY(dashboard);
        // Narrow, the settings button pushes the settings page.
        QTest::mouseClick(child<QAbstractButton>(dashboard, QStringLiteral("openSettings")), Qt::LeftButton);
        auto* settings = shownPage<StudentSettingsScreen>(app);
        QVERIFY(settings);
        settings->signOut();
        QVERIFY(clickButton(waitForShown<QDialog>(app.window()), QStringLiteral("Logout")));
        QTRY_VERIFY(!app.auth().token().has_value());
        // After sign-out the navigator drops back to its first page.
        QTRY_COMPARE(app.navigator().depth(), 1);
    }

    // ---- Attendance detail ----

    void rateColours_data()
    {
        // Boundaries: 75 and above is emerald, 60 up to 75 is amber, and below 60 is the error
        // colour.
        QTest::addColumn<double>("rate");
        QTest::addColumn<QColor>("color");
        QTest::newRow("75") << 75.0 << AppColors::emerald;
        QTest::newRow("74.9") << 74.9 << AppColors::amber;
        QTest::newRow("60") << 60.0 << AppColors::amber;
        QTest::newRow("59.9") << 59.9 << AppColors::error;
    }

    void rateColours()
    {
        QFETCH(double, rate);
        QFETCH(QColor, color);
        QCOMPARE(StudentDetailedAttendanceScreen::rateColor(rate), color);
    }

    void attendanceDetail()
    {
        TestApp app;
        QVERIFY(app.openPageHost());
        // Statuses come in mixed case, one date is not ISO, and remarks are present, missing or
        // null.
        auto* screen = new StudentDetailedAttendanceScreen(AttendanceSummary(object(R"({"percentage":66.66,"present":2,
            "recentAttendance":[
             {"date":"2026-12-11","status":"Present","remarks":"Well done","sweets":3},
             {"date":"Dec 9","status":"present","sweets":0},
             {"date":"2026-12-08","status":"Leave","sweets":2},
             {"date":"2026-12-07","status":"Absent","remarks":null}],
            "monthlyTrend":[{"month":"Oct","percentage":66.66,"present":8,"total":12}]})")));
        app.navigator().push(screen);
        auto* pill = child<InfoChip>(screen, QStringLiteral("ratePill"));
        // 66.66 shows as "66.7%" and, being between 60 and 75, in amber.
        QCOMPARE(pill->text(), QStringLiteral("66.7%"));
        QCOMPARE(pill->color(), AppColors::amber);
        // Monthly rates are rounded to whole percents: 66.66 gives "67%".
        QCOMPARE(texts(screen, QStringLiteral("trendRate")), QStringList{QStringLiteral("67%")});
        QStringList marks;
        for (const InfoChip* mark : screen->findChildren<InfoChip*>(QStringLiteral("markPill")))
            marks << mark->text();
        // Both spellings of present read "Present"; the Leave and Absent entries both read
        // "Absent".
        QCOMPARE(marks, QStringList({"Present", "Present", "Absent", "Absent"}));
        // Candies only on a present entry with sweets.
        const auto sweets = screen->findChildren<InfoChip*>(QStringLiteral("sweetsPill"));
        QCOMPARE(sweets.size(), 1);
        // One candy per sweet: 3 sweets show three.
        QCOMPARE(sweets[0]->text(), QStringLiteral("🍬🍬🍬"));
        // Only the first entry has a non-null remark.
        QCOMPARE(screen->findChildren<QWidget*>(QStringLiteral("recentRemarks")).size(), 1);
        // A date that is not ISO is shown exactly as given.
        QCOMPARE(screen->findChildren<ElidedText*>(QStringLiteral("recentDate"))[1]->text(), QStringLiteral("Dec 9"));

        // An empty summary must build without data.
        auto* empty = new StudentDetailedAttendanceScreen(AttendanceSummary());
        app.navigator().push(empty);
        QCOMPARE(child<InfoChip>(empty, QStringLiteral("ratePill"))->text(), QStringLiteral("0.0%"));
        // 0.0% is below 60, so the pill takes the error colour.
        QCOMPARE(child<InfoChip>(empty, QStringLiteral("ratePill"))->color(), AppColors::error);
        // The figure's value is read from the accessible name of its first child widget.
        QCOMPARE(child<QWidget>(empty, QStringLiteral("figure Total"))->findChildren<QWidget*>().first()->accessibleName(),
                 QStringLiteral("0"));
        // Placeholders stand in for the empty recent and trend lists.
        QVERIFY(child<QLabel>(empty, QStringLiteral("noRecent"))->isVisible());
        QVERIFY(child<QLabel>(empty, QStringLiteral("noTrend"))->isVisible());
    }

    // A profile of hundreds of batches: the sheet is one list, and a row far
    // down chooses its own batch.
    void choosingAmongManyBatches()
    {
        TestApp app;
        QVERIFY(app.openPageHost({1000, 800}));
        QList<BatchRecord> batches;
        // 300 batches, each with an id and name numbered from 0.
        for (int n = 0; n < 300; ++n)
            batches.append(BatchRecord(object("{\"_id\":\"b-" + QByteArray::number(n) + "\",\"name\":\"Batch " + QByteArray::number(n) + "\"}")));
        // choose returns a task that completes with the chosen batch, or with none.
        const Task<std::optional<BatchRecord>> chosen = BatchChoiceSheet::choose(&app.navigator(), batches);
        BatchChoiceSheet* sheet = waitForShown<BatchChoiceSheet>(app.window());
        QVERIFY(sheet);
        QCOMPARE(sheet->list()->model()->rowCount(), 300);
        // Fewer than 30 child widgets for 300 rows shows that the rows are drawn by a delegate,
        // not built as widgets.
        QVERIFY(sheet->findChildren<QWidget*>().size() < 30);
        // Row 287 lies far below the visible part of the list.
        clickCard(sheet->list(), 287);
        QVERIFY(finishes(chosen));
        QVERIFY(chosen.result().has_value());
        // The chosen batch is the one at the clicked row.
        QCOMPARE(chosen.result()->id(), QStringLiteral("b-287"));
    }

    // Hundreds of classes and months: the rows come a slice at a time as the
    // page (or the months' row) is scrolled near its end, in the order given.
    void longAttendanceComesInSlices()
    {
        TestApp app;
        QVERIFY(app.openPageHost({1000, 800}));
        QByteArray recent;
        QByteArray months;
        // 300 recent classes and 300 months, numbered in order.
        for (int n = 0; n < 300; ++n) {
            recent += (n ? "," : "") + QByteArray("{\"date\":\"Class ") + QByteArray::number(n) + "\",\"status\":\"Present\"}";
            months += (n ? "," : "") + QByteArray("{\"month\":\"M") + QByteArray::number(n) + "\",\"percentage\":80,\"present\":8,\"total\":10}";
        }
        auto* screen = new StudentDetailedAttendanceScreen(
            AttendanceSummary(object("{\"recentAttendance\":[" + recent + "],\"monthlyTrend\":[" + months + "]}")));
        app.navigator().push(screen);
        const auto rows = [screen] { return screen->findChildren<QWidget*>(QStringLiteral("recentRow")).size(); };
        const auto cards = [screen] { return screen->findChildren<QWidget*>(QStringLiteral("trendCard")).size(); };
        // Only a first slice of rows is built when the page opens.
        QVERIFY(rows() > 0 && rows() < 150);
        QVERIFY(cards() > 0 && cards() < 150);
        QScrollBar* page = screen->scrollArea()->verticalScrollBar();
        // Each poll scrolls to the current bottom and then counts; the range grows as slices are
        // added, so polling continues until all 300 rows exist, within 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT((page->setValue(page->maximum()), rows() == 300), 20000);
        // The last row is the last entry given, so slices keep the input order.
        QCOMPARE(screen->findChildren<ElidedText*>(QStringLiteral("recentDate")).last()->text(), QStringLiteral("Class 299"));
        QScrollBar* sideways = child<QScrollArea>(screen, QStringLiteral("monthlyTrend"))->horizontalScrollBar();
        // The months' row loads sideways in the same way, as its horizontal scroll bar reaches its
        // end.
        QTRY_VERIFY_WITH_TIMEOUT((sideways->setValue(sideways->maximum()), cards() == 300), 20000);
        QCOMPARE(texts(screen, QStringLiteral("trendRate")).size(), 300);
    }

    // A hostile summary's figures are shown as what they can mean: counts
    // from 0, percentages from 0 to 100, never in a number's raw form.
    void hostileFiguresAreHeldToTheirRange()
    {
        TestApp app;
        QVERIFY(app.openPageHost());
        // Each figure is out of range, negative, of the wrong type or too large to hold.
        auto* screen = new StudentDetailedAttendanceScreen(AttendanceSummary(object(R"({"percentage":1e308,
            "present":-2147483649,"absent":1e308,"leave":"many","total":123456789012345678901234567890,
            "recentAttendance":[{"date":"d","status":"present","sweets":-3}],
            "monthlyTrend":[{"month":"Oct","percentage":-1,"present":-1,"total":1e308}]})")));
        app.navigator().push(screen);
        auto* pill = child<InfoChip>(screen, QStringLiteral("ratePill"));
        // 1e308 is held at 100%, which is emerald.
        QCOMPARE(pill->text(), QStringLiteral("100.0%"));
        QCOMPARE(pill->color(), AppColors::emerald);
        const auto figure = [&](const char* label) {
            return child<QWidget>(screen, QStringLiteral("figure ") + QLatin1String(label))->findChildren<QWidget*>().first()->accessibleName();
        };
        // A negative count reads 0.
        QCOMPARE(figure("Present"), QStringLiteral("0"));
        // A huge count is capped at 1000000000.
        QCOMPARE(figure("Absent"), QStringLiteral("1000000000"));
        // A non-numeric count reads 0.
        QCOMPARE(figure("Leave"), QStringLiteral("0"));
        // A 30-digit integer is capped the same way.
        QCOMPARE(figure("Total"), QStringLiteral("1000000000"));
        // Negative sweets give no candy pill.
        QCOMPARE(screen->findChildren<InfoChip*>(QStringLiteral("sweetsPill")).size(), 0);
        // A negative monthly percentage reads "0%".
        QCOMPARE(texts(screen, QStringLiteral("trendRate")), QStringList{QStringLiteral("0%")});
        // The month's present count of −1 reads 0 and its total of 1e308 is capped, giving
        // "0/1000000000" among all the labels on the screen.
        QVERIFY(texts(screen, QString()).contains(QStringLiteral("0/1000000000")));
    }

    // ---- Payments ----

    void paymentRecord_data()
    {
        // Each row gives a payment's JSON and the amount text and due date shown from it.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("shownDue");
        // An integral amount keeps its integral form.
        QTest::newRow("integral") << QByteArray(R"({"amountDue":1500,"dueDate":"2025-03-05T10:00:00"})") << "1500" << "Mar 05, 2025";
        // 1500.0 keeps its decimal as written in the JSON, and every row expects the same date
        // whatever time or offset follows it.
        QTest::newRow("real kept") << QByteArray(R"({"amountDue":1500.0,"dueDate":"2025-03-05T23:30:00Z"})") << "1500.0" << "Mar 05, 2025";
        QTest::newRow("fraction") << QByteArray(R"({"amountDue":1499.5,"dueDate":"2025-03-05T00:30:00+05:30"})") << "1499.5" << "Mar 05, 2025";
        // 1e308 is capped at 1000000000.
        QTest::newRow("1e308") << QByteArray(R"({"amountDue":1e308,"dueDate":"2025-03-05T10:00:00"})") << "1000000000" << "Mar 05, 2025";
        // A negative amount reads "0".
        QTest::newRow("negative") << QByteArray(R"({"amountDue":-2147483649,"dueDate":"2025-03-05T10:00:00"})") << "0" << "Mar 05, 2025";
        // A non-numeric amount reads as empty text.
        QTest::newRow("not a number") << QByteArray(R"({"amountDue":"a lot","dueDate":"2025-03-05T10:00:00"})") << "" << "Mar 05, 2025";
    }

    void paymentRecord()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, amount);
        QFETCH(QString, shownDue);
        const Payment payment(object(json));
        QCOMPARE(payment.amountDue(), amount);
        QCOMPARE(StudentPaymentsScreen::dateText(payment.dueDate()), shownDue);
    }

    void overdueByTheSecond()
    {
        const QDateTime now = QDateTime::currentDateTime();
        const auto dueAt = [](const QDateTime& due) {
            return Payment(JsonObject{{QStringLiteral("dueDate"), due.toString(Qt::ISODate)}});
        };
        // A due time one second in the past already counts as overdue.
        QVERIFY(dueAt(now.addSecs(-1)).isOverdueAt(now));
        // A due time a minute ahead does not.
        QVERIFY(!dueAt(now.addSecs(60)).isOverdueAt(now));
        // The same instant written in UTC compares equal to the local form.
        QVERIFY(Payment(JsonObject{{QStringLiteral("dueDate"), now.addSecs(-1).toUTC().toString(Qt::ISODate)}}).isOverdueAt(now));
        // A due date that cannot be parsed is never overdue.
        QVERIFY(!Payment(JsonObject{{QStringLiteral("dueDate"), QStringLiteral("soon")}}).isOverdueAt(now));
    }

    void paymentsPageAndPaying()
    {
        TestApp app;
        scriptStudent(app);
        // Due dates are built from the current time, so one payment is always still due and the
        // other always overdue.
        const QString later = QDateTime::currentDateTime().addDays(3).toString(Qt::ISODate);
        const QString past = QDateTime::currentDateTime().addSecs(-1).toString(Qt::ISODate);
        // p-1 is pending and due later, p-2 is pending and past due, p-3 is paid, and p-4 is
        // refunded.
        app.server().on(QStringLiteral("GET /api/payments/me"),
                        {200, QStringLiteral(R"([
            {"_id":"p-1","status":"PENDING","amountDue":1500.0,"batch":null,"monthYear":"Dec","sessionsCount":12,"feePerSession":125,"dueDate":"%1"},
            {"_id":"p-2","status":"PENDING","amountDue":1499.5,"batch":{"name":"Algebra"},"monthYear":"Nov","sessionsCount":11,"feePerSession":136.3,"dueDate":"%2"},
            {"_id":"p-3","status":"PAID","amountDue":1500,"batch":null,"monthYear":"Oct","paidAt":null},
            {"_id":"p-4","status":"REFUNDED","amountDue":9,"monthYear":"Sep"}])").arg(later, past).toUtf8()});
        // The pay route answers 201 with an empty body.
        app.server().on(QStringLiteral("POST /api/payments/p-1/pay"), {201, "{}"});
        QVERIFY(app.openPageHost());
        QVERIFY(signIn(app));
        auto* screen = new StudentPaymentsScreen(false);
        app.navigator().push(screen);
        QTRY_VERIFY(screen->findChild<QWidget*>(QStringLiteral("dueCard")));
        // Only the paid payment makes a history card; the refunded one appears nowhere.
        QCOMPARE(screen->findChildren<QWidget*>(QStringLiteral("historyCard")).size(), 1);
        const QWidget* due = child<QWidget>(screen, QStringLiteral("dueCard"));
        const QWidget* overdue = child<QWidget>(screen, QStringLiteral("overdueCard"));
        QCOMPARE(labelOf(due, QStringLiteral("dueTitle")), QStringLiteral("Payment Due"));
        QCOMPARE(labelOf(due, QStringLiteral("amountDue")), QStringLiteral("$1500.0"));
        // A null batch shows as "Unknown".
        QCOMPARE(labelOf(due, QStringLiteral("dueBatch")), QStringLiteral("Batch: Unknown"));
        // The sessions line combines the session count with the fee per session.
        QCOMPARE(labelOf(due, QStringLiteral("dueSessions")), QStringLiteral("Sessions: 12 @ $125/session"));
        QCOMPARE(labelOf(overdue, QStringLiteral("dueTitle")), QStringLiteral("Payment Overdue"));
        QCOMPARE(labelOf(overdue, QStringLiteral("amountDue")), QStringLiteral("$1499.5"));
        const QWidget* paid = child<QWidget>(screen, QStringLiteral("historyCard"));
        QCOMPARE(labelOf(paid, QStringLiteral("historyBatch")), QStringLiteral("Unknown Batch"));
        // With paidAt null, the paid card has no "paid on" line.
        QVERIFY(!paid->findChild<QLabel*>(QStringLiteral("paidOn")));

        // 201 is no success: the list is not loaded again.
        const qsizetype loads = app.server().requestsTo(QStringLiteral("GET /api/payments/me")).size();
        screen->payNow(QStringLiteral("p-1"));
        QTRY_COMPARE(messageBarText(screen), QStringLiteral("Payment Failed. Please try again."));
        // The message bar takes the error background.
        QCOMPARE(MessageBar::current(screen)->background(), MessageBar::errorColor());
        // The payment request is sent with an empty JSON object as its body.
        QCOMPARE(app.server().lastRequest().body, QByteArray("{}"));
        // A round trip ensures any reload request would already have arrived.
        QVERIFY(roundTrip(app.server().origin()));
        QCOMPARE(app.server().requestsTo(QStringLiteral("GET /api/payments/me")).size(), loads);
    }

    void paymentLoadFailures()
    {
        TestApp app;
        scriptStudent(app);
        app.server().on(QStringLiteral("GET /api/payments/me"), {500, R"({"message":"down"})"});
        // The payments bloc is driven alone, without its screen.
        StudentPaymentsBloc bloc;
        bloc.add(FetchStudentPayments{});
        // A 500 reply gives the fixed "Failed to load payments" message.
        QTRY_COMPARE(bloc.state(), StudentPaymentsState(StudentPaymentsError{QStringLiteral("Failed to load payments")}));
        // An object in place of a list also ends in an error, but with a different message.
        app.server().on(QStringLiteral("GET /api/payments/me"), {200, R"({"items":[]})"});
        bloc.add(FetchStudentPayments{});
        QTRY_VERIFY(std::holds_alternative<StudentPaymentsError>(bloc.state()));
        QVERIFY(std::get<StudentPaymentsError>(bloc.state()).message != QLatin1String("Failed to load payments"));
        app.server().on(QStringLiteral("GET /api/payments/me"), {200, "[]"});
        bloc.add(FetchStudentPayments{});
        // An empty list loads as an empty payment list.
        QTRY_COMPARE(bloc.state(), StudentPaymentsState(StudentPaymentsLoaded{}));
    }

    // Against the local back-end: a fee is paid and moves to the history.
    void payingAFeeWithTheLocalBackend()
    {
        LOCAL_BACKEND_APP(app);
        // Opens the host signed in as the seeded student.
        QVERIFY(app.openPageHostAs(QStringLiteral("student")));
        auto* screen = new StudentPaymentsScreen(false);
        app.navigator().push(screen);
        // Longer timeouts allow for the real back-end.
        QTRY_VERIFY_WITH_TIMEOUT(screen->findChild<QWidget*>(QStringLiteral("dueCard")), 10000);
        QCOMPARE(labelOf(child<QWidget>(screen, QStringLiteral("dueCard")), QStringLiteral("amountDue")), QStringLiteral("$1500.0"));
        QCOMPARE(labelOf(child<QWidget>(screen, QStringLiteral("overdueCard")), QStringLiteral("dueBatch")), QStringLiteral("Batch: Unknown"));
        // The seeded student starts with two payments in the history.
        QCOMPARE(screen->findChildren<QWidget*>(QStringLiteral("historyCard")).size(), 2);
        QTest::mouseClick(child<QAbstractButton>(child<QWidget>(screen, QStringLiteral("dueCard")), QStringLiteral("payNow")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(messageBarText(screen), QStringLiteral("Payment Successful!"), 10000);
        // Paying moves the fee into the history, making three cards.
        QTRY_COMPARE_WITH_TIMEOUT(screen->findChildren<QWidget*>(QStringLiteral("historyCard")).size(), 3, 10000);
        // The paid fee no longer has a due card.
        QVERIFY(!screen->findChild<QWidget*>(QStringLiteral("dueCard")));

        // The summary and the report of the same back-end.
        StudentDashboardBloc summary;
        summary.add(FetchStudentDashboardSummary{});
        QTRY_VERIFY_WITH_TIMEOUT(std::holds_alternative<StudentDashboardLoaded>(summary.state()), 10000);
        const auto recent = std::get<StudentDashboardLoaded>(summary.state()).summary.recentAttendance();
        // The seeded recent attendance has three present entries.
        QCOMPARE(std::count_if(recent.begin(), recent.end(), [](const RecentAttendance& entry) { return entry.isPresent(); }), 3);
        auto* report = new StudentPerformanceScreen(false);
        app.navigator().push(report);
        // The seeded performance report has five chapters.
        QTRY_COMPARE_WITH_TIMEOUT(report->findChildren<QWidget*>(QStringLiteral("chapterCard")).size(), 5, 10000);
    }

    // ---- Performance ----

    void scoreColours_data()
    {
        // Points on each side of the colour steps: 85 and above is success, 70 up to 85 is
        // material blue, then orange at 50, orange accent at 35, and danger below 35.
        QTest::addColumn<double>("score");
        QTest::addColumn<QColor>("color");
        QTest::newRow("85") << 85.0 << AppColors::success;
        QTest::newRow("84.9") << 84.9 << AppColors::materialBlue;
        QTest::newRow("70") << 70.0 << AppColors::materialBlue;
        QTest::newRow("50") << 50.0 << AppColors::orange;
        QTest::newRow("35") << 35.0 << AppColors::orangeAccent;
        QTest::newRow("34.9") << 34.9 << AppColors::danger;
    }

    void scoreColours()
    {
        QFETCH(double, score);
        QFETCH(QColor, color);
        QCOMPARE(PerformanceLook::scoreColor(score), color);
    }

    void chartBarsAndLabels()
    {
        // The first subject has a display name and a combined score; the other two have only an
        // average or a percentage.
        const PerformanceReport report(object(R"({"subjects":[
            {"subject":"x","subject_display":"Quadratic Equations","combined_score":80},
            {"subject":"Algebra1","average_score":91},
            {"subject":"Geometry!","score_percentage":40}]})"));
        const QList<PerformanceLook::Bar> bars = PerformanceLook::barsOf(report.subjects());
        QCOMPARE(bars.size(), 3);
        // Labels are cut to eight characters plus "...": "Quadratic Equations" becomes
        // "Quadrati...".
        QCOMPARE(bars[0].label, QStringLiteral("Quadrati..."));
        // "Algebra1" has exactly eight characters, so it is kept whole.
        QCOMPARE(bars[1].label, QStringLiteral("Algebra1"));
        // "Geometry!" has nine characters, so it is cut.
        QCOMPARE(bars[2].label, QStringLiteral("Geometry..."));
        // The bar is the combined score alone; the card falls back.
        QCOMPARE(bars[1].value, 0.0);
        QCOMPARE(report.subjects()[1].score(), 91.0);
        // A subject's own score falls back to its average or percentage.
        QCOMPARE(report.subjects()[2].score(), 40.0);
        // The combined score of 80 takes material blue.
        QCOMPARE(bars[0].color, AppColors::materialBlue);
        QCOMPARE(PerformanceLook::valueLabel(20), QStringLiteral("20%"));
    }

    void figuresFallBackToTheSummary()
    {
        const PerformanceReport report(object(R"({"subjects":[{"subject":"a"}],
            "summary":{"total_exams":4,"subjects_count":2,"overall_performance":61.5,"performance_rating":"Fair"}})"));
        // With no exam figures of its own, the report falls back to the summary's counts.
        QCOMPARE(report.totalExams(), QStringLiteral("4"));
        QCOMPARE(report.chapters(), QStringLiteral("2"));
        QCOMPARE(report.averageScore(), 61.5);
        QCOMPARE(report.rating(), QStringLiteral("Fair"));
        QCOMPARE(PerformanceLook::scoreColor(report.ratingScore()), AppColors::danger);
        QCOMPARE(report.overviewBar(), std::optional<double>(61.5));
        // Without marks, the report shows "0/0".
        QCOMPARE(report.marks(), QStringLiteral("0/0"));
        const PerformanceReport withAverage(object(R"({"overall":{"average_score":null,"score_percentage":80},
            "summary":{"average_performance":50,"overall_performance":61.5}})"));
        // The overall percentage is used when the overall average is null, ahead of either summary
        // figure.
        QCOMPARE(withAverage.averageScore(), 80.0);
        // Without a rating, the report reads "Not Rated".
        QCOMPARE(withAverage.rating(), QStringLiteral("Not Rated"));
        // A value written as a percentage gets the trophy icon; one written as a fraction gets the
        // error icon.
        QCOMPARE(PerformanceLook::statIconOf(QStringLiteral("87.5%")), PerformanceLook::StatIcon::trophy);
        QCOMPARE(PerformanceLook::statIconOf(QStringLiteral("45/50")), PerformanceLook::StatIcon::error);
    }

    void performanceScreenStates()
    {
        TestApp app;
        scriptStudent(app);
        app.server().on(QStringLiteral("GET /api/exams/performance"),
                        {200, R"({"subjects":[],"overall":{"average_score":90},"summary":{"total_exams":3}})"});
        QVERIFY(app.openPageHost());
        QVERIFY(signIn(app));
        auto* empty = new StudentPerformanceScreen(false);
        app.navigator().push(empty);
        QTRY_COMPARE(empty->view()->shown(), AsyncView::Shown::empty);

        app.server().on(QStringLiteral("GET /api/exams/performance"), {500, "{}"});
        // Constructed with true, the screen hides its title bar, as the check below shows.
        auto* failed = new StudentPerformanceScreen(true);
        app.navigator().push(failed);
        QTRY_COMPARE(failed->view()->shown(), AsyncView::Shown::error);
        QCOMPARE(failed->view()->errorLabel()->text(), QStringLiteral("Failed to load performance data"));
        QVERIFY(!failed->titleBar()->isVisible());

        // The route is registered again before retrying, so the retry gets a loaded report.
        app.server().on(QStringLiteral("GET /api/exams/performance"), {200, R"({"subjects":[
            {"subject_display":"Fractions","combined_score":70,"topics":[{"topic":"Halves","marks_obtained":1,"total_marks":4}]},
            {"subject":"Ratios","combined_score":90}]})"});
        // The retry button fetches the report again and moves the view to content.
        QTest::mouseClick(child<QPushButton>(failed, QStringLiteral("retry")), Qt::LeftButton);
        QTRY_COMPARE(failed->view()->shown(), AsyncView::Shown::content);
        const auto cards = failed->findChildren<QWidget*>(QStringLiteral("chapterCard"));
        QCOMPARE(cards.size(), 2);
        // The chart: a bar per chapter over a faint bar to 100, its name cut and turned.
        const BarChart* chart = child<BarChart>(failed, QStringLiteral("chapterChart"));
        QCOMPARE(chart->bars().size(), 2);
        // A score of 90 draws a bar over a faint background bar to 100, in the success colour.
        QCOMPARE(chart->bars()[1].value, 90.0);
        QCOMPARE(chart->bars()[1].background, std::optional<double>(100));
        QCOMPARE(chart->bars()[1].color, AppColors::success);
        // Bottom labels are cut like the bars' labels and turned 90 degrees.
        QCOMPARE(chart->options().bottomLabel(0), QStringLiteral("Fraction..."));
        QCOMPARE(chart->options().bottomLabelAngle, 90.0);
        QCOMPARE(chart->options().leftLabel(40), QStringLiteral("40%"));
        QCOMPARE(labelOf(cards[0], QStringLiteral("chapterRating")), QStringLiteral("Not Rated"));
        // A chapter without an exam count shows 0.
        QCOMPARE(labelOf(cards[0], QStringLiteral("chapterExams")), QStringLiteral("Exams: 0"));

        // A topic without a score shows 0.0% in red; a chapter without topics says so.
        QTest::mouseClick(child<QWidget>(cards[0], QStringLiteral("topicWise")), Qt::LeftButton);
        QDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = app.window().findChild<QDialog*>(QStringLiteral("topicDialog"))));
        QCOMPARE(labelOf(dialog, QStringLiteral("topicDialogTitle")), QStringLiteral("Fractions - Topics"));
        // A topic with marks but no percentage shows 0.0% in the danger colour.
        QCOMPARE(child<InfoChip>(dialog, QStringLiteral("topicScore"))->text(), QStringLiteral("0.0%"));
        QCOMPARE(child<InfoChip>(dialog, QStringLiteral("topicScore"))->color(), AppColors::danger);
        dialog->accept();
        QTRY_VERIFY(!app.window().findChild<QDialog*>(QStringLiteral("topicDialog")));
        QTest::mouseClick(child<QWidget>(cards[1], QStringLiteral("topicWise")), Qt::LeftButton);
        QTRY_VERIFY((dialog = app.window().findChild<QDialog*>(QStringLiteral("topicDialog"))));
        // A chapter with no topics shows the "noTopics" label in its dialog.
        QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("noTopics")));
        dialog->accept();
    }

    // A report of thousands of chapters builds their cards a slice at a
    // time, as the page is scrolled near its end; the chart still has a bar
    // per chapter, and a chapter's many topics come in slices too.
    void aLongReportBuildsItsCardsInSlices()
    {
        TestApp app;
        scriptStudent(app);
        QByteArray topics;
        // 300 topics, later attached to the first chapter only.
        for (int i = 0; i < 300; ++i)
            topics += QStringLiteral("%1{\"topic\":\"Topic %2\",\"score_percentage\":50,\"marks_obtained\":1,\"total_marks\":2}")
                          .arg(i ? QStringLiteral(",") : QString()).arg(i).toUtf8();
        QByteArray subjects;
        // 3000 chapters scored 0 to 99 in turn by i % 100.
        for (int i = 0; i < 3000; ++i)
            subjects += QStringLiteral("%1{\"subject\":\"Chapter %2\",\"combined_score\":%3%4}")
                            .arg(i ? QStringLiteral(",") : QString()).arg(i).arg(i % 100)
                            .arg(i == 0 ? QStringLiteral(",\"topics\":[") + QString::fromUtf8(topics) + u']' : QString())
                            .toUtf8();
        app.server().on(QStringLiteral("GET /api/exams/performance"), {200, "{\"subjects\":[" + subjects + "]}"});
        QVERIFY(app.openPageHost({900, 800}));
        QVERIFY(signIn(app));
        auto* screen = new StudentPerformanceScreen(false);
        app.navigator().push(screen);
        QTRY_COMPARE(screen->view()->shown(), AsyncView::Shown::content);
        // The chart has a bar for every chapter, not just for the built cards.
        QCOMPARE(child<BarChart>(screen, QStringLiteral("chapterChart"))->bars().size(), 3000);
        // At least one full slice of cards is built first.
        QTRY_VERIFY(screen->shownChapterCards() >= StudentPerformanceScreen::chaptersPerSlice);
        const qsizetype first = screen->shownChapterCards();
        QVERIFY(first < 3000);
        // The counter of shown cards matches the card widgets that exist.
        QCOMPARE(screen->findChildren<QWidget*>(QStringLiteral("chapterCard")).size(), first);

        QScrollBar* bar = screen->scrollArea()->verticalScrollBar();
        // Waits until the page can scroll past sliceDistance, so that reaching the bottom triggers
        // the next slice.
        QTRY_VERIFY(bar->maximum() > StudentPerformanceScreen::sliceDistance);
        bar->setValue(bar->maximum());
        QTRY_VERIFY(screen->shownChapterCards() > first);
        // One scroll adds slices but does not build all 3000 cards.
        QVERIFY(screen->shownChapterCards() < 3000);
        const auto cards = screen->findChildren<QWidget*>(QStringLiteral("chapterCard"));
        QCOMPARE(cards.size(), screen->shownChapterCards());

        QTest::mouseClick(child<QWidget>(cards[0], QStringLiteral("topicWise")), Qt::LeftButton);
        QDialog* dialog = nullptr;
        QTRY_VERIFY((dialog = app.window().findChild<QDialog*>(QStringLiteral("topicDialog"))));
        const qsizetype shownTopics = dialog->findChildren<QWidget*>(QStringLiteral("topicRow")).size();
        // The first chapter's 300 topics also arrive in slices inside the dialog.
        QVERIFY(shownTopics > 0 && shownTopics < 300);
        dialog->accept();
    }
};

// QTEST_MAIN supplies main and runs each private slot; the moc include is needed because the
// Q_OBJECT class is defined in this file.
QTEST_MAIN(TestStudentDashboard)
#include "tst_student_dashboard.moc"
