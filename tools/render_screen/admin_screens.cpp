/*
 * Builds the administrator screens the renderer can draw, each entry a name, a description and a
 * function that stages the screen on a ScreenDriver. Every staging starts in showHome, which sets
 * the fixture server's answers for the statistics and the Windows update check before signing in
 * as ADMIN, so the requests made while the app starts find them. The desktop build entries then
 * reach the DesktopUploadModel, either inside the wide home or in a console pushed over a narrow
 * one. They drive it through picks, notes and publishes, then scroll to the publish button.
 * Packages are files made on the fly in one temporary folder per process.
 */
#include "admin_screens.h"

#include "fixture_server.h"
#include "screen_driver.h"

#include "app/auth_wrapper.h"
#include "app/learning_platform_app.h"
#include "presentation/features/admin/desktop_upload/desktop_upload_model.h"
#include "presentation/features/admin/desktop_upload/desktop_upload_tab.h"
#include "presentation/features/admin/home/admin_console_screen.h"
#include "presentation/features/admin/home/admin_stats_dashboard.h"
#include "widgets/navigation/navigator.h"
#include "widgets/text_area_field.h"
#include "widgets/theme/metrics.h"

#include <QDir>
#include <QScrollArea>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Two years of monthly registrations, as the server keeps them.
QByteArray stats()
{
    // Twenty-four counts, one per month, read in order by the loop below. Entry i is month i of
    // the series.
    static const int students[] = {14, 18, 25, 31, 22, 17, 12, 9, 28, 41, 47, 38, 26, 21, 30, 36, 29, 24, 19, 15, 33, 52, 58, 44};
    QByteArray trends;
    for (int i = 0; i < 24; ++i) {
        // The series starts at the third month of its first year. i = 0 gives month 3 of the base
        // year, and i = 9 gives 11 / 12 = 0 and month 12. i = 10 rolls over to month 1 of the next
        // year, so the last entry, i = 23, is month 2 of the base year plus two.
        const int year = 2024 + (i + 2) / 12;
        const int month = (i + 2) % 12 + 1;
        // Keys are year-month with the month zero-padded to two digits, and tutor counts cycle 0,
        // 1, 2 by i % 3. Every entry after the first gets a leading comma, so the object stays
        // valid JSON.
        trends += (i ? "," : "") + QStringLiteral(R"("%1-%2":{"student":%3,"tutor":%4})")
                                       .arg(year).arg(month, 2, 10, QLatin1Char('0')).arg(students[i]).arg(i % 3)
                                       .toUtf8();
    }
    // The totals are fixed. The trailing braces close the trends object and then the outer object.
    return R"({"totals":{"students":1248,"tutors":37,"courses":12,"batches":58},"registrationTrends":{)" + trends + "}}";
}

// The answer to the Windows update check for every home staged here. Its release notes hold two
// lines, split by an escaped newline.
const QByteArray currentBuild = R"({"platform":"windows","latestVersion":"1.0.6","latestBuildCode":6,
 "releaseNotes":"Faster question bank search.\nThe writing pad keeps its zoom between pages.",
 "downloadUrl":"https://downloads.korvani.test/windows/Korvani-1.0.6.msix"})";

// The administrator's home, its statistics answered with `reply`.
AdminStatsDashboard& showHome(ScreenDriver& d, const QByteArray& reply, int status = 200)
{
    // Routes are set before signIn and finishStartUp, so the requests the home makes while
    // starting are answered. `status` lets a caller answer with an error, as the failed-load entry
    // does with 500.
    TestHttpServer& server = fixtureServer();
    server.on(QStringLiteral("GET /api/stats/dashboard"), {status, reply});
    server.on(QStringLiteral("GET /api/updates/windows"), {200, currentBuild});
    d.signIn(QStringLiteral("ADMIN"));
    d.finishStartUp();
    d.settle(300);
    // After settling, the screen on top of the root is taken as the dashboard, and the caller gets
    // it by reference.
    return *qobject_cast<AdminStatsDashboard*>(d.root().currentScreen());
}

// The home on page `index` of its menu (a wide window; a narrow one shows the statistics).
void showPage(ScreenDriver& d, int index)
{
    // `index` is one of the dashboard's page constants, such as AdminStatsDashboard::users.
    showHome(d, stats()).select(index);
    d.settle(400);
}

