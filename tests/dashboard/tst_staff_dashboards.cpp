/*
 * Qt Test suite for the tutor and mentor dashboards, run against a scripted HTTP server owned by
 * TestApp, plus one test against the local back-end. Every test first calls signIn, which opens
 * the page host, registers canned login and profile replies, and waits for the login task. Only
 * then does the test open a dashboard on the host's navigator, so the registered replies answer
 * the sign-in and any profile fetch made at that point. A test that registers a route again after
 * signIn changes what later requests get, which is how a profile arriving late is staged. The
 * helpers build JSON payloads and read widget state by object name, so the checks depend on those
 * names and not on layout code.
 */
#include "presentation/features/dashboard/mentor/mentor_batch_card.h"
#include "presentation/features/dashboard/mentor/mentor_dashboard.h"
#include "presentation/features/dashboard/staff/staff_widgets.h"
#include "presentation/features/dashboard/tutor/tutor_batch_card.h"
#include "presentation/features/dashboard/tutor/tutor_dashboard.h"
#include "presentation/features/dashboard/tutor/tutor_overview_page.h"
#include "presentation/features/dashboard/tutor/tutor_side_menu.h"
#include "presentation/features/academic/learning_path/learning_path_screen.h"
#include "presentation/features/academic/schedules/schedules_screen.h"
#include "presentation/features/chat/screens/chat_list_screen.h"
#include "presentation/features/exams/question_bank/question_bank_screen.h"
#include "presentation/features/exams/question_management/assessment_question_management_screen.h"
#include "providers/auth_provider.h"
#include "support/child.h"
#include "support/task_wait.h"
#include "support/test_app.h"
#include "support/widget_input.h"
#include "widgets/elided_text.h"
#include "widgets/info_chip.h"
#include "widgets/navigation/navigator.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/screen_title_bar.h"
#include "widgets/spinner.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTest>

#include <optional>

namespace {

// `count` students named "Student 1" onwards.
QByteArray students(int count)
{
    // Builds the JSON array by concatenation; a count of 0 yields "[]", and students(2) yields two
    // objects with ids "s1" and "s2" and names "Student 1" and "Student 2".
    QByteArray list = "[";
    for (int i = 0; i < count; ++i)
        list += (i ? "," : "") + QStringLiteral(R"({"_id":"s%1","name":"Student %1"})").arg(i + 1).toUtf8();
    return list + "]";
}

// The batches text is spliced in raw, so a data row can hand the dashboard any JSON value there,
// including a non-list, to test how it copes.
QByteArray profile(const QByteArray& batches, const QByteArray& name = "Ravi Tutor")
{
    // The name is inserted without escaping, so it must not contain a double quote or a backslash.
    return R"({"id":"u-1","name":")" + name + R"(","batches":)" + batches + "}";
}

// The first batch carries every field the tutor card shows, including three students; the second
// has only a name and a course. Tests therefore see one full card and one sparse card.
const QByteArray twoBatches = R"([{"_id":"b-1","id":"b-1","name":"Algebra","course":{"_id":"c-1","id":"c-1","name":"Algebra Foundations"},)"
                              R"("timePeriod":"17:00 - 18:00","daysOfWeek":"Monday, Friday","students":)"
                              + students(3)
                              + R"(},{"_id":"b-2","id":"b-2","name":"Geometry","course":{"_id":"c-2","id":"c-2","name":"Shapes"}}])";

// Signs a user of `role` in against the scripted server, the profile answered with `profileReply`.
// A `profileReply` of none: the profile request fails, so none is held.
bool signIn(TestApp& app, QSize size, const QByteArray& role, const std::optional<QByteArray>& profileReply,
            const QByteArray& userName = "Ravi Tutor")
{
    // If the host window cannot be opened, nothing is scripted and the caller's QVERIFY fails
    // straight away.
    if (!app.openPageHost(size))
        return false;
    // The role passed in is written into the login reply's user object; the user name given here
    // is the one the mentor greeting is expected to use.
    app.server().on(QStringLiteral("POST /api/auth/login"),
                    {200, R"({"token":"t-1","user":{"id":"u-1","name":")" + userName + R"(","role":")" + role + R"("}})"});
    // Without a profile reply the route answers 500, so the fetch made during sign-in fails and no
    // profile is held until a test registers a working reply.
    app.server().on(QStringLiteral("GET /api/auth/profile"),
                    profileReply ? TestHttpServer::Reply{200, *profileReply} : TestHttpServer::Reply{500, R"({"message":"later"})"});
    // finishes waits for the login task, so the token and any profile are in place before the
    // caller opens a dashboard.
    return finishes(app.auth().login(QStringLiteral("someone@example.org"), QStringLiteral("pw")));
}

bool resizeTo(TestApp& app, QWidget* home, int width)
{
    // Only the width changes; the window's current height is kept, so layout switches depend on
    // width alone.
    app.window().resize(width, app.window().height());
    // qWaitFor processes events while it polls, which lets the resize and the relayout run; it
    // returns false if the dashboard never reaches the width before its timeout.
    return QTest::qWaitFor([&] { return home->width() == width; });
}

QString textOf(QWidget* parent, const QString& name)
{
    if (auto* label = parent->findChild<QLabel*>(name))
        return label->text();
    if (auto* chip = parent->findChild<InfoChip*>(name))
        return chip->text();
    if (auto* line = parent->findChild<ElidedText*>(name))
        return line->text();
    return QStringLiteral("<none>");
}

// The student chips of a card; -1 when it has no students section.
int chipsOn(QWidget* card)
{
    // A null ChipCloud means the card built no students section at all, which the data rows tell
    // apart from a section with zero chips.
    auto* chips = card->findChild<ChipCloud*>(QStringLiteral("studentChips"));
    return chips ? int(chips->texts().size()) : -1;
}

// Pages are compared by their meta-object class name, so a test can check page types it does not
// include headers for, such as the assignments page or the batch screens.
const char* pageName(QWidget* page) { return page ? page->metaObject()->className() : "none"; }

} // namespace

