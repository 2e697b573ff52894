/*
 * Registers the notes screens for the renderer. Each entry signs in under a role through the
 * shared fixture HTTP server, pushes a batch notes screen, a session notes screen, a note dialog
 * or the file viewer onto the window's navigator, and settles before capture. The batch screen
 * reads canned routes. The session screen is built directly from records parsed out of the same
 * notes fixture and trimmed by teacherNotes() and studentNotes(). Every route is registered before
 * start() signs in, and dialogs open over a session screen that has already been pushed and
 * settled.
 */
#include "notes_screens.h"

#include "fixture_server.h"
#include "screen_driver.h"

#include "app/learning_platform_app.h"
#include "core/json/json.h"
#include "platform/environment.h"
#include "presentation/features/academic/file_viewer/file_viewer_screen.h"
#include "presentation/features/academic/notes/batch_notes_screen.h"
#include "presentation/features/academic/notes/note_details_dialog.h"
#include "presentation/features/academic/notes/note_review_dialog.h"
#include "presentation/features/academic/notes/session_note_form_dialog.h"
#include "presentation/features/academic/notes/session_notes_screen.h"
#include "domain/session_notes_rules.h"
#include "widgets/navigation/dialogs.h"
#include "widgets/navigation/navigator.h"

#include <QFile>

namespace {

// One fixture feeds both the batch route and the session records: two teacher notes and three
// submissions. ns-1 and ns-3 share tn-1's session date, and ns-2 shares tn-2's. Only tn-1 lists
// criteria, and only ns-1 has criteria values.
const QByteArray batchNotes = R"json({"teacherNotes":[
 {"_id":"tn-1","title":"Linear equations","description":"Worked examples and the homework for Friday","fileUrl":"uploads/notes/linear-equations.pdf","isDownloadable":true,"sessionDate":"2026-12-03T17:00:00.000Z","criteria":["Completed on time","Shows every step","Neatness"]},
 {"_id":"tn-2","title":"Board from class","description":"The parabola we sketched together","fileUrl":"uploads/notes/board-photo.png","sessionDate":"2026-12-06T17:00:00.000Z"}],
 "studentSubmissions":[
 {"_id":"ns-1","title":"My linear equations","description":"All twelve homework questions","fileUrl":"uploads/notes/ratio-practice.pdf","sessionDate":"2026-12-03T17:00:00.000Z","student":{"_id":"u-student-1","name":"Asha Student"},"status":"REVIEWED","criteriaValues":{"Completed on time":"Y","Shows every step":"N"}},
 {"_id":"ns-2","title":"Parabola sketch","description":"Copied from the board","fileUrl":"uploads/notes/asha-notebook.png","sessionDate":"2026-12-06T17:00:00.000Z","student":{"_id":"u-student-1","name":"Asha Student"},"status":"PENDING"},
 {"_id":"ns-3","title":"Substitution notes","description":"Notes of the class","fileUrl":"uploads/notes/asha-notebook.png","sessionDate":"2026-12-03T17:00:00.000Z","student":{"_id":"u-classmate-1","name":"Kiran Rao"},"status":"PENDING"}]})json";
// Four past sessions. The first two carry the session dates used in the notes fixture; the last
// two have no notes at all.
const QByteArray pastSessions = R"json([{"date":"2026-12-03T17:00:00.000Z"},{"date":"2026-12-06T17:00:00.000Z"},{"date":"2026-12-10T17:00:00.000Z"},{"date":"2026-12-13T17:00:00.000Z"}])json";

BatchRecord batch()
{
    // The id b-1 is the one the batch routes below are registered under, so the screen's requests
    // for this batch reach those canned replies.
    return BatchRecord(*Json::parseObject(R"({"_id":"b-1","id":"b-1","name":"Grade 8 Algebra"})"));
}

// Parses the whole fixture and keeps only its first teacher note, tn-1, with its three criteria.
// The review and details dialogs read criteria back from the session screen built on this list.
QList<TeacherNote> teacherNotes() { return BatchNotes(*Json::parseObject(batchNotes)).teacherNotes().mid(0, 1); }

QList<NoteSubmission> studentNotes(bool mineOnly)
{
    QList<NoteSubmission> notes = BatchNotes(*Json::parseObject(batchNotes)).studentSubmissions();
    // Drops ns-2, the submission on tn-2's session. The list is then ns-1 followed by ns-3, both
    // on tn-1's session date, which matches the session the screens below open.
    notes.removeAt(1);
    // With mineOnly, removing the last item drops ns-3 and leaves ns-1 alone: the reviewed note
    // that has values for two of tn-1's three criteria.
    if (mineOnly)
        notes.removeLast();
    return notes;
}

