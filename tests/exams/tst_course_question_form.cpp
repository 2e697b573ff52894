/*
 * Checks how a course question becomes an editable draft and is turned back into the JSON body
 * sent to the server, and then drives the question form screen itself. The draft tests build a
 * CourseQuestionDraft with open, either blank or from a stored record, change its fields and
 * compare toQuestion().toJson() byte for byte, so key order and every dropped or defaulted value
 * are fixed. The screen tests push a QuestionFormScreen onto a test app whose scripted HTTP server
 * answers the save. They then read widgets by object name and check the last request body. The
 * courses and sixOptions fixtures are shared by both kinds of test.
 */
#include "presentation/features/exams/question_bank/course_question_draft.h"
#include "presentation/features/exams/question_bank/question_form_screen.h"
#include "support/child.h"
#include "support/message_bar_text.h"
#include "support/records.h"
#include "support/slice_scrolling.h"
#include "support/task_wait.h"
#include "support/test_app.h"
#include "widgets/choice_button.h"
#include "widgets/dropdown_field.h"
#include "widgets/spinner.h"
#include "widgets/text_area_field.h"
#include "widgets/text_field.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

namespace {

// Two courses for the form's menus. The first gives its identifier under "id" and has two
// chapters: "Linear", with topics "One" and "Two", and "Powers", with none. The second, under
// "_id", has no syllabus, which is what the save failure test relies on for a disabled chapter
// menu.
const QList<CourseRecord> courses = JsonRecord::listOf<CourseRecord>(*Json::parseArray(R"([
 {"id":"c-1","name":"Algebra","syllabus":[{"title":"Linear","topics":[{"title":"One"},{"title":"Two"}]},{"title":"Powers"}]},
 {"_id":"c-2","name":"Geometry"}
])"));

// Six options, the fifth among the correct answers.
const char* sixOptions = R"({"_id":"q-6","course":"c-1","chapter":"Linear","topic":"Two","type":"MCQ_MULTI","text":"Pick",)"
                         R"("options":["a","b","c","d","e","f"],"correctAnswers":["b","e"],"marks":3,"createdAt":"2026-01-01"})";

} // namespace

