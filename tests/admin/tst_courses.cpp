#include "core/app_scope.h"
#include "presentation/features/admin/courses/course_cards.h"
#include "presentation/features/admin/courses/course_details_dialog.h"
#include "presentation/features/admin/courses/course_syllabus_screen.h"
#include "presentation/features/admin/courses/courses_tab.h"
#include "presentation/features/admin/courses/slide_picture_view.h"
#include "presentation/features/admin/courses/syllabus_chapter_column.h"
#include "presentation/features/admin/courses/syllabus_counts.h"
#include "presentation/features/admin/courses/syllabus_editor_model.h"
#include "presentation/features/admin/courses/syllabus_resource_editor.h"
#include "presentation/features/admin/courses/syllabus_resources.h"
#include "presentation/features/admin/stores/course_bloc.h"
#include "presentation/features/exams/editor/ai_variations/ai_variation_panel.h"
#include "presentation/features/exams/editor/assessment_question_form_screen.h"
#include "providers/auth_provider.h"
#include "core/config/build_settings.h"
#include "core/text/outside_text.h"
#include "platform/environment.h"
#include "support/card_list_clicks.h"
#include "support/child.h"
#include "support/message_bar_text.h"
#include "support/settle.h"
#include "support/task_wait.h"
#include "support/test_app.h"
#include "widgets/async_view.h"
#include "widgets/card_list/card_list_body.h"
#include "widgets/card_list/card_list_view.h"
#include "widgets/floating_action_button.h"
#include "widgets/icon_button.h"
#include "widgets/navigation/dialogs.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"
#include "widgets/slice_loader.h"
#include "widgets/spinner.h"
#include "widgets/text_field.h"
#include "widgets/themed_label.h"
#include "widgets/theme/metrics.h"

#include <QBuffer>
#include <QDialog>
#include <QImage>
#include <QVBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

