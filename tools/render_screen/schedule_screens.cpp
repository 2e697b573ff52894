/*
 * Registers the schedules screens for the renderer. Each entry stubs the profile and my-schedules
 * routes on the fixture server, signs in under a role, and pushes a SchedulesScreen, either alone
 * or beside a side panel. It may then switch tab, trigger a card action, or set a value in the
 * dialog that opens. Session dates come from at() relative to the current date, so the same
 * sessions fall in the same tabs whatever day the renderer runs. mySchedules() composes the whole
 * reply from string templates, and the steps must run in order: open(), then tab(), then action(),
 * each settling before the next.
 */
#include "schedule_screens.h"

#include "fixture_server.h"
#include "screen_driver.h"

#include "app/learning_platform_app.h"
#include "core/json/json.h"
#include "presentation/features/academic/schedules/dialogs/attendance_dialog.h"
#include "presentation/features/academic/schedules/dialogs/note_upload_dialog.h"
#include "presentation/features/academic/schedules/schedule_card_delegate.h"
#include "presentation/features/academic/schedules/schedules_screen.h"
#include "widgets/date_picker/date_picker_dialog.h"
#include "widgets/navigation/navigator.h"
#include "widgets/text_area_field.h"
#include "widgets/text_field.h"
#include "widgets/toggle_switch.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

using Action = ScheduleCardDelegate::Action;

// A session `days` from today at a local time, as the server writes it (UTC).
QString at(int days, int hour, int minute = 0)
{
    // Example: at(-2, 17) is two days before today at 17:00 local time, converted to UTC and
    // written in ISO form with milliseconds. Near midnight the UTC date can therefore differ from
    // the local day.
    return QDateTime(QDate::currentDate().addDays(days), QTime(hour, minute)).toUTC().toString(Qt::ISODateWithMs);
}

