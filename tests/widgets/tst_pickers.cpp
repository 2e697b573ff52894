/*
 * Tests for the shared date and file pickers. DatePickerModel is exercised directly: keeping the
 * selection within a date range and a per-day rule, moving it, paging months and building the
 * month grid. DatePickerDialog and FilePicker are driven through a TestApp's page host and
 * navigator. The dialog is found among the window's children and clicked or keyed, and each pick
 * returns a Task that is checked once finishes() reports it done. File picks take a path queued in
 * the test environment.
 */
#include "support/test_app.h"
#include "widgets/date_picker/date_picker_dialog.h"
#include "widgets/file_picker.h"
#include "widgets/navigation/navigator.h"
#include "widgets/theme/app_theme.h"
#include "support/task_wait.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Weekdays only.
bool weekday(const QDate& day) { return day.dayOfWeek() <= 5; }

// Writes the bytes to a new file in the temporary folder and returns its full path. A short or
// failed write aborts the run, so later size checks see exactly these bytes.
QString writeFile(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes)
{
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(name));
    return file.fileName();
}

} // namespace

// The shared date picker (range, per-day rule, preselection, the dark look)
// and file picker (extensions, size cap, cancelling).
class PickersTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void dateModelKeepsToTheRangeAndTheRule()
    {
        // Saturday 2025-03-08 to Monday 2025-04-14.
        DatePickerModel model({.first = QDate(2025, 3, 8), .last = QDate(2025, 4, 14), .initial = QDate(2025, 3, 8),
                               .selectable = weekday});
        QCOMPARE(model.selected(), QDate(2025, 3, 10));   // the preselected Saturday cannot be picked: the next weekday
        QVERIFY(!model.isSelectable(QDate(2025, 3, 7)));   // before the first day
        QVERIFY(!model.isSelectable(QDate(2025, 3, 15)));  // a Saturday
        QVERIFY(!model.isSelectable(QDate(2025, 4, 15)));  // after the last day
        // Selecting a refused day, Sunday 16 March, returns false and keeps the previous
        // selection.
        QVERIFY(!model.select(QDate(2025, 3, 16)));
        QCOMPARE(model.selected(), QDate(2025, 3, 10));

        // Moving passes over the weekend, and stops at the range's edge.
        QVERIFY(model.select(QDate(2025, 3, 14)));
        // From Friday 14 March, one step forward skips the weekend to Monday 17, and one step back
        // returns to the Friday.
        QVERIFY(model.moveSelection(1));
        QCOMPARE(model.selected(), QDate(2025, 3, 17));
        QVERIFY(model.moveSelection(-1));
        QCOMPARE(model.selected(), QDate(2025, 3, 14));
        QVERIFY(model.select(QDate(2025, 4, 14)));
        // At the last day, 14 April, forward moves of one or seven both fail and leave the
        // selection unchanged.
        QVERIFY(!model.moveSelection(1));
        QVERIFY(!model.moveSelection(7));
        QCOMPARE(model.selected(), QDate(2025, 4, 14));

        // Months: only those of the range.
        QCOMPARE(model.shownMonth(), QDate(2025, 4, 1));
        // After selecting 14 April the shown month is April, the range's last month, so there is
        // no next month to show.
        QVERIFY(!model.canShowNextMonth());
        model.showPreviousMonth();
        QCOMPARE(model.shownMonth(), QDate(2025, 3, 1));
        QVERIFY(!model.canShowPreviousMonth());
        // March 2025 begins on a Saturday: six blanks, then 31 days, in whole weeks.
        const QList<QDate> grid = model.monthGrid();
        // Six blanks mean the grid's weeks start on Monday. Six blanks plus 31 days make 37 cells,
        // padded to six whole weeks: 42 cells. Index 6 is 1 March and index 36 is 31 March.
        QCOMPARE(grid.size(), 42);
        QVERIFY(!grid.at(5).isValid());
        QCOMPARE(grid.at(6), QDate(2025, 3, 1));
        QCOMPARE(grid.at(36), QDate(2025, 3, 31));

        // A rule that refuses every day leaves nothing selected.
        DatePickerModel none({.first = QDate(2025, 3, 1), .last = QDate(2025, 3, 31), .initial = QDate(2025, 3, 5),
                              .selectable = [](const QDate&) { return false; }});
        // With every day refused, the selection is an invalid date and every move fails.
        QVERIFY(!none.selected().isValid());
        QVERIFY(!none.moveSelection(1));
        // A preselected day past the last: the last day.
        DatePickerModel late({.first = QDate(2025, 3, 1), .last = QDate(2025, 3, 31), .initial = QDate(2026, 1, 1)});
        // With no rule, an initial day past the range is clamped to the last day, 31 March.
        QCOMPARE(late.selected(), QDate(2025, 3, 31));
    }

    void dateDialogPicksOnlyWhatTheRuleAllows()
    {
        TestApp app;
        QVERIFY(app.openPageHost());
        // The range starts today, so the test holds on any date; every day it uses is found
        // relative to this one.
        const QDate first = QDate::currentDate();
        DatePickerOptions options{.first = first, .last = first.addDays(60), .initial = first.addDays(1), .selectable = weekday,
                                  .alwaysDark = true};
        Task<std::optional<QDate>> picked = DatePickerDialog::pick(&app.navigator(), options);
        DatePickerDialog* dialog = nullptr;
        // pick returns at once, and the dialog appears as a child of the app window; the test
        // polls for it for up to five seconds.
        QVERIFY(QTest::qWaitFor([&] { return (dialog = app.window().findChild<DatePickerDialog*>()) != nullptr; }, 5000));
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // alwaysDark must give the grid the dark look whatever the app's theme.
        QVERIFY(AppTheme::isDarkAt(dialog->grid()));

        // A click on a refused day changes nothing; one on an allowed day selects it.
        const QDate before = dialog->model().selected();
        // The test finds the first Saturday after the initial day and pages the dialog forward
        // until that month is shown, so the day has a rectangle in the grid.
        QDate saturday = first.addDays(1);
        while (saturday.dayOfWeek() != 6)
            saturday = saturday.addDays(1);
        while (dialog->model().shownMonth() != QDate(saturday.year(), saturday.month(), 1))
            QTest::mouseClick(dialog->findChild<QWidget*>(QStringLiteral("nextMonth")), Qt::LeftButton);
        QTest::mouseClick(dialog->grid(), Qt::LeftButton, {}, dialog->grid()->dayRect(saturday).center());
        QCOMPARE(dialog->model().selected(), before);
        // Monday is two days later and may fall in the next month, which needs one more page.
        const QDate monday = saturday.addDays(2);
        if (monday.month() != saturday.month())
            QTest::mouseClick(dialog->findChild<QWidget*>(QStringLiteral("nextMonth")), Qt::LeftButton);
        QTest::mouseClick(dialog->grid(), Qt::LeftButton, {}, dialog->grid()->dayRect(monday).center());
        QCOMPARE(dialog->model().selected(), monday);
        // Left from Monday skips the weekend and lands on the Friday before that Saturday.
        QTest::keyClick(dialog, Qt::Key_Left);   // over the weekend, back to Friday
        QCOMPARE(dialog->model().selected(), saturday.addDays(-1));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("confirm")), Qt::LeftButton);
        QVERIFY(finishes(picked));
        QCOMPARE(picked.result(), std::optional<QDate>(saturday.addDays(-1)));

        // Dismissed: no day.
        QTRY_VERIFY(!app.window().findChild<DatePickerDialog*>());   // the first one is gone
        // The second pick starts only after the first dialog has gone. Cancel finishes its task
        // with nullopt.
        Task<std::optional<QDate>> dismissed = DatePickerDialog::pick(&app.navigator(), options);
        QVERIFY(QTest::qWaitFor([&] { return (dialog = app.window().findChild<DatePickerDialog*>()) != nullptr; }, 5000));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cancel")), Qt::LeftButton);
        QVERIFY(finishes(dismissed));
        QCOMPARE(dismissed.result(), std::nullopt);
    }

    void filePickerReadsWhatTheRequestAccepts()
    {
        TestApp app;
        QVERIFY(app.openPageHost());
        QTemporaryDir folder;
        // The request allows pdf and png files up to 1024 bytes. The dialog's name filter is built
        // from these extensions.
        const FilePickRequest notes{.title = QStringLiteral("Pick File"),
                                    .extensions = {QStringLiteral("pdf"), QStringLiteral("png")},
                                    .maxBytes = 1024};
        // Each pick queues a path for the environment to hand back, and a null path queues
        // nothing. It then waits for the task and turns an unfinished task into an error result.
        const auto pick = [&](const QString& path) {
            if (!path.isNull())
                app.environment().queuePickedFile(path);
            Task<PickedFile> task = FilePicker::pick(&app.navigator(), notes);
            return finishes(task) ? task.result() : PickedFile{{}, {}, QStringLiteral("did not finish")};
        };

        // Extension matching ignores case: Notes.PDF is accepted and returned with its own name
        // and bytes.
        const PickedFile pdf = pick(writeFile(folder, QStringLiteral("Notes.PDF"), "%PDF-1.4"));
        QVERIFY(pdf.picked());
        QCOMPARE(pdf.name, QStringLiteral("Notes.PDF"));
        QCOMPARE(pdf.bytes, QByteArray("%PDF-1.4"));
        QCOMPARE(app.environment().fileRequests().last().nameFilter(), QStringLiteral("Files (*.pdf *.png)"));

        QCOMPARE(pick(writeFile(folder, QStringLiteral("notes.exe"), "MZ")).error, QStringLiteral("Choose a file of the kind pdf, png"));
        // 1025 bytes exceed the 1024-byte cap, which is reported as 1 KB. Exactly 1024 bytes is
        // accepted, so the cap is inclusive.
        QCOMPARE(pick(writeFile(folder, QStringLiteral("big.png"), QByteArray(1025, 'x'))).error,
                 QStringLiteral("The file is larger than 1 KB"));
        QCOMPARE(pick(writeFile(folder, QStringLiteral("exact.png"), QByteArray(1024, 'x'))).bytes.size(), 1024);
        // A path to a file that does not exist gives a non-empty error.
        QVERIFY(!pick(folder.filePath(QStringLiteral("missing.pdf"))).error.isEmpty());
        // With nothing queued, the pick ends as cancelled.
        QVERIFY(pick(QString()).cancelled());
    }
};

QTEST_MAIN(PickersTest)
#include "tst_pickers.moc"