// Pushes a fresh console over the home and opens `tab`, one of the console's tab constants. It
// then settles longer than the other helpers do.
void showConsole(ScreenDriver& d, int tab)
{
    showHome(d, stats());
    auto* console = new AdminConsoleScreen;
    d.window().navigator().push(console);
    console->showTab(tab);
    d.settle(700);
}

// The desktop build page on its own in the narrow console, or in the wide
// home's content area, whichever the window's width gives.
DesktopUploadModel& showDesktopUpload(ScreenDriver& d)
{
    AdminStatsDashboard& home = showHome(d, stats());
    DesktopUploadTab* tab = nullptr;
    // isWide decides where the tab lives. The wide home hosts it as one of its pages, while the
    // narrow case pushes a console on its Updates tab.
    if (home.isWide()) {
        home.select(AdminStatsDashboard::desktopUpload);
        d.settle(100);
        tab = home.findChild<DesktopUploadTab*>();
    } else {
        auto* console = new AdminConsoleScreen;
        d.window().navigator().push(console);
        console->showTab(AdminConsoleScreen::updates);
        d.settle(100);
        tab = console->findChild<DesktopUploadTab*>();
    }
    d.settle(300);
    // The entries work through the model the found tab exposes rather than through its widgets.
    return tab->model();
}

// A file of `size` bytes named `name` (zeros but for `start`) in a temporary
// folder of this run's own (renders run side by side), removed when the run ends.
QString packageFile(const QString& name, qint64 size, const QByteArray& start = {})
{
    // Static, so the folder is made on the first call and shared by every later one in the
    // process. QTemporaryDir replaces the XXXXXX with a unique suffix and removes the folder when
    // it is destroyed at exit.
    static QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("korvani-render-package-XXXXXX")));
    const QString path = folder.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        // Resizing after the write pads the file with zero bytes up to `size`. A 4-byte `start`
        // with a size of 4 MiB leaves those 4 bytes followed by zeros. If the file cannot be
        // opened, the path is still returned.
        file.write(start);
        file.resize(size);
        file.close();
    }
    return path;
}

// A package picked from that folder.
void pickPackage(DesktopUploadModel& model)
{
    // 48 * 1048576 + 734003 = 51065651 bytes, about 48.7 MiB.
    model.takePackage(packageFile(QStringLiteral("Korvani-Setup-v1.0.7+7.exe"), 48 * 1048576 + 734003));
}

// Scrolls the page down to the publish button.
void scrollToPublish(ScreenDriver& d, DesktopUploadModel& model)
{
    // The model's parent is taken as the tab widget, and the publish button is found by its object
    // name.
    auto* tab = qobject_cast<QWidget*>(model.parent());
    if (auto* scroll = tab->findChild<QScrollArea*>())
        scroll->ensureWidgetVisible(tab->findChild<QWidget*>(QStringLiteral("publish")), 0, Spacing::xl);
    d.settle(100);
}

} // namespace

