/*
 * Builds the catalogue entries that render the administration's users and batches screens, each a
 * lambda that drives a ScreenDriver into one state. Every entry starts in showHome, which
 * registers canned replies for stats, users, courses, batch categories and batches on the shared
 * fixture server, then signs in as an admin, finishes start-up and settles. showAdminPage then
 * either selects a page of the wide dashboard or pushes the console on a tab in a narrow window.
 * The entries search the returned widget for the BatchesTab or UsersTab, open a sheet or dialog on
 * the model's batches, and settle again before the screen is taken.
 */
#include "users_batches_screens.h"

#include "fixture_server.h"
#include "screen_driver.h"

#include "app/auth_wrapper.h"
#include "app/learning_platform_app.h"
#include "core/app_scope.h"
#include "presentation/features/admin/batches/admin_batch_detail_screen.h"
#include "presentation/features/admin/batches/batch_categories_tab.h"
#include "presentation/features/admin/batches/batches_tab.h"
#include "presentation/features/admin/batches/batches_tab_model.h"
#include "presentation/features/admin/home/admin_console_screen.h"
#include "presentation/features/admin/home/admin_stats_dashboard.h"
#include "presentation/features/admin/stores/batch_category_bloc.h"
#include "presentation/features/admin/users/user_role_list.h"
#include "presentation/features/admin/users/users_tab.h"
#include "widgets/navigation/navigator.h"
#include "widgets/navigation/typed_name_delete_dialog.h"
#include "widgets/text_field.h"

#include <QPushButton>

namespace {

// The users reply: seven users over the four roles, one student without a phone, and "hasMore" set
// to true.
const QByteArray users = R"({"data":[
 {"id":"u1","name":"Asha Student","role":"STUDENT","phone":"+911234500001"},
 {"id":"u2","name":"Kabir Iyer","role":"STUDENT","phone":"+919876500002"},
 {"id":"u3","name":"Diya Sharma","role":"STUDENT"},
 {"id":"u4","name":"Ravi Tutor","role":"TUTOR","phone":"+911234500002"},
 {"id":"u5","name":"Meera Mentor","role":"MENTOR","phone":"+911234500003"},
 {"id":"u6","name":"Arun Admin","role":"ADMIN","phone":"+911234500004"},
 {"id":"u7","name":"Isha Khan","role":"STUDENT","phone":"+919876500007"}],"hasMore":true})";

// Three batch categories whose member limits run from thirty down to one.
const QByteArray categories = R"([{"id":"cat-1","name":"Regular","maxMembers":30,"fees":2500},
 {"id":"cat-2","name":"Small Group","maxMembers":8,"fees":4500},{"id":"cat-3","name":"One to One","maxMembers":1,"fees":9000}])";

// The one fully filled batch: category, tutor, two mentors (one absent from the users list), three
// students, days, times, a start date and a class link. It is the first element of batches(), and
// the detail entry parses it on its own.
const QByteArray olympiad = R"({"id":"b-1","name":"Olympiad Squad","course":{"id":"c-1","name":"Algebra Foundations"},
 "category":{"id":"cat-2","name":"Small Group","maxMembers":8,"fees":4500},"tutor":{"id":"u4","name":"Ravi Tutor","email":"tutor@korvani.test"},
 "mentors":[{"id":"u5","name":"Meera Mentor"},{"id":"u8","name":"Dev Patel"}],
 "students":[{"id":"u1","name":"Asha Student","email":"student@korvani.test"},{"id":"u2","name":"Kabir Iyer","email":"kabir@korvani.test"},
  {"id":"u7","name":"Isha Khan","email":"isha@korvani.test"}],
 "daysOfWeek":"Saturday, Sunday","timePeriod":"05:00 PM - 06:30 PM","startDate":"2026-01-10T00:00:00.000Z",
 "classLink":"https://meet.korvani.test/olympiad"})";

// Four batches, the full one first, then sparser ones: no mentors or students, a null course with
// no category or tutor and a free-text time, and a long name that lacks the mentors and students
// keys.
QByteArray batches()
{
    return "[" + olympiad + R"(,
 {"id":"b-2","name":"Evening Starters","course":{"id":"c-2","name":"Geometry Basics"},"category":{"id":"cat-1","name":"Regular"},
  "tutor":{"id":"u4","name":"Ravi Tutor"},"mentors":[],"students":[],"daysOfWeek":"Tuesday, Thursday","timePeriod":"07:00 PM - 08:00 PM"},
 {"id":"b-3","name":"Unplaced Group","course":null,"mentors":[],"students":[],"daysOfWeek":"Friday","timePeriod":"whenever"},
 {"id":"b-4","name":"Grade 8 Algebra, a batch with a long name that does not fit","course":{"id":"c-1","name":"Algebra Foundations"},
  "category":{"id":"cat-3","name":"One to One"},"tutor":{"id":"u4","name":"Ravi Tutor"},"daysOfWeek":"Monday, Wednesday, Friday",
  "timePeriod":"10:00 AM - 12:00 PM"}])";
}

