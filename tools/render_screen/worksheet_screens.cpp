/*
 * Builds the catalogue entries for the worksheet screens, each driving a ScreenDriver over canned
 * replies. startWorksheets registers the profile, the b-1 worksheet list, ws-1's submissions and
 * b-1's past sessions, then signs in with the given role. showList, showSubmissions and
 * showAnnotation build on it by pushing a screen onto the window's navigator, and entries then
 * open dialogs on records parsed from the same JSON the server returns. showAnnotation serves a
 * PDF from the source tree, waits for its page text and draws markup through the annotation
 * model's history, while showMarkedCopy serves that model's marked copy to a file viewer.
 */
#include "worksheet_screens.h"

#include "fixture_server.h"
#include "screen_driver.h"

#include "app/learning_platform_app.h"
#include "core/json/json.h"
#include "platform/environment.h"
#include "presentation/features/academic/file_viewer/file_viewer_screen.h"
#include "presentation/features/academic/worksheets/annotation/pdf_annotation_model.h"
#include "presentation/features/academic/worksheets/annotation/pdf_annotation_screen.h"
#include "presentation/features/academic/worksheets/batch_worksheets_screen.h"
#include "presentation/features/academic/worksheets/student_worksheet_dialog.h"
#include "presentation/features/academic/worksheets/worksheet_form_dialog.h"
#include "presentation/features/academic/worksheets/worksheet_grade_dialog.h"
#include "presentation/features/academic/worksheets/worksheet_submissions_model.h"
#include "presentation/features/academic/worksheets/worksheet_submissions_screen.h"
#include "widgets/navigation/navigator.h"
#include "widgets/text_field.h"

#include <QFile>
#include <QLineEdit>

namespace {

// Three worksheets: one downloadable with a file and a maximum score, one not downloadable, and
// one with a long title, no maximum score, no session date and a null file.
const QByteArray worksheets = R"json([
 {"_id":"ws-1","title":"Quadratics: factorising","description":"Factorise each expression and check by expanding. Show every step.","maxScore":20,"dueDate":"2026-12-18T17:00:00.000Z","sessionDate":"2026-12-10T17:00:00.000Z","isDownloadable":true,"fileUrl":"uploads/worksheets/a4-portrait.pdf"},
 {"_id":"ws-2","title":"Right triangles","description":"Use the theorem of Pythagoras on the five triangles of the sheet.","maxScore":10,"dueDate":"2026-12-21T17:00:00.000Z","sessionDate":"2026-12-13T17:00:00.000Z","isDownloadable":false,"fileUrl":"uploads/worksheets/letter-portrait.pdf"},
 {"_id":"ws-3","title":"Circle facts: three things we learnt about radius, diameter and circumference","description":"Write down three facts about circles.","dueDate":"2026-12-13T17:00:00.000Z","fileUrl":null}])json";

// ws-1's submissions: one graded, with a score, a remark and an annotated copy; two handed in
// without a score; and one handed in with a score but no grading yet.
const QByteArray submissions = R"json([
 {"_id":"wsub-1","student":{"name":"Asha Student"},"status":"GRADED","totalScore":17.5,"remark":"Good work","fileUrl":"uploads/worksheets/text-answers.pdf","annotatedFileUrl":"uploads/worksheets/text-answers.pdf"},
 {"_id":"wsub-2","student":{"name":"Bilal Khan"},"status":"SUBMITTED","fileUrl":"uploads/worksheets/rotated-pages.pdf"},
 {"_id":"wsub-3","student":{"name":"Chen Wei"},"status":"SUBMITTED","fileUrl":"uploads/worksheets/cropped-page.pdf"},
 {"_id":"wsub-4","student":{"name":"Divya Rao"},"status":"SUBMITTED","totalScore":8,"fileUrl":"uploads/worksheets/a4-landscape.pdf"}])json";

// The two past sessions, whose dates equal the session dates of the first two worksheets.
const QByteArray worksheetSessions = R"json([{"date":"2026-12-10T17:00:00.000Z"},{"date":"2026-12-13T17:00:00.000Z"}])json";

