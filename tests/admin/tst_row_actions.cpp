/*
 * Clicks each row action that the admin console's card lists draw, in a wide and a narrow window,
 * against a scripted HTTP server. scriptConsole gives every list three rows and answers the one
 * DELETE a click may send. openConsolePage and openList walk the signed-in window to the named
 * list, opening the middle row's actions where needed. answered then waits for what the
 * expectation string names. The test slot scrolls the middle row into view, clicks the action, and
 * checks that no other change request or dialog appeared.
 */
#include "app/auth_wrapper.h"
#include "presentation/features/admin/batches/batch_cards.h"
#include "presentation/features/admin/batches/batch_categories_tab.h"
#include "presentation/features/admin/batches/batch_category_rows.h"
#include "presentation/features/admin/batches/batch_details_sheet.h"
#include "presentation/features/admin/batches/batches_tab.h"
#include "presentation/features/admin/batches/batches_tab_model.h"
#include "presentation/features/admin/courses/course_cards.h"
#include "presentation/features/admin/courses/course_syllabus_screen.h"
#include "presentation/features/admin/courses/courses_tab.h"
#include "presentation/features/admin/home/admin_console_screen.h"
#include "presentation/features/admin/home/admin_stats_dashboard.h"
#include "presentation/features/admin/users/user_dialog.h"
#include "presentation/features/admin/users/user_role_list.h"
#include "presentation/features/admin/users/user_rows.h"
#include "presentation/features/admin/users/users_tab.h"
#include "support/card_list_clicks.h"
#include "support/child.h"
#include "support/test_app.h"
#include "widgets/card_list/card_list_view.h"
#include "widgets/navigation/bottom_sheet.h"
#include "widgets/navigation/navigator.h"
#include "widgets/text_field.h"

#include <QDialog>
#include <QMenu>
#include <QPropertyAnimation>
#include <QTest>

namespace {

// The console's lists, three rows each: the middle row is clicked.
void scriptConsole(TestHttpServer& server)
{
    server.setAnswersAnyQuery(true);
    // Three students and one tutor; openList waits for all four, and row 1 is Ravi Kumar, whose
    // name the Change Batch and Delete expectations carry.
    server.on(QStringLiteral("GET /api/users"), {200, R"({"hasMore":false,"data":[
        {"id":"s-1","name":"Asha Rao","email":"asha@x.test","phone":"+911","role":"STUDENT"},
        {"id":"s-2","name":"Ravi Kumar","email":"ravi@x.test","phone":"+912","role":"STUDENT"},
        {"id":"s-3","name":"Mira Das","email":"mira@x.test","phone":"+913","role":"STUDENT"},
        {"id":"t-1","name":"Tara Tutor","email":"tara@x.test","phone":"+914","role":"TUTOR"}]})"});
    // Three courses, so row 1 is Geometry, the name in the course Delete expectation.
    server.on(QStringLiteral("GET /api/courses"), {200, R"([
        {"id":"c-1","name":"Algebra","grade":"Class 8","subject":"Maths","description":"Equations."},
        {"id":"c-2","name":"Geometry","grade":"Class 9","subject":"Maths","description":"Shapes."},
        {"id":"c-3","name":"Calculus","grade":"Class 12","subject":"Maths","description":"Limits."}])"});
    // Three categories, the count the categories screen is waited on for.
    server.on(QStringLiteral("GET /api/batch-categories"), {200, R"([
        {"id":"cat-1","name":"Regular","maxMembers":30,"fees":2500},
        {"id":"cat-2","name":"Small Group","maxMembers":8,"fees":4500},
        {"id":"cat-3","name":"One to One","maxMembers":1,"fees":9000}])"});
    // %1 takes the batch number and %2 the students array; the lowest placeholder is filled first,
    // so arg(1) then arg(students) gives "b-1" with its students.
    const QByteArray batch = R"({"id":"b-%1","name":"Batch %1","daysOfWeek":"Mon, Wed","timePeriod":"4:00 PM - 5:00 PM",
        "course":{"id":"c-1","name":"Algebra"},"category":{"id":"cat-1","name":"Regular","maxMembers":30,"fees":2500},
        "tutor":{"id":"t-1","name":"Tara Tutor","email":"tara@x.test"},"mentors":[],"students":%2})";
    const QByteArray students = R"([{"id":"s-1","name":"Asha Rao","email":"asha@x.test"},
        {"id":"s-2","name":"Ravi Kumar","email":"ravi@x.test"},{"id":"s-3","name":"Mira Das","email":"mira@x.test"}])";
    // Only b-1 is given the three students; b-2 and b-3 get an empty array, so the details sheet
    // opened on row 0 has Ravi Kumar (s-2) in its middle row.
    server.on(QStringLiteral("GET /api/batches"),
              {200, "[" + QString::fromLatin1(batch).arg(1).arg(QString::fromLatin1(students)).toUtf8() + "," +
                        QString::fromLatin1(batch).arg(2).arg(QStringLiteral("[]")).toUtf8() + "," +
                        QString::fromLatin1(batch).arg(3).arg(QStringLiteral("[]")).toUtf8() + "]"});
    // The only non-GET route, matching the Remove from Batch expectation for batch b-1 and student
    // s-2.
    server.on(QStringLiteral("DELETE /api/batches/b-1/students/s-2"), {200, R"({"message":"ok"})"});
}

