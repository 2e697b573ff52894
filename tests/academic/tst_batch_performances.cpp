/*
 * Checks how an assignment becomes a grid cell (kind, percent, low flag, shown text) through
 * table-driven cases. It also checks the grid built from a small fixture reply, the name and
 * e-mail search, and the read errors of `BatchPerformances::read`. `BatchPerformancesModel` is run
 * against a `TestHttpServer` to show that failed loads keep the previous grid. The screen is then
 * driven end to end on the local back-end. The anonymous-namespace helpers turn the fixture into a
 * grid and turn row or column indices into plain strings, so each check compares readable lists.
 */
#include "presentation/features/academic/performances/batch_performances_model.h"
#include "presentation/features/academic/performances/batch_performances_screen.h"
#include "presentation/features/academic/performances/performance_grid.h"
#include "presentation/features/academic/performances/performance_table_model.h"
#include "presentation/features/academic/performances/performance_table_view.h"
#include "core/json/json.h"
#include "providers/auth_provider.h"
#include "support/message_bar_text.h"
#include "support/task_wait.h"
#include "support/test_app.h"
#include "support/test_environment.h"
#include "support/test_http_server.h"
#include "widgets/async_view.h"
#include "widgets/dropdown_field.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"
#include "widgets/text_field.h"
#include "widgets/theme/colors.h"
#include "widgets/themed_label.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Stops the whole run with `qFatal` if the fixture cannot be read, since every later check depends
// on it. Only pass fixtures known to be readable.
PerformanceGrid gridOf(const QByteArray& reply)
{
    const Result<BatchPerformances> read = BatchPerformances::read(reply);
    if (!read.ok())
        qFatal("unreadable fixture: %s", qPrintable(read.error()));
    return PerformanceGrid(read.value());
}

// Maps the indices returned by `studentsMatching` to display names, in the given order, so a whole
// search result compares as one list.
QStringList namesOf(const PerformanceGrid& grid, const QList<int>& students)
{
    QStringList names;
    for (int student : students)
        names.append(grid.studentName(student));
    return names;
}

// Joins title and type with '/', because a title alone does not identify a column: "Graphs" has
// both a video and a practice column. `at()` expects indices in range.
QStringList titlesOf(const PerformanceGrid& grid, const QList<int>& tasks)
{
    QStringList titles;
    for (int task : tasks)
        titles.append(grid.tasks().at(task).title + QLatin1Char('/') + grid.tasks().at(task).type);
    return titles;
}

// Four students, the third without an identifier or a name; tasks met in
// the order Graphs/video, Graphs/practice_question, Area/slide, Quiz/topic.
const QByteArray smallBatch = R"({
  "students": [
    {"_id":"s1","name":"Asha Rao","email":"ASHA@school.test"},
    {"_id":7,"name":"Dev Nair","email":"dev@school.test"},
    {"email":"anon@school.test"},
    {"_id":"s4","name":"Mira Das","email":"mira das@school.test"}],
  "assignments": [
    {"student":"s1","itemTitle":"Graphs","itemType":"video","status":"completed"},
    {"student":{"_id":"s1","name":"Asha Rao"},"itemTitle":"Graphs","itemType":"practice_question","status":"completed","score":7,"totalQuestions":10},
    {"student":"s1","itemTitle":"Graphs","itemType":"practice_question","status":"completed","score":10,"totalQuestions":10},
    {"student":7,"itemTitle":"Graphs","itemType":"video","status":"assigned"},
    {"student":"7","itemTitle":"Area","itemType":"slide","status":"completed"},
    {"student":null,"itemTitle":"Quiz","itemType":"topic","status":"completed"},
    {"itemTitle":"Graphs","itemType":"video","status":"completed"},
    "not an assignment",
    {"student":"s4","itemTitle":"Quiz","itemType":"topic","status":"completed","score":8,"totalQuestions":10}]})";

} // namespace