void start(ScreenDriver& d, const QString& role)
{
    TestHttpServer& server = fixtureServer();
    // The profile route is registered before sign-in and start-up run, and every role signs in
    // over this same profile reply.
    server.on(QStringLiteral("GET /api/auth/profile"), {200, R"({"id":"u-1","name":"Ravi Tutor","batches":[]})"});
    d.signIn(role);
    d.finishStartUp();
}

void showBatchNotes(ScreenDriver& d, const QString& role, const QByteArray& notes)
{
    TestHttpServer& server = fixtureServer();
    server.on(QStringLiteral("GET /api/notes/batch/b-1/all"), {200, notes});
    // The empty fixture is recognised by its literal text. When the body holds an empty
    // teacherNotes array, the past-sessions route answers an empty list too, so the empty entry
    // shows neither sessions nor notes. With the full fixture the first teacher note follows the
    // bracket, so the substring never matches and the four past sessions are served.
    server.on(QStringLiteral("GET /api/schedules/batch/b-1/past"), {200, notes.contains("teacherNotes\":[]") ? "[]" : pastSessions});
    start(d, role);
    d.window().navigator().push(new BatchNotesScreen(batch()));
    d.settle(1200);
}

SessionNotesScreen* showSession(ScreenDriver& d, const QString& role, bool empty = false)
{
    start(d, role);
    // Only the exact role string STUDENT trims the submissions to ns-1. A tutor's session lists
    // both ns-1 and ns-3.
    const bool isStudent = role == QLatin1String("STUDENT");
    // No route is registered for the session screen; it takes its records directly. With empty
    // set, both lists are empty. onRefresh does nothing, so a refresh asked for by the screen
    // leaves what is rendered unchanged.
    auto* screen = new SessionNotesScreen({.batchId = "b-1",
                                           .batchName = "Grade 8 Algebra",
                                           .sessionDate = "2026-12-03",
                                           .teacherNotes = empty ? QList<TeacherNote>() : teacherNotes(),
                                           .studentNotes = empty ? QList<NoteSubmission>() : studentNotes(isStudent),
                                           .onRefresh = [] {}});
    d.window().navigator().push(screen);
    d.settle(300);
    return screen;
}

void openDialog(ScreenDriver& d, QWidget* over, QDialog* dialog)
{
    Dialogs::show(over, dialog);
    d.settle(400);
}

QByteArray fixtureFile(const QString& name)
{
    // The name is appended to a build-time directory prefix, and whatever readAll returns is
    // served as the response body.
    QFile file(QStringLiteral(KORVANI_NOTE_FILES) + name);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// The error entry serves the bytes of a PDF under the name scan.png, so the viewer receives
// content that does not match the file's extension.
void showFile(ScreenDriver& d, const QString& name, const QByteArray& bytes, bool isDownloadable)
{
    TestHttpServer& server = fixtureServer();
    // The route path and the viewer's URL share /uploads/notes/ plus the name. The URL also gets
    // the configured server origin in front, so the viewer's fetch of the file lands on this
    // canned reply.
    server.on(QStringLiteral("GET /uploads/notes/") + name, {200, bytes});
    start(d, QStringLiteral("STUDENT"));
    const QString origin = Environment::instance().settings().serverOrigin();
    d.window().navigator().push(new FileViewerScreen(origin + QStringLiteral("/uploads/notes/") + name, name, isDownloadable));
    d.settle(1500);
}

} // namespace