std::vector<ScreenEntry> adminEntries()
{
    // Each entry pairs the name a render is asked for and a text of what it shows with the
    // function that stages it.
    return {
        {QStringLiteral("admin-home"), QStringLiteral("the administrator's home: counts and two years of registrations"),
         [](ScreenDriver& d) { showHome(d, stats()); d.settle(900); }},
        {QStringLiteral("admin-home-empty"), QStringLiteral("the administrator's home without registrations"),
         [](ScreenDriver& d) { showHome(d, R"({"totals":{"students":3}})"); d.settle(900); }},
        {QStringLiteral("admin-home-failed"), QStringLiteral("the administrator's home after a failed load, with Retry"),
         [](ScreenDriver& d) { showHome(d, "{}", 500); }},
        {QStringLiteral("admin-sign-out"), QStringLiteral("the administrator's home asking before it signs out"),
         [](ScreenDriver& d) {
             AdminStatsDashboard& home = showHome(d, stats());
             // The sign-out request is made directly, with no button pressed.
             home.requestSignOut();
             d.settle(300);
         }},
        {QStringLiteral("admin-users"), QStringLiteral("the administrator's home on Users"),
         [](ScreenDriver& d) { showPage(d, AdminStatsDashboard::users); }},
        {QStringLiteral("admin-console"), QStringLiteral("the narrow window's console on its Users tab"),
         [](ScreenDriver& d) { showConsole(d, AdminConsoleScreen::users); }},
        {QStringLiteral("admin-console-updates"), QStringLiteral("the narrow window's console on its Updates tab"),
         [](ScreenDriver& d) { showConsole(d, AdminConsoleScreen::updates); }},
        {QStringLiteral("admin-desktop-upload"), QStringLiteral("the desktop build page with the build the server offers"),
         [](ScreenDriver& d) { showDesktopUpload(d); }},
        {QStringLiteral("admin-desktop-upload-picked"), QStringLiteral("the desktop build page with a package picked and notes written"),
         [](ScreenDriver& d) {
             DesktopUploadModel& model = showDesktopUpload(d);
             pickPackage(model);
             model.setNotes(QStringLiteral("Batches show their class link on the tutor's home."));
             // Emitted by hand after setNotes, so listeners to changed see the notes before the
             // settle.
             Q_EMIT model.changed();
             d.settle(200);
             scrollToPublish(d, model);
         }},
        {QStringLiteral("admin-desktop-upload-invalid"), QStringLiteral("the desktop build page after publishing an empty form"),
         [](ScreenDriver& d) {
             DesktopUploadModel& model = showDesktopUpload(d);
             // A build code holding a letter, with no package or notes, so publish runs its checks
             // on that form.
             model.setBuildCode(QStringLiteral("7a"));
             model.publish();
             d.settle(200);
             scrollToPublish(d, model);
         }},
        {QStringLiteral("admin-desktop-upload-refused"),
         QStringLiteral("the desktop build page refusing a truncated .msix, an earlier package still picked"),
         [](ScreenDriver& d) {
             DesktopUploadModel& model = showDesktopUpload(d);
             // A package is picked first, so the refused one arrives while an earlier pick stands.
             pickPackage(model);
             // A local header and entry data, then nothing: the archive's directory was never written.
             model.takePackage(
                 packageFile(QStringLiteral("Korvani-1.0.8.msix"), 4 * 1048576, QByteArray("PK\x03\x04", 4)));
             // Reading the package goes on while events are processed, so this settles in small
             // steps until the model stops reading.
             while (model.isReadingPackage())
                 d.settle(20);
             d.settle(200);
             scrollToPublish(d, model);
         }},
        {QStringLiteral("admin-desktop-uploading"), QStringLiteral("the desktop build page while a package is sent"),
         [](ScreenDriver& d) {
             // The upload route is set before the page opens, answering with status 0 and no body.
             // Only a short settle follows publish.
             fixtureServer().on(QStringLiteral("POST /api/updates"), {0});
             DesktopUploadModel& model = showDesktopUpload(d);
             pickPackage(model);
             model.setNotes(QStringLiteral("Notes"));
             model.publish();
             d.settle(300);
         }},
        {QStringLiteral("admin-desktop-upload-published"), QStringLiteral("the desktop build page after a publish succeeded"),
         [](ScreenDriver& d) {
             // A 201 for the upload, set before the page opens so the publish below finds it.
             fixtureServer().on(QStringLiteral("POST /api/updates"), {201, "{}"});
             DesktopUploadModel& model = showDesktopUpload(d);
             pickPackage(model);
             // The notes typed in the field, then the button pressed, as the administrator does.
             auto* tab = qobject_cast<QWidget*>(model.parent());
             auto* notes = tab->findChild<TextAreaField*>(QStringLiteral("notesField"));
             notes->editor()->setFocus(Qt::MouseFocusReason);
             notes->editor()->insertPlainText(QStringLiteral("Notes"));
             d.settle(100);
             auto* publish = tab->findChild<QPushButton*>(QStringLiteral("publish"));
             publish->setFocus(Qt::MouseFocusReason);
             // Focus moves to the button first, as a mouse press would move it. The long settle
             // that follows gives the publish time to finish before the scroll.
             publish->click();
             d.settle(1500);
             scrollToPublish(d, model);
         }},
    };
}