// A student receives only their own leave requests.
QByteArray mySchedules(bool forStudent)
{
    // Only the first batch carries a classLink, so only its sessions come with a class link.
    const QString algebra = QStringLiteral(R"({"_id":"b-1","name":"Grade 8 Algebra","classLink":"https://meet.korvani.test/grade-8-algebra"})");
    const QString geometry = QStringLiteral(R"({"_id":"b-2","name":"Grade 9 Geometry"})");
    // Builds one session object. The batch is inlined as a whole object rather than an id, and the
    // cancelled flag is written as the literal true or false.
    const auto session = [](const QString& id, const QString& batch, const QString& date, const char* start, const char* end,
                            bool cancelled = false) {
        return QStringLiteral(R"({"_id":"%1","batch":%2,"date":"%3","startTime":"%4","endTime":"%5","isCancelled":%6})")
            .arg(id, batch, date, QLatin1String(start), QLatin1String(end), cancelled ? QStringLiteral("true") : QStringLiteral("false"));
    };
    // Nine sessions from nine days ago to five days ahead, alternating between the two batches.
    // Today has two, s-p0 at 17:00 and s-q0 at 18:30. s-m1, yesterday, and s-p5, five days on, are
    // the cancelled ones.
    const QStringList sessions{
        session(QStringLiteral("s-m9"), algebra, at(-9, 17), "5:00 PM", "6:00 PM"),
        session(QStringLiteral("s-m4"), geometry, at(-4, 18, 30), "6:30 PM", "7:30 PM"),
        session(QStringLiteral("s-m2"), algebra, at(-2, 17), "5:00 PM", "6:00 PM"),
        session(QStringLiteral("s-m1"), geometry, at(-1, 18, 30), "6:30 PM", "7:30 PM", true),
        session(QStringLiteral("s-p0"), algebra, at(0, 17), "5:00 PM", "6:00 PM"),
        session(QStringLiteral("s-q0"), geometry, at(0, 18, 30), "6:30 PM", "7:30 PM"),
        session(QStringLiteral("s-p2"), algebra, at(2, 17), "5:00 PM", "6:00 PM"),
        session(QStringLiteral("s-p3"), geometry, at(3, 18, 30), "6:30 PM", "7:30 PM"),
        session(QStringLiteral("s-p5"), algebra, at(5, 17), "5:00 PM", "6:00 PM", true),
    };
    // Four students, u-1 to u-4. u-1 is also the id of the profile every role signs in with in
    // open().
    const QString students[][2] = {{"u-1", "Asha Student"}, {"u-2", "Kiran Rao"}, {"u-3", "Leela Nair"}, {"u-4", "Dev Menon"}};
    QStringList attendances;
    // s-p0 (today) and s-m2 (two days ago) each get four attendance records, one per student.
    for (const char* id : {"s-p0", "s-m2"}) {
        for (int n = 0; n < 4; ++n) {
            // n = 0 is Present with 2 sweets, n = 1 Absent, n = 2 Present and late, and n = 3 on
            // Leave, so each status appears once per session.
            const char* status = n == 3 ? "Leave" : (n == 1 ? "Absent" : "Present");
            attendances.append(QStringLiteral(R"({"schedule":"%1","student":{"_id":"%2","name":"%3"},"status":"%4","isLate":%5,"sweets":%6})")
                                   .arg(QLatin1String(id), students[n][0], students[n][1], QLatin1String(status),
                                        n == 2 ? QStringLiteral("true") : QStringLiteral("false"), QString::number(n == 0 ? 2 : 0)));
        }
    }
    // The full list, for tutors and mentors: three requests by u-1 on other sessions, plus two
    // pending requests on today's s-p0. The mentor's leave-decisions entry reads these two.
    const QString leaveRequests = QStringLiteral(R"([
        {"_id":"l-1","schedule":"s-p2","student":{"_id":"u-1","name":"Asha Student"},"reason":"School science fair","status":"Pending"},
        {"_id":"l-2","schedule":"s-m4","student":{"_id":"u-1","name":"Asha Student"},"reason":"Family function","status":"Approved"},
        {"_id":"l-3","schedule":"s-m9","student":{"_id":"u-1","name":"Asha Student"},"reason":"Tired","status":"Rejected"},
        {"_id":"l-4","schedule":"s-p0","student":{"_id":"u-2","name":"Kiran Rao"},"reason":"Doctor's appointment at four; I may be back by six.","status":"Pending"},
        {"_id":"l-5","schedule":"s-p0","student":{"_id":"u-3","name":"Leela Nair"},"reason":"Cousin's wedding","status":"Pending"}])");
    // The first three requests of the full list, all by u-1: one each Pending, Approved and
    // Rejected.
    const QString ownRequests = QStringLiteral(R"([
        {"_id":"l-1","schedule":"s-p2","student":{"_id":"u-1","name":"Asha Student"},"reason":"School science fair","status":"Pending"},
        {"_id":"l-2","schedule":"s-m4","student":{"_id":"u-1","name":"Asha Student"},"reason":"Family function","status":"Approved"},
        {"_id":"l-3","schedule":"s-m9","student":{"_id":"u-1","name":"Asha Student"},"reason":"Tired","status":"Rejected"}])");
    // One note submission in batch b-1, built with the same at(-2, 17) string as session s-m2, so
    // that past session has a note dated to it.
    const QString notes = QStringLiteral(R"([{"_id":"n-1","batch":"b-1","sessionDate":"%1","title":"Factorisation practice"}])").arg(at(-2, 17));
    // Sessions and attendances are joined with commas into JSON arrays, while the leave-request
    // and note strings are already arrays. The result is sent as UTF-8 bytes.
    return QStringLiteral(R"({"schedules":[%1],"attendances":[%2],"leaveRequests":%3,"noteSubmissions":%4})")
        .arg(sessions.join(QLatin1Char(',')), attendances.join(QLatin1Char(',')), forStudent ? ownRequests : leaveRequests, notes)
        .toUtf8();
}

// Selects the reply open() gives the my-schedules route: the composed lists, a 500 with a message,
// or an empty object with no lists at all.
enum class Load { lists, failure, noSessions };