// Registers every route first, then signs in and settles. The screen the root shows is returned,
// cast to the dashboard.
AdminStatsDashboard& showHome(ScreenDriver& d)
{
    TestHttpServer& server = fixtureServer();
    // The stats reply carries an empty totals object.
    server.on(QStringLiteral("GET /api/stats/dashboard"), {200, R"({"totals":{}})"});
    server.on(QStringLiteral("GET /api/users"), {200, users});
    server.on(QStringLiteral("GET /api/courses"), {200, R"([{"id":"c-1","name":"Algebra Foundations"},{"id":"c-2","name":"Geometry Basics"}])"});
    server.on(QStringLiteral("GET /api/batch-categories"), {200, categories});
    server.on(QStringLiteral("GET /api/batches"), {200, batches()});
    d.signIn(QStringLiteral("ADMIN"));
    d.finishStartUp();
    d.settle(300);
    return *qobject_cast<AdminStatsDashboard*>(d.root().currentScreen());
}

// The page `index` of the home's menu in a wide window, or the console on
// that page's tab in a narrow one; the widget that holds it.
QWidget* showAdminPage(ScreenDriver& d, int index)
{
    AdminStatsDashboard& home = showHome(d);
    // In a wide window the dashboard itself holds the page, so later findChild searches run under
    // it.
    if (home.isWide()) {
        home.select(index);
        d.settle(900);
        return &home;
    }
    // In a narrow window the console is pushed instead. Any index other than users maps to the
    // batches tab, so AdminStatsDashboard::batches opens AdminConsoleScreen::batches.
    auto* console = new AdminConsoleScreen;
    d.window().navigator().push(console);
    console->showTab(index == AdminStatsDashboard::users ? AdminConsoleScreen::users : AdminConsoleScreen::batches);
    d.settle(900);
    return console;
}

// findChild searches all descendants and gives null when no BatchesTab exists, so each caller
// checks the result.
BatchesTab* batchesTab(QWidget* home)
{
    return home->findChild<BatchesTab*>();
}

} // namespace