namespace {

QList<SyllabusNode> nodes(const QByteArray& json) { return JsonRecord::listOf<SyllabusNode>(*Json::parseArray(json)); }

// A page holding its own course store, as the administration home does.
QWidget* pageWithStore(TestApp& app)
{
    auto* page = new QWidget;
    auto* scope = new AppScope(page);
    scope->provide<CourseBloc>();
    app.navigator().push(page);
    return page;
}

// The titles of a syllabus, chapter by chapter: "A(t1(s1 s2) t2)".
QString outline(const QList<SyllabusNode>& syllabus)
{
    QStringList chapters;
    for (const SyllabusNode& chapter : syllabus) {
        QStringList topics;
        for (const SyllabusNode& topic : chapter.topics())
            topics.append(topic.subTopics().isEmpty() ? topic.title()
                                                      : topic.title() + QLatin1Char('(') + titlesOf(topic.subTopics()).join(QLatin1Char(' ')) + QLatin1Char(')'));
        chapters.append(topics.isEmpty() ? chapter.title() : chapter.title() + QLatin1Char('(') + topics.join(QLatin1Char(' ')) + QLatin1Char(')'));
    }
    return chapters.join(QLatin1Char(' '));
}

// The courses tab on a page of its own store, as the administration home shows it.
CoursesTab* openTab(TestApp& app)
{
    QWidget* page = pageWithStore(app);
    auto* tab = new CoursesTab(page);
    page->setLayout(new QVBoxLayout);
    page->layout()->addWidget(tab);
    return tab;
}

int rowOf(CoursesTab* tab, const QString& id)
{
    for (int row = 0; row < tab->rows()->rowCount(); ++row) {
        if (tab->rows()->courseAt(row).id() == id)
            return row;
    }
    return -1;
}

QByteArray png(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// The courses page, its dialogs and figures, and the syllabus editor with the
// order of its saves.
class CoursesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theOverviewCountsThreeLevels_data()
    {
        QTest::addColumn<QByteArray>("syllabus");
        QTest::addColumn<QList<qsizetype>>("counts");   // chapters, topics, sub-topics, videos, slides, practice
        QTest::newRow("none") << QByteArray("[]") << QList<qsizetype>{0, 0, 0, 0, 0, 0};
        QTest::newRow("resources on every level")
            << QByteArray(R"([{"title":"A","videos":[{}],"topics":[{"title":"t","slides":[{},{}],
                 "subTopics":[{"title":"s","practiceQuestions":[{},{},{}],"videos":[{}]}]}]}])")
            << QList<qsizetype>{1, 1, 1, 2, 2, 3};
        QTest::newRow("sub-topics on a chapter are not counted")
            << QByteArray(R"([{"title":"A","subTopics":[{"title":"s","videos":[{}]}]},{"title":"B","topics":[]}])")
            << QList<qsizetype>{2, 0, 0, 0, 0, 0};
        QTest::newRow("odd entries and keys")
            << QByteArray(R"([7,{"title":{"x":1},"topics":"no","videos":{}},{"t\u0069tle":"\u00c9t\u00e9 \u0022q\u0022","title":"second",)"
                          R"("slides":[1,2],"slides":[3],"topics":[null,{"title":"t","subTopics":[{"title":"s","practiceQuestions":[{}],"subTopics":[{}]}]}]}])")
            << QList<qsizetype>{3, 2, 1, 0, 2, 1};
    }

    void theOverviewCountsThreeLevels()
    {
        QFETCH(QByteArray, syllabus);
        QFETCH(QList<qsizetype>, counts);
        const SyllabusCounts c = SyllabusCounts::of(nodes(syllabus));
        QCOMPARE((QList<qsizetype>{c.chapters, c.topics, c.subTopics, c.videos, c.slides, c.practiceQuestions}), counts);
        // The dialog's one pass over the course's text reads the same, outline included.
        const QByteArray text = R"({"id":"c","syllabus":)" + syllabus + '}';
        for (const CourseRecord& course : {CourseRecord(text, QByteArrayView(text)), CourseRecord(*Json::parseObject(text))}) {
            const CourseDetailsDialog::Overview overview = CourseDetailsDialog::overviewOf(course);
            QCOMPARE(overview.counts, c);
            QCOMPARE(overview.outline, CourseDetailsDialog::outlineOf(nodes(syllabus)));
        }
    }

    void thePracticeGradeIsTheFirstDigits_data()
    {
        QTest::addColumn<QString>("grade");
        QTest::addColumn<int>("number");
        QTest::newRow("class 10") << "Class 10" << 10;
        QTest::newRow("first run only") << "Grade 15 (was 9)" << 15;
        QTest::newRow("no digits") << "Senior" << 10;
        QTest::newRow("empty") << "" << 10;
        QTest::newRow("digits first") << "7th" << 7;
    }

    void thePracticeGradeIsTheFirstDigits()
    {
        QFETCH(QString, grade);
        QFETCH(int, number);
        QCOMPARE(practiceGradeOf(grade), number);
    }

    // Practice answers: appended in order, or the first in place of the edited
    // question with the others right after it; blank videos and slides are not stored.
    void practiceAnswersTakeTheirPlace()
    {
        const SyllabusNode node(*Json::parseObject(R"({"title":"T","practiceQuestions":[{"_id":"a"},{"_id":"b"},{"_id":"c"}]})"));
        SyllabusResources resources(node);
        const auto questions = [](const QByteArray& json) { return JsonRecord::listOf<AssessmentQuestion>(*Json::parseArray(json)); };
        const auto ids = [&resources] {
            QStringList shown;
            for (const AssessmentQuestion& question : resources.practiceQuestions())
                shown.append(question.id());
            return shown.join(QLatin1Char(' '));
        };
        resources.takePracticeAnswer(questions(R"([{"_id":"b2"},{"_id":"v1"},{"_id":"v2"}])"), 1);
        QCOMPARE(ids(), QStringLiteral("a b2 v1 v2 c"));
        resources.takePracticeAnswer(questions(R"([{"_id":"n1"},{"_id":"n2"}])"));
        QCOMPARE(ids(), QStringLiteral("a b2 v1 v2 c n1 n2"));
        resources.takePracticeAnswer({}, 0);
        QCOMPARE(ids(), QStringLiteral("a b2 v1 v2 c n1 n2"));
        QVERIFY(!resources.submitVideo(QStringLiteral("  "), QStringLiteral("https://youtu.be/x")));
        QVERIFY(!resources.submitSlide(QString(), QStringLiteral("text"), QString()));
        QVERIFY(resources.submitSlide(QStringLiteral(" Slide "), QStringLiteral(" body "), QString()));
        QCOMPARE(resources.slides().first().toJson(), QByteArray(R"({"title":"Slide","content":"body","image":""})"));
        QVERIFY(node.slides().isEmpty());   // the node itself is never changed
    }

    // "Create Question" on the Practice tab opens the question editor in
    // practice mode, with its AI section, in place of the resource editor;
    // leaving it without saving changes nothing.
    void thePracticeTabWritesQuestionsInTheQuestionEditor()
    {
        TestApp app;
        QVERIFY(app.openPageHost({1280, 800}));
        auto* page = new QWidget;
        app.navigator().push(page);
        const SyllabusNode node(*Json::parseObject(R"({"title":"T","practiceQuestions":[{"_id":"a","text":"Q","type":"SHORT_ANSWER"}]})"));
        auto* editor = new SyllabusResourceEditor(node, 8, page);
        Dialogs::show(page, editor);
        editor->tabs()->setCurrentIndex(2);
        QTRY_VERIFY(editor->isVisible());
        QTest::mouseClick(child<QAbstractButton>(editor, QStringLiteral("createQuestion")), Qt::LeftButton);
        AssessmentQuestionFormScreen* form = nullptr;
        QTRY_VERIFY((form = qobject_cast<AssessmentQuestionFormScreen*>(app.navigator().currentPage())));
        QVERIFY(form->findChild<AiVariationPanel*>());
        QVERIFY(!editor->isVisible());
        app.navigator().pop();
        QTRY_VERIFY(editor->isVisible());
        QCOMPARE(editor->resources().practiceQuestions().size(), 1);
    }

    // A node of 1,000 videos, slides and practice questions: each tab builds
    // the rows in view and more as it scrolls; a deletion and "Save
    // Resources" keep every other entry, rows never built included.
    void longResourceListsBuildTheRowsInView()
    {
        TestApp app;
        QVERIFY(app.openPageHost({1280, 800}));
        auto* page = new QWidget;
        app.navigator().push(page);
        constexpr int count = 1000;
        QByteArray videos, slides, questions;
        for (int i = 0; i < count; ++i) {
            const QByteArray n = QByteArray::number(i);
            const QByteArray comma = i > 0 ? "," : "";
            videos += comma + "{\"title\":\"Video " + n + "\",\"url\":\"https://youtu.be/v" + n + "\"}";
            slides += comma + "{\"title\":\"Slide " + n + "\",\"content\":\"\",\"image\":\"\"}";
            questions += comma + "{\"_id\":\"q" + n + "\",\"text\":\"Question " + n + "\",\"type\":\"SHORT_ANSWER\",\"marks\":1}";
        }
        const SyllabusNode node(*Json::parseObject("{\"title\":\"T\",\"videos\":[" + videos + "],\"slides\":[" + slides
                                                   + "],\"practiceQuestions\":[" + questions + "]}"));
        auto* editor = new SyllabusResourceEditor(node, 8, page);
        std::optional<SyllabusResources> saved;
        connect(editor, &QDialog::accepted, editor, [&] { saved = editor->resources(); });
        Dialogs::show(page, editor);
        QTRY_VERIFY(editor->isVisible());

        const struct {
            const char* rows;
            const char* row;
        } tabs[] = {{"videoRows", "videoRow"}, {"slideRows", "slideRow"}, {"questionRows", "questionRow"}};
        for (int tab = 0; tab < 3; ++tab) {
            editor->tabs()->setCurrentIndex(tab);
            const QString loader = QLatin1String(tabs[tab].rows);
            QTRY_VERIFY(SliceLoader::builtRowsOf(editor, loader) > 0);
            settle();
            const int built = SliceLoader::builtRowsOf(editor, loader);
            QVERIFY2(built < count / 5, qPrintable(QString::number(built)));
            QCOMPARE(editor->findChildren<QWidget*>(QLatin1String(tabs[tab].row)).size(), built);
            // Scrolled to the end of what is built: more rows, not all.
            auto* area = editor->tabs()->widget(tab)->findChild<QScrollArea*>();
            QVERIFY(area);
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
            QTRY_VERIFY(SliceLoader::builtRowsOf(editor, loader) > built);
            QVERIFY(SliceLoader::builtRowsOf(editor, loader) < count);
        }

        // The first video deleted through its row: the list made again keeps its rows built.
        editor->tabs()->setCurrentIndex(0);
        const int videoRows = SliceLoader::builtRowsOf(editor, QStringLiteral("videoRows"));
        auto* firstVideo = editor->findChildren<QWidget*>(QStringLiteral("videoRow")).constFirst();
        QTest::mouseClick(child<QAbstractButton>(firstVideo, QStringLiteral("removeVideo")), Qt::LeftButton);
        QCOMPARE(editor->resources().videos().size(), count - 1);
        QVERIFY(SliceLoader::builtRowsOf(editor, QStringLiteral("videoRows")) >= videoRows);
        // ... and goes on building as the tab scrolls.
        settle();
        auto* videoArea = editor->tabs()->widget(0)->findChild<QScrollArea*>();
        videoArea->verticalScrollBar()->setValue(videoArea->verticalScrollBar()->maximum());
        QTRY_VERIFY(SliceLoader::builtRowsOf(editor, QStringLiteral("videoRows")) > videoRows);

        QTest::mouseClick(child<QAbstractButton>(editor, QStringLiteral("saveResources")), Qt::LeftButton);
        QTRY_VERIFY(saved.has_value());
        QCOMPARE(saved->videos().size(), count - 1);
        QCOMPARE(saved->videos().constFirst().title(), QStringLiteral("Video 1"));
        QCOMPARE(saved->videos().constLast().url(), QStringLiteral("https://youtu.be/v999"));
        QCOMPARE(saved->slides().size(), count);
        QCOMPARE(saved->slides().constLast().title(), QStringLiteral("Slide 999"));
        QCOMPARE(saved->practiceQuestions().size(), count);
        QCOMPARE(saved->practiceQuestions().constLast().questionText(), QStringLiteral("Question 999"));
    }

    // A slide picture: 200 with a text path is taken; any other answer changes nothing.
    void aFailedSlideUploadChangesNothing_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("path");
        QTest::newRow("stored") << 200 << QByteArray(R"({"fileUrl":"uploads/s.png"})") << "uploads/s.png";
        QTest::newRow("created is not enough") << 201 << QByteArray(R"({"fileUrl":"uploads/s.png"})") << "old.png";
        QTest::newRow("refused") << 500 << QByteArray("{}") << "old.png";
        QTest::newRow("no text path") << 200 << QByteArray(R"({"fileUrl":7})") << "old.png";
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << "old.png";
    }

    void aFailedSlideUploadChangesNothing()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, path);
        TestApp app;
        app.server().on(QStringLiteral("POST /api/assessment-questions/upload"), {status, body});
        SlideImageUpload upload(QStringLiteral("old.png"));
        upload.upload(PickedFile{.name = QStringLiteral("s.png"), .bytes = "png"});
        QVERIFY(upload.isUploading());
        QTRY_VERIFY(!upload.isUploading());
        QCOMPARE(upload.imagePath(), path);
    }

    // A failed load says why and offers Retry, which fetches again.
    void aFailedLoadShowsRetry()
    {
        TestApp app;
        app.server().on(QStringLiteral("GET /api/courses"), {500, "{}"});
        QVERIFY(app.openPageHost({1280, 800}));
        CoursesTab* tab = openTab(app);
        QTRY_COMPARE(tab->view()->shown(), AsyncView::Shown::error);
        QCOMPARE(child<ThemedLabel>(tab->view(), QStringLiteral("errorText"))->text(), QStringLiteral("Failed to load courses: 500"));
        app.server().on(QStringLiteral("GET /api/courses"), {200, R"([{"id":"c-9","name":"Probability"}])"});
        QTest::mouseClick(child<QAbstractButton>(tab->view(), QStringLiteral("retry")), Qt::LeftButton);
        QTRY_COMPARE(tab->rows()->rowCount(), 1);
        QCOMPARE(tab->view()->shown(), AsyncView::Shown::content);
        QCOMPARE(tab->rows()->rowAt(0).description, QStringLiteral("No description"));
    }

    // Creating, then deleting by the typed name, over the local back-end; each
    // success is reported and the list fetched again.
    void createsAndDeletesACourse()
    {
        LOCAL_BACKEND_APP(app);
        QVERIFY(app.openPageHostAs(QStringLiteral("admin"), {1280, 800}));
        CoursesTab* tab = openTab(app);
        QTRY_VERIFY(tab->rows()->rowCount() >= 2);
        const int before = tab->rows()->rowCount();

        child<QAbstractButton>(tab, QStringLiteral("addCourse"))->click();
        QDialog* form = waitForShown<QDialog>(app.window(), QStringLiteral("courseFormDialog"));
        QVERIFY(form);
        // An empty name is refused as typed; blanks pass and are trimmed.
        QTest::mouseClick(child<QPushButton>(form, QStringLiteral("confirm")), Qt::LeftButton);
        QCOMPARE(child<TextField>(form, QStringLiteral("name"))->errorText(), QStringLiteral("Required"));
        child<TextField>(form, QStringLiteral("name"))->setText(QStringLiteral("  Calculus  "));
        child<TextField>(form, QStringLiteral("grade"))->setText(QStringLiteral("Class 12 "));
        child<TextField>(form, QStringLiteral("subject"))->setText(QStringLiteral("Maths"));
        QTest::mouseClick(child<QPushButton>(form, QStringLiteral("confirm")), Qt::LeftButton);
        QTRY_COMPARE(tab->rows()->rowCount(), before + 1);
        QCOMPARE(messageBarText(app.window()), QStringLiteral("Course created successfully"));
        const int last = before;
        QCOMPARE(tab->rows()->rowAt(last).name, QStringLiteral("Calculus"));
        QCOMPARE(tab->rows()->rowAt(last).gradeLabel, QStringLiteral("Class 12 • Maths"));

        // The card's delete: the toggle uncovers it, and the row closes first; a name in other letters does not match.
        QVERIFY(!clickCardAction(tab->list(), last, CourseCardDelegate::remove));
        QVERIFY(clickCardAction(tab->list(), last, CourseCardDelegate::toggle));
        QVERIFY(tab->rows()->isExpanded(last));
        QTRY_COMPARE(tab->rows()->openness(last), 1.0);
        QVERIFY(clickCardAction(tab->list(), last, CourseCardDelegate::remove));
        QVERIFY(!tab->rows()->isExpanded(last));
        QDialog* confirm = waitForShown<QDialog>(app.window(), QStringLiteral("typedNameDeleteDialog"));
        QVERIFY(confirm);
        child<TextField>(confirm, QStringLiteral("confirmName"))->setText(QStringLiteral("calculus"));
        QTest::mouseClick(child<QPushButton>(confirm, QStringLiteral("delete")), Qt::LeftButton);
        QVERIFY(confirm->isVisible());
        child<TextField>(confirm, QStringLiteral("confirmName"))->setText(QStringLiteral(" Calculus "));
        QTest::mouseClick(child<QPushButton>(confirm, QStringLiteral("delete")), Qt::LeftButton);
        QTRY_COMPARE(tab->rows()->rowCount(), before);
        QTRY_COMPARE(messageBarText(app.window()), QStringLiteral("Course deleted successfully"));
    }

    // As in the running program: the courses tab beside its inline editor,
    // both listening to one store, the tab fetching again on every success.
    // Each save ends: the editor's strip and "Save Changes" go, the success is
    // said, the server's copy is taken over while nothing is unsaved, and
    // leaving asks nothing. The "Add Chapter" button sits in its corner from
    // the first frame.
    void savesEndWithTheCoursesTabBeside()
    {
        LOCAL_BACKEND_APP(app, {QStringLiteral("KORVANI_DEV_SYLLABUS_SAVES"), QStringLiteral("1:delay=400")});
        QVERIFY(app.openPageHostAs(QStringLiteral("admin"), {1280, 800}));
        CoursesTab* tab = openTab(app);
        QTRY_VERIFY(rowOf(tab, QStringLiteral("c-1")) >= 0);
        tab->openSyllabus(tab->rows()->courseAt(rowOf(tab, QStringLiteral("c-1"))), true);
        auto* screen = child<CourseSyllabusScreen>(tab, QStringLiteral("courseSyllabusScreen"));
        QTRY_VERIFY(screen->isVisible());
        SyllabusEditorModel& model = screen->model();
        QVERIFY(!model.syllabus().isEmpty());
        FloatingActionButton* add = child<FloatingActionButton>(screen, QStringLiteral("addChapterFloating"));
        QTRY_VERIFY(add->isVisible());
        const QRect corner = add->geometry();
        QVERIFY2(corner.right() >= screen->width() - FloatingActionButton::margin - 2 && corner.bottom() >= screen->height() - FloatingActionButton::margin - 2,
                 qPrintable(QStringLiteral("%1,%2 in %3x%4").arg(corner.right()).arg(corner.bottom()).arg(screen->width()).arg(screen->height())));
        QWidget* strip = child<QWidget>(screen, QStringLiteral("savingProgress"));

        const auto saveEnds = [&] {
            QVERIFY(model.isSaving() && model.hasUnsavedChanges());
            QVERIFY(strip->isVisible());
            QTRY_VERIFY_WITH_TIMEOUT(!model.isSaving(), 10000);
            QVERIFY(!model.hasUnsavedChanges());
            QVERIFY(!strip->isVisible());
            QVERIFY(!screen->saveButton()->isVisible());
            QCOMPARE(messageBarText(app.window()), QStringLiteral("Syllabus updated successfully"));
        };
        model.addChapter(QStringLiteral("Fresh"));   // answered late
        saveEnds();
        const int fresh = int(model.syllabus().size()) - 1;
        model.addTopic(fresh, QStringLiteral("Fresh topic"));
        saveEnds();
        model.rename({fresh}, QStringLiteral("Renamed"));
        saveEnds();
        QCOMPARE(corner, add->geometry());   // it never moved

        // The tab's reload has landed: the server's copy is taken over, here a change made elsewhere.
        QTRY_VERIFY(std::holds_alternative<CourseLoaded>(AppScope::read<CourseBloc>(tab).state()));
        QList<SyllabusNode> elsewhere = model.syllabus();
        elsewhere.append(SyllabusNode::chapter(QStringLiteral("From elsewhere")));
        CoursesClient client;
        auto written = client.updateSyllabus(QStringLiteral("c-1"), elsewhere);
        QVERIFY(finishes(written));
        QVERIFY(written.result().ok());
        AppScope::read<CourseBloc>(tab).add(FetchCourses{});
        QTRY_COMPARE(model.syllabus().last().title(), QStringLiteral("From elsewhere"));

        // Nothing unsaved: the back arrow leaves at once, to the list.
        QTest::mouseClick(child<QAbstractButton>(screen, QStringLiteral("back")), Qt::LeftButton);
        QTRY_VERIFY(!tab->findChild<CourseSyllabusScreen*>());
        QTRY_COMPARE(tab->view()->shown(), AsyncView::Shown::content);
    }

    // Texts and lists of any length: a catalogue of thousands with a name and a
    // description of a megabyte each is read only as far as the cards in view,
    // cut where it enters (a name to a line, a description to a page), and the
    // details show the cut texts and an outline painted line by line.
    void longTextsAndListsAreCutWhereTheyEnter()
    {
        TestApp app;
        const QString huge(1000000, QLatin1Char('x'));
        const QByteArray text = huge.toUtf8();
        QByteArray reply = "[{\"id\":\"c-0\",\"name\":\"" + text + "\",\"description\":\"" + text
                           + "\",\"grade\":\"Class 10\",\"subject\":\"Maths\",\"syllabus\":[{\"title\":\"" + text
                           + "\",\"videos\":[{}],\"topics\":[{\"title\":\"T\",\"subTopics\":[{\"title\":\"S\",\"slides\":[{}]}]}]}]}";
        for (int i = 1; i < 3000; ++i)
            reply += QStringLiteral(",{\"id\":\"c-%1\",\"name\":\"Course %1\"}").arg(i).toUtf8();
        reply += "]";
        app.server().on(QStringLiteral("GET /api/courses"), {200, reply});
        QVERIFY(app.openPageHost({1280, 800}));
        CoursesTab* tab = openTab(app);
        QTRY_COMPARE(tab->rows()->rowCount(), 3000);
        QTRY_VERIFY(tab->list()->isRowMeasured(0));
        QVERIFY(!tab->list()->isRowMeasured(2999));   // never seen, never measured
        const CourseListModel::Row& first = tab->rows()->rowAt(0);
        QCOMPARE(first.name.size(), OutsideText::lineChars);
        QCOMPARE(first.description.size(), OutsideText::pageChars);
        QVERIFY(first.name.endsWith(QStringLiteral("…")));
        QVERIFY(tab->list()->rowHeight(0) < 400);   // four lines of description at most

        clickCard(tab->list(), 0);
        QDialog* details = waitForShown<QDialog>(app.window(), QStringLiteral("courseDetailsDialog"));
        QVERIFY(details);
        QVERIFY(child<ThemedLabel>(details, QStringLiteral("courseName"))->text().size() <= OutsideText::lineChars);
        QCOMPARE(child<ThemedLabel>(details, QStringLiteral("descriptionBox"))->text().size(), OutsideText::pageChars);
        const QList<CourseDetailsDialog::OutlineLine> outline = CourseDetailsDialog::outlineOf(tab->rows()->courseAt(0).syllabus());
        QCOMPARE(outline.size(), 3);
        QCOMPARE(outline.first().title.size(), OutsideText::lineChars);
        QCOMPARE(outline.first().videos, 1);
        QCOMPARE(outline.last(), (CourseDetailsDialog::OutlineLine{2, QStringLiteral("S"), 0, 1, 0}));
        QVERIFY(child<QWidget>(details, QStringLiteral("syllabusOutline"))->isVisible());
        details->reject();
    }

    // A slide's picture comes from the server: the rows show a 40-pixel
    // thumbnail of each (an image icon for one that cannot be loaded), the
    // slide dialog a preview 120 pixels high, and while an upload runs its
    // button shows a spinner and takes no press.
    void slidesShowTheirPictures()
    {
        TestApp app;
        app.server().on(QStringLiteral("GET /uploads/slides/a.png"), {200, png({64, 48}), "image/png"});
        app.server().on(QStringLiteral("GET /uploads/slides/gone.png"), {404, "{}"});
        TestHttpServer::Reply lateUpload{200, R"({"fileUrl":"uploads/slides/a.png"})"};
        lateUpload.delayMs = 400;
        app.server().on(QStringLiteral("POST /api/assessment-questions/upload"), lateUpload);
        QVERIFY(app.openPageHost({1280, 800}));
        auto* page = new QWidget;
        app.navigator().push(page);
        const SyllabusNode node(*Json::parseObject(QByteArray(R"({"title":"T","slides":[{"title":"A","content":"","image":"uploads/slides/a.png"},)")
                                                   + R"({"title":"B","content":"","image":"uploads/slides/gone.png"},)"
                                                   + R"({"title":"C","content":"","image":""}]})"));
        auto* editor = new SyllabusResourceEditor(node, 8, page);
        editor->setImagePicker([](QWidget*) { return std::optional(PickedFile{.name = QStringLiteral("b.png"), .bytes = "png"}); });
        Dialogs::show(page, editor);
        editor->tabs()->setCurrentIndex(1);
        QTRY_VERIFY(editor->isVisible());
        const QList<SlidePictureView*> thumbnails = editor->findChildren<SlidePictureView*>(QStringLiteral("slideThumbnail"));
        QCOMPARE(thumbnails.size(), 2);   // the slide without a picture keeps its icon
        QTRY_COMPARE(thumbnails[0]->status(), SlidePictureView::Status::shown);
        QTRY_COMPARE(thumbnails[1]->status(), SlidePictureView::Status::failed);
        QCOMPARE(thumbnails[0]->size(), QSize(40, 40));
        QVERIFY(thumbnails[0]->address().startsWith(Environment::instance().settings().serverOrigin() + QStringLiteral("/uploads/")));

        // The third slide: no picture yet; an upload shows its spinner, then the preview.
        editor->editSlide(2);
        QDialog* slideDialog = waitForShown<QDialog>(app.window(), QStringLiteral("resourceItemDialog"));
        QVERIFY(slideDialog);
        QVERIFY(!child<QWidget>(slideDialog, QStringLiteral("slidePreview"))->isVisible());
        auto* button = child<QPushButton>(slideDialog, QStringLiteral("uploadImage"));
        QCOMPARE(child<ThemedLabel>(button, QStringLiteral("uploadText"))->text(), QStringLiteral("Upload Image"));
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!button->isEnabled());
        QVERIFY(child<Spinner>(button, QStringLiteral("uploadSpinner"))->isVisible());
        QVERIFY(!child<QWidget>(button, QStringLiteral("uploadIcon"))->isVisible());
        QTRY_VERIFY(button->isEnabled());
        QVERIFY(!child<Spinner>(button, QStringLiteral("uploadSpinner"))->isVisible());
        QCOMPARE(child<ThemedLabel>(button, QStringLiteral("uploadText"))->text(), QStringLiteral("Change Image"));
        auto* preview = child<QWidget>(slideDialog, QStringLiteral("slidePreview"));
        QVERIFY(preview->isVisible());
        auto* picture = preview->findChild<SlidePictureView*>();
        QVERIFY(picture);
        QTRY_COMPARE(picture->status(), SlidePictureView::Status::shown);
        QCOMPARE(picture->height(), 120);
        QCOMPARE(picture->width(), preview->width());
        slideDialog->reject();
    }

    // The editor's changes travel whole; with the first save answered late,
    // ten quick edits make one more save carrying them all, the server ends
    // with the last tree and the screen keeps every edit.
    void quickEditsEndWithTheLastTree()
    {
        LOCAL_BACKEND_APP(app, {QStringLiteral("KORVANI_DEV_SYLLABUS_SAVES"), QStringLiteral("1:delay=600")});
        QVERIFY(app.openPageHostAs(QStringLiteral("admin"), {1280, 800}));
        CourseBloc store;
        store.add(FetchCourses{});
        QTRY_VERIFY(std::holds_alternative<CourseLoaded>(store.state()));

        auto* screen = new CourseSyllabusScreen(store, QStringLiteral("c-2"), QStringLiteral("Geometry Essentials"));
        app.navigator().push(screen);
        SyllabusEditorModel& model = screen->model();
        const qsizetype chapters = model.syllabus().size();
        QVERIFY(chapters > 0);
        for (int i = 1; i <= 10; ++i)
            model.addChapter(QStringLiteral("Extra %1").arg(i));
        QVERIFY(model.hasUnsavedChanges() && model.isSaving());
        QTRY_VERIFY_WITH_TIMEOUT(!model.isSaving(), 10000);
        QVERIFY(!model.hasUnsavedChanges());
        QCOMPARE(model.syllabus().size(), chapters + 10);
        QCOMPARE(model.syllabus().last().title(), QStringLiteral("Extra 10"));

        // The server holds the same tree.
        CoursesClient client;
        auto fetched = client.course(QStringLiteral("c-2"));
        QVERIFY(finishes(fetched));
        QCOMPARE(outline(fetched.result().value().syllabus()), outline(model.syllabus()));
    }

    // Save 1 succeeds late, save 2 is refused: nothing is lost, the unsaved
    // mark stays, and saving again stores the whole tree.
    void aRefusedSaveKeepsEveryEdit()
    {
        LOCAL_BACKEND_APP(app, {QStringLiteral("KORVANI_DEV_SYLLABUS_SAVES"), QStringLiteral("1:delay=400,2:fail")});
        QVERIFY(app.openPageHostAs(QStringLiteral("admin"), {1280, 800}));
        CourseBloc store;
        store.add(FetchCourses{});
        QTRY_VERIFY(std::holds_alternative<CourseLoaded>(store.state()));
        auto* screen = new CourseSyllabusScreen(store, QStringLiteral("c-1"), QStringLiteral("Algebra Foundations"));
        app.navigator().push(screen);
        SyllabusEditorModel& model = screen->model();

        model.addChapter(QStringLiteral("First"));
        model.addTopic(int(model.syllabus().size()) - 1, QStringLiteral("Second"));
        const QString edited = outline(model.syllabus());
        QTRY_VERIFY_WITH_TIMEOUT(!model.isSaving(), 10000);
        QCOMPARE(messageBarText(app.window()), QStringLiteral("Failed to update syllabus"));
        QVERIFY(model.hasUnsavedChanges());
        QVERIFY(screen->saveButton()->isVisible());
        QCOMPARE(outline(model.syllabus()), edited);

        // Leaving now asks; "Cancel" stays.
        QTest::mouseClick(child<QAbstractButton>(screen, QStringLiteral("back")), Qt::LeftButton);
        QDialog* question = waitForShown<QDialog>(app.window());
        QVERIFY(question);
        question->reject();
        QTRY_COMPARE(app.navigator().currentPage(), static_cast<QWidget*>(screen));

        QTest::mouseClick(screen->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!model.hasUnsavedChanges(), 10000);
        CoursesClient client;
        auto fetched = client.course(QStringLiteral("c-1"));
        QVERIFY(finishes(fetched));
        QCOMPARE(outline(fetched.result().value().syllabus()), edited);
        // With nothing unsaved the back arrow leaves at once.
        QTest::mouseClick(child<QAbstractButton>(screen, QStringLiteral("back")), Qt::LeftButton);
        QTRY_COMPARE(app.navigator().depth(), 1);
    }

    // After each edit the request carries the tree on screen, a chapter left
    // alone keeps its row, and the rows after a removed chapter act on their
    // new places.
    void rowsAndSavesFollowEachEdit()
    {
        TestApp app;
        QVERIFY(app.openPageHost({1280, 800}));
        app.server().on(QStringLiteral("GET /api/courses"),
                        {200, R"([{"id":"c-1","name":"A","syllabus":[{"title":"One","topics":[]},{"title":"Two","topics":[]},{"title":"Three","topics":[]}]}])"});
        // The server answers each save with the tree it was sent, as the real one does.
        const auto answerWith = [&app](const QByteArray& syllabus) {
            app.server().on(QStringLiteral("PUT /api/courses/c-1"), {200, R"({"id":"c-1","name":"A","syllabus":)" + syllabus + '}'});
        };
        CourseBloc store;
        store.add(FetchCourses{});
        QTRY_VERIFY(std::holds_alternative<CourseLoaded>(store.state()));
        auto* screen = new CourseSyllabusScreen(store, QStringLiteral("c-1"), QStringLiteral("A"));
        app.navigator().push(screen);
        SyllabusEditorModel& model = screen->model();
        const auto row = [screen](const QString& title) { return screen->findChild<QWidget*>(QStringLiteral("node ") + title); };
        const auto lastSaved = [&app] {
            const auto saves = app.server().requestsTo(QStringLiteral("PUT /api/courses/c-1"));
            return saves.isEmpty() ? QStringList() : titlesOf(nodes(Json::write(Json::parseObject(saves.last().body)->value(QStringLiteral("syllabus")))));
        };
        QTRY_VERIFY(row(QStringLiteral("Three")));
        QWidget* firstCard = row(QStringLiteral("One"))->parentWidget();

        answerWith(R"([{"title":"One","topics":[]},{"title":"Zwei","topics":[]},{"title":"Three","topics":[]}])");
        model.rename({1}, QStringLiteral("Zwei"));
        QTRY_COMPARE(lastSaved(), (QStringList{QStringLiteral("One"), QStringLiteral("Zwei"), QStringLiteral("Three")}));
        QTRY_VERIFY(!model.isSaving());
        QTRY_VERIFY(row(QStringLiteral("Zwei")) && !row(QStringLiteral("Two")));
        QCOMPARE(row(QStringLiteral("One"))->parentWidget(), firstCard);

        answerWith(R"([{"title":"Zwei","topics":[]},{"title":"Three","topics":[]}])");
        model.remove({0});
        QTRY_COMPARE(lastSaved(), (QStringList{QStringLiteral("Zwei"), QStringLiteral("Three")}));
        QTRY_VERIFY(!model.isSaving());
        QTRY_VERIFY(!row(QStringLiteral("One")));
        answerWith(R"([{"title":"Zwei","topics":[]}])");
        QTest::mouseClick(child<QAbstractButton>(row(QStringLiteral("Three")), QStringLiteral("remove")), Qt::LeftButton);
        QTRY_COMPARE(lastSaved(), QStringList{QStringLiteral("Zwei")});
        QCOMPARE(titlesOf(model.syllabus()), QStringList{QStringLiteral("Zwei")});
    }

    // A syllabus of thousands of chapters builds the cards in view and a
    // little around them: scrolling builds the ones it reaches, and edits,
    // removals and additions at either end act on the right chapters and
    // save the whole tree.
    void aLongSyllabusBuildsTheCardsInView()
    {
        TestApp app;
        QVERIFY(app.openPageHost({1280, 800}));
        constexpr int count = 3000;
        QByteArray chapters;
        for (int c = 1; c <= count; ++c)
            chapters += (c > 1 ? "," : "") + QStringLiteral(R"({"title":"Chapter %1","topics":[{"title":"Topic of %1"}]})").arg(c).toUtf8();
        app.server().on(QStringLiteral("GET /api/courses"), {200, R"([{"id":"c-1","name":"A","syllabus":[)" + chapters + "]}]"});
        app.server().on(QStringLiteral("PUT /api/courses/c-1"), {500, "{}"});
        CourseBloc store;
        store.add(FetchCourses{});
        QTRY_VERIFY(std::holds_alternative<CourseLoaded>(store.state()));
        auto* screen = new CourseSyllabusScreen(store, QStringLiteral("c-1"), QStringLiteral("A"));
        app.navigator().push(screen);
        SyllabusEditorModel& model = screen->model();
        SyllabusChapterColumn* column = screen->chapterColumn();
        QScrollBar* bar = screen->scrollArea()->verticalScrollBar();
        const auto row = [screen](const QString& title) { return screen->findChild<QWidget*>(QStringLiteral("node ") + title); };
        const auto cards = [screen] { return screen->findChildren<QWidget*>(QStringLiteral("chapterCard")).size(); };
        const auto inView = [screen](QWidget* widget) {
            QWidget* viewport = screen->scrollArea()->viewport();
            return widget && widget->isVisible()
                && QRect(widget->mapTo(viewport, QPoint(0, 0)), widget->size()).intersects(viewport->rect());
        };
        const auto lastSaved = [&app] {
            const auto saves = app.server().requestsTo(QStringLiteral("PUT /api/courses/c-1"));
            return saves.isEmpty() ? QStringList() : titlesOf(nodes(Json::write(Json::parseObject(saves.last().body)->value(QStringLiteral("syllabus")))));
        };
        QTRY_VERIFY(inView(row(QStringLiteral("Chapter 1"))));
        QVERIFY2(cards() < 60, qPrintable(QString::number(cards())));
        // The column is as tall as every chapter's card.
        const int closed = row(QStringLiteral("Chapter 1"))->parentWidget()->height();
        QCOMPARE(column->height(), count * (closed + Spacing::sm) - Spacing::sm);

        // To the end and back: the cards reached are built, those left behind go.
        QTRY_VERIFY(bar->maximum() > column->height() - 2 * screen->height());
        bar->setValue(bar->maximum());
        QTRY_VERIFY(inView(row(QStringLiteral("Chapter 3000"))));
        QTRY_VERIFY(!row(QStringLiteral("Chapter 1")));
        QVERIFY2(cards() < 60, qPrintable(QString::number(cards())));

        // Opening the last chapter shows its topic; removing the one before
        // moves it up, closed (open rows follow places).
        QTest::mouseClick(child<QAbstractButton>(row(QStringLiteral("Chapter 3000")), QStringLiteral("toggle")), Qt::LeftButton);
        QTRY_VERIFY(row(QStringLiteral("Topic of 3000")));
        QTest::mouseClick(child<QAbstractButton>(row(QStringLiteral("Chapter 2999")), QStringLiteral("remove")), Qt::LeftButton);
        QTRY_COMPARE(lastSaved().size(), count - 1);
        QCOMPARE(lastSaved().last(), QStringLiteral("Chapter 3000"));
        QCOMPARE(lastSaved().at(count - 3), QStringLiteral("Chapter 2998"));
        QTRY_VERIFY(!row(QStringLiteral("Chapter 2999")));
        QVERIFY(!model.expandedKeys().contains(SyllabusEditorModel::chapterKey(count - 2)));
        QTRY_VERIFY(!row(QStringLiteral("Topic of 3000")));
        QVERIFY(inView(row(QStringLiteral("Chapter 3000"))));

        // A chapter added at the end is saved with the rest and shown open.
        model.addChapter(QStringLiteral("Added"));
        QTRY_COMPARE(lastSaved().size(), count);
        QCOMPARE(lastSaved().last(), QStringLiteral("Added"));
        QTRY_VERIFY((bar->setValue(bar->maximum()), row(QStringLiteral("Added")))
                    && inView(child<QWidget>(row(QStringLiteral("Added"))->parentWidget(), QStringLiteral("addTopic"))));

        // Back at the top, a rename there reaches the first chapter.
        bar->setValue(0);
        QTRY_VERIFY(inView(row(QStringLiteral("Chapter 1"))));
        QTRY_VERIFY(!row(QStringLiteral("Added")));
        model.rename({0}, QStringLiteral("First"));
        QTRY_COMPARE(lastSaved().first(), QStringLiteral("First"));
        QTRY_VERIFY(inView(row(QStringLiteral("First"))));
        QVERIFY2(cards() < 60, qPrintable(QString::number(cards())));
    }

    // An open chapter of thousands of topics builds the rows in view: the
    // page is as tall as all of them, its end is reached, and topics renamed,
    // added and opened there are saved and shown.
    void aLongOpenChapterBuildsTheRowsInView()
    {
        TestApp app;
        QVERIFY(app.openPageHost({1280, 800}));
        constexpr int count = 3000;
        QByteArray topics;
        for (int t = 1; t <= count; ++t)
            topics += (t > 1 ? "," : "") + QStringLiteral(R"({"title":"Topic %1","subTopics":[{"title":"Part of %1"}]})").arg(t).toUtf8();
        app.server().on(QStringLiteral("GET /api/courses"),
                        {200, R"([{"id":"c-1","name":"A","syllabus":[{"title":"Long","topics":[)" + topics + R"(]},{"title":"After"}]}])"});
        app.server().on(QStringLiteral("PUT /api/courses/c-1"), {500, "{}"});
        CourseBloc store;
        store.add(FetchCourses{});
        QTRY_VERIFY(std::holds_alternative<CourseLoaded>(store.state()));
        auto* screen = new CourseSyllabusScreen(store, QStringLiteral("c-1"), QStringLiteral("A"));
        app.navigator().push(screen);
        SyllabusEditorModel& model = screen->model();
        QScrollBar* bar = screen->scrollArea()->verticalScrollBar();
        const auto row = [screen](const QString& title) { return screen->findChild<QWidget*>(QStringLiteral("node ") + title); };
        const auto builtRows = [screen] {
            const QList<QWidget*> all = screen->findChildren<QWidget*>();
            return std::count_if(all.begin(), all.end(), [](QWidget* w) { return w->objectName().startsWith(QLatin1String("node ")); });
        };
        const auto inView = [screen](QWidget* widget) {
            QWidget* viewport = screen->scrollArea()->viewport();
            return widget && widget->isVisible()
                && QRect(widget->mapTo(viewport, QPoint(0, 0)), widget->size()).intersects(viewport->rect());
        };
        const auto savedTopics = [&app] {
            const auto saves = app.server().requestsTo(QStringLiteral("PUT /api/courses/c-1"));
            if (saves.isEmpty())
                return QStringList();
            const QList<SyllabusNode> saved = nodes(Json::write(Json::parseObject(saves.last().body)->value(QStringLiteral("syllabus"))));
            return saved.isEmpty() ? QStringList() : titlesOf(saved.first().topics());
        };
        QTRY_VERIFY(inView(row(QStringLiteral("Long"))));
        QTest::mouseClick(child<QAbstractButton>(row(QStringLiteral("Long")), QStringLiteral("toggle")), Qt::LeftButton);
        QTRY_VERIFY(inView(row(QStringLiteral("Topic 1"))));
        QVERIFY2(builtRows() < 80, qPrintable(QString::number(builtRows())));
        QTRY_VERIFY(bar->maximum() > count * 30);

        // To the end: the last topics, "Add Topic" and the next chapter are reached, the first rows go.
        bar->setValue(bar->maximum());
        QTRY_VERIFY(inView(row(QStringLiteral("After"))));
        QTRY_VERIFY(inView(row(QStringLiteral("Topic 3000"))));
        QVERIFY(inView(child<QWidget>(row(QStringLiteral("Long"))->parentWidget(), QStringLiteral("addTopic"))));
        QTRY_VERIFY(!row(QStringLiteral("Topic 1")));
        QVERIFY2(builtRows() < 80, qPrintable(QString::number(builtRows())));

        // A rename and an addition there are saved and shown; opening a topic there shows its sub-topic.
        model.rename({0, count - 1}, QStringLiteral("Renamed"));
        QTRY_COMPARE(savedTopics().size(), count);
        QCOMPARE(savedTopics().last(), QStringLiteral("Renamed"));
        QTRY_VERIFY((bar->setValue(bar->maximum()), inView(row(QStringLiteral("Renamed")))));
        model.addTopic(0, QStringLiteral("Added"));
        QTRY_COMPARE(savedTopics().size(), count + 1);
        QCOMPARE(savedTopics().mid(count - 2), (QStringList{QStringLiteral("Topic 2999"), QStringLiteral("Renamed"), QStringLiteral("Added")}));
        QTRY_VERIFY((bar->setValue(bar->maximum()), inView(row(QStringLiteral("Added")))));
        QTest::mouseClick(child<QAbstractButton>(row(QStringLiteral("Topic 2999")), QStringLiteral("toggle")), Qt::LeftButton);
        QTRY_VERIFY((bar->setValue(bar->maximum()), inView(row(QStringLiteral("Part of 2999")))));
        QVERIFY(inView(child<QWidget>(row(QStringLiteral("Part of 2999"))->parentWidget(), QStringLiteral("addSubTopic"))));
        QVERIFY2(builtRows() < 80, qPrintable(QString::number(builtRows())));

        // Back at the top, the first topic is there again.
        bar->setValue(0);
        QTRY_VERIFY(inView(row(QStringLiteral("Topic 1"))));
    }

    // A list fetched while a save ran does not bring back the tree from before it.
    void aListFetchedBeforeASaveKeepsTheSavedCourse()
    {
        TestApp app;
        app.server().on(QStringLiteral("GET /api/courses"), {200, R"([{"id":"c-1","name":"A","syllabus":[{"title":"Old"}]}])"});
        CourseBloc store;
        store.add(FetchCourses{});
        QTRY_VERIFY(std::holds_alternative<CourseLoaded>(store.state()));
        app.server().on(QStringLiteral("GET /api/courses"),
                        {200, R"([{"id":"c-1","name":"A","syllabus":[{"title":"Old"}]}])", "application/json", 500});
        app.server().on(QStringLiteral("PUT /api/courses/c-1"), {200, R"({"id":"c-1","name":"A","syllabus":[{"title":"New"}]})"});
        store.add(FetchCourses{});
        store.add(UpdateCourseSyllabus{QStringLiteral("c-1"), nodes(R"([{"title":"New"}])")});
        QTRY_VERIFY(app.server().requestsTo(QStringLiteral("PUT /api/courses/c-1")).size() == 1);
        // The slow list is out and has had its chance to land.
        QVERIFY(app.server().waitForLateAnswers());
        const auto* loaded = std::get_if<CourseLoaded>(&store.state());
        QVERIFY(loaded);
        QCOMPARE(titlesOf(loaded->courses.first().syllabus()), QStringList{QStringLiteral("New")});
    }
};

QTEST_MAIN(CoursesTest)
#include "tst_courses.moc"