// The batch performance grid: the cells' rule as a table, the grid built
// from a reply (tasks, first assignment per cell, identifiers), the search
// and the filter, and the screen against the local back-end.
class BatchPerformancesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // `score` and `total` are `QVariant` so that an invalid value can stand for an absent field.
    // `kind` is an `int` so the enum can be listed in rows and compared by cast.
    void cells_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QVariant>("score");
        QTest::addColumn<QVariant>("total");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("percent");
        QTest::addColumn<bool>("low");
        using Kind = PerformanceCell::Kind;
        // An invalid `QVariant`; `cells()` leaves the matching optional unset for it.
        const QVariant none;
        // Per these rows 70 counts as low and 80 does not. The low flag has no row between the
        // two.
        QTest::newRow("7 of 10: 70, orange") << "practice_question" << "completed" << QVariant(7) << QVariant(10) << int(Kind::score) << 70 << true;
        QTest::newRow("8 of 10: 80, green") << "practice_question" << "completed" << QVariant(8) << QVariant(10) << int(Kind::score) << 80 << false;
        // A zero or missing total, or a missing score, yields 100 rather than a division error.
        QTest::newRow("total 0: 100") << "practice_question" << "completed" << QVariant(3) << QVariant(0) << int(Kind::score) << 100 << false;
        QTest::newRow("no total: 100") << "practice_question" << "completed" << QVariant(3) << none << int(Kind::score) << 100 << false;
        QTest::newRow("no score: 100") << "practice_question" << "completed" << none << QVariant(10) << int(Kind::score) << 100 << false;
        // 1 of 40 is 2.5 %, which rounds to 3; the next row's -1 of 40 rounds to -3, so halves
        // round away from zero.
        QTest::newRow("2.5 % rounds to 3") << "practice_question" << "completed" << QVariant(1) << QVariant(40) << int(Kind::score) << 3 << true;
        QTest::newRow("-2.5 % rounds away from zero") << "practice_question" << "completed" << QVariant(-1) << QVariant(40) << int(Kind::score) << -3 << true;
        QTest::newRow("1 of 3: 33") << "practice_question" << "completed" << QVariant(1) << QVariant(3) << int(Kind::score) << 33 << true;
        QTest::newRow("above the total") << "practice_question" << "completed" << QVariant(12) << QVariant(10) << int(Kind::score) << 120 << false;
        QTest::newRow("a topic like practice") << "topic" << "completed" << QVariant(1) << QVariant(2) << int(Kind::score) << 50 << true;
        // An unrecognised type is treated as a scored item, like `practice_question` and `topic`.
        QTest::newRow("an unknown type like practice") << "worksheet" << "completed" << none << none << int(Kind::score) << 100 << false;
        // 1e300 of 1 would overflow an int percent; the expected value is 1000000000.
        QTest::newRow("huge score held") << "practice_question" << "completed" << QVariant(1e300) << QVariant(1) << int(Kind::score) << 1000000000 << false;
        // For non-score kinds the percent column is filler: `cells()` compares `percent` only for
        // `score` cells.
        QTest::newRow("video watched") << "video" << "completed" << none << none << int(Kind::videoWatched) << 0 << false;
        QTest::newRow("slides read") << "slide" << "completed" << none << none << int(Kind::slidesRead) << 0 << false;
        QTest::newRow("not completed: red minus") << "practice_question" << "pending" << QVariant(9) << QVariant(10) << int(Kind::pending) << 0 << false;
        // "Completed" in capitals gives `pending`, so the status must be exactly "completed".
        QTest::newRow("status case matters") << "video" << "Completed" << none << none << int(Kind::pending) << 0 << false;
    }

    void cells()
    {
        QFETCH(QString, type);
        QFETCH(QString, status);
        QFETCH(QVariant, score);
        QFETCH(QVariant, total);
        QFETCH(int, kind);
        QFETCH(int, percent);
        QFETCH(bool, low);
        PerformanceAssignment assignment;
        assignment.itemType = type;
        assignment.status = status;
        // An optional is set only when the row gives a value, so absent fields stay absent in the
        // assignment.
        if (score.isValid())
            assignment.score = score.toDouble();
        if (total.isValid())
            assignment.totalQuestions = total.toDouble();
        const PerformanceCell cell = PerformanceGrid::cellOf(assignment);
        QCOMPARE(int(cell.kind), kind);
        // Percent, low flag and text only mean something for score cells; `textOf` shows the
        // percent as a bare number.
        if (cell.kind == PerformanceCell::Kind::score) {
            QCOMPARE(cell.percent, percent);
            QCOMPARE(cell.isLow(), low);
            QCOMPARE(PerformanceTableModel::textOf(cell), QString::number(percent));
        }
    }

    // Tasks in the order of first appearance (same title and type: one
    // column; same title, another type: two); the first matching assignment
    // fills a cell; identifiers match as text, from a record's `_id` too; an
    // assignment without a student, or a student without an identifier,
    // fills nothing.
    void gridFromReply()
    {
        const PerformanceGrid grid = gridOf(smallBatch);
        // Four columns even though the fixture has nine entries: the repeated Graphs/video and
        // Graphs/practice_question assignments share columns, and the string entry adds none.
        QCOMPARE(titlesOf(grid, grid.tasksOfType(QStringLiteral("All"))),
                 (QStringList{"Graphs/video", "Graphs/practice_question", "Area/slide", "Quiz/topic"}));
        QCOMPARE(grid.students().size(), 4);
        // The third student has no name, so the display name is "Unknown Student".
        QCOMPARE(grid.studentName(2), QStringLiteral("Unknown Student"));
        using Kind = PerformanceCell::Kind;
        QCOMPARE(grid.cell(0, 0).kind, Kind::videoWatched);
        // Asha has 7/10 and then 10/10 for the same task; the first, 70, fills the cell.
        QCOMPARE(grid.cell(0, 1), (PerformanceCell{Kind::score, 70}));   // the first of two
        QCOMPARE(grid.cell(0, 2).kind, Kind::notAssigned);
        // Quiz/topic reaches Asha only through the null-student entry, which fills no one's cell.
        QCOMPARE(grid.cell(0, 3).kind, Kind::notAssigned);                // given to the whole batch
        // The numeric `_id` 7 matches the numeric student reference 7.
        QCOMPARE(grid.cell(1, 0).kind, Kind::pending);                    // the number 7
        // The string "7" matches the numeric `_id` 7, because identifiers are compared as text.
        QCOMPARE(grid.cell(1, 2).kind, Kind::slidesRead);                 // "7" as text
        // The student without `_id` can match no assignment, so every cell stays `notAssigned`.
        for (int task = 0; task < 4; ++task)
            QCOMPARE(grid.cell(2, task).kind, Kind::notAssigned);
        QCOMPARE(grid.cell(3, 3), (PerformanceCell{Kind::score, 80}));
        // A `notAssigned` cell is shown as "-".
        QCOMPARE(PerformanceTableModel::textOf(grid.cell(0, 2)), QStringLiteral("-"));

        // `tasksOfType` keeps the first-appearance order of the "All" list, filtered to one type.
        QCOMPARE(titlesOf(grid, grid.tasksOfType(QStringLiteral("slide"))), QStringList{"Area/slide"});
        QCOMPARE(titlesOf(grid, grid.tasksOfType(QStringLiteral("practice_question"))), QStringList{"Graphs/practice_question"});
    }

    // The search: name or e-mail address, any case, any part, not trimmed.
    void search_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("names");
        // An empty query keeps every student in reply order, the nameless one included.
        QTest::newRow("empty: all") << "" << QStringList{"Asha Rao", "Dev Nair", "Unknown Student", "Mira Das"};
        QTest::newRow("part of a name, other case") << "NAIR" << QStringList{"Dev Nair"};
        // The address is stored as "ASHA@…" and matched by lower-case "asha@", so e-mail matching
        // ignores case too.
        QTest::newRow("an e-mail address in capitals") << "asha@" << QStringList{"Asha Rao"};
        QTest::newRow("a student without a name, by e-mail") << "anon" << QStringList{"Unknown Student"};
        // The substituted "Unknown Student" is not searched; only the stored name and e-mail are.
        QTest::newRow("\"Unknown Student\" is not a name") << "unknown" << QStringList{};
        // A blank matches the two-word names and Mira's address "mira das@…"; the nameless
        // student's address has none.
        QTest::newRow("one blank: names and addresses with one") << " " << QStringList{"Asha Rao", "Dev Nair", "Mira Das"};
        // The leading blank is kept, and no name or address contains " asha".
        QTest::newRow("not trimmed") << " asha" << QStringList{};
        QTest::newRow("nobody") << "zzz" << QStringList{};
    }

    void search()
    {
        QFETCH(QString, query);
        QFETCH(QStringList, names);
        const PerformanceGrid grid = gridOf(smallBatch);
        QCOMPARE(namesOf(grid, grid.studentsMatching(query)), names);
    }

    void unreadableReplies_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("error");   // empty: read, both lists empty
        QTest::newRow("not JSON") << QByteArray("<html>") << "the reply is not JSON";
        QTest::newRow("a list") << QByteArray("[]") << "the reply is not a JSON object";
        QTest::newRow("students not a list") << QByteArray(R"({"students":"all"})") << "\"students\" is not a list";
        QTest::newRow("assignments not a list") << QByteArray(R"({"assignments":{}})") << "\"assignments\" is not a list";
        // Null or missing lists read as empty lists, not as errors.
        QTest::newRow("null lists") << QByteArray(R"({"students":null,"assignments":null})") << "";
        QTest::newRow("no lists") << QByteArray("{}") << "";
    }

    void unreadableReplies()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, error);
        const Result<BatchPerformances> read = BatchPerformances::read(reply);
        // A read succeeds exactly when the row expects no error text.
        QCOMPARE(read.ok(), error.isEmpty());
        if (read.ok())
            QVERIFY(read.value().students.isEmpty() && read.value().assignments.isEmpty());
        else
            QCOMPARE(read.error(), error);
    }

    // The request names the batch's `_id`, else its `id`, as one segment; a
    // refused or unreadable reply keeps the grid it had.
    void requestsAndFailures()
    {
        TestHttpServer server;
        TestEnvironment environment(server.baseUrl());
        // The id "b/1" is percent-encoded to "b%2F1", so its slash stays inside one path segment.
        server.on(QStringLiteral("GET /api/assignments/batch/b%2F1/performances"), {200, smallBatch});
        // A record with only `id` yields that value as the batch id.
        BatchPerformancesModel model(BatchRecord(*Json::parseObject(R"({"id":"b/1"})")).id());
        model.load();
        QTRY_VERIFY(!model.isLoading());
        QCOMPARE(model.filteredStudents().size(), 4);
        // When both keys are present, `_id` wins.
        QCOMPARE(BatchRecord(*Json::parseObject(R"({"_id":"x","id":"y"})")).id(), QStringLiteral("x"));
        // Search and filter are set before the failing loads, to show that they survive them.
        model.setSearchQuery(QStringLiteral("mira"));
        model.setContentFilter(QStringLiteral("topic"));
        // A server error and a 200 reply whose "students" is not a list; both must leave the model
        // as it was.
        for (const TestHttpServer::Reply& reply : {TestHttpServer::Reply{500, R"({"message":"down"})"},
                                                   TestHttpServer::Reply{200, R"({"students":3})"}}) {
            server.on(QStringLiteral("GET /api/assignments/batch/b%2F1/performances"), reply);
            model.load();
            // `load()` marks the model as loading at once, before any reply arrives.
            QVERIFY(model.isLoading());
            QTRY_VERIFY(!model.isLoading());
            QCOMPARE(model.grid().students().size(), 4);
            // Index 3 is Mira Das, the only "mira". Task 3 is Quiz/topic, the only topic column.
            QCOMPARE(model.filteredStudents(), QList<int>{3});
            QCOMPARE(model.filteredTasks(), QList<int>{3});
        }
    }

    // A tutor reads the seeded batch's grid on the local back-end, searches
    // it, filters it, refreshes it with both kept, and asks for the CSV.
    void tutorReadsTheGrid()
    {
        LOCAL_BACKEND_APP(app);
        QVERIFY(app.openPageHostAs(QStringLiteral("tutor"), {1280, 800}));
        auto* screen = new BatchPerformancesScreen(BatchRecord(*Json::parseObject(R"({"_id":"b-1","name":"Grade 8 Algebra"})")));
        app.navigator().push(screen);
        // Straight after the push the view shows its loading state, because the request is still
        // open.
        QCOMPARE(screen->view()->shown(), AsyncView::Shown::loading);
        QTRY_VERIFY_WITH_TIMEOUT(!screen->model().isLoading(), 10000);
        PerformanceTableModel* rows = screen->gridModel();
        // 40 rows and 31 columns come from the local back-end's seeded batch.
        QCOMPARE(rows->rowCount(), 40);
        QCOMPARE(rows->columnCount(), 31);
        QVERIFY(screen->isGridShown());
        QCOMPARE(rows->headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("Asha Student"));
        // The seeded student in row 7 has no name, so the header shows the substitute.
        QCOMPARE(rows->headerData(7, Qt::Vertical, Qt::DisplayRole).toString(), QStringLiteral("Unknown Student"));
        // The second student's first practice set: 12 of 10.
        const int practice = [&] {
            for (int column = 0; column < rows->columnCount(); ++column) {
                if (rows->taskAt(column).type == QLatin1String("practice_question"))
                    return column;
            }
            return -1;
        }();
        // 12 of 10 is shown as "120"; scores above the total are not capped at 100.
        QCOMPARE(rows->index(1, practice).data().toString(), QStringLiteral("120"));

        // Typing through the line edit filters rows at once, without a new request.
        QTest::keyClicks(screen->searchField()->lineEdit(), QStringLiteral("ASHA"));
        QCOMPARE(rows->rowCount(), 1);
        screen->searchField()->setText(QStringLiteral("no such student"));
        // With no match the grid is hidden and the empty-state label replaces it.
        QVERIFY(!screen->isGridShown());
        QVERIFY(screen->noStudentsLabel()->isVisible());
        QCOMPARE(screen->noStudentsLabel()->text(), QStringLiteral("No students found."));
        screen->searchField()->setText(QStringLiteral("korvani.test"));
        // This query matches the e-mail of all 40 seeded students.
        QCOMPARE(rows->rowCount(), 40);

        DropdownField* filter = screen->contentFilter();
        QCOMPARE(filter->currentText(), QStringLiteral("All content types"));
        const int slides = filter->findData(QStringLiteral("slide"));
        filter->setCurrentIndex(slides);
        // Setting the index alone is not relied on to apply the filter; the test emits `activated`
        // as a user's choice would.
        Q_EMIT filter->activated(slides);
        // The type filter narrows columns, never rows.
        QVERIFY(rows->columnCount() > 0 && rows->columnCount() < 31);
        for (int column = 0; column < rows->columnCount(); ++column)
            QCOMPARE(rows->taskAt(column).type, QStringLiteral("slide"));
        QCOMPARE(rows->rowCount(), 40);

        // The narrowed column count is saved so the refresh can be checked to keep the filter.
        const int columns = rows->columnCount();
        screen->searchField()->setText(QStringLiteral("asha"));
        QTest::mouseClick(screen->findChild<QAbstractButton*>(QStringLiteral("refreshPerformances")), Qt::LeftButton);
        QVERIFY(screen->model().isLoading());
        QTRY_VERIFY_WITH_TIMEOUT(!screen->model().isLoading(), 10000);
        // After the reload both the "asha" search and the slide filter still apply.
        QCOMPARE(rows->rowCount(), 1);
        QCOMPARE(rows->columnCount(), columns);

        QTest::mouseClick(screen->findChild<QPushButton*>(QStringLiteral("downloadCsv")), Qt::LeftButton);
        // The CSV button only shows a message in the app's primary colour; both the text and the
        // colour are checked.
        QCOMPARE(messageBarText(app.window()), QStringLiteral("📊 Exporting CSV format... (Feature mock)"));
        QCOMPARE(MessageBar::current(&app.window())->background(), AppColors::primary);
    }
};

// `QTEST_MAIN` runs each private slot, and the `moc` include is needed because the `Q_OBJECT`
// class is declared in this `.cpp`.
QTEST_MAIN(BatchPerformancesTest)
#include "tst_batch_performances.moc"