// Each entry is a name, a description and the lambda that brings the window to that state.
std::vector<ScreenEntry> usersBatchesEntries()
{
    return {
        {QStringLiteral("admin-users-page"), QStringLiteral("the users page on its Students tab"),
         [](ScreenDriver& d) { showAdminPage(d, AdminStatsDashboard::users); }},
        {QStringLiteral("admin-users-swiped"), QStringLiteral("the users page with a row's Edit and Delete uncovered"),
         [](ScreenDriver& d) {
             QWidget* home = showAdminPage(d, AdminStatsDashboard::users);
             // With no UsersTab the actions stay covered, but the settle still runs.
             if (auto* tab = home->findChild<UsersTab*>())
                 tab->roleList()->revealActions(1);
             d.settle(200);
         }},
        {QStringLiteral("admin-users-delete"), QStringLiteral("the typed-name confirmation over the users page"),
         [](ScreenDriver& d) {
             QWidget* home = showAdminPage(d, AdminStatsDashboard::users);
             // ask is static and parents the dialog on the page, and the next entry finds it under
             // the window.
             TypedNameDeleteDialog::ask(home, QStringLiteral("Kabir Iyer"));
             d.settle(300);
         }},
        {QStringLiteral("admin-users-delete-mismatch"), QStringLiteral("the typed-name confirmation after a name that does not match"),
         [](ScreenDriver& d) {
             QWidget* home = showAdminPage(d, AdminStatsDashboard::users);
             TypedNameDeleteDialog::ask(home, QStringLiteral("Kabir Iyer"));
             d.settle(300);
             // Only the first word of the name is typed, so the confirmation is made against a
             // name that does not match.
             if (auto* dialog = d.window().findChild<TypedNameDeleteDialog*>()) {
                 dialog->field()->setText(QStringLiteral("Kabir"));
                 dialog->confirm();
             }
             d.settle(300);
         }},
        {QStringLiteral("admin-batches"), QStringLiteral("the batches page with four batches"),
         [](ScreenDriver& d) { showAdminPage(d, AdminStatsDashboard::batches); }},
        {QStringLiteral("admin-batch-sheet"), QStringLiteral("a batch's details sheet over the batches page"),
         [](ScreenDriver& d) {
             QWidget* home = showAdminPage(d, AdminStatsDashboard::batches);
             // Each guard is needed before first(): a found tab, a model, and a list that is not
             // empty. The first batch is the fully filled one.
             if (BatchesTab* tab = batchesTab(home); tab && tab->model() && !tab->model()->batches().isEmpty())
                 tab->showBatchDetails(tab->model()->batches().first());
             d.settle(500);
         }},
        {QStringLiteral("admin-batch-edit"), QStringLiteral("the batch edit dialog"),
         [](ScreenDriver& d) {
             QWidget* home = showAdminPage(d, AdminStatsDashboard::batches);
             // The edit dialog opens on the fully filled first batch, so its fields have values to
             // show.
             if (BatchesTab* tab = batchesTab(home); tab && tab->model() && !tab->model()->batches().isEmpty())
                 tab->showEditBatchDetailsDialog(tab->model()->batches().first());
             d.settle(400);
         }},
        {QStringLiteral("admin-batch-create"), QStringLiteral("the batch create dialog"),
         [](ScreenDriver& d) {
             QWidget* home = showAdminPage(d, AdminStatsDashboard::batches);
             // The create dialog needs no batch, so only the tab is checked.
             if (BatchesTab* tab = batchesTab(home))
                 tab->showAddBatchDialog();
             d.settle(400);
         }},
        {QStringLiteral("admin-batch-date"), QStringLiteral("the date picker over the batch edit dialog"),
         [](ScreenDriver& d) {
             QWidget* home = showAdminPage(d, AdminStatsDashboard::batches);
             if (BatchesTab* tab = batchesTab(home); tab && tab->model() && !tab->model()->batches().isEmpty())
                 tab->showEditBatchDetailsDialog(tab->model()->batches().first());
             d.settle(400);
             // The edit dialog has to settle before the button named pickDate can be found under
             // the window and clicked.
             if (auto* pick = d.window().findChild<QPushButton*>(QStringLiteral("pickDate")))
                 pick->click();
             d.settle(400);
         }},
        {QStringLiteral("admin-batch-enrol"), QStringLiteral("the enrolment dialog over the batches page"),
         [](ScreenDriver& d) {
             QWidget* home = showAdminPage(d, AdminStatsDashboard::batches);
             // at(1) needs at least two batches. The second batch has empty mentors and students
             // lists.
             if (BatchesTab* tab = batchesTab(home); tab && tab->model() && tab->model()->batches().size() > 1)
                 tab->showAddStudentsDialog(tab->model()->batches().at(1));
             d.settle(400);
         }},
        {QStringLiteral("admin-batch-move"), QStringLiteral("the move dialog over a batch's details sheet"),
         [](ScreenDriver& d) {
             QWidget* home = showAdminPage(d, AdminStatsDashboard::batches);
             if (BatchesTab* tab = batchesTab(home); tab && tab->model() && !tab->model()->batches().isEmpty()) {
                 // One copy of the batch feeds both the sheet and the move dialog. The guard
                 // checks only the batches, so a student for first() comes from the fixture's
                 // three students.
                 const BatchRecord batch = tab->model()->batches().first();
                 tab->showBatchDetails(batch);
                 // The sheet settles before the move dialog opens over it.
                 d.settle(400);
                 tab->showChangeBatchDialog(batch, batch.students().first());
             }
             d.settle(400);
         }},
        {QStringLiteral("admin-batch-categories"), QStringLiteral("the batch categories page"),
         [](ScreenDriver& d) {
             QWidget* home = showAdminPage(d, AdminStatsDashboard::batches);
             // The categories page opens from the batches tab. The longer settle leaves time for
             // it to appear.
             if (BatchesTab* tab = batchesTab(home))
                 tab->openCategories();
             d.settle(700);
         }},
        {QStringLiteral("admin-batch-detail"), QStringLiteral("a batch's own page: facts, actions and students"),
         [](ScreenDriver& d) {
             // showHome is still run for its routes and the signed-in admin. The detail screen is
             // built straight from the fixture JSON, not from the tab's model.
             showHome(d);
             d.window().navigator().push(new AdminBatchDetailScreen(BatchRecord(*Json::parseObject(olympiad))));
             d.settle(600);
         }},
    };
}