// The console's page `page` as the administrator reaches it in the window:
// beside the home's side menu in a wide window, in the pushed console in a
// narrow one.
QWidget* openConsolePage(TestApp& app, AdminStatsDashboard::Page page)
{
    // A null here propagates through openList to QVERIFY(view), failing the row instead of
    // crashing.
    auto* home = waitForShown<AdminStatsDashboard>(app.window(), 10000);
    if (!home)
        return nullptr;
    // In a wide window the dashboard itself shows the page, so it is the widget searched for the
    // tab.
    if (home->isWide()) {
        home->select(page);
        return home;
    }
    home->openConsole();
    auto* console = waitForShown<AdminConsoleScreen>(app.window());
    if (!console)
        return nullptr;
    // Maps the dashboard's page to the console's tab index for the narrow path.
    const QHash<int, int> tabs{{AdminStatsDashboard::users, AdminConsoleScreen::users},
                               {AdminStatsDashboard::courses, AdminConsoleScreen::courses},
                               {AdminStatsDashboard::batches, AdminConsoleScreen::batches}};
    console->showTab(tabs.value(page));
    return console;
}


// The list of `name` on screen, its rows in; for the users, the middle row's
// actions uncovered; for the courses, the middle card's actions opened
// unless the toggle is what is clicked.
CardListView* openList(TestApp& app, const QString& name, int action)
{
    // All three of these lists are reached from the batches page.
    if (name == QLatin1String("batch card") || name == QLatin1String("batch student") || name == QLatin1String("category")) {
        QWidget* page = openConsolePage(app, AdminStatsDashboard::batches);
        auto* tab = page ? waitForShown<BatchesTab>(*page, 10000) : nullptr;
        // Three rows: the three scripted batches.
        if (!tab || !QTest::qWaitFor([tab] { return tab->list()->model() && tab->list()->model()->rowCount() == 3; }, 10000))
            return nullptr;
        if (name == QLatin1String("batch card"))
            return tab->list();
        if (name == QLatin1String("category")) {
            // Categories open as a screen of their own, so they are searched for in the whole
            // window, not in the tab.
            tab->openCategories();
            auto* categories = waitForShown<BatchCategoriesTab>(app.window());
            if (!categories || !QTest::qWaitFor([categories] { return categories->rows()->rowCount() == 3; }, 10000))
                return nullptr;
            return categories->list();
        }
        // The details sheet of the first batch, opened by a click on its card.
        if (!QTest::qWaitFor([tab] { return !tab->model()->isLoadingLists(); }, 10000))
            return nullptr;
        // Clicks row 0, batch b-1, the only batch with students, at x 40 on the row's vertical
        // centre.
        QTest::mouseClick(tab->list()->viewport(), Qt::LeftButton, {},
                          QPoint(40, tab->list()->visualRect(tab->list()->model()->index(0, 0)).center().y()));
        auto* sheet = waitForShown<BatchDetailsSheet>(app.window());
        if (!sheet)
            return nullptr;
        auto* students = child<CardListView>(sheet, QStringLiteral("enrolledStudents"));
        // The sheet rises from the window's bottom: clicked once its rise
        // (an animation of the sheet's own, gone when it ends) is over.
        QWidget* overlay = sheet;
        // Climbs from the sheet to its BottomSheet ancestor; none found leaves overlay null, so
        // stands is false and null is returned.
        while (overlay && !qobject_cast<BottomSheet*>(overlay))
            overlay = overlay->parentWidget();
        // Polls up to 5 s until the overlay has no direct QPropertyAnimation child.
        const bool stands = overlay && QTest::qWaitFor([overlay] {
            return !overlay->findChild<QPropertyAnimation*>(QString(), Qt::FindDirectChildrenOnly);
        }, 5000);
        return stands ? students : nullptr;
    }
    if (name == QLatin1String("user")) {
        QWidget* page = openConsolePage(app, AdminStatsDashboard::users);
        auto* tab = page ? waitForShown<UsersTab>(*page, 10000) : nullptr;
        UserRoleList* list = tab ? tab->roleList() : nullptr;
        // Four is the scripted user count.
        if (!list || !QTest::qWaitFor([list] { return list->rows()->users().size() == 4; }, 10000))
            return nullptr;
        // Row 1's actions must be uncovered, or the click would land on an undrawn action.
        list->revealActions(1);
        return list->list();
    }
    if (name == QLatin1String("course")) {
        QWidget* page = openConsolePage(app, AdminStatsDashboard::courses);
        auto* tab = page ? waitForShown<CoursesTab>(*page, 10000) : nullptr;
        if (!tab || !QTest::qWaitFor([tab] { return tab->rows()->rowCount() == 3; }, 10000))
            return nullptr;
        // Any other course action needs row 1 fully open, so the toggle is clicked first and
        // openness waited to 1.0; the toggle's own case must start closed, or its click would
        // close the card and "opened" would fail.
        if (action != CourseCardDelegate::toggle) {
            if (!clickCardAction(tab->list(), 1, CourseCardDelegate::toggle)
                || !QTest::qWaitFor([tab] { return tab->rows()->openness(1) == 1.0; }, 10000))
                return nullptr;
        }
        return tab->list();
    }
    return nullptr;
}