SchedulesScreen* open(ScreenDriver& d, const QString& role, bool embedded = false, Load load = Load::lists)
{
    TestHttpServer& server = fixtureServer();
    // Every role signs in over the same profile, id u-1, with no batches.
    server.on(QStringLiteral("GET /api/auth/profile"), {200, R"({"id":"u-1","name":"Someone","batches":[]})"});
    if (load == Load::failure)
        server.on(QStringLiteral("GET /api/schedules/my-schedules"), {500, R"({"message":"Server error"})"});
    else
        server.on(QStringLiteral("GET /api/schedules/my-schedules"), {200, load == Load::noSessions ? QByteArray("{}") : mySchedules(role == QLatin1String("STUDENT"))});
    d.signIn(role);
    d.finishStartUp();
    auto* screen = new SchedulesScreen(embedded);
    // When embedded, the screen sits in a page beside a plain side widget 260 pixels wide and
    // takes the rest of the row through stretch factor 1. The page is what gets pushed, but the
    // returned pointer still refers to the inner screen.
    if (embedded) {
        // As a dashboard shows it: in its content area, beside a side menu.
        auto* page = new QWidget;
        page->setAutoFillBackground(true);
        auto* row = new QHBoxLayout(page);
        row->setContentsMargins(0, 0, 0, 0);
        auto* side = new QWidget;
        side->setFixedWidth(260);
        row->addWidget(side);
        row->addWidget(screen, 1);
        d.window().navigator().push(page);
    } else {
        d.window().navigator().push(screen);
    }
    d.settle(900);
    return screen;
}

void tab(ScreenDriver& d, SchedulesScreen* screen, ScheduleTab which)
{
    screen->showTab(which);
    // Every tab switch gets the same settle before anything reads or acts on the tab's cards.
    d.settle(900);   // its cards have come in
}

void action(ScreenDriver& d, SchedulesScreen* screen, ScheduleTab which, int row, int act)
{
    // The tab is shown and settled first so its cards exist before row and act are applied. Row
    // counts from 0 in the chosen tab.
    tab(d, screen, which);
    screen->triggerAction(which, row, act);
    d.settle(600);
}

} // namespace