// The batch carries both "_id" and "id" as b-1, the id that every route is keyed on.
BatchRecord worksheetBatch() { return BatchRecord(*Json::parseObject(R"({"_id":"b-1","id":"b-1","name":"Grade 8 Algebra"})")); }

// Parses the whole list on each call and builds R from the element's map.
// recordAt<Worksheet>(worksheets, 0) gives ws-1.
template <typename R>
R recordAt(const QByteArray& list, int index)
{
    return R(Json::parse(list)->toArray().at(index).toMap());
}

// A file that cannot be opened yields an empty byte array from readAll, and that is served as the
// body.
QByteArray worksheetFile(const QString& name)
{
    QFile file(QStringLiteral(KORVANI_SOURCE_DIR "/devserver/fixtures/uploads/worksheets/") + name);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// The routes are registered before the sign-in and start-up run.
void startWorksheets(ScreenDriver& d, const QString& role)
{
    TestHttpServer& server = fixtureServer();
    server.on(QStringLiteral("GET /api/auth/profile"), {200, R"({"id":"u-1","name":"Ravi Tutor","batches":[]})"});
    server.on(QStringLiteral("GET /api/Worksheets/batch/b-1"), {200, worksheets});
    server.on(QStringLiteral("GET /api/Worksheets/ws-1/submissions"), {200, submissions});
    server.on(QStringLiteral("GET /api/schedules/batch/b-1/past"), {200, worksheetSessions});
    d.signIn(role);
    d.finishStartUp();
}

BatchWorksheetsScreen* showList(ScreenDriver& d, const QString& role, const QByteArray& list = worksheets)
{
    startWorksheets(d, role);
    // Registered after startWorksheets so that the given list is the last one set for the route.
    // The empty entry passes "[]" here.
    fixtureServer().on(QStringLiteral("GET /api/Worksheets/batch/b-1"), {200, list});
    // The batch's id b-1 matches the list and past-session routes.
    auto* screen = new BatchWorksheetsScreen(worksheetBatch());
    d.window().navigator().push(screen);
    d.settle(1200);
    return screen;
}

WorksheetSubmissionsScreen* showSubmissions(ScreenDriver& d)
{
    startWorksheets(d, QStringLiteral("TUTOR"));
    // The first worksheet is ws-1, the one whose submissions route is registered.
    auto* screen = new WorksheetSubmissionsScreen(recordAt<Worksheet>(worksheets, 0));
    d.window().navigator().push(screen);
    d.settle(1200);
    return screen;
}

// The rotated pages of a submission with a highlight, a strike-out and an
// underline over the words, a note, and pencil strokes; the pencil on.
PdfAnnotationScreen* showAnnotation(ScreenDriver& d, const QString& file, bool marked)
{
    startWorksheets(d, QStringLiteral("TUTOR"));
    // The route and the screen's URL share a path under the server origin, so the screen requests
    // exactly the bytes registered here.
    fixtureServer().on(QStringLiteral("GET /uploads/worksheets/") + file, {200, worksheetFile(file)});
    const QString origin = Environment::instance().settings().serverOrigin();
    auto* screen = new PdfAnnotationScreen(origin + QStringLiteral("/uploads/worksheets/") + file, file,
                                           QStringLiteral("ws-1"), QStringLiteral("wsub-2"));
    d.window().navigator().push(screen);
    d.settle(1500);
    // An unmarked screen is returned as loaded, with no markup and the pencil off.
    if (!marked)
        return screen;
    PdfAnnotationView* view = screen->view();
    // The words are looked up in the page's text, read off the UI thread.
    view->readText(0);
    // Polls in steps of 50 up to 5000, a hundred rounds. If no text table arrives the code carries
    // on, and any empty selections are skipped below.
    for (int waited = 0; !view->textTable(0) && waited < 5000; waited += 50)
        d.settle(50);
    // Marks are placed as offsets from the top of page 0's rectangle, then converted to the page's
    // user space for the view and the note.
    const PdfPageLayout& layout = screen->model().layout();
    const QRectF page = layout.pageRect(0);
    // Selects the words between two points of page 0 as the given kind. Only a selection that
    // covered some rectangles goes into the history.
    const auto words = [&](PageMarkup::Kind kind, double top, double bottom) {
        PageMarkup markup = view->selectWords(0, layout.toUserSpace(0, QPointF(0.1, page.top() + top)),
                                              layout.toUserSpace(0, QPointF(0.7, page.top() + bottom)), kind);
        if (!markup.rectangles.isEmpty())
            screen->model().history().addMarkup(markup);
    };
    // Each band is only 0.001 tall and lies at its own height, one band per kind of markup.
    words(PageMarkup::Kind::highlight, 0.160, 0.161);
    words(PageMarkup::Kind::strikethrough, 0.220, 0.221);
    words(PageMarkup::Kind::underline, 0.309, 0.310);
    // The note sits to the right of the text, at 0.85 across.
    screen->addNote(0, layout.toUserSpace(0, QPointF(0.85, page.top() + 0.2)), QStringLiteral("Check the sign"));
    AnnotationHistory& history = screen->model().history();
    // Stroke points go to the history without conversion to user space.
    history.beginStroke(QPointF(0.62, page.top() + 0.36));
    // Moves right 0.006 per point. y rises 0.004 a step to 0.044 at i=11, jumps to 0.048 at i=12,
    // then falls 0.0088 a step to −0.0576 at i=24.
    for (int i = 1; i <= 24; ++i)
        history.extendStroke(QPointF(0.62 + 0.006 * i, page.top() + 0.36 + (i < 12 ? 0.004 * i : 0.048 - 0.004 * (i - 12) * 2.2)));
    history.endStroke();
    history.beginStroke(QPointF(0.1, page.top() + 0.462));
    // Thirty points from 0.1 to 0.52 across, with y wavering by a sine of amplitude 0.004.
    for (int i = 1; i <= 30; ++i)
        history.extendStroke(QPointF(0.1 + 0.014 * i, page.top() + 0.462 + 0.004 * std::sin(i / 1.5)));
    history.endStroke();
    // The history was edited directly, so the change signal is emitted by hand once for all the
    // edits.
    Q_EMIT screen->model().historyChanged();
    // The pencil is switched on last, after every mark is in place.
    screen->togglePencilMode();
    d.settle(300);
    return screen;
}

// The marked copy the annotation screen above would upload, as the student opens it.
void showMarkedCopy(ScreenDriver& d)
{
    PdfAnnotationScreen* screen = showAnnotation(d, QStringLiteral("text-answers.pdf"), true);
    // The copy is taken before the annotation screen is popped.
    const Result<QByteArray> copy = screen->model().markedCopy();
    d.window().navigator().pop();
    // A failed copy is served as an empty body under the "annotated_" name.
    fixtureServer().on(QStringLiteral("GET /uploads/worksheets/annotated_text-answers.pdf"),
                       {200, copy.ok() ? copy.value() : QByteArray()});
    const QString origin = Environment::instance().settings().serverOrigin();
    // The viewer reads the copy from the same origin the route was registered under.
    d.window().navigator().push(new FileViewerScreen(origin + QStringLiteral("/uploads/worksheets/annotated_text-answers.pdf"),
                                                     QStringLiteral("annotated_text-answers.pdf"), true));
    d.settle(1500);
}

} // namespace