// How long an answer may take on a loaded machine.
constexpr int answerMs = 20000;

// Whether what the click asked for came: "dialog <objectName>: <title>",
// "menu <objectName>", "request <METHOD path>", "opened" (the course card's
// actions), "screen syllabus".
bool answered(TestApp& app, const QString& expected, CardListView* list, QString* seen)
{
    // Splits at the first space: "dialog moveStudentDialog: Move Ravi Kumar" gives kind "dialog"
    // and what "moveStudentDialog: Move Ravi Kumar".
    const QString kind = expected.section(QLatin1Char(' '), 0, 0);
    const QString what = expected.section(QLatin1Char(' '), 1);
    if (kind == QLatin1String("dialog")) {
        // Object name before ": " and title after: "moveStudentDialog" and "Move Ravi Kumar" in
        // the example.
        const QString name = what.section(QStringLiteral(": "), 0, 0);
        QDialog* dialog = waitForShown<QDialog>(app.window(), name, answerMs);
        *seen = dialog ? dialog->windowTitle() : QStringLiteral("no %1").arg(name);
        return dialog && dialog->windowTitle() == what.section(QStringLiteral(": "), 1);
    }
    if (kind == QLatin1String("menu")) {
        const bool shown = waitForShown<QMenu>(app.window(), what, answerMs) != nullptr;
        *seen = shown ? what : QStringLiteral("no menu");
        return shown;
    }
    if (kind == QLatin1String("request")) {
        // Polls the server's request log until the method and path appear or answerMs passes.
        const bool sent = QTest::qWaitFor([&] { return !app.server().requestsTo(what).isEmpty(); }, answerMs);
        *seen = sent ? what : QStringLiteral("no request");
        return sent;
    }
    if (kind == QLatin1String("opened")) {
        // Not waited for: row 1 must already be expanded, and a model of another type counts as
        // closed.
        auto* rows = qobject_cast<CourseListModel*>(list->model());
        *seen = rows && rows->isExpanded(1) ? QStringLiteral("opened") : QStringLiteral("closed");
        return rows && rows->isExpanded(1);
    }
    if (kind == QLatin1String("screen")) {
        const bool shown = waitForShown<CourseSyllabusScreen>(app.window(), answerMs) != nullptr;
        *seen = shown ? QStringLiteral("screen") : QStringLiteral("no screen");
        return shown;
    }
    *seen = QStringLiteral("unknown expectation");
    // An expectation of no known kind fails, with seen saying why.
    return false;
}

} // namespace