std::vector<ScreenEntry> scheduleEntries()
{
    using T = ScheduleTab;
    return {
        {QStringLiteral("schedules-student"), QStringLiteral("a student's schedules, Today: join and apply for leave"),
         [](ScreenDriver& d) { open(d, QStringLiteral("STUDENT")); }},
        {QStringLiteral("schedules-student-recent"), QStringLiteral("a student's Recent tab: notes and leave badges, a cancelled session"),
         [](ScreenDriver& d) { tab(d, open(d, QStringLiteral("STUDENT")), T::recent); }},
        {QStringLiteral("schedules-tutor"), QStringLiteral("a tutor's schedules, Today: menu, batch, join, attendance and link"),
         [](ScreenDriver& d) { open(d, QStringLiteral("TUTOR")); }},
        {QStringLiteral("schedules-mentor-upcoming"), QStringLiteral("a mentor's Upcoming tab, a cancelled session among them"),
         [](ScreenDriver& d) { tab(d, open(d, QStringLiteral("MENTOR")), T::upcoming); }},
        {QStringLiteral("schedules-embedded"), QStringLiteral("the schedules inside a dashboard's content area (tutor)"),
         [](ScreenDriver& d) { open(d, QStringLiteral("TUTOR"), true); }},
        {QStringLiteral("schedules-empty"), QStringLiteral("the schedules with no sessions: \"No schedules found\""),
         [](ScreenDriver& d) { open(d, QStringLiteral("STUDENT"), false, Load::noSessions); }},
        {QStringLiteral("schedules-error"), QStringLiteral("a failed load with Retry"),
         [](ScreenDriver& d) { open(d, QStringLiteral("STUDENT"), false, Load::failure); }},
        {QStringLiteral("schedules-menu"), QStringLiteral("a session's menu: Cancel Session, Postpone"),
         [](ScreenDriver& d) { action(d, open(d, QStringLiteral("TUTOR")), T::today, 0, Action::menu); }},
        {QStringLiteral("schedules-attendance"), QStringLiteral("Mark Attendance: present, absent and late, sweets"),
         [](ScreenDriver& d) {
             action(d, open(d, QStringLiteral("TUTOR")), T::today, 0, Action::markAttendance);
             // If an AttendanceDialog has opened, the late box of its first row is ticked. If none
             // is found, the render carries on without it.
             if (auto* dialog = d.window().findChild<AttendanceDialog*>())
                 dialog->lateBox(0)->setChecked(true);
             d.settle(400);
         }},
        {QStringLiteral("schedules-leave-request"), QStringLiteral("Apply for Leave with a reason typed"),
         [](ScreenDriver& d) {
             // Row 1 of a student's Upcoming tab gets the leave request, and the reason field is
             // then found by its object name.
             action(d, open(d, QStringLiteral("STUDENT")), T::upcoming, 1, Action::applyForLeave);
             if (auto* field = d.window().findChild<TextAreaField*>(QStringLiteral("reason")))
                 field->setText(QStringLiteral("I have my school's annual day rehearsal that evening."));
             d.settle(200);
         }},
        {QStringLiteral("schedules-leave-decisions"), QStringLiteral("Pending Leave Requests of today's session (mentor)"),
         [](ScreenDriver& d) { action(d, open(d, QStringLiteral("MENTOR")), T::today, 0, Action::leaveRequests); }},
        {QStringLiteral("schedules-class-link"), QStringLiteral("Edit Class Link on the current link"),
         [](ScreenDriver& d) { action(d, open(d, QStringLiteral("TUTOR")), T::today, 0, Action::editLink); }},
        {QStringLiteral("schedules-cancel"), QStringLiteral("the Cancel Session confirmation"),
         [](ScreenDriver& d) {
             SchedulesScreen* screen = open(d, QStringLiteral("TUTOR"));
             // Opens the session menu of today's first card directly, rather than through
             // action(), so the Today tab is used as it is after open().
             screen->triggerAction(T::today, 0, Action::menu);
             d.settle(200);
             // If the menu is found, triggering its first action opens the cancel confirmation,
             // and closing the menu leaves only that dialog on screen. With no menu, only the
             // settle runs.
             if (auto* menu = d.window().findChild<QMenu*>(QStringLiteral("sessionMenu"))) {
                 menu->actions().first()->trigger();
                 menu->close();
             }
             d.settle(500);
         }},
        {QStringLiteral("schedules-postpone"), QStringLiteral("the postpone date picker, always dark"),
         [](ScreenDriver& d) {
             SchedulesScreen* screen = open(d, QStringLiteral("TUTOR"));
             screen->triggerAction(T::today, 0, Action::menu);
             d.settle(200);
             if (auto* menu = d.window().findChild<QMenu*>(QStringLiteral("sessionMenu"))) {
                 // The postpone entry triggers the menu's last action instead of the first, then
                 // closes the menu the same way.
                 menu->actions().last()->trigger();
                 menu->close();
             }
             d.settle(500);
         }},
        {QStringLiteral("schedules-note-upload"), QStringLiteral("Upload Session Note pressed with nothing filled in"),
         [](ScreenDriver& d) {
             // Row 1 of a student's Recent tab is given the upload action, and pressing upload on
             // the untouched form shows how the dialog responds to missing input.
             action(d, open(d, QStringLiteral("STUDENT")), T::recent, 1, Action::uploadNote);
             if (auto* dialog = d.window().findChild<NoteUploadDialog*>())
                 dialog->uploadButton()->click();
             d.settle(300);
         }},
        {QStringLiteral("date-picker"), QStringLiteral("the shared date picker in the app's theme, weekdays only"),
         [](ScreenDriver& d) {
             // Here the profile route is registered after signIn but still before finishStartUp.
             d.signIn(QStringLiteral("STUDENT"));
             fixtureServer().on(QStringLiteral("GET /api/auth/profile"), {200, R"({"id":"u-1","name":"A","batches":[]})"});
             d.finishStartUp();
             const QDate today = QDate::currentDate();
             // The picker spans today to 90 days ahead and opens three days on. Qt numbers Monday
             // as 1 and Sunday as 7, so dayOfWeek() <= 5 allows Monday to Friday only.
             DatePickerOptions options{.first = today, .last = today.addDays(90), .initial = today.addDays(3),
                                       .selectable = [](const QDate& day) { return day.dayOfWeek() <= 5; }};
             // The picker opens over the window's navigator directly; no screen is pushed first.
             DatePickerDialog::pick(&d.window().navigator(), options);
             d.settle(400);
         }},
    };
}