std::vector<ScreenEntry> notesEntries()
{
    // Entries appear in the order listed. Each lambda builds its screen from scratch through the
    // helpers above.
    return {
        {QStringLiteral("notes-batch"), QStringLiteral("a batch's sessions with notes, as a tutor sees them"),
         [](ScreenDriver& d) { showBatchNotes(d, QStringLiteral("TUTOR"), batchNotes); }},
        {QStringLiteral("notes-batch-student"), QStringLiteral("a batch's sessions with notes, as a student sees them"),
         [](ScreenDriver& d) { showBatchNotes(d, QStringLiteral("STUDENT"), batchNotes); }},
        {QStringLiteral("notes-batch-empty"), QStringLiteral("a batch without sessions or notes"),
         [](ScreenDriver& d) { showBatchNotes(d, QStringLiteral("TUTOR"), R"({"teacherNotes":[],"studentSubmissions":[]})"); }},
        {QStringLiteral("notes-session"), QStringLiteral("a session's notes as a tutor sees them"),
         [](ScreenDriver& d) { showSession(d, QStringLiteral("TUTOR")); }},
        {QStringLiteral("notes-session-student"), QStringLiteral("a session's notes as a student sees them"),
         [](ScreenDriver& d) { showSession(d, QStringLiteral("STUDENT")); }},
        {QStringLiteral("notes-session-empty"), QStringLiteral("a session without notes, with \"Upload Note\""),
         [](ScreenDriver& d) { showSession(d, QStringLiteral("STUDENT"), true); }},
        {QStringLiteral("notes-upload"), QStringLiteral("a tutor's upload form with a scanned PDF attached"),
         [](ScreenDriver& d) {
             // The empty session keeps the screen behind the form bare. The form opens as an
             // upload for a tutor on b-1's session, with a title and a description already filled
             // in.
             SessionNotesScreen* screen = showSession(d, QStringLiteral("TUTOR"), true);
             auto* form = new SessionNoteFormDialog({.kind = NoteFormModel::Kind::upload, .isStudent = false,
                                                     .batchId = "b-1", .sessionDate = "2026-12-03"},
                                                    QStringLiteral("Linear equations"), QStringLiteral("Worked examples"));
             // The attached file is an in-memory name and a short byte body beginning with %PDF,
             // so the form shows an attachment without reading anything from disk.
             form->model().setNewFile({QStringLiteral("scanned_notes.pdf"), QByteArray("%PDF")});
             openDialog(d, screen, form);
         }},
        {QStringLiteral("notes-edit"), QStringLiteral("a student's edit form with a field left empty"),
         [](ScreenDriver& d) {
             SessionNotesScreen* screen = showSession(d, QStringLiteral("STUDENT"));
             // The edit form is given ns-1's id and current file name, with the description passed
             // as an empty QString.
             auto* form = new SessionNoteFormDialog({.kind = NoteFormModel::Kind::editSubmission, .noteId = "ns-1",
                                                     .currentFileName = "ratio-practice.pdf"},
                                                    QStringLiteral("My linear equations"), QString());
             openDialog(d, screen, form);
             // Clicking submitNote with the description left empty shows the form's response to
             // the missing field, captured after a short settle.
             d.click(QStringLiteral("submitNote"));
             d.settle(200);
         }},
        {QStringLiteral("notes-review"), QStringLiteral("the review of a student's note against the session's criteria"),
         [](ScreenDriver& d) {
             SessionNotesScreen* screen = showSession(d, QStringLiteral("TUTOR"));
             // Opens the review of ns-1, the first submission in the tutor's list of ns-1 and
             // ns-3, against the criteria the session screen reports.
             openDialog(d, screen, new NoteReviewDialog(studentNotes(false).first(), screen->criteria()));
         }},
        {QStringLiteral("notes-details"), QStringLiteral("a student's reviewed note with a criterion not reviewed"),
         [](ScreenDriver& d) {
             SessionNotesScreen* screen = showSession(d, QStringLiteral("STUDENT"));
             // studentNotes(true) leaves only ns-1, whose criteriaValues fill two of tn-1's three
             // criteria and leave the third without a value.
             openDialog(d, screen, NoteDetailsDialog::forSubmission(studentNotes(true).first(), screen->criteria()));
         }},
        {QStringLiteral("file-viewer-pdf"), QStringLiteral("a three-page PDF in the file viewer, downloadable"),
         [](ScreenDriver& d) { showFile(d, QStringLiteral("linear-equations.pdf"), fixtureFile(QStringLiteral("linear-equations.pdf")), true); }},
        {QStringLiteral("file-viewer-image"), QStringLiteral("a photographed board in the file viewer"),
         [](ScreenDriver& d) { showFile(d, QStringLiteral("board-photo.png"), fixtureFile(QStringLiteral("board-photo.png")), false); }},
        {QStringLiteral("file-viewer-error"), QStringLiteral("a PDF named as a picture: it cannot be shown"),
         [](ScreenDriver& d) { showFile(d, QStringLiteral("scan.png"), fixtureFile(QStringLiteral("ratio-practice.pdf")), false); }},
    };
}