// The tutor's and the mentor's homes: the layouts by width, what the profile
// gives the cards, where each control leads, and signing out.
class StaffDashboardsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // 900 pixels is narrow (the app bar), 901 wide (the side menu); the
    // embedded screen and the selected page outlive a round trip.
    void theTutorsLayoutFollowsTheWidth()
    {
        // Each test makes its own TestApp, so server routes, auth state and windows are not shared
        // between tests.
        TestApp app;
        // 900 pixels is the last width of the narrow layout, so the dashboard must start with the
        // app bar and no side menu.
        QVERIFY(signIn(app, {900, 800}, "TUTOR", profile(twoBatches)));
        auto* home = app.open(new TutorDashboard);
        QVERIFY(home);
        // QTRY because the app bar is shown only once the dashboard has been laid out at the
        // window's width.
        QTRY_VERIFY(shown<ScreenTitleBar>(home, QStringLiteral("tutorAppBar")));
        QVERIFY(!home->isWide());
        QVERIFY(!home->sideMenu());
        // In the narrow layout the app bar carries the dashboard's own title.
        QCOMPARE(shown<ScreenTitleBar>(home, QStringLiteral("tutorAppBar"))->title(), QStringLiteral("Tutor Dashboard"));

        // One pixel past the boundary is enough to switch to the wide layout.
        QVERIFY(resizeTo(app, home, 901));
        QTRY_VERIFY(home->isWide());
        QVERIFY(shown<TutorSideMenu>(home));
        // The side menu has a fixed width of 260 pixels in the wide layout.
        QCOMPARE(home->sideMenu()->width(), 260);
        QVERIFY(!shown<ScreenTitleBar>(home, QStringLiteral("tutorAppBar")));

        // The bank embedded; narrowing shows the page (the overview), widening the bank again, opened anew.
        click(home, QStringLiteral("quickAction Question Bank"));
        // qobject_cast returns null for any other page type, so this confirms that the bank is
        // what the content area holds.
        QTRY_VERIFY(qobject_cast<QuestionBankScreen*>(home->contentPage()));
        // Narrowing shows the overview page while the embedded screen is still held, which is what
        // lets widening bring it back.
        QVERIFY(resizeTo(app, home, 800));
        QTRY_VERIFY(home->overviewPage());
        QVERIFY(home->hasEmbeddedScreen());
        QVERIFY(resizeTo(app, home, 1280));
        // After widening, the content area shows a Question Bank screen again.
        QTRY_VERIFY(qobject_cast<QuestionBankScreen*>(home->contentPage()));
        // Depth stays at two, the host page plus the dashboard, because embedding pushes nothing
        // onto the navigator.
        QCOMPARE(app.navigator().depth(), 2);

        // "Messages" stays the narrow body, under the app bar.
        click(home->sideMenu(), QStringLiteral("menuRow Messages"));
        QTRY_VERIFY(qobject_cast<ChatListScreen*>(home->contentPage()));
        QVERIFY(!home->hasEmbeddedScreen());
        QVERIFY(resizeTo(app, home, 700));
        // Unlike an embedded screen, the Messages page stays as the body in the narrow layout,
        // with the app bar above it.
        QTRY_VERIFY(qobject_cast<ChatListScreen*>(home->contentPage()));
        QVERIFY(shown<ScreenTitleBar>(home, QStringLiteral("tutorAppBar")));
        // The menu selection survives the switch between layouts.
        QCOMPARE(home->selectedIndex(), int(TutorDashboard::messages));
    }

    // Before the profile: "Tutor", "0 Batches" and a spinner; when the
    // dashboard's own fetch brings it, the cards appear without a tap.
    void theTutorsOverviewFollowsTheProfile()
    {
        TestApp app;
        // No profile reply is given, so sign-in completes with no profile held.
        QVERIFY(signIn(app, {1280, 800}, "TUTOR", std::nullopt));
        QVERIFY(!app.auth().profile());
        // The fourth field delays the reply by 400 ms, so the checks below see the dashboard
        // before its own profile fetch returns.
        app.server().on(QStringLiteral("GET /api/auth/profile"), {200, profile(twoBatches, "Ravi Kumar"), "application/json", 400});
        auto* home = app.open(new TutorDashboard);
        QVERIFY(home);
        TutorOverviewPage* overview = home->overviewPage();
        QVERIFY(overview);
        // Without a profile, the greeting falls back to the role name and the count to zero.
        QCOMPARE(textOf(overview, QStringLiteral("greetingName")), QStringLiteral("Tutor"));
        QCOMPARE(textOf(overview, QStringLiteral("batchCount")), QStringLiteral("0 Batches"));
        // The spinner marks that a profile is still awaited.
        QVERIFY(overview->findChild<Spinner*>(QStringLiteral("batchesSpinner")));
        QVERIFY(overview->cards().isEmpty());

        // QTRY waits for the delayed reply; the cards appear with no user action.
        QTRY_COMPARE(overview->cards().size(), 2);
        // Once it arrives, the greeting takes the name from the profile.
        QCOMPARE(textOf(overview, QStringLiteral("greetingName")), QStringLiteral("Ravi Kumar"));
        QCOMPARE(textOf(overview, QStringLiteral("batchCount")), QStringLiteral("2 Batches"));
        // QTRY because the spinner is removed after the cards are built, not in the same step.
        QTRY_VERIFY(!overview->findChild<Spinner*>(QStringLiteral("batchesSpinner")));
        TutorBatchCard* first = overview->cards().first();
        QCOMPARE(textOf(first, QStringLiteral("batchName")), QStringLiteral("Algebra"));
        QCOMPARE(textOf(first, QStringLiteral("courseName")), QStringLiteral("Algebra Foundations"));
        QCOMPARE(textOf(first, QStringLiteral("timePeriod")), QStringLiteral("17:00 - 18:00"));
        QCOMPARE(textOf(first, QStringLiteral("daysOfWeek")), QStringLiteral("Monday, Friday"));
        // The total counts the batch's student list: students(3) gives "3 Total".
        QCOMPARE(textOf(first, QStringLiteral("studentTotal")), QStringLiteral("3 Total"));
        // The quick actions: four columns in a wide window, two below 600 pixels of grid.
        QCOMPARE(overview->quickActions()->columns(), 4);
        QVERIFY(resizeTo(app, home, 560));
        // At 560 pixels the grid is narrower than 600 pixels, so it drops to two columns.
        QTRY_COMPARE(home->overviewPage()->quickActions()->columns(), 2);
    }

    // What each batch of the profile gives its card and the count.
    void theTutorsCardsShowTheirBatch_data()
    {
        // Each row gives a profile's batches and the count label, card count, chip count, "more"
        // text and course name expected from it.
        QTest::addColumn<QByteArray>("batches");
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("cards");
        // Counted on the first card only.
        QTest::addColumn<int>("chips");   // on the first card; -1: no students section
        QTest::addColumn<QString>("more");
        QTest::addColumn<QString>("course");

        // Eight students fill the chips exactly, so no "more" label is created.
        QTest::newRow("eight students") << R"([{"name":"A","students":)" + students(8) + "}]" << "1 Batch" << 1 << 8 << "<none>" << "";
        // The chips stop at eight and the rest are summed: 9 students leave "+ 1 more".
        QTest::newRow("nine students") << R"([{"name":"A","students":)" + students(9) + "}]" << "1 Batch" << 1 << 8 << "+ 1 more" << "";
        // 30 students minus the 8 shown chips gives "+ 22 more".
        QTest::newRow("thirty students") << R"([{"name":"A","students":)" + students(30) + "}]" << "1 Batch" << 1 << 8 << "+ 22 more" << "";
        // An empty student list and a missing one both leave out the students section, and both
        // batches still count.
        QTest::newRow("no students") << QByteArray(R"([{"name":"A","students":[]},{"name":"B"}])") << "2 Batches" << 2 << -1 << "<none>" << "";
        // A course given as a plain string and students given as null yield no course name and no
        // students section.
        QTest::newRow("nothing but a name") << QByteArray(R"([{"name":"A","course":"c-1","students":null}])") << "1 Batch" << 1 << -1 << "<none>" << "";
        QTest::newRow("a course") << QByteArray(R"([{"course":{"name":"Algebra"},"students":[{"_id":"s"}]}])") << "1 Batch" << 1 << 1 << "<none>" << "Algebra";
        // Only the one object in the list becomes a batch; the number, the string and the null are
        // skipped.
        QTest::newRow("entries that are not batches") << QByteArray(R"([7,"b-1",{"name":"A"},null])") << "1 Batch" << 1 << -1 << "<none>" << "";
        // A batches value that is not a list yields no batches at all.
        QTest::newRow("batches not a list") << QByteArray(R"({"name":"A"})") << "0 Batches" << 0 << -1 << "<none>" << "";
        QTest::newRow("an empty list") << QByteArray("[]") << "0 Batches" << 0 << -1 << "<none>" << "";
    }

    // A line of a megabyte asks for no more room than a screen: only what
    // could show is measured; a short one asks for its own width.
    void anElidedLineMeasuresWhatShows()
    {
        // The font comes from the app's body text role, the same font the check below measures
        // with.
        const QFont font = AppFonts::font(TextRole::body);
        ElidedText shortLine(QStringLiteral("Grade 8 Algebra"), font);
        // A short line asks for exactly its text advance plus one pixel.
        QCOMPARE(shortLine.sizeHint().width(), QFontMetrics(font).horizontalAdvance(QStringLiteral("Grade 8 Algebra")) + 1);
        ElidedText longLine(QString(1000000, QLatin1Char('x')), font);
        // The stored text is never cut; only what is measured and drawn is limited.
        QCOMPARE(longLine.text().size(), 1000000);
        // Even a million characters ask for no more than 8193 pixels.
        QVERIFY(longLine.sizeHint().width() <= 8193);
        // The lower bound shows the long line is still measured as long, not collapsed.
        QVERIFY(longLine.sizeHint().width() > 4000);
        longLine.resize(300, longLine.sizeHint().height());
        // A non-null grab shows that the line renders at 300 pixels without measuring the whole
        // text.
        QVERIFY(!longLine.grab().isNull());
    }

    void theTutorsCardsShowTheirBatch()
    {
        QFETCH(QByteArray, batches);
        QFETCH(QString, count);
        QFETCH(int, cards);
        QFETCH(int, chips);
        QFETCH(QString, more);
        QFETCH(QString, course);
        TestApp app;
        // The profile is part of the sign-in, so the overview is built with it and needs no QTRY
        // below.
        QVERIFY(signIn(app, {1280, 800}, "TUTOR", profile(batches)));
        auto* home = app.open(new TutorDashboard);
        QVERIFY(home);
        TutorOverviewPage* overview = home->overviewPage();
        QCOMPARE(textOf(overview, QStringLiteral("batchCount")), count);
        QCOMPARE(overview->cards().size(), cards);
        // The "noBatches" placeholder exists exactly when no card was built.
        QCOMPARE(bool(overview->findChild<QWidget*>(QStringLiteral("noBatches"))), cards == 0);
        // With no card, nothing more can be checked.
        if (cards == 0)
            return;
        TutorBatchCard* card = overview->cards().first();
        QCOMPARE(chipsOn(card), chips);
        QCOMPARE(textOf(card, QStringLiteral("moreStudents")), more);
        QCOMPARE(textOf(card, QStringLiteral("courseName")), course);
        // Whatever the batch lacks, the card keeps "Explore Syllabus" and the five buttons.
        QVERIFY(card->findChild<QAbstractButton*>(QStringLiteral("exploreSyllabus")));
        // The regular expression counts buttons whose object names begin with "action ", one per
        // batch action.
        QCOMPARE(card->findChildren<QAbstractButton*>(QRegularExpression(QStringLiteral("^action "))).size(), 5);
    }

    // Wide: the bank and the learning path open in the content area, whose
    // back arrow returns to the page it covered; "Overview" clears them and
    // stays drawn selected meanwhile; "Performances" pushes in every width.
    void theTutorsWideWindowEmbedsScreens()
    {
        TestApp app;
        QVERIFY(signIn(app, {1280, 800}, "TUTOR", profile(twoBatches)));
        auto* home = app.open(new TutorDashboard);
        QVERIFY(home);
        TutorSideMenu* menu = home->sideMenu();
        QVERIFY(menu);
        // The Overview row is selected when the wide dashboard opens.
        QVERIFY(menu->row(QStringLiteral("Overview"))->isSelected());

        click(menu, QStringLiteral("menuRow Question Bank"));
        // No QTRY: embedding happens synchronously within the click.
        QVERIFY(qobject_cast<QuestionBankScreen*>(home->contentPage()));
        // Embedding does not move the menu selection, so Overview stays drawn as selected under
        // the bank.
        QVERIFY(menu->row(QStringLiteral("Overview"))->isSelected());
        QVERIFY(!menu->row(QStringLiteral("Question Bank"))->isSelected());
        // Choosing Overview again drops the embedded bank and shows the overview page.
        click(menu, QStringLiteral("menuRow Overview"));
        QVERIFY(home->overviewPage());
        QVERIFY(!home->hasEmbeddedScreen());

        // From the Schedules page, the bank's back arrow leads back to it.
        click(menu, QStringLiteral("menuRow Schedules"));
        QVERIFY(qobject_cast<SchedulesScreen*>(home->contentPage()));
        // The bank now covers the Schedules page, and the Schedules row stays selected beneath it.
        click(menu, QStringLiteral("menuRow Question Bank"));
        auto* bank = qobject_cast<QuestionBankScreen*>(home->contentPage());
        QVERIFY(bank);
        QVERIFY(menu->row(QStringLiteral("Schedules"))->isSelected());
        // QTRY because the bank's back arrow becomes visible only after the embedded screen is
        // laid out.
        QTRY_VERIFY(shown<QAbstractButton>(bank, QStringLiteral("back")));
        click(bank, QStringLiteral("back"));
        // The back arrow returns to the page the bank covered, not to the overview.
        QVERIFY(qobject_cast<SchedulesScreen*>(home->contentPage()));
        QCOMPARE(home->selectedIndex(), int(TutorDashboard::schedules));

        // The quick actions: the manager embedded, Schedules and Assignments as pages.
        click(menu, QStringLiteral("menuRow Overview"));
        click(home->overviewPage(), QStringLiteral("quickAction Assessments"));
        // The Assessments quick action embeds the question management screen.
        QVERIFY(qobject_cast<AssessmentQuestionManagementScreen*>(home->contentPage()));
        click(menu, QStringLiteral("menuRow Overview"));
        click(home->overviewPage(), QStringLiteral("quickAction Assignments"));
        // Assignments is a menu page, so its quick action moves the selection as a menu tap would.
        QCOMPARE(home->selectedIndex(), int(TutorDashboard::assignments));
        QVERIFY(menu->row(QStringLiteral("Assignments"))->isSelected());
        // The wide layout shows its own assignments page class here; the narrow test expects a
        // generic PageScaffold instead.
        QCOMPARE(pageName(home->contentPage()), "TutorAssignmentsPage");
        click(menu, QStringLiteral("menuRow Overview"));
        click(home->overviewPage(), QStringLiteral("quickAction Schedules"));
        QVERIFY(qobject_cast<SchedulesScreen*>(home->contentPage()));
        click(menu, QStringLiteral("menuRow Overview"));

        // A batch: its learning path embedded; its performances pushed.
        TutorBatchCard* card = home->overviewPage()->cards().first();
        click(card, QStringLiteral("exploreSyllabus"));
        QVERIFY(qobject_cast<LearningPathScreen*>(home->contentPage()));
        // The learning path is embedded, so the navigator depth stays at two.
        QCOMPARE(app.navigator().depth(), 2);
        click(menu, QStringLiteral("menuRow Overview"));
        // Performances is pushed even in the wide layout, raising the depth to three with the
        // overview left underneath.
        click(home->overviewPage()->cards().first(), QStringLiteral("action Performances"));
        QCOMPARE(app.navigator().depth(), 3);
        QVERIFY(home->overviewPage());
    }

    // Narrow: every action is a page of its own with a way back, the
    // assignments included, and the overview is there again behind it.
    void theTutorsNarrowWindowPushesPages_data()
    {
        // Each row names a control reachable in the narrow layout and the class name of the page
        // it should push.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("page");
        QTest::newRow("question bank") << "quickAction Question Bank" << "QuestionBankScreen";
        QTest::newRow("assessments") << "quickAction Assessments" << "AssessmentQuestionManagementScreen";
        QTest::newRow("schedules") << "quickAction Schedules" << "SchedulesScreen";
        // Narrow, Assignments is pushed inside a generic PageScaffold, whose title is checked
        // separately.
        QTest::newRow("assignments") << "quickAction Assignments" << "PageScaffold";
        // These two controls sit on the narrow app bar.
        QTest::newRow("app bar's calendar") << "openSchedules" << "SchedulesScreen";
        QTest::newRow("app bar's chat") << "openChat" << "ChatListScreen";
        // The remaining rows are controls on a batch card; click on the dashboard reaches the
        // first match, the first card's control.
        QTest::newRow("syllabus") << "exploreSyllabus" << "LearningPathScreen";
        QTest::newRow("exams") << "action Exams" << "ExamManagementScreen";
        QTest::newRow("notes") << "action Notes" << "BatchNotesScreen";
        QTest::newRow("worksheets") << "action Worksheets" << "BatchWorksheetsScreen";
        QTest::newRow("tutorials") << "action Tutorials" << "TutorTutorialsScreen";
        QTest::newRow("performances") << "action Performances" << "BatchPerformancesScreen";
    }

    void theTutorsNarrowWindowPushesPages()
    {
        QFETCH(QString, control);
        QFETCH(QString, page);
        TestApp app;
        // 800 pixels wide is below the 901-pixel switch, so the dashboard uses the narrow layout.
        QVERIFY(signIn(app, {800, 900}, "TUTOR", profile(twoBatches)));
        auto* home = app.open(new TutorDashboard);
        QVERIFY(home);
        QVERIFY(home->overviewPage());
        click(home, control);
        // Every control pushes exactly one page on top of the host page and the dashboard.
        QCOMPARE(app.navigator().depth(), 3);
        QWidget* pushed = app.navigator().currentPage();
        QCOMPARE(pageName(pushed), qPrintable(page));
        // Pushing a page never changes the dashboard's own selection.
        QCOMPARE(home->selectedIndex(), int(TutorDashboard::overview));
        // The generic PageScaffold is identified by its title, since its class name says nothing
        // about its content.
        if (control == QLatin1String("quickAction Assignments"))
            QCOMPARE(pushed->findChild<ScreenTitleBar*>()->title(), QStringLiteral("Assignments"));
        // QTRY because the pushed page's back button appears only after layout.
        QTRY_VERIFY(shown<QAbstractButton>(pushed, QStringLiteral("back")));
        click(pushed, QStringLiteral("back"));
        // The back button pops the pushed page; the overview must be visible again beneath it.
        QTRY_COMPARE(app.navigator().depth(), 2);
        QVERIFY(home->overviewPage() && home->overviewPage()->isVisible());
    }

    // One column at most 1000 pixels wide, centred, at every width; the
    // greeting from the signed-in user's name, not the profile's.
    void theMentorsPageIsOneColumn()
    {
        TestApp app;
        // The three batches cover a long student list, an empty list with a course, and no
        // students key at all.
        const QByteArray batches = R"([{"name":"Thirty","timePeriod":"9-10","daysOfWeek":"Monday","students":)" + students(30)
                                   + R"(},{"name":"Empty","course":{"name":"Algebra"},"students":[]},{"name":"Absent"}])";
        // The profile's name differs from the login user's name, so the greeting's source can be
        // told apart.
        QVERIFY(signIn(app, {1400, 800}, "MENTOR", profile(batches, "Profile Name"), "Meera Mentor"));
        auto* home = app.open(new MentorDashboard);
        QVERIFY(home);
        // The viewport is looked up again on each call because its width changes after the resize
        // below.
        const auto scroll = [home] { return child<QScrollArea>(home, QStringLiteral("mentorScroll"))->viewport(); };
        // At a 1400-pixel window the column reaches its 1000-pixel cap.
        QTRY_COMPARE(home->column()->width(), 1000);
        // Centring means the left offset, doubled, plus 1000 equals the viewport width. For
        // example, a 1390-pixel viewport puts the column at 195, since 2 × 195 + 1000 = 1390. One
        // pixel of slack allows for an odd remainder.
        QVERIFY(qAbs(home->column()->mapTo(scroll(), QPoint(0, 0)).x() * 2 + 1000 - scroll()->width()) <= 1);
        // The mentor page has no side menu at any width.
        QVERIFY(!home->findChild<TutorSideMenu*>());
        QCOMPARE(textOf(home, QStringLiteral("greetingName")), QStringLiteral("Meera Mentor"));

        const QList<MentorBatchCard*> cards = home->cards();
        QCOMPARE(cards.size(), 3);
        // Mentor cards show a chip for every student, all 30, without the tutor card's cap of
        // eight.
        QCOMPARE(chipsOn(cards[0]), 30);
        QCOMPARE(textOf(cards[0], QStringLiteral("studentsHeading")), QStringLiteral("Students Enrolled (30)"));
        // Without a course, the line keeps its "Course: " prefix with nothing after it.
        QCOMPARE(textOf(cards[0], QStringLiteral("courseLine")), QStringLiteral("Course: "));
        // An empty list still has a heading with a count of zero, plus a "no students" line.
        QCOMPARE(textOf(cards[1], QStringLiteral("studentsHeading")), QStringLiteral("Students Enrolled (0)"));
        QCOMPARE(textOf(cards[1], QStringLiteral("noStudents")), QStringLiteral("No students in this batch"));
        QCOMPARE(textOf(cards[1], QStringLiteral("courseLine")), QStringLiteral("Course: Algebra"));
        // With no students key at all, neither the heading nor the empty line is built.
        QCOMPARE(textOf(cards[2], QStringLiteral("studentsHeading")), QStringLiteral("<none>"));
        QCOMPARE(textOf(cards[2], QStringLiteral("noStudents")), QStringLiteral("<none>"));

        // Narrow, the same page; each card's "Question Bank" pushes the whole bank.
        QVERIFY(resizeTo(app, home, 700));
        // Narrow, the column fills the viewport less a 16-pixel margin on each side.
        QTRY_COMPARE(home->column()->width(), scroll()->width() - 2 * 16);
        // Pops after each push so the next card starts again from the dashboard.
        for (MentorBatchCard* card : {cards[0], cards[2]}) {
            click(card, QStringLiteral("action Question Bank"));
            QCOMPARE(pageName(app.navigator().currentPage()), "QuestionBankScreen");
            // Pops the bank before the next card is tried.
            app.navigator().pop();
        }
        // The exams action pushes the exam management screen.
        click(cards[1], QStringLiteral("action Exams"));
        QCOMPARE(pageName(app.navigator().currentPage()), "ExamManagementScreen");
    }

    void theMentorsPageBeforeTheProfile()
    {
        TestApp app;
        // The profile fetch fails during sign-in, so the dashboard opens without one.
        QVERIFY(signIn(app, {800, 900}, "MENTOR", std::nullopt, "Meera Mentor"));
        // A delayed empty profile lets the checks below run while the dashboard's fetch is still
        // in flight.
        app.server().on(QStringLiteral("GET /api/auth/profile"), {200, profile("[]"), "application/json", 400});
        auto* home = app.open(new MentorDashboard);
        QVERIFY(home);
        // The greeting comes from the signed-in user, so it is there before any profile.
        QCOMPARE(textOf(home, QStringLiteral("greetingName")), QStringLiteral("Meera Mentor"));
        QVERIFY(home->findChild<Spinner*>(QStringLiteral("batchesSpinner")));
        // An empty batch list ends in the "noBatches" placeholder.
        QTRY_VERIFY(home->findChild<QWidget*>(QStringLiteral("noBatches")));
        // QTRY because the spinner is removed after the placeholder appears.
        QTRY_VERIFY(!home->findChild<Spinner*>(QStringLiteral("batchesSpinner")));
    }

    // "Cancel" keeps the user signed in; "Logout" signs out.
    void signingOutAsksFirst_data()
    {
        // Covers both tutor layouts and the mentor page, since the sign-out control may sit in a
        // different place in each.
        QTest::addColumn<QByteArray>("role");
        QTest::addColumn<int>("width");
        QTest::newRow("tutor, wide") << QByteArray("TUTOR") << 1280;
        QTest::newRow("tutor, narrow") << QByteArray("TUTOR") << 800;
        QTest::newRow("mentor") << QByteArray("MENTOR") << 800;
    }

    void signingOutAsksFirst()
    {
        QFETCH(QByteArray, role);
        QFETCH(int, width);
        TestApp app;
        QVERIFY(signIn(app, {width, 800}, role, profile("[]")));
        // The static_cast gives both branches of the conditional the common type QWidget*.
        QWidget* home = role == "TUTOR" ? static_cast<QWidget*>(app.open(new TutorDashboard))
                                        : app.open(new MentorDashboard);
        QVERIFY(home);
        // "Cancel" twice: the second round, clicked after the first, shows
        // that the first had its chance to sign out and did not.
        QVERIFY(app.answerSignOut(home, QStringLiteral("cancel")));
        QVERIFY(app.answerSignOut(home, QStringLiteral("cancel")));
        // After two cancels the token is still held.
        QVERIFY(app.auth().token().has_value());
        QVERIFY(app.answerSignOut(home, QStringLiteral("logout")));
        // QTRY because signing out finishes asynchronously after the dialog closes.
        QTRY_VERIFY(!app.auth().token().has_value());
    }

    // The seeded tutor and mentor of the local back-end.
    void theSeededHomes()
    {
        LOCAL_BACKEND_APP(app);
        // Opens the host already signed in as the seeded tutor, with no scripted routes.
        QVERIFY(app.openPageHostAs(QStringLiteral("tutor"), {1280, 800}));
        auto* tutor = new TutorDashboard;
        // Pushed directly because this app has no app.open step for the dashboard.
        app.navigator().push(tutor);
        // The seeded batches and the dashboards' four.
        QTRY_COMPARE(tutor->overviewPage()->cards().size(), 6);
        const QList<TutorBatchCard*> cards = tutor->overviewPage()->cards();
        QStringList names;
        for (TutorBatchCard* card : cards)
            names.append(textOf(card, QStringLiteral("batchName")));
        // Looks a card up by batch name, relying on names having been collected in card order.
        const auto cardNamed = [&](const QString& name) { return cards.at(names.indexOf(name)); };
        // The seeded olympiad batch has thirty students, so eight chips show and 22 are summed.
        QCOMPARE(textOf(cardNamed(QStringLiteral("Grade 10 Olympiad Prep")), QStringLiteral("moreStudents")), QStringLiteral("+ 22 more"));
        QCOMPARE(chipsOn(cardNamed(QStringLiteral("Weekend Revision"))), -1);
        QCOMPARE(chipsOn(cardNamed(QStringLiteral("Summer Bridge"))), -1);
        QCOMPARE(textOf(cardNamed(QStringLiteral("Open Study Hall")), QStringLiteral("courseName")), QString());
        QCOMPARE(textOf(cardNamed(QStringLiteral("Grade 8 Algebra")), QStringLiteral("daysOfWeek")), QStringLiteral("Monday, Wednesday, Friday"));

        app.navigator().pop();
        // Signing out first lets the same app sign in again with the mentor's credentials.
        QVERIFY(finishes(app.auth().logout()));
        QVERIFY(finishes(app.auth().login(QStringLiteral("mentor@korvani.test"), QStringLiteral("mentor123"))));
        auto* mentor = new MentorDashboard;
        app.navigator().push(mentor);
        // The mentor sees a different set of seeded batches than the tutor does.
        QTRY_COMPARE(mentor->cards().size(), 5);
        QStringList mentorNames;
        for (MentorBatchCard* card : mentor->cards())
            mentorNames.append(textOf(card, QStringLiteral("batchName")));
        QVERIFY(mentorNames.contains(QStringLiteral("Weekend Revision")));
        QVERIFY(!mentorNames.contains(QStringLiteral("Open Study Hall")));
        // The greeting shows the signed-in mentor's name.
        QCOMPARE(textOf(mentor, QStringLiteral("greetingName")), QStringLiteral("Meera Mentor"));
    }
};

// QTEST_MAIN supplies main, creates the application object and runs every private slot; the moc
// include is needed because the Q_OBJECT class lives in this source file.
QTEST_MAIN(StaffDashboardsTest)
#include "tst_staff_dashboards.moc"