// Every action drawn in a row of the console's card lists answers a click on
// its centre, where it is painted, at both of the window's widths: the
// dialog, menu, request or screen of that action and no other. The lists are
// reached as the administrator reaches them in the program's window (the
// details sheet's rows were laid out before the sheet had its width).
class RowActionsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Zero splash time, set once before any window opens, so each row's wait for the sign-in route
    // is not held by the splash.
    void initTestCase() { AuthWrapper::setMinimumSplashDuration(0); }

    void eachDrawnActionAnswersItsClick_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QSize>("size");
        // list picks openList's path, name only labels the data row, action is the delegate's
        // action index, and expected is parsed by answered.
        struct Row {
            const char* list;
            const char* name;
            int action;
            const char* expected;
        };
        const Row rows[] = {
            {"batch student", "Change Batch", EnrolledStudentDelegate::changeBatch, "dialog moveStudentDialog: Move Ravi Kumar"},
            {"batch student", "Remove from Batch", EnrolledStudentDelegate::removeStudent, "request DELETE /api/batches/b-1/students/s-2"},
            {"batch card", "menu", BatchCardDelegate::menu, "menu batchMenu"},
            {"category", "edit", BatchCategoryRowDelegate::edit, "dialog batchCategoryDialog: Edit Category"},
            {"category", "delete", BatchCategoryRowDelegate::remove, "dialog : Delete Category?"},
            {"user", "Edit", UserRowDelegate::edit, "dialog userDialog: Edit User"},
            {"user", "Delete", UserRowDelegate::remove, "dialog typedNameDeleteDialog: Delete Ravi Kumar?"},
            {"course", "toggle", CourseCardDelegate::toggle, "opened"},
            {"course", "Manage Syllabus", CourseCardDelegate::manageSyllabus, "screen syllabus"},
            {"course", "Edit Course", CourseCardDelegate::edit, "dialog courseFormDialog: Edit Course"},
            {"course", "Delete", CourseCardDelegate::remove, "dialog typedNameDeleteDialog: Delete Geometry?"},
        };
        // Eleven actions at two sizes make 22 data rows named like "user, Edit, 800x600"; the
        // narrow one takes openConsolePage's pushed-console path.
        for (const QSize size : {QSize(1280, 800), QSize(800, 600)}) {
            for (const Row& row : rows) {
                QTest::addRow("%s, %s, %dx%d", row.list, row.name, size.width(), size.height())
                    << QString::fromLatin1(row.list) << row.action << QString::fromLatin1(row.expected) << size;
            }
        }
    }

    void eachDrawnActionAnswersItsClick()
    {
        QFETCH(QString, list);
        QFETCH(int, action);
        QFETCH(QString, expected);
        QFETCH(QSize, size);
        // A new app per data row, so the server log, the window and any earlier dialog start
        // empty.
        TestApp app;
        app.scriptSignIn(QStringLiteral("ADMIN"));
        // Routes are scripted before the window opens, so the first list loads find them.
        scriptConsole(app.server());
        QVERIFY(app.openWindow(size));
        QVERIFY(app.waitForRoute(AuthWrapper::Route::SignIn));
        QVERIFY(app.signIn(QStringLiteral("user@korvani.test"), QStringLiteral("secret")));
        CardListView* view = openList(app, list, action);
        QVERIFY(view);
        // Row 1 is the middle of three, the row openList uncovers or opens and the one the
        // expectations name.
        constexpr int row = 1;
        // Drawn inside the list: within its viewport, where the pointer can reach it.
        view->scrollTo(view->model()->index(row, 0));
        // Lets the scroll take effect before the drawn action's rectangle is measured.
        QCoreApplication::processEvents();
        QVERIFY2(!drawnActionRect(view, row, action).isEmpty(), "the action is drawn");
        // The changes sent since the list was on screen (the sign-in before it is none).
        const qsizetype before = app.server().requests().size();
        const auto changes = [&app, before] {
            QStringList sent;
            for (const TestHttpServer::Request& request : app.server().requests().mid(before)) {
                if (request.method != "GET")
                    sent.append(QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path);
            }
            return sent;
        };
        // Opening the list must not itself have sent a change.
        QVERIFY(changes().isEmpty());
        QVERIFY(clickCardAction(view, row, action));
        QString seen;
        QVERIFY2(answered(app, expected, view, &seen), qPrintable(QStringLiteral("expected %1, saw %2").arg(expected, seen)));
        // And nothing else: no change sent beside the one asked for, no dialog beside the one expected.
        QCOMPARE(changes(), expected.startsWith(QLatin1String("request ")) ? QStringList{expected.mid(8)} : QStringList());
        // A dialog expectation leaves its own dialog visible, so only the other kinds are checked
        // for stray dialogs.
        if (!expected.startsWith(QLatin1String("dialog "))) {
            for (const QDialog* dialog : app.window().findChildren<QDialog*>())
                QVERIFY2(!dialog->isVisible(), qPrintable(dialog->windowTitle()));
        }
    }
};

QTEST_MAIN(RowActionsTest)
#include "tst_row_actions.moc"