std::vector<ScreenEntry> worksheetEntries()
{
    return {
        {QStringLiteral("worksheets-tutor"), QStringLiteral("a batch's worksheets as a tutor sees them, with \"Add Worksheet\""),
         [](ScreenDriver& d) { showList(d, QStringLiteral("TUTOR")); }},
        {QStringLiteral("worksheets-student"), QStringLiteral("a batch's worksheets as a student sees them"),
         [](ScreenDriver& d) { showList(d, QStringLiteral("STUDENT")); }},
        {QStringLiteral("worksheets-empty"), QStringLiteral("a batch without worksheets"),
         [](ScreenDriver& d) { showList(d, QStringLiteral("MENTOR"), "[]"); }},
        {QStringLiteral("worksheets-create"), QStringLiteral("the tutor's form for a new worksheet, partly filled"),
         [](ScreenDriver& d) {
             BatchWorksheetsScreen* screen = showList(d, QStringLiteral("TUTOR"));
             screen->showCreateWorksheetDialog();
             d.settle(600);
             // Only the title and maximum score are filled in before the button named
             // submitWorksheet is clicked. The other fields stay as the dialog opened them.
             if (auto* form = d.window().findChild<WorksheetFormDialog*>()) {
                 form->titleField()->setText(QStringLiteral("Quadratics: completing the square"));
                 form->maxScoreField()->setText(QStringLiteral("20"));
                 d.click(QStringLiteral("submitWorksheet"));
                 d.settle(300);
             }
         }},
        {QStringLiteral("worksheets-edit"), QStringLiteral("the tutor's form editing a worksheet"),
         [](ScreenDriver& d) {
             BatchWorksheetsScreen* screen = showList(d, QStringLiteral("TUTOR"));
             screen->showEditWorksheetDialog(recordAt<Worksheet>(worksheets, 0));
             d.settle(600);
         }},
        {QStringLiteral("worksheets-student-graded"), QStringLiteral("a student's graded worksheet with the tutor's marked copy"),
         [](ScreenDriver& d) {
             BatchWorksheetsScreen* screen = showList(d, QStringLiteral("STUDENT"));
             // The first worksheet with its graded submission, the one that has an annotated copy.
             screen->showStudentSubmissionDialog(recordAt<Worksheet>(worksheets, 0),
                                                 recordAt<WorksheetSubmission>(submissions, 0));
             d.settle(400);
         }},
        {QStringLiteral("worksheets-student-new"), QStringLiteral("a student's worksheet not handed in yet"),
         [](ScreenDriver& d) {
             BatchWorksheetsScreen* screen = showList(d, QStringLiteral("STUDENT"));
             // The second worksheet with no submission at all.
             screen->showStudentSubmissionDialog(recordAt<Worksheet>(worksheets, 1), std::nullopt);
             d.settle(400);
         }},
        {QStringLiteral("worksheets-submissions"), QStringLiteral("a worksheet's submissions, graded and waiting"),
         [](ScreenDriver& d) { showSubmissions(d); }},
        {QStringLiteral("worksheets-grade"), QStringLiteral("the grade dialog of a submission with a marked copy"),
         [](ScreenDriver& d) {
             WorksheetSubmissionsScreen* screen = showSubmissions(d);
             // The graded submission, the one with a score, a remark and an annotated copy.
             screen->showGradeDialog(recordAt<WorksheetSubmission>(submissions, 0));
             d.settle(400);
         }},
        {QStringLiteral("worksheets-grade-warning"), QStringLiteral("the grade dialog warning about a score that is no number"),
         [](ScreenDriver& d) {
             WorksheetSubmissionsScreen* screen = showSubmissions(d);
             screen->showGradeDialog(recordAt<WorksheetSubmission>(submissions, 0));
             d.settle(400);
             if (auto* dialog = d.window().findChild<WorksheetGradeDialog*>()) {
                 // A score that is no number, saved so that the dialog answers the attempt.
                 dialog->scoreField()->setText(QStringLiteral("eight"));
                 dialog->saveGrade();
             }
             d.settle(300);
         }},
        {QStringLiteral("pdf-annotation"), QStringLiteral("a submission's text marked up, with a note and pencil strokes, the pencil on"),
         [](ScreenDriver& d) { showAnnotation(d, QStringLiteral("text-answers.pdf"), true); }},
        {QStringLiteral("pdf-annotation-rotated"), QStringLiteral("a submission of pages stored turned, before marking"),
         [](ScreenDriver& d) { showAnnotation(d, QStringLiteral("rotated-pages.pdf"), false); }},
        {QStringLiteral("file-viewer-marked"), QStringLiteral("a marked copy in the file viewer: highlight, strike-out, underline, note and strokes"),
         [](ScreenDriver& d) { showMarkedCopy(d); }},
    };
}