// The course question record as the form edits and saves it, and the form page.
class CourseQuestionFormTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row sets the draft's fields for one question type and gives the exact body expected.
    // Read together, the rows show four rules. Empty options are dropped with their ticks, while a
    // single blank is kept. Marks are trimmed and kept as whole numbers, negatives included, and
    // fall back to 1 otherwise. True/false sends "True" and "False" whatever the options hold. A
    // type outside the four sends no options and no answers.
    void savesEachTypeInTheServersKeyOrder_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QList<bool>>("ticks");
        QTest::addColumn<bool>("trueIsCorrect");
        QTest::addColumn<QString>("shortAnswer");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QByteArray>("body");

        const QStringList blank{"", "", "", ""};
        const QList<bool> none{false, false, false, false};
        // The second option is empty, so it and its tick vanish. Four inputs give three options,
        // and the ticks on " " and "5" become the two correct answers.
        QTest::newRow("single choice: options with characters, the ticked ones correct")
            << "MCQ_SINGLE" << QStringList{"3", "", " ", "5"} << QList<bool>{false, true, true, true} << true << "" << "2"
            << QByteArray(R"({"course":"c-1","type":"MCQ_SINGLE","text":"Q","options":["3"," ","5"],"correctAnswers":[" ","5"],"marks":2})");
        // Marks " 4 " are trimmed and save as 4; the two ticked options, "a" and "c", are the
        // answers.
        QTest::newRow("multi choice") << "MCQ_MULTI" << QStringList{"a", "b", "c", "d"} << QList<bool>{true, false, true, false}
                                      << true << "" << " 4 "
                                      << QByteArray(R"({"course":"c-1","type":"MCQ_MULTI","text":"Q","options":["a","b","c","d"],"correctAnswers":["a","c"],"marks":4})");
        // trueIsCorrect false picks "False", and the typed options are replaced by the fixed pair.
        // Marks "abc" are no number and save as 1.
        QTest::newRow("true/false, false chosen; options ignored")
            << "TRUE_FALSE" << QStringList{"x", "", "", ""} << QList<bool>{true, false, false, false} << false << "" << "abc"
            << QByteArray(R"({"course":"c-1","type":"TRUE_FALSE","text":"Q","options":["True","False"],"correctAnswers":["False"],"marks":1})");
        // The answer loses its surrounding blanks, and empty marks fall back to 1.
        QTest::newRow("short answer trimmed") << "SHORT_ANSWER" << blank << none << true << "  word  " << ""
                                              << QByteArray(R"({"course":"c-1","type":"SHORT_ANSWER","text":"Q","options":[],"correctAnswers":["word"],"marks":1})");
        // Three blanks trim to one empty answer rather than none, and a negative mark is kept as
        // -2.
        QTest::newRow("short answer of blanks: one empty answer") << "SHORT_ANSWER" << blank << none << true << "   " << "-2"
                                                                  << QByteArray(R"({"course":"c-1","type":"SHORT_ANSWER","text":"Q","options":[],"correctAnswers":[""],"marks":-2})");
        // An empty answer sends an empty list. "2.5" is not a whole number, so the mark saves as
        // 1.
        QTest::newRow("empty short answer: no answer") << "SHORT_ANSWER" << blank << none << true << "" << "2.5"
                                                       << QByteArray(R"({"course":"c-1","type":"SHORT_ANSWER","text":"Q","options":[],"correctAnswers":[],"marks":1})");
        // ESSAY is none of the choice, true/false or short answer types, so its ticked option and
        // its short answer are both left out.
        QTest::newRow("another type: nothing") << "ESSAY" << QStringList{"a", "", "", ""} << QList<bool>{true, false, false, false}
                                               << true << "x" << "7"
                                               << QByteArray(R"({"course":"c-1","type":"ESSAY","text":"Q","options":[],"correctAnswers":[],"marks":7})");
    }

    // The body is compared as raw bytes, so a change in key order fails here even when the JSON
    // means the same.
    void savesEachTypeInTheServersKeyOrder()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, options);
        QFETCH(QList<bool>, ticks);
        QFETCH(bool, trueIsCorrect);
        QFETCH(QString, shortAnswer);
        QFETCH(QString, marks);
        QFETCH(QByteArray, body);

        // A draft opened with no stored record has no chapter, so none of the bodies above carry
        // "chapter" or "topic" keys.
        CourseQuestionDraft draft = CourseQuestionDraft::open(std::nullopt, QStringLiteral("c-1"));
        draft.type = type;
        draft.text = QStringLiteral("Q");
        draft.options = options;
        draft.ticks = ticks;
        draft.trueIsCorrect = trueIsCorrect;
        draft.shortAnswer = shortAnswer;
        draft.marks = marks;
        QCOMPARE(draft.toQuestion().toJson(), body);
    }

    // Opening a draft from stored records: the defaults, padding of options, how ticks and answers
    // are recovered, and where the course comes from.
    void opensAQuestion()
    {
        // A new question.
        const CourseQuestionDraft fresh = CourseQuestionDraft::open(std::nullopt, QStringLiteral("c-1"));
        // A new draft opens as single choice with one mark, four empty option rows, nothing ticked
        // and True chosen.
        QCOMPARE(fresh.type, QStringLiteral("MCQ_SINGLE"));
        QCOMPARE(fresh.marks, QStringLiteral("1"));
        QCOMPARE(fresh.options, (QStringList{"", "", "", ""}));
        QCOMPARE(fresh.ticks, (QList<bool>{false, false, false, false}));
        QVERIFY(fresh.trueIsCorrect);
        QCOMPARE(fresh.courseId, QStringLiteral("c-1"));
        QCOMPARE(fresh.chapter, std::nullopt);

        // Six options are all kept, each ticked when it is a correct answer,
        // and saved back with the answers that name the fifth.
        const CourseQuestionDraft six =
            CourseQuestionDraft::open(recordFrom<CourseQuestion>(sixOptions), QStringLiteral("c-9"));
        QCOMPARE(six.options, (QStringList{"a", "b", "c", "d", "e", "f"}));
        QCOMPARE(six.ticks, (QList<bool>{false, true, false, false, true, false}));
        // The record's own course wins over the "c-9" passed to open.
        QCOMPARE(six.courseId, QStringLiteral("c-1"));
        QCOMPARE(six.toQuestion().toJson(),
                 QByteArray(R"({"course":"c-1","chapter":"Linear","topic":"Two","type":"MCQ_MULTI","text":"Pick",)"
                            R"("options":["a","b","c","d","e","f"],"correctAnswers":["b","e"],"marks":3})"));

        // A correct answer that names no option ticks nothing.
        const CourseQuestionDraft unmatched = CourseQuestionDraft::open(
            recordFrom<CourseQuestion>(R"({"type":"MCQ_SINGLE","options":["1","2"],"correctAnswers":["3"]})"),
            QStringLiteral("c-1"));
        // Two stored options are padded with empty rows up to four. The answer "3" matches
        // neither, so no tick is set.
        QCOMPARE(unmatched.options, (QStringList{"1", "2", "", ""}));
        QCOMPARE(unmatched.ticks, (QList<bool>{false, false, false, false}));

        // True/false without answers opens with "False"; a short answer with its first.
        QVERIFY(
            !CourseQuestionDraft::open(recordFrom<CourseQuestion>(R"({"type":"TRUE_FALSE","correctAnswers":[]})"), {})
                 .trueIsCorrect);
        QVERIFY(CourseQuestionDraft::open(
                    recordFrom<CourseQuestion>(R"({"type":"TRUE_FALSE","correctAnswers":["True"]})"), {})
                    .trueIsCorrect);
        // Of two stored answers only the first, "12", becomes the short answer.
        QCOMPARE(CourseQuestionDraft::open(
                     recordFrom<CourseQuestion>(R"({"type":"SHORT_ANSWER","correctAnswers":["12","x"]})"), {})
                     .shortAnswer,
                 QStringLiteral("12"));
        // A question from bulk text with an empty chapter sends it back empty.
        const CourseQuestionDraft bulk = CourseQuestionDraft::open(
            recordFrom<CourseQuestion>(R"({"course":"c-1","type":"X","chapter":"","topic":"","text":"T","marks":2.5})"),
            {});
        // Fractional marks open as written, "2.5", yet save as 1 like any mark that is not a whole
        // number. The empty chapter and topic are sent as empty strings instead of being dropped.
        QCOMPARE(bulk.marks, QStringLiteral("2.5"));
        QCOMPARE(bulk.toQuestion().toJson(),
                 QByteArray(R"({"course":"c-1","chapter":"","topic":"","type":"X","text":"T","options":[],"correctAnswers":[],"marks":1})"));
    }

    // setTick follows the type current at the moment of the call, not the type at the time of
    // earlier ticks.
    void ticksOneOrMany()
    {
        CourseQuestionDraft draft = CourseQuestionDraft::open(std::nullopt, QStringLiteral("c-1"));
        draft.type = QStringLiteral("MCQ_MULTI");
        // Under multi choice, ticks add up: rows 0 and 2 both stay ticked.
        draft.setTick(0, true);
        draft.setTick(2, true);
        QCOMPARE(draft.ticks, (QList<bool>{true, false, true, false}));
        // Switching to single choice keeps both until a box changes.
        draft.type = QStringLiteral("MCQ_SINGLE");
        QCOMPARE(draft.ticks, (QList<bool>{true, false, true, false}));
        // Under single choice, ticking row 3 clears rows 0 and 2 in the same call.
        draft.setTick(3, true);
        QCOMPARE(draft.ticks, (QList<bool>{false, false, false, true}));
        draft.setTick(3, false);
        QCOMPARE(draft.ticks, (QList<bool>{false, false, false, false}));
        // An index past the four rows changes nothing and adds no rows.
        draft.setTick(7, true);   // no such row
        QCOMPARE(draft.ticks.size(), 4);
    }

    // Edits a stored six-option question on the screen. Every option gets a field, switching the
    // type changes how ticks combine, and the save sends all six options with the new answers.
    void editingSixOptionsKeepsThemAll()
    {
        TestApp app;
        TestHttpServer& server = app.server();
        server.on(QStringLiteral("PUT /api/questions/q-6"), {200, "{}"});
        QVERIFY(app.openPageHost({1000, 800}));
        auto* form = new QuestionFormScreen(courses, QStringLiteral("c-1"), recordFrom<CourseQuestion>(sixOptions));
        const Task<QVariant> closing = app.push(form);
        // Option fields are numbered from 1, so the six rows are option1 to option6, and
        // optionTick5 is the fifth option "e", one of the stored correct answers.
        QCOMPARE(form->findChildren<TextField*>(QRegularExpression(QStringLiteral("^option\\d$"))).size(), 6);
        QVERIFY(child<ChoiceButton>(form, QStringLiteral("optionTick5"))->isChecked());
        QCOMPARE(child<DropdownField>(form, QStringLiteral("questionType"))->currentText(), QStringLiteral("Multi Choice MCQ"));
        QCOMPARE(child<DropdownField>(form, QStringLiteral("chapter"))->currentText(), QStringLiteral("Linear"));
        QCOMPARE(child<DropdownField>(form, QStringLiteral("topic"))->currentText(), QStringLiteral("Two"));

        // Under single choice, ticking one clears the others, the fifth included.
        auto* type = child<DropdownField>(form, QStringLiteral("questionType"));
        // The index is set and activated emitted by hand, as a user's pick would do, so the form
        // sees the change. Index 0 is single choice and index 1 multi choice.
        type->setCurrentIndex(0);
        Q_EMIT type->activated(0);
        // Ticking the sixth option under single choice clears the fifth, and the second as well.
        QTest::mouseClick(child<ChoiceButton>(form, QStringLiteral("optionTick6")), Qt::LeftButton);
        QVERIFY(!child<ChoiceButton>(form, QStringLiteral("optionTick5"))->isChecked());
        type->setCurrentIndex(1);
        Q_EMIT type->activated(1);
        // Back under multi choice, ticking the fifth adds it next to the sixth, so the answers
        // saved are "e" and "f".
        QTest::mouseClick(child<ChoiceButton>(form, QStringLiteral("optionTick5")), Qt::LeftButton);

        QTest::mouseClick(child<QPushButton>(form, QStringLiteral("save")), Qt::LeftButton);
        // Right after the click the form is saving with its spinner shown. The closing task then
        // finishes with true once the PUT is answered with 200.
        QVERIFY(form->isSaving());
        QVERIFY(child<Spinner>(form, QStringLiteral("savingSpinner"))->isVisible());
        QVERIFY(finishes(closing));
        QCOMPARE(closing.result(), QVariant(true));
        QCOMPARE(server.lastRequest().body,
                 QByteArray(R"({"course":"c-1","chapter":"Linear","topic":"Two","type":"MCQ_MULTI","text":"Pick",)"
                            R"("options":["a","b","c","d","e","f"],"correctAnswers":["e","f"],"marks":3})"));
    }

    // A stored question of a thousand options opens with the rows of what is
    // seen; an option edited at the end and one never built are both saved.
    void aThousandOptionsAreBuiltAsThePageScrolls()
    {
        constexpr int count = 1000;
        QStringList options;
        for (int i = 0; i < count; ++i)
            options.append(QStringLiteral("\"o%1\"").arg(i));
        // The record holds options "o0" to "o999", with "o1", the second option, as the one
        // correct answer.
        const QByteArray record = R"({"_id":"q-1","course":"c-1","type":"MCQ_SINGLE","text":"Pick","options":[)"
                                  + options.join(u',').toUtf8() + R"(],"correctAnswers":["o1"],"marks":1})";
        TestApp app;
        QVERIFY(app.openPageHost({1000, 800}));
        auto* form = new QuestionFormScreen(courses, QStringLiteral("c-1"), recordFrom<CourseQuestion>(record));
        app.push(form);
        QCoreApplication::processEvents();
        const auto rows = [&] { return form->findChildren<TextField*>().size(); };
        // Right after opening, only the first slices of rows exist: at most four slices' worth of
        // text fields, while the draft already holds all thousand options.
        QVERIFY2(rows() <= 4 * SliceLoader::defaultRowsPerSlice, qPrintable(QString::number(rows())));
        QCOMPARE(form->draft().options.size(), count);

        // Field names count from 1, so the last option, "o999", sits in the field "option1000".
        const QString last = QStringLiteral("option%1").arg(count);
        // The page is scrolled towards its end until the last field has been built.
        QVERIFY(scrollToEndUntil(form->findChild<QScrollArea*>(), [&] { return form->findChild<TextField*>(last) != nullptr; }));
        QLineEdit* field = form->findChild<TextField*>(last)->lineEdit();
        // end(false) puts the cursor after the text without selecting it, so the typed "!" is
        // appended instead of replacing "o999".
        field->end(false);
        QTest::keyClicks(field, QStringLiteral("!"));
        // After the scroll, the tick on the second option, "o1", still shows as checked.
        QVERIFY(child<ChoiceButton>(form, QStringLiteral("optionTick2"))->isChecked());
        const CourseQuestionDraft draft = form->draft();
        QCOMPARE(draft.options.size(), count);
        // The first option, which was never edited, keeps its value in the draft alongside the
        // edited last one.
        QCOMPARE(draft.options.constFirst(), QStringLiteral("o0"));
        QCOMPARE(draft.options.constLast(), QStringLiteral("o%1!").arg(count - 1));
    }

    // A type beginning "MCQ" that is none of the four (from bulk text) shows no answer section, and is saved
    // unchanged with its options and ticks.
    void anUnknownChoiceTypeShowsNoAnswers()
    {
        TestApp app;
        TestHttpServer& server = app.server();
        server.on(QStringLiteral("PUT /api/questions/q-7"), {200, "{}"});
        QVERIFY(app.openPageHost({1000, 800}));
        auto* form = new QuestionFormScreen(
            courses, QStringLiteral("c-1"),
            recordFrom<CourseQuestion>(
                R"({"_id":"q-7","course":"c-1","type":"MCQ_MATRIX","text":"T","options":["a","b"],"correctAnswers":["b"],"marks":1})"));
        const Task<QVariant> closing = app.push(form);
        // The panel for no answers is shown in place of the choice answers.
        QVERIFY(child<QWidget>(form, QStringLiteral("noAnswer"))->isVisible());
        QVERIFY(!child<QWidget>(form, QStringLiteral("choiceAnswers"))->isVisible());
        QTest::mouseClick(child<QPushButton>(form, QStringLiteral("save")), Qt::LeftButton);
        QVERIFY(finishes(closing));
        // Only a slice of the body is checked: the unknown type, its options and its stored answer
        // pass through the save unchanged.
        QVERIFY(server.lastRequest().body.contains(R"("type":"MCQ_MATRIX","text":"T","options":["a","b"],"correctAnswers":["b"])"));
    }

    // Each row is one failed save. Status 0 stands for a server that cannot be reached, and any
    // other status for a scripted reply. A create answered with 200 and an update answered with
    // 201 both count as failures. The message shown is the form's own, never the server's "Server
    // says no".
    void saveFailures_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("create answered 200") << false << 200 << QStringLiteral("Failed to create question");
        QTest::newRow("create refused with a message") << false << 400 << QStringLiteral("Failed to create question");
        QTest::newRow("update answered 201") << true << 201 << QStringLiteral("Failed to update question");
        QTest::newRow("unreachable") << false << 0 << QStringLiteral("Error saving question");
    }

    void saveFailures()
    {
        QFETCH(bool, editing);
        QFETCH(int, status);
        QFETCH(QString, message);
        // With status 0 the app gets an unreachable back end, and no routes are scripted.
        TestApp app(status == 0 ? TestApp::Backend::unreachable : TestApp::Backend::scripted);
        if (status != 0) {
            app.server().on(QStringLiteral("POST /api/questions"), {status, R"({"message":"Server says no"})"});
            app.server().on(QStringLiteral("PUT /api/questions/q-6"), {status, R"({"message":"Server says no"})"});
        }
        QVERIFY(app.openPageHost({1000, 800}));
        // The form is opened for course c-2, the one without syllabus. When editing, the stored
        // question still names c-1.
        auto* form =
            new QuestionFormScreen(courses, QStringLiteral("c-2"),
                                   editing ? std::optional(recordFrom<CourseQuestion>(sixOptions)) : std::nullopt);
        const Task<QVariant> closing = app.push(form);
        child<TextAreaField>(form, QStringLiteral("questionText"))->setText(QStringLiteral("New"));
        QTest::mouseClick(child<QPushButton>(form, QStringLiteral("save")), Qt::LeftButton);
        // The reply comes back asynchronously, so the message bar is polled until it shows the
        // expected text.
        QTRY_COMPARE(messageBarText(form), message);
        QCOMPARE(MessageBar::current(form)->background(), MessageBar::defaultColor());   // not red
        // After a failure the form leaves its saving state, shows the save button again, stays
        // open and keeps the typed text, so the save can be tried again.
        QVERIFY(!form->isSaving());
        QVERIFY(child<QPushButton>(form, QStringLiteral("save"))->isVisible());
        QVERIFY(!closing.isFinished());
        QCOMPARE(child<TextAreaField>(form, QStringLiteral("questionText"))->text(), QStringLiteral("New"));
        // Only a create that got a reply checks the body. The fresh draft for c-2 drops its four
        // empty options and sends no chapter or topic.
        if (!editing && status != 0) {
            // A course without syllabus: no chapter to choose, none sent.
            auto* chapter = child<DropdownField>(form, QStringLiteral("chapter"));
            QVERIFY(!chapter->isEnabled());
            QCOMPARE(chapter->currentText(), QStringLiteral("No chapters (Add Syllabus first)"));
            QCOMPARE(app.server().lastRequest().body,
                     QByteArray(R"({"course":"c-2","type":"MCQ_SINGLE","text":"New","options":[],"correctAnswers":[],"marks":1})"));
        }
    }

    // A stored chapter the syllabus no longer has shows nothing chosen and no
    // topic menu, and is sent back unless another chapter is chosen.
    void staleChapterIsKept()
    {
        TestApp app;
        TestHttpServer& server = app.server();
        server.on(QStringLiteral("PUT /api/questions/q-1"), {200, "{}"});
        QVERIFY(app.openPageHost({1000, 800}));
        auto* form = new QuestionFormScreen(
            courses, QStringLiteral("c-1"),
            recordFrom<CourseQuestion>(
                R"({"_id":"q-1","course":"c-1","chapter":"Gone","topic":"Old","type":"TRUE_FALSE","text":"T","correctAnswers":["True"],"marks":1})"));
        const Task<QVariant> closing = app.push(form);
        auto* chapter = child<DropdownField>(form, QStringLiteral("chapter"));
        // "Gone" is not a chapter of c-1, so the chapter menu has no current entry (index -1) and
        // the topic menu is hidden.
        QCOMPARE(chapter->currentIndex(), -1);
        QVERIFY(!child<DropdownField>(form, QStringLiteral("topic"))->isVisible());
        QVERIFY(child<ChoiceButton>(form, QStringLiteral("trueAnswer"))->isChecked());
        // Switching to False changes only the answer; the stale chapter and topic, left untouched,
        // go back as stored.
        QTest::mouseClick(child<ChoiceButton>(form, QStringLiteral("falseAnswer")), Qt::LeftButton);
        QTest::mouseClick(child<QPushButton>(form, QStringLiteral("save")), Qt::LeftButton);
        QVERIFY(finishes(closing));
        QCOMPARE(server.lastRequest().body,
                 QByteArray(R"({"course":"c-1","chapter":"Gone","topic":"Old","type":"TRUE_FALSE","text":"T",)"
                            R"("options":["True","False"],"correctAnswers":["False"],"marks":1})"));

        // Choosing a chapter replaces it and clears the topic; a chapter without topics offers none.
        auto* again = new QuestionFormScreen(
            courses, QStringLiteral("c-1"),
            recordFrom<CourseQuestion>(
                R"({"_id":"q-1","course":"c-1","chapter":"Gone","topic":"Old","type":"TRUE_FALSE","text":"T"})"));
        app.push(again);
        auto* chapterAgain = child<DropdownField>(again, QStringLiteral("chapter"));
        // Index 1 is "Powers", the chapter without topics.
        chapterAgain->setCurrentIndex(1);
        Q_EMIT chapterAgain->activated(1);
        auto* topic = child<DropdownField>(again, QStringLiteral("topic"));
        QVERIFY(topic->isVisible());
        // The topic menu appears disabled, with its placeholder, and the draft's topic is cleared
        // to nullopt instead of keeping "Old".
        QVERIFY(!topic->isEnabled());
        QCOMPARE(topic->currentText(), QStringLiteral("No topics available"));
        QCOMPARE(again->draft().chapter, QStringLiteral("Powers"));
        QCOMPARE(again->draft().topic, std::nullopt);
    }
};

// QTEST_MAIN builds the application and runs every private slot in turn. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(CourseQuestionFormTest)
#include "tst_course_question_form.moc"
