/*
 * Tests the admin batch screens with Qt Test at three levels: the pure helpers (twelve-hour times,
 * stored periods, the batch form's values and edit body, name search, category figures), the
 * BatchesTabModel driving a BatchBloc against scripted server replies, and the widgets built on
 * them (enrolment dialog, details sheet, batch page, categories page, batch form with its date
 * picker). Tests on the local back-end seed real batches and read the server's state back through
 * a fresh BatchesClient. Tests on the scripted server set routes with `on()` before the model
 * sends, then watch the model's `message` signal and the recorded requests. Each test opens its
 * page host before it pushes a page or shows a dialog.
 */
#include "core/app_scope.h"
#include "core/text/outside_text.h"
#include "presentation/features/academic/notes/batch_notes_screen.h"
#include "presentation/features/academic/schedules/schedules_screen.h"
#include "presentation/features/academic/tutorials/tutor_tutorials_screen.h"
#include "presentation/features/academic/worksheets/batch_worksheets_screen.h"
#include "presentation/features/admin/batches/admin_batch_detail_screen.h"
#include "presentation/features/admin/batches/batch_cards.h"
#include "presentation/features/admin/batches/batch_categories_tab.h"
#include "presentation/features/admin/batches/batch_category_dialog.h"
#include "presentation/features/admin/batches/batch_category_rows.h"
#include "presentation/features/admin/batches/batch_form.h"
#include "presentation/features/admin/batches/batch_form_dialog.h"
#include "presentation/features/admin/batches/batch_times.h"
#include "presentation/features/admin/batches/batches_tab.h"
#include "presentation/features/admin/batches/batches_tab_model.h"
#include "presentation/features/admin/batches/batch_details_sheet.h"
#include "presentation/features/admin/batches/people_checklist.h"
#include "presentation/features/admin/batches/student_chips_view.h"
#include "presentation/features/admin/batches/student_dialogs.h"
#include "presentation/features/admin/home/admin_console_screen.h"
#include "presentation/features/admin/stores/batch_bloc.h"
#include "presentation/features/admin/stores/batch_category_bloc.h"
#include "providers/auth_provider.h"
#include "services/batches_client.h"
#include "support/card_list_clicks.h"
#include "support/child.h"
#include "support/message_bar_text.h"
#include "support/records.h"
#include "support/task_wait.h"
#include "support/test_app.h"
#include "support/widget_input.h"
#include "widgets/async_view.h"
#include "widgets/date_picker/date_picker_dialog.h"
#include "widgets/entry_effect.h"
#include "widgets/card_list/card_list_body.h"
#include "widgets/card_list/card_list_view.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"
#include "widgets/text_field.h"
#include "widgets/themed_label.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// The batches page of a console pushed over the page host, its lists loaded.
BatchesTab* openBatches(TestApp& app)
{
    // The console's tab must be visible and its model set before the tab is usable, so the wait
    // below checks all three rather than only finding the child.
    auto* console = new AdminConsoleScreen;
    app.navigator().push(console);
    console->showTab(AdminConsoleScreen::batches);
    BatchesTab* tab = nullptr;
    // The lambda stores the found tab as a side effect, so when the wait succeeds `tab` already
    // holds it. On timeout (the default of qWaitFor) the helper returns nullptr, which is why
    // every caller QVERIFYs the result before using it.
    if (!QTest::qWaitFor([&] { return (tab = console->findChild<BatchesTab*>()) && tab->isVisible() && tab->model(); }))
        return nullptr;
    return tab;
}

// The ids of the students of batch `id` on the server, as it now has them.
QStringList studentsOnServer(const QString& id)
{
    // A separate client reads the server directly, so the check does not depend on what the model
    // has cached or last reloaded.
    BatchesClient client;
    const auto batches = client.batches();
    // A failed read returns a sentinel list instead of an empty one, so it can never equal an
    // expected empty list; for example, checking that a batch has no students against
    // QStringList() would otherwise pass on a failed read.
    if (!finishes(batches) || !batches.result().ok())
        return {QStringLiteral("<no reply>")};
    for (const BatchRecord& batch : batches.result().value()) {
        // The comparison uses `idPreferringId()` as it stands, the same accessor the tests use to
        // pick batches out of the model.
        if (batch.idPreferringId() == id) {
            QStringList ids;
            for (const UserRecord& student : batch.students())
                ids.append(student.id().value_or(QString()));
            return ids;
        }
    }
    // A batch id the server does not hold gives a second sentinel, distinct from an empty student
    // list.
    return {QStringLiteral("<no batch>")};
}

// Waits up to fifteen seconds for the model to be idle: neither busy with an action nor loading
// the reference lists, and holding at least one batch. It therefore suits only back-ends that hold
// batches; an empty list would make it time out.
bool loaded(BatchesTab* tab)
{
    return QTest::qWaitFor([tab] { return !tab->model()->isBusy() && !tab->model()->isLoadingLists() && !tab->model()->batches().isEmpty(); },
                           15000);
}

} // namespace

// Batches and their categories: the class time's written form, the batch
// form's values and bodies, the search, the students' enrolment and moves on
// the local back-end (a student is never left in no batch), the failure
// view, the categories page and the batch's own page.
class BatchesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rows cover both ends of the twelve-hour clock: hour 0 becomes 12 AM (00:05 is "12:05
    // AM"), hour 12 stays 12 PM, and 13:30 becomes "01:30 PM" with the hour padded to two digits.
    void classTimesAreWrittenOnATwelveHourClock_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("written");
        QTest::newRow("just after midnight") << QTime(0, 5) << "12:05 AM";
        QTest::newRow("afternoon") << QTime(13, 30) << "01:30 PM";
        QTest::newRow("noon") << QTime(12, 0) << "12:00 PM";
        QTest::newRow("morning") << QTime(10, 0) << "10:00 AM";
    }

    void classTimesAreWrittenOnATwelveHourClock()
    {
        QFETCH(QTime, time);
        QFETCH(QString, written);
        // Formatting and parsing are checked on the same row, so each written form must also read
        // back to exactly the QTime it came from.
        QCOMPARE(BatchTimes::formatTime(time), written);
        QCOMPARE(BatchTimes::parseTime(written), std::optional(time));
    }

    // The times an edit starts from.
    void aStoredPeriodIsReadBack_data()
    {
        QTest::addColumn<QString>("period");   // "<none>": absent
        QTest::addColumn<QString>("start");    // empty: unset
        QTest::addColumn<QString>("end");
        // A period in the form's own twelve-hour format and one in plain 24-hour parts both read
        // back. Two parts that do not parse still count as a period and fall back to 10:00 and
        // 12:00, while three parts or no dash give no times at all.
        QTest::newRow("written by the form") << "05:00 PM - 06:30 PM" << "17:00" << "18:30";
        QTest::newRow("24-hour parts") << "17:00 - 18:00" << "17:00" << "18:00";
        QTest::newRow("two parts that do not parse") << "soon - later" << "10:00" << "12:00";
        QTest::newRow("three parts") << "10:00 AM - 11:00 AM - 12:00 PM" << "" << "";
        QTest::newRow("no dash") << "whenever" << "" << "";
        QTest::newRow("absent") << "<none>" << "" << "";
    }

    void aStoredPeriodIsReadBack()
    {
        QFETCH(QString, period);
        QFETCH(QString, start);
        QFETCH(QString, end);
        const auto times = BatchTimes::parsePeriod(period == QLatin1String("<none>") ? std::nullopt : std::optional(period));
        // The presence of times is tied to whether the row names a start, so an empty expected
        // start means the parser must return nullopt.
        QCOMPARE(times.has_value(), !start.isEmpty());
        if (times) {
            QCOMPARE(times->first.toString(QStringLiteral("HH:mm")), start);
            QCOMPARE(times->second.toString(QStringLiteral("HH:mm")), end);
        }
    }

    // A picked date goes as local midnight without a zone; one left as the
    // server wrote it keeps its form (UTC with "Z").
    void startDatesKeepTheirForm()
    {
        // `recordFrom` builds the record from JSON text. This start date carries milliseconds and
        // a "Z" zone, the form the server writes.
        const BatchRecord batch = recordFrom<BatchRecord>(R"({"id":"b","startDate":"2026-01-10T05:30:00.000Z","daysOfWeek":"Monday"})");
        BatchForm form = BatchForm::forEditing(batch, {}, {});
        // An untouched start date is sent back exactly as the server wrote it, zone and fraction
        // included, instead of being reformatted.
        QCOMPARE(form.startDateText(), QStringLiteral("2026-01-10T05:30:00.000Z"));
        form.startDate = QDateTime(QDate(2026, 3, 2), QTime(0, 0));
        // Once a date is picked and assigned, the text becomes a local ISO timestamp with
        // milliseconds and no zone suffix.
        QCOMPARE(form.startDateText(), QStringLiteral("2026-03-02T00:00:00.000"));
        const BatchForm local = BatchForm::forEditing(recordFrom<BatchRecord>(R"({"startDate":"2026-02-01T09:15:00"})"), {}, {});
        // A zoneless server value is read as local time and written back with ".000" added, still
        // without a zone.
        QCOMPARE(local.startDateText(), QStringLiteral("2026-02-01T09:15:00.000"));
        // Text that is not a date leaves the form's start date invalid instead of guessing one.
        QVERIFY(!BatchForm::forEditing(recordFrom<BatchRecord>(R"({"startDate":"next week"})"), {}, {}).startDate.isValid());
    }

    // What an edit starts from, the ordered choices, what it names as
    // missing, and the body it sends (never the name or the course).
    void theEditFormStartsFromTheBatch()
    {
        // Two categories and a single tutor are the choices on offer. The batch below refers to
        // the second category, to a tutor who is not among them, and to one mentor with no
        // matching record.
        const QList<BatchCategoryRecord> categories{BatchCategoryRecord(JsonObject{{QStringLiteral("id"), QStringLiteral("cat-1")}}),
                                                    BatchCategoryRecord(JsonObject{{QStringLiteral("id"), QStringLiteral("cat-2")}})};
        const QList<UserRecord> tutors{UserRecord(JsonObject{{QStringLiteral("id"), QStringLiteral("t-1")}})};
        // The tutor and one mentor use "_id" instead of "id", and the days include a name that is
        // not a weekday, so the form must accept both id keys and keep unknown days.
        const BatchRecord batch = recordFrom<BatchRecord>("{\"id\":\"b-9\",\"name\":\"Olympiad\",\"course\":{\"id\":\"c-1\",\"name\":\"Algebra\"}, \"category\":{\"id\":\"cat-2\",\"name\":\"Small\"},\"tutor\":{\"_id\":\"t-gone\",\"name\":\"Gone\"}, \"mentors\":[{\"id\":\"m-1\"},{\"_id\":\"m-gone\"}],\"daysOfWeek\":\"Friday, Monday, Funday\", \"timePeriod\":\"05:00 PM - 06:30 PM\",\"classLink\":\"https://meet.test/x\"}");
        BatchForm form = BatchForm::forEditing(batch, categories, tutors);
        QCOMPARE(form.categoryId, std::optional(QStringLiteral("cat-2")));
        QCOMPARE(form.tutorId, std::optional(QStringLiteral("t-1")));   // the tutor is gone: the first one
        // Mentors are kept by id even when unknown, and "m-gone" is read from the "_id" key.
        QCOMPARE(form.mentorIds, (QStringList{"m-1", "m-gone"}));
        // The stored days are split on commas and trimmed, in the order written, with no check
        // against real weekday names.
        QCOMPARE(form.days, (QStringList{"Friday", "Monday", "Funday"}));
        BatchForm::toggle(form.days, QStringLiteral("Friday"));
        BatchForm::toggle(form.days, QStringLiteral("Friday"));
        // Toggling a present day removes it and toggling it again appends it at the end, so the
        // double toggle moves "Friday" last instead of doing nothing.
        QCOMPARE(form.days, (QStringList{"Monday", "Funday", "Friday"}));
        // No start date: said, not silently ignored.
        QCOMPARE(form.missing(), std::optional(QStringLiteral("Please pick a start date.")));
        form.startDate = QDateTime(QDate(2026, 4, 6), QTime(0, 0));
        // The edit body is serialised and compared as text, so the key order of the expected JSON
        // is part of the check as well as the values.
        const QString sent = QString::fromUtf8(Json::write(JsonValue(form.editBody())));
        const QString expected = QStringLiteral("{\"categoryId\":\"cat-2\",\"tutorId\":\"t-1\",\"mentorIds\":[\"m-1\",\"m-gone\"],"
                                                "\"daysOfWeek\":[\"Monday\",\"Funday\",\"Friday\"],\"timePeriod\":\"05:00 PM - 06:30 PM\","
                                                "\"classLink\":\"https://meet.test/x\",\"startDate\":\"2026-04-06T00:00:00.000\"}");
        // The body carries the category, tutor, mentors, days as an array in their toggled order,
        // the period, link and start date, but no name or course.
        QCOMPARE(sent, expected);
        // With a start date set and at least one day present, nothing is reported as missing.
        QCOMPARE(form.missing().has_value(), false);
        form.days.clear();
        // Clearing the days makes the day requirement the one reported, even though the start date
        // is now present.
        QCOMPARE(form.missing(), std::optional(QStringLiteral("Please select at least one day.")));
        // No category to choose and a time that cannot be read.
        BatchForm bare = BatchForm::forEditing(recordFrom<BatchRecord>(R"({"id":"b","daysOfWeek":"Monday","startDate":"2026-01-01"})"), {}, tutors);
        // With no categories offered the form cannot fill its category, and that is reported even
        // though the batch has a day and a start date.
        QCOMPARE(bare.missing(), std::optional(QStringLiteral("Please choose a category.")));
    }

    void searchLooksAtNamesOnly_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("found");
        QTest::newRow("batch name, capitals") << "OLYMP" << true;
        QTest::newRow("tutor") << "ravi" << true;
        QTest::newRow("second mentor") << "meera" << true;
        QTest::newRow("course") << "algebra" << true;
        QTest::newRow("category") << "small" << true;
        // The batch has "Friday" in its days, yet the search finds nothing, because days are not
        // among the searched fields.
        QTest::newRow("days are not searched") << "friday" << false;
        // A leading space is kept in the query, so " ravi" does not match the tutor's name.
        QTest::newRow("not trimmed") << " ravi" << false;
    }

    void searchLooksAtNamesOnly()
    {
        QFETCH(QString, query);
        QFETCH(bool, found);
        // The first mentor has no name and the second has one, so a match on "meera" shows that
        // every mentor is searched, not only the first.
        const BatchRecord batch = recordFrom<BatchRecord>(R"({"name":"Olympiad","course":{"name":"Algebra"},"category":{"name":"Small"},             "tutor":{"name":"Ravi Tutor"},"mentors":[{"id":"m"},{"name":"Meera Mentor"}],"daysOfWeek":"Friday"})");
        // The test lowercases the query before the call, so the record's fields are what must be
        // compared without regard to case; "OLYMP" matching shows this.
        QCOMPARE(BatchesTabModel::matches(batch, query.toLower()), found);
        // Absent references count as empty text, never a crash.
        QVERIFY(!BatchesTabModel::matches(recordFrom<BatchRecord>(R"({"course":null,"tutor":"t-1","mentors":"x"})"), query.toLower()));
    }

    // Enrolment offers only students in no batch; a move whose addition
    // fails puts the student back; a move that works; a failed removal.
    void studentsAreEnrolledAndMovedWithoutBeingLost()
    {
        // With the variable set to 1 the local back-end refuses the first student addition, which
        // is the failure the first move below relies on. The next test sets 2, so that the putting
        // back fails as well.
        LOCAL_BACKEND_APP(app, {QStringLiteral("KORVANI_DEV_FAIL_STUDENT_ADDS"), QStringLiteral("1")});
        // The admin page host is opened at 1000 by 800 before the console is pushed onto it.
        QVERIFY(app.openPageHostAs(QStringLiteral("admin"), {1000, 800}));
        BatchesTab* tab = openBatches(app);
        QVERIFY(tab);
        QVERIFY(loaded(tab));
        BatchesTabModel* model = tab->model();
        // The body view shows the cards, not the loading or error state, before the enrolment
        // checks start.
        QCOMPARE(tab->body()->shown(), AsyncView::Shown::content);

        // Only students in no batch are offered.
        QStringList candidates;
        // Candidates are gathered by name only to check that the seeded student who already has a
        // batch is absent.
        for (const PeopleChecklistModel::Person& candidate : model->enrolmentCandidates())
            candidates.append(candidate.name);
        QVERIFY(!candidates.isEmpty());
        QVERIFY(!candidates.contains(QStringLiteral("Asha Student")));   // in the seeded batches
        QSet<QString> enrolled;
        // Every student id in every loaded batch is collected, so the loop below can check that no
        // candidate is already enrolled anywhere.
        for (const BatchRecord& batch : model->batches()) {
            for (const UserRecord& student : batch.students())
                enrolled.insert(student.id().value_or(QString()));
        }
        for (const PeopleChecklistModel::Person& candidate : model->enrolmentCandidates())
            QVERIFY(!enrolled.contains(candidate.id));

        // The first addition fails: the move puts the student back in the old batch.
        const BatchRecord olympiad = [&] {
            for (const BatchRecord& batch : model->batches())
                if (batch.idPreferringId() == QLatin1String("b-admin-1"))
                    return batch;
            return BatchRecord();
        }();
        // The server's starting state is checked first, so the later comparisons show what the
        // move changed.
        QCOMPARE(studentsOnServer(QStringLiteral("b-admin-1")), (QStringList{"u-more-1", "u-more-2"}));
        model->moveStudent(olympiad, QStringLiteral("b-admin-2"), QStringLiteral("u-more-1"));
        // The model turns busy as soon as the move is asked for, before any reply has come back.
        QVERIFY(model->isBusy());
        QTRY_COMPARE(messageBarText(tab), QStringLiteral("Could not move the student; they stay in Olympiad Squad."));
        // Putting the student back appends them, so the old batch's order changes from u-more-1,
        // u-more-2 to u-more-2, u-more-1.
        QCOMPARE(studentsOnServer(QStringLiteral("b-admin-1")), (QStringList{"u-more-2", "u-more-1"}));
        QCOMPARE(studentsOnServer(QStringLiteral("b-admin-2")), QStringList());
        // The failed move reloads the lists, and the next move waits for that reload so that it
        // starts from an idle model.
        QVERIFY(loaded(tab));

        // The next move works.
        model->moveStudent(olympiad, QStringLiteral("b-admin-2"), QStringLiteral("u-more-1"));
        QTRY_COMPARE(messageBarText(tab), QStringLiteral("Student moved successfully!"));
        QCOMPARE(studentsOnServer(QStringLiteral("b-admin-2")), QStringList{"u-more-1"});
        QVERIFY(loaded(tab));

        // Enrolment through the dialog, with a search that hides a ticked student.
        const BatchRecord evening = [&] {
            for (const BatchRecord& batch : model->batches())
                if (batch.idPreferringId() == QLatin1String("b-admin-2"))
                    return batch;
            return BatchRecord();
        }();
        tab->showAddStudentsDialog(evening);
        EnrolStudentsDialog* enrol = waitForShown<EnrolStudentsDialog>(app.window());
        QVERIFY(enrol);
        // The first candidate's id is taken from the checklist model, so the check does not depend
        // on which seeded student comes first.
        const QString firstId = enrol->candidates()->idAt(0);
        clickCard(enrol->list(), 0);
        QCOMPARE(enrol->chosen(), QStringList{firstId});
        // A search that matches no one hides the ticked row, but the tick stays and the submit
        // below still sends it.
        QTest::keyClicks(enrol->searchField()->lineEdit(), QStringLiteral("zzz-nobody"));
        QCOMPARE(enrol->candidates()->rowCount(), 0);
        enrol->submit();
        QTRY_COMPARE(messageBarText(tab), QStringLiteral("Students added to batch successfully!"));
        // The server appends additions, so the student moved earlier comes first and the newly
        // enrolled one second.
        QCOMPARE(studentsOnServer(QStringLiteral("b-admin-2")), (QStringList{"u-more-1", firstId}));

        // A removal the server refuses is said.
        model->removeStudent(QStringLiteral("b-admin-2"), QStringLiteral("u-not-there"));
        // The server's refusal text is shown as it stands, not replaced with a generic failure
        // message.
        QTRY_COMPARE(messageBarText(tab), QStringLiteral("Student is not in this batch"));
    }

    // When putting the student back fails too, the message says where they are.
    void aMoveThatCannotBeUndoneSaysSo()
    {
        LOCAL_BACKEND_APP(app, {QStringLiteral("KORVANI_DEV_FAIL_STUDENT_ADDS"), QStringLiteral("2")});
        QVERIFY(app.openPageHostAs(QStringLiteral("admin"), {1000, 800}));
        BatchesTab* tab = openBatches(app);
        QVERIFY(tab && loaded(tab));
        // The record is built inline with only the id and name, which are all the move needs to
        // send its requests and word its message.
        tab->model()->moveStudent(recordFrom<BatchRecord>(R"({"id":"b-admin-1","name":"Olympiad Squad"})"), QStringLiteral("b-admin-2"),
                                  QStringLiteral("u-more-2"));
        QTRY_COMPARE(messageBarText(tab),
                     QStringLiteral("Could not move the student, nor put them back in Olympiad Squad: they are in no batch now."));
        // Both the addition and the putting back failed, so u-more-2 is now in neither batch and
        // only u-more-1 remains in the old one.
        QCOMPARE(studentsOnServer(QStringLiteral("b-admin-1")), QStringList{"u-more-1"});
    }

    // A move whose addition the server applied but answered 504: before
    // putting the student back, the model reads where the server has them,
    // puts them back only when they are in no batch, and words the message
    // from what it read. `putBack` is how the server answers an addition to
    // the old batch (a server that refuses a second batch, or one that
    // accepts it); "-" when the model must send none.
    void aMoveIsSettledFromWhatTheServerHolds_data()
    {
        QTest::addColumn<QByteArray>("holding");   // GET /batches after the failed addition; empty: 500
        QTest::addColumn<int>("putBackStatus");
        QTest::addColumn<int>("putBacks");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("success");
        // The moved student is in the new batch only, so the addition took effect despite the 504
        // and nothing should be put back.
        const QByteArray inNew = R"([{"id":"b-1","name":"Olympiad Squad","students":[]},
                                     {"id":"b-2","name":"Evening Batch","students":[{"id":"s-1","name":"Asha"}]}])";
        // The student is in neither batch, so the addition did not take effect and the model must
        // send one request to put them back.
        const QByteArray inNone = R"([{"id":"b-1","name":"Olympiad Squad","students":[]},{"id":"b-2","name":"Evening Batch","students":[]}])";
        // The old batch lists the student under "_id" and the new one under "id", so the model
        // must accept both keys to see the student in two batches.
        const QByteArray inBoth = R"([{"id":"b-1","name":"Olympiad Squad","students":[{"_id":"s-1"}]},
                                      {"id":"b-2","name":"Evening Batch","students":[{"id":"s-1"}]}])";
        // Whether a put-back would be refused or accepted, the answer never matters here, because
        // none is sent when the student is already in the new batch.
        QTest::newRow("applied; a server that refuses a second batch")
            << inNew << 400 << 0 << "Student moved successfully!" << true;
        QTest::newRow("applied; a server that accepts a second batch")
            << inNew << 200 << 0 << "Student moved successfully!" << true;
        QTest::newRow("not applied: put back") << inNone << 200 << 1 << "Could not move the student; they stay in Olympiad Squad."
                                                << false;
        QTest::newRow("not applied, nor put back")
            << inNone << 500 << 1 << "Could not move the student, nor put them back in Olympiad Squad: they are in no batch now."
            << false;
        // The message lists both batch names in the order the server returned them, and no
        // put-back is sent, so the student is not added a third time.
        QTest::newRow("in two batches: said, not made worse")
            << inBoth << 200 << 0 << "Could not move the student as asked; they are in Olympiad Squad, Evening Batch." << false;
        // An empty holding makes the list read fail with a 500, and with no knowledge of where the
        // student is, nothing is put back.
        QTest::newRow("the batches cannot be read: nothing put back")
            << QByteArray() << 200 << 0 << "Could not move the student; the batches could not be read to tell where they are now."
            << false;
    }

    void aMoveIsSettledFromWhatTheServerHolds()
    {
        QFETCH(QByteArray, holding);
        QFETCH(int, putBackStatus);
        QFETCH(int, putBacks);
        QFETCH(QString, message);
        QFETCH(bool, success);
        // A plain TestApp answers only the routes set below, unlike the local back-end used by the
        // tests above.
        TestApp app;
        QVERIFY(app.openPageHost());
        app.server().on(QStringLiteral("DELETE /api/batches/b-1/students/s-1"), {200, "{}"});
        app.server().on(QStringLiteral("POST /api/batches/b-2/students"), {504, R"({"message":"Gateway Timeout"})"});
        // The put-back's reply body follows its status: an empty object for success and a refusal
        // message otherwise.
        app.server().on(QStringLiteral("POST /api/batches/b-1/students"),
                        {putBackStatus, putBackStatus == 200 ? QByteArray("{}") : QByteArray(R"({"message":"Student is already in a batch"})")});
        app.server().on(QStringLiteral("GET /api/batches"), holding.isEmpty() ? TestHttpServer::Reply{500, "{}"} : TestHttpServer::Reply{200, holding});
        BatchBloc store;
        BatchesTabModel model(store);
        // The spy records each message as its text and its tone, the two arguments the comparisons
        // below read.
        QSignalSpy said(&model, &BatchesTabModel::message);
        model.moveStudent(recordFrom<BatchRecord>(R"({"id":"b-1","name":"Olympiad Squad"})"), QStringLiteral("b-2"), QStringLiteral("s-1"));
        QVERIFY(model.isBusy());
        // The first message is awaited for up to five seconds; the comparisons read only that
        // message.
        QVERIFY(said.wait(5000));
        QCOMPARE(said.first().at(0).toString(), message);
        QCOMPARE(said.first().at(1).value<BatchesTabModel::Tone>(),
                 success ? BatchesTabModel::Tone::success : BatchesTabModel::Tone::failure);
        // The count of POSTs to the old batch is the number of put-backs, 0 or 1 depending on the
        // row.
        QCOMPARE(app.server().requestsTo(QStringLiteral("POST /api/batches/b-1/students")).size(), putBacks);
        // The requests of a move go one after another: out, in, and the read before any putting back.
        QStringList order;
        // Only requests under /api/batches are kept in the order list, so requests to other paths
        // do not disturb the sequence check.
        for (const auto& request : app.server().requests()) {
            if (request.path.startsWith(QLatin1String("/api/batches")))
                order.append(QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path);
        }
        QCOMPARE(order.mid(0, 3), (QStringList{"DELETE /api/batches/b-1/students/s-1", "POST /api/batches/b-2/students", "GET /api/batches"}));
        // The message can come before the model turns idle, so the end of busy is polled instead
        // of checked at once.
        QTRY_VERIFY(!model.isBusy());
    }

    // A later request of the same kind drops the answer of an earlier one
    // still on its way: a slow list never overwrites a newer one, nor a slow
    // edit's refusal follow the success of the edit sent after it.
    void aStaleAnswerIsDropped()
    {
        TestApp app;
        QVERIFY(app.openPageHost());
        app.server().on(QStringLiteral("GET /api/courses"), {200, "[]"});
        app.server().on(QStringLiteral("GET /api/batch-categories"), {200, "[]"});
        app.server().on(QStringLiteral("GET /api/batches"), {200, "[]"});
        // The first tutors list and the first edit's refusal are each delayed by 300 ms, so they
        // are still on their way when the newer requests are answered.
        app.server().on(QStringLiteral("GET /api/users"), {.body = R"([{"id":"t-old","role":"TUTOR"}])", .delayMs = 300});
        app.server().on(QStringLiteral("PUT /api/batches/b-1"), {.status = 400, .body = R"({"message":"Old edit refused"})", .delayMs = 300});
        BatchBloc store;
        BatchesTabModel model(store);
        QSignalSpy said(&model, &BatchesTabModel::message);
        // The fetch sends its four list reads and the edit sends one PUT; waiting for all five
        // ensures the slow old replies are already bound to the old routes before those routes
        // change.
        model.fetchData();
        model.editBatchDetails(QStringLiteral("b-1"), JsonObject{{QStringLiteral("timePeriod"), QStringLiteral("9:00 AM")}});
        QVERIFY(app.server().waitForRequests(5));

        app.server().on(QStringLiteral("GET /api/users"), {200, R"([{"id":"t-new","role":"TUTOR"},{"id":"t-2","role":"TUTOR"}])"});
        app.server().on(QStringLiteral("PUT /api/batches/b-1"), {200, "{}"});
        // The second edit is answered at once with success, ahead of the delayed refusal of the
        // first edit.
        model.editBatchDetails(QStringLiteral("b-1"), JsonObject{{QStringLiteral("timePeriod"), QStringLiteral("10:00 AM")}});
        // Exactly one message arrives, the success of the newer edit, not the older refusal.
        QTRY_COMPARE(said.size(), 1);
        QCOMPARE(said.first().at(0).toString(), QStringLiteral("Batch details updated successfully!"));
        QTRY_VERIFY(!model.isBusy() && !model.isLoadingLists());   // the reload the success started
        // The delayed old answers are let through here; the checks below show that the model
        // ignored them.
        QVERIFY(app.server().waitForLateAnswers());
        QTRY_VERIFY(!model.isLoadingLists());
        // Still one message after the stale refusal arrived, so it was dropped instead of
        // following the success.
        QCOMPARE(said.size(), 1);
        QCOMPARE(model.tutors().size(), 2);
        // The tutors are the two from the newer list with t-new first, not the single t-old of the
        // slow earlier reply.
        QCOMPARE(*model.tutors().first().id(), QStringLiteral("t-new"));
    }

    // The enrolment list: one painted list, a search by name that keeps the
    // ticks of the students it hides, the ticks in the order ticked, and the
    // server's texts cut to a line.
    void theEnrolmentListKeepsTicksAcrossSearches()
    {
        // The long name is over a million characters, far beyond any display limit.
        const QString longName = QStringLiteral("Zed ") + QString(1'000'000, QLatin1Char('z'));
        QList<UserRecord> candidates;
        for (const auto& [id, name] : QList<std::pair<QString, QString>>{
                 {"s-1", "Asha Rao"}, {"s-2", "Dev Iyer"}, {"s-3", "Ashok Das"}, {"s-4", longName}})
            candidates.append(UserRecord(JsonObject{{QStringLiteral("id"), id}, {QStringLiteral("name"), name},
                                                    {QStringLiteral("email"), id + QStringLiteral("@asha.test")}}));
        TestApp app;
        QVERIFY(app.openPageHost());
        // The dialog's first argument is the same long text, and its window title is built from
        // it, so the title limit below is checked too.
        auto* dialog = new EnrolStudentsDialog(longName, candidates, &app.window());
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        PeopleChecklistModel* rows = dialog->candidates();
        QCOMPARE(rows->rowCount(), 4);
        // The long candidate's name is cut to exactly the line length when it enters the model,
        // not only when it is drawn.
        QCOMPARE(rows->nameAt(3).size(), OutsideText::lineChars);
        // The ten spare characters leave room for the title's own words around the cut name.
        QVERIFY(dialog->windowTitle().size() <= OutsideText::lineChars + 10);
        // No widget a student.
        QVERIFY(dialog->findChildren<QWidget*>().size() < 50);

        // Rows 2 and then 0 are ticked, giving a tick order of s-3 then s-1.
        clickCard(dialog->list(), 2);   // Ashok
        clickCard(dialog->list(), 0);   // Asha
        typeInto(dialog->searchField(), QStringLiteral("DEV"));   // names only, in any case
        QCOMPARE(rows->rowCount(), 1);
        QCOMPARE(rows->nameAt(0), QStringLiteral("Dev Iyer"));
        // The single visible row is s-2, now ticked third.
        clickCard(dialog->list(), 0);
        typeInto(dialog->searchField(), QStringLiteral("asha.test"));   // addresses are not searched
        QCOMPARE(rows->rowCount(), 0);
        // The search matches s-1 and s-3, in their original order, so row 0 is s-1.
        typeInto(dialog->searchField(), QStringLiteral("ash"));
        QCOMPARE(rows->rowCount(), 2);
        // Unticking s-1 removes it from the chosen list, leaving s-3 and s-2 in the order they
        // were ticked.
        clickCard(dialog->list(), 0);   // Asha again: unticked
        QTest::keyClick(dialog->searchField()->lineEdit(), Qt::Key_O);   // "asho" narrows to Ashok, still ticked
        QCOMPARE(rows->rowCount(), 1);
        QVERIFY(rows->isTicked(0));
        QSignalSpy submitted(dialog, &EnrolStudentsDialog::submitted);
        dialog->submit();
        QCOMPARE(submitted.size(), 1);
        // The submission lists s-3 then s-2: tick order, not list order, including the s-2 row
        // that the search now hides.
        QCOMPARE(submitted.first().first().toStringList(), (QStringList{"s-3", "s-2"}));
    }

    // Texts of any length on the batches page, the details sheet and a
    // batch's own page are cut to a line where they come in, and a batch's
    // students are one painted list or one painted cloud of chips, never a
    // widget each.
    void hostileBatchTextsAreCutAndListsArePainted()
    {
        // One million characters stands in for any name the server might send, to check that
        // cutting happens where the text comes in.
        const QString huge = QString(1'000'000, QLatin1Char('n'));
        JsonArray students;
        // Three thousand students; every seventh (n % 7 == 0, starting at n = 0) gets a
        // 5000-character name and the rest get 12 characters.
        for (int n = 0; n < 3000; ++n)
            students.append(JsonObject{{QStringLiteral("id"), QStringLiteral("s-%1").arg(n)}, {QStringLiteral("name"), huge.left(n % 7 == 0 ? 5000 : 12)}});
        JsonArray mentors;
        for (int n = 0; n < 50; ++n)
            mentors.append(JsonObject{{QStringLiteral("name"), huge}});
        const BatchRecord batch(JsonObject{{QStringLiteral("id"), QStringLiteral("b-1")},
                                           {QStringLiteral("name"), huge},
                                           {QStringLiteral("course"), JsonObject{{QStringLiteral("name"), huge}}},
                                           {QStringLiteral("category"), JsonObject{{QStringLiteral("name"), huge}}},
                                           {QStringLiteral("tutor"), JsonObject{{QStringLiteral("name"), huge}, {QStringLiteral("email"), huge}}},
                                           {QStringLiteral("mentors"), mentors},
                                           {QStringLiteral("students"), students},
                                           {QStringLiteral("daysOfWeek"), huge},
                                           {QStringLiteral("timePeriod"), huge}});
        const BatchSummary summary = BatchSummary::of(batch);
        // The name, course, category, days and time of the summary are each cut to exactly one
        // line's length.
        for (const QString& text : {summary.name, summary.courseName, *summary.categoryName, summary.days, summary.time})
            QCOMPARE(text.size(), OutsideText::lineChars);
        // Searching still works on the cut text, since "nnn" lies within the kept part of the
        // name.
        QVERIFY(summary.matches(QStringLiteral("nnn")));

        TestApp app;
        QVERIFY(app.openPageHost({800, 900}));
        // The sheet is built directly with an empty second argument and is not shown; its facts
        // and list are checked as constructed.
        BatchDetailsSheet sheet(batch, {});
        // Each fact may exceed the page limit by at most twenty characters, room for a label
        // around a cut value.
        for (const QString& fact : sheet.facts())
            QVERIFY2(fact.size() <= OutsideText::pageChars + 20, qPrintable(fact.left(40)));
        // All 3000 students sit in the one CardListView named "enrolledStudents".
        QCOMPARE(child<CardListView>(&sheet, QStringLiteral("enrolledStudents"))->model()->rowCount(), 3000);
        QVERIFY(sheet.findChildren<QWidget*>().size() < 100);

        auto* screen = new AdminBatchDetailScreen(batch);
        app.navigator().push(screen);
        QTRY_VERIFY(screen->isVisible());
        for (const ThemedLabel* label : screen->findChildren<ThemedLabel*>())
            QVERIFY2(label->text().size() <= OutsideText::pageChars + 20, qPrintable(label->text().left(40)));
        auto* chips = screen->findChild<StudentChipsView*>();
        QVERIFY(chips);
        QCOMPARE(chips->names().size(), 3000);
        // The first student, n = 0, has a 5000-character name, so its chip name being exactly one
        // line long shows the chips are cut too.
        QCOMPARE(chips->names().first().size(), OutsideText::lineChars);
        QVERIFY(screen->findChildren<QWidget*>().size() < 200);
        // The entrance must finish before the grab, so the grab paints the chips in their final
        // place.
        QTRY_VERIFY(!chips->isEntrancePlaying());
        screen->grab();   // paints without stalling on what it does not show
    }

    // Both shapes of GET "/users", the refusal that leaves a list alone, and
    // a reply that cannot be read: the failure with "Retry".
    void theReferenceListsLoad()
    {
        TestApp app;
        QVERIFY(app.openPageHost());
        app.server().on(QStringLiteral("GET /api/courses"), {200, R"([{"id":"c-1","name":"Algebra"}])"});
        // The paged shape wraps users in a "data" field. Roles are split into tutors, mentors and
        // students, and the admin goes into none of the three lists.
        app.server().on(QStringLiteral("GET /api/users"),
                        {200, R"({"data":[{"id":"t","role":"TUTOR"},{"id":"m","role":"MENTOR"},{"id":"s","role":"STUDENT"},{"id":"a","role":"ADMIN"}],"hasMore":false})"});
        // A 500 on the categories leaves that list empty without setting the page's failure.
        app.server().on(QStringLiteral("GET /api/batch-categories"), {500, "{}"});
        app.server().on(QStringLiteral("GET /api/batches"), {200, "[]"});
        BatchBloc store;
        BatchesTabModel model(store);
        model.fetchData();
        // Success is checked through the store's BatchLoaded state together with the end of the
        // list loading.
        QTRY_VERIFY(std::holds_alternative<BatchLoaded>(store.state()) && !model.isLoadingLists());
        QVERIFY(!model.isBusy());
        QCOMPARE(model.tutors().size(), 1);
        QCOMPARE(model.mentors().size(), 1);
        QCOMPARE(model.students().size(), 1);
        QVERIFY(model.categories().isEmpty());
        QCOMPARE(model.failure(), std::nullopt);

        // A plain array, then a reply that is not JSON.
        app.server().on(QStringLiteral("GET /api/users"), {200, R"([{"id":"t2","role":"TUTOR"},{"id":"t3","role":"TUTOR"}])"});
        model.fetchData();
        QTRY_VERIFY(!model.isBusy() && !model.isLoadingLists());
        QCOMPARE(model.tutors().size(), 2);
        // A courses reply that is not JSON fails the whole load, unlike the refused categories
        // above.
        app.server().on(QStringLiteral("GET /api/courses"), {200, "<html>"});
        model.fetchData();
        QTRY_VERIFY(model.failure().has_value());
        QTRY_VERIFY(!model.isBusy());
        // The failure text starts with a fixed prefix followed by the cause.
        QVERIFY2(model.failure()->startsWith(QStringLiteral("Could not load the batches: ")), qPrintable(*model.failure()));
    }

    // The batches and the lists go out together: the cards show while the
    // users are still on their way, and what chooses from them (the
    // enrolment's candidates, the students in no batch) waits for them.
    void theCardsShowBeforeTheLists()
    {
        TestApp app;
        // The sign-in reply is scripted for the ADMIN role before the page host opens, then signed
        // in against the scripted server.
        app.scriptSignIn(QStringLiteral("ADMIN"));
        QVERIFY(app.openPageHost({1000, 800}));
        QVERIFY(app.signIn(QStringLiteral("user@korvani.test"), QStringLiteral("secret")));
        app.server().on(QStringLiteral("GET /api/courses"), {200, R"([{"id":"c-1","name":"Algebra"}])"});
        app.server().on(QStringLiteral("GET /api/batch-categories"), {200, "[]"});
        // A status of 0 with no body leaves the users request unanswered, keeping the model in its
        // list-loading state.
        app.server().on(QStringLiteral("GET /api/users"), {0, {}});   // on its way until asked again
        app.server().on(QStringLiteral("GET /api/batches"),
                        {200, R"([{"id":"b-1","name":"Olympiad Squad","students":[{"id":"s-1","name":"Asha"}]}])"});
        BatchesTab* tab = openBatches(app);
        QVERIFY(tab);
        QTRY_COMPARE(tab->body()->shown(), AsyncView::Shown::content);
        // The one batch shows as a card even though the users are still on their way.
        QCOMPARE(tab->list()->model()->rowCount(), 1);
        QVERIFY(tab->model()->isLoadingLists());
        // Only one users request has gone out so far; the fetch below sends a second one.
        QCOMPARE(app.server().requestsTo(QStringLiteral("GET /api/users")).size(), 1);

        // "Add Students" meanwhile: the dialog opens once the users are in.
        tab->showAddStudentsDialog(tab->model()->batches().first());
        // The dialog is not shown while the users are missing; asking for it is deferred instead
        // of showing an empty or partial list.
        QCOMPARE(app.window().findChild<EnrolStudentsDialog*>(), nullptr);
        app.server().on(QStringLiteral("GET /api/users"),
                        {200, R"([{"id":"s-1","name":"Asha","role":"STUDENT"},{"id":"s-2","name":"Ravi","role":"STUDENT"}])"});
        tab->model()->fetchData();   // the unanswered request gives way to a new one
        EnrolStudentsDialog* enrol = waitForShown<EnrolStudentsDialog>(app.window());
        QVERIFY(enrol);
        // s-1 is already in the batch, so only s-2 is offered from the two students returned.
        QCOMPARE(enrol->candidates()->rowCount(), 1);
        QCOMPARE(enrol->candidates()->idAt(0), QStringLiteral("s-2"));
    }

    // The categories page: an empty list, a failed load with "Retry", and
    // the dialog's values (an edit sends all three).
    void theCategoriesPage()
    {
        TestApp app;
        QVERIFY(app.openPageHost());
        // The first load fails with a 500, so the page shows its error view with a retry button.
        app.server().on(QStringLiteral("GET /api/batch-categories"), {500, "{}"});
        BatchCategoryBloc store;
        auto* page = new BatchCategoriesTab(store);
        app.navigator().push(page);
        QTRY_COMPARE(page->body()->shown(), AsyncView::Shown::error);
        app.server().on(QStringLiteral("GET /api/batch-categories"), {200, "[]"});
        QTest::mouseClick(page->body()->findChild<QPushButton*>(QStringLiteral("retry")), Qt::LeftButton);
        // After retry the reply is an empty array, so the page shows its empty view instead of the
        // error.
        QTRY_COMPARE(page->body()->shown(), AsyncView::Shown::empty);
        QVERIFY(page->body()->emptyLabel()->text().startsWith(QStringLiteral("No Categories Yet")));

        // Passing nullopt opens the dialog to create a new category rather than edit one.
        BatchCategoryDialog create(std::nullopt);
        QSignalSpy created(&create, &BatchCategoryDialog::submitted);
        // The name is only spaces, and the check at the end shows it is sent as an empty string,
        // not refused.
        create.nameField()->setText(QStringLiteral("   "));
        QTest::keyClicks(child<TextField>(&create, QStringLiteral("maxMembers"))->lineEdit(),
                         QStringLiteral("1x2")); // digits only
        // Non-digit keystrokes are dropped, so typing "1x2" leaves "12".
        QCOMPARE(child<TextField>(&create, QStringLiteral("maxMembers"))->text(), QStringLiteral("12"));
        create.submit();
        QCOMPARE(child<TextField>(&create, QStringLiteral("fees"))->errorText(), QStringLiteral("Required"));
        // The empty fees field blocks the submission and shows "Required".
        QCOMPARE(created.size(), 0);
        child<TextField>(&create, QStringLiteral("fees"))->setText(QStringLiteral("99999999999999999999"));
        create.submit();
        // A twenty-digit fee is refused as too large instead of overflowing.
        QCOMPARE(child<TextField>(&create, QStringLiteral("fees"))->errorText(), QStringLiteral("Too large"));
        child<TextField>(&create, QStringLiteral("fees"))->setText(QStringLiteral("2500"));
        create.submit();
        QCOMPARE(created.size(), 1);
        // The submitted name is empty: the spaces were trimmed away, and an empty name does not
        // block creation.
        QCOMPARE(created.first().first().value<BatchCategoryValues>().name, QString());

        app.server().on(QStringLiteral("PUT /api/batch-categories/cat-1"), {200, "{}"});
        // Editing starts from a record with all three fields set, and the dialog is shown through
        // the page.
        page->showCategoryDialog(BatchCategoryRecord(
            *Json::parseObject(R"({"id":"cat-1","name":"Regular","maxMembers":30,"fees":2500})")));
        BatchCategoryDialog* edit = waitForShown<BatchCategoryDialog>(app.window());
        QVERIFY(edit);
        QCOMPARE(edit->windowTitle(), QStringLiteral("Edit Category"));
        // Submitting without any change still sends a PUT.
        edit->submit();
        QTRY_VERIFY(!app.server().requestsTo(QStringLiteral("PUT /api/batch-categories/cat-1")).isEmpty());
        // The body carries all three fields, with the figures as JSON numbers.
        QCOMPARE(app.server().requestsTo(QStringLiteral("PUT /api/batch-categories/cat-1")).last().body,
                 QByteArray(R"({"name":"Regular","maxMembers":30,"fees":2500})"));
    }

    // A category's figures from outside: whole numbers within their range,
    // the nearer end outside it, "–" on the card (nothing in the details
    // sheet) for one that is no number.
    void aCategorysFiguresAreHeldToWhatTheyCanMean_data()
    {
        QTest::addColumn<QByteArray>("figure");
        QTest::addColumn<QString>("shown");   // "" for no number
        QTest::newRow("ordinary") << QByteArray("30") << "30";
        // A fraction is dropped rather than rounded: 2500.75 shows as 2500, not 2501.
        QTest::newRow("with a point") << QByteArray("2500.75") << "2500";
        QTest::newRow("as text") << QByteArray(R"("40")") << "40";
        // Out of range, a figure is held to the nearer end: -5 becomes 0 and 1e308 becomes
        // 1000000000.
        QTest::newRow("negative") << QByteArray("-5") << "0";
        QTest::newRow("1e308") << QByteArray("1e308") << "1000000000";
        // "NaN" as text and a word are both treated as no number.
        QTest::newRow("NaN as text") << QByteArray(R"("NaN")") << "";
        QTest::newRow("a word") << QByteArray(R"("many")") << "";
    }

    void aCategorysFiguresAreHeldToWhatTheyCanMean()
    {
        QFETCH(QByteArray, figure);
        QFETCH(QString, shown);
        // The same figure is used for both the member limit and the fees, so one expected value
        // covers both lines.
        const QByteArray category = R"({"id":"cat-1","name":"Regular","maxMembers":)" + figure + R"(,"fees":)" + figure + '}';
        const BatchCategoryRecord record = recordFrom<BatchCategoryRecord>(category);
        // The card shows an en dash where there is no number.
        const QString onCard = shown.isEmpty() ? QStringLiteral("–") : shown;
        QCOMPARE(BatchCategoryRowDelegate::figureLines(record),
                 (QStringList{QStringLiteral("Max Members: ") + onCard, QStringLiteral("Fees: ") + onCard}));

        TestApp app;
        QVERIFY(app.openPageHost({800, 900}));
        BatchDetailsSheet sheet(recordFrom<BatchRecord>(R"({"id":"b-1","name":"Olympiad","category":)" + category + '}'), {});
        // In the details sheet a missing number leaves its place empty instead of showing the
        // dash.
        QVERIFY(sheet.facts().contains(QStringLiteral("Regular (Max: %1 | Fees: %1)").arg(shown)));
    }

    // A batch made through its form: the day from the shared date picker goes
    // as local midnight, the times on the twelve-hour clock.
    void aBatchIsCreatedThroughItsForm()
    {
        LOCAL_BACKEND_APP(app);
        QVERIFY(app.openPageHostAs(QStringLiteral("admin"), {1000, 800}));
        BatchesTab* tab = openBatches(app);
        QVERIFY(tab);
        QVERIFY(loaded(tab));
        const qsizetype before = tab->model()->batches().size();
        tab->showAddBatchDialog();
        BatchFormDialog* form = waitForShown<BatchFormDialog>(app.window());
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QStringLiteral("Create New Batch"));
        form->nameField()->setText(QStringLiteral("Evening Calculus"));
        form->linkField()->setText(QStringLiteral("https://meet.test/evening"));
        // The Monday button is found by its object name and clicked like a user would.
        QTest::mouseClick(child<QPushButton>(form, QStringLiteral("day:Monday")), Qt::LeftButton);
        form->setTimes(QTime(17, 0), QTime(18, 30));

        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("pickDate")), Qt::LeftButton);
        DatePickerDialog* picker = waitForShown<DatePickerDialog>(app.window());
        QVERIFY(picker);
        // The earliest day the picker offers is its first option.
        QCOMPARE(picker->model().options().first, QDate(2020, 1, 1));
        // A day past the picker's range is refused and returns false, while one within the range
        // is accepted.
        QVERIFY(!picker->selectDay(QDate(2031, 1, 1)));
        QVERIFY(picker->selectDay(QDate(2026, 5, 4)));
        QTest::mouseClick(picker->findChild<QPushButton*>(QStringLiteral("confirm")), Qt::LeftButton);
        // The form's label shows the chosen day as year-month-day without leading zeros.
        QTRY_COMPARE(form->findChild<QLabel*>(QStringLiteral("startDate"))->text(), QStringLiteral("2026-5-4"));

        form->submit();
        // The count is polled until the new batch appears in the reloaded list.
        QTRY_COMPARE(tab->model()->batches().size(), before + 1);
        BatchesClient client;
        const auto batches = client.batches();
        QVERIFY(finishes(batches) && batches.result().ok());
        const QList<BatchRecord> all = batches.result().value();
        const auto made = std::find_if(all.begin(), all.end(), [](const BatchRecord& batch) { return batch.name() == QStringLiteral("Evening Calculus"); });
        QVERIFY(made != all.end());
        // The picked day is stored as local midnight with milliseconds and no zone.
        QCOMPARE(made->startDate(), std::optional(QStringLiteral("2026-05-04T00:00:00.000")));
        // 17:00 to 18:30 is stored as "05:00 PM - 06:30 PM".
        QCOMPARE(made->timePeriod(), std::optional(QStringLiteral("05:00 PM - 06:30 PM")));
        // The one selected day is stored as the text "Monday".
        QCOMPARE(made->daysOfWeek(), QStringLiteral("Monday"));
    }

    // The batch's own page with what its record has, and lacks.
    void theBatchPageShowsTheRecord_data()
    {
        QTest::addColumn<QByteArray>("batch");
        QTest::addColumn<QString>("course");
        QTest::addColumn<QString>("tutor");
        QTest::addColumn<bool>("hasMentors");
        QTest::addColumn<QString>("total");
        // The full record gives a card with course, tutor, mentors and a count of two students.
        QTest::newRow("full") << QByteArray(R"({"name":"Olympiad","course":{"name":"Algebra"},"category":{"name":"Small"},             "tutor":{"name":"Ravi"},"mentors":[{"name":"Meera"}],"students":[{"name":"Asha"},{"name":"Dev"}],             "daysOfWeek":"Monday","timePeriod":"10:00 AM - 12:00 PM"})")
                              << "Algebra" << "Ravi" << true << "2 Total";
        // The bare record gets fallback texts: a null course reads "Unknown Course", no tutor
        // reads "Unassigned", an empty mentor list gives no mentors row, and no students gives "0
        // Total".
        QTest::newRow("bare") << QByteArray(R"({"course":null,"mentors":[]})") << "Unknown Course" << "Unassigned" << false
                              << "0 Total";
    }

    void theBatchPageShowsTheRecord()
    {
        QFETCH(QByteArray, batch);
        QFETCH(QString, course);
        QFETCH(QString, tutor);
        QFETCH(bool, hasMentors);
        QFETCH(QString, total);
        TestApp app;
        QVERIFY(app.openPageHost({600, 800}));
        // The screen is built but not yet pushed, so the check below sees its entry effects
        // already set before it is shown.
        auto* screen = new AdminBatchDetailScreen(recordFrom<BatchRecord>(batch));
        // The card and the action grid come in once shown, then stand as laid out.
        auto* infoCard = screen->findChild<QWidget*>(QStringLiteral("infoCard"));
        auto* actionGrid = screen->findChild<QWidget*>(QStringLiteral("actionGrid"));
        // Both entry effects are marked as playing before the screen has been shown.
        QVERIFY(EntryEffect::isPlaying(infoCard) && EntryEffect::isPlaying(actionGrid));
        app.navigator().push(screen);
        QTRY_VERIFY(screen->isVisible());
        QTRY_VERIFY(!EntryEffect::isPlaying(infoCard) && !EntryEffect::isPlaying(actionGrid));
        QCOMPARE(screen->findChild<ThemedLabel*>(QStringLiteral("courseName"))->text(), course);
        // The tutor's value is the label named "value" inside the tutor row.
        QCOMPARE(screen->findChild<QWidget*>(QStringLiteral("tutorRow"))->findChild<ThemedLabel*>(QStringLiteral("value"))->text(), tutor);
        QCOMPARE(screen->findChild<QWidget*>(QStringLiteral("mentorsRow")) != nullptr, hasMentors);
        QCOMPARE(screen->findChild<ThemedLabel*>(QStringLiteral("studentTotal"))->text(), total);
        // The "noStudents" label exists only when there are no students.
        QCOMPARE(screen->findChild<ThemedLabel*>(QStringLiteral("noStudents")) != nullptr, total == QLatin1String("0 Total"));
        // The chips follow one another and wrap to the width.
        if (auto* chips = screen->findChild<StudentChipsView*>()) {
            // At width 1000 the first two chips share a top edge, and at width 60 the second one
            // wraps below the first.
            QCOMPARE(chips->arrange(1000).at(1).top(), chips->arrange(1000).at(0).top());
            QVERIFY(chips->arrange(60).at(1).top() > chips->arrange(60).at(0).top());
        }
        // At 600 pixels the action grid has two columns; at 601 it has four, so the switch happens
        // between those widths.
        QCOMPARE(screen->columns(), 2);   // 600 pixels: two columns
        QCOMPARE(AdminBatchDetailScreen::gridColumns(601), 4);
        // "Sessions" opens the schedules page, not limited to the batch.
        QTest::mouseClick(screen->findChild<QPushButton*>(QStringLiteral("action:Sessions")), Qt::LeftButton);
        // "Sessions" opens the schedules page; the check is only on the type of the page pushed.
        QTRY_VERIFY(qobject_cast<SchedulesScreen*>(app.navigator().currentPage()));
        // "Notes" the batch's notes.
        app.navigator().pop();
        QTRY_COMPARE(app.navigator().currentPage(), screen);
        QTest::mouseClick(screen->findChild<QPushButton*>(QStringLiteral("action:Notes")), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<BatchNotesScreen*>(app.navigator().currentPage()));
        // "Worksheets" the batch's worksheets.
        app.navigator().pop();
        QTRY_COMPARE(app.navigator().currentPage(), screen);
        QTest::mouseClick(screen->findChild<QPushButton*>(QStringLiteral("action:Worksheets")), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<BatchWorksheetsScreen*>(app.navigator().currentPage()));
        // "Tutorials" the batch's tutorials.
        app.navigator().pop();
        QTRY_COMPARE(app.navigator().currentPage(), screen);
        QTest::mouseClick(screen->findChild<QPushButton*>(QStringLiteral("action:Tutorials")), Qt::LeftButton);
        QTRY_VERIFY(qobject_cast<TutorTutorialsScreen*>(app.navigator().currentPage()));
    }
};

// QTEST_MAIN supplies main() for the test object, and the .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(BatchesTest)
#include "tst_batches.moc"
