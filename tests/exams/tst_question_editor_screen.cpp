/*
 * Drives AssessmentQuestionFormScreen through a TestApp window and checks what its widgets show
 * and what lands in its model, the navigation result and the test server. init builds a fresh app
 * and waits for its window to be active. open() then pushes a screen and can hand back the Task
 * that resolves when the page closes. Each slot finds widgets by object name, acts on them with
 * QTest mouse and key events, and checks the editor's model() or the resolved Task. cleanup
 * destroys the app, so no page, server route or window carries over between slots.
 */
#include "domain/records/assessment_question_rules.h"
#include "presentation/features/exams/editor/assessment_question_form_screen.h"
#include "presentation/features/exams/editor/editor_widgets.h"
#include "presentation/features/exams/editor/geometric_editor.h"
#include "presentation/features/exams/editor/matrix_editors.h"
#include "presentation/features/exams/editor/matrix_tables.h"
#include "presentation/features/exams/editor/question_editor_model.h"
#include "presentation/features/exams/editor/question_figure_section.h"
#include "support/child.h"
#include "support/question_fixtures.h"
#include "support/slice_scrolling.h"
#include "support/task_wait.h"
#include "support/test_app.h"
#include "support/test_http_server.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/slice_loader.h"
#include "widgets/text_field.h"
#include "widgets/theme/app_theme.h"
#include "widgets/toggle_switch.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

using QuestionFixtures::fixtureQuestions;

} // namespace

// The editor on screen, offscreen: every type opens with its answer editor,
// the controls act on the state, tags go in at the caret, the save shows its
// spinner and closes the page with its result; the tutor's list reaches it.
class QuestionEditorScreenTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestApp> m_app;

    // grade is the grade passed to the screen, and a nullopt question opens the "Add" form. When
    // result is given it receives the Task that finishes as the page closes, so a test can wait on
    // the page's outcome.
    AssessmentQuestionFormScreen* open(int grade, const std::optional<AssessmentQuestion>& question, bool practice,
                                       Task<QVariant>* result = nullptr)
    {
        // The screen is handed to the app as a raw pointer; tests close pages through the
        // navigator and never delete them.
        auto* editor = new AssessmentQuestionFormScreen(grade, question, practice);
        const Task<QVariant> closed = m_app->push(editor);
        if (result)
            *result = closed;
        // Lets events queued by the push be handled before the test searches or clicks the
        // screen's children.
        QCoreApplication::processEvents();
        return editor;
    }

private Q_SLOTS:
    void init()
    {
        // Each slot gets its own app, so pages and server routes from one slot never reach the
        // next.
        m_app = std::make_unique<TestApp>();
        // A failed QVERIFY here fails the slot before any test body runs.
        QVERIFY(m_app->openPageHost({1000, 800}));
        m_app->window().activateWindow();
        // Focus and key clicks in the slots need the window to be active, so the wait comes before
        // any test body.
        QVERIFY(QTest::qWaitForWindowActive(&m_app->window()));
    }
    void cleanup() { m_app.reset(); }

    void everyTypeOpensWithItsEditor()
    {
        // Maps each type to the class name of its answer section. Several types share
        // OptionListEditor, and equation and statementDropdown share TagEntriesEditor. A type
        // missing from the hash yields an empty name, which fails the compare.
        const QHash<QuestionType, QByteArray> editors = {
            {QuestionType::mcqSingle, "OptionListEditor"},         {QuestionType::mcqMulti, "OptionListEditor"},
            {QuestionType::shortAnswer, "ShortAnswerEditor"},      {QuestionType::ordering, "OptionListEditor"},
            {QuestionType::matching, "MatchingPairsEditor"},       {QuestionType::geometric, "GeometricEditor"},
            {QuestionType::matrixMcq, "MatrixMcqEditor"},          {QuestionType::matrixInput, "MatrixInputEditor"},
            {QuestionType::equation, "TagEntriesEditor"},          {QuestionType::statementDropdown, "TagEntriesEditor"},
            {QuestionType::inlineSelect, "OptionListEditor"},
        };
        // Every fixture opens as an existing question, so each title must read "Edit".
        for (const AssessmentQuestion& question : fixtureQuestions()) {
            auto* editor = open(3, question, false);
            QCOMPARE(editor->findChild<QLabel*>(QStringLiteral("title"))->text(), QStringLiteral("Edit Assessment Question"));
            QCOMPARE(editor->answerSection()->metaObject()->className(), editors.value(question.type()));
            QCOMPARE(editor->findChild<QComboBox*>(QStringLiteral("type"))->currentText(), QuestionTypes::label(question.typeText()));
            // Compared with the question's own grade, not with the 3 passed to open.
            QCOMPARE(editor->findChild<QComboBox*>(QStringLiteral("grade"))->currentData().toInt(), question.grade().value());
            // The first plain text edit that findChild reaches must belong to the descriptiveText
            // area.
            QCOMPARE(editor->findChild<QPlainTextEdit*>()->parentWidget()->objectName(), QStringLiteral("descriptiveText"));
            // Closing each page before the next keeps one editor on the stack at a time, so
            // findChild cannot reach an older one.
            m_app->navigator().pop();
        }
    }

    // A field keeps its height as its first character is typed (nothing below it moves); only a second
    // line makes it taller. In the theme's look, whose style gives the fields their border and padding.
    void fieldsKeepTheirHeightAsTheFirstCharacterIsTyped()
    {
        // The theme goes on before the editor opens, so the measured heights include the style's
        // border and padding.
        AppTheme::applyTo(&m_app->window(), AppTheme::lightTheme());
        auto* editor = open(3, std::nullopt, false);
        for (const char* name : {"descriptiveText", "questionText"}) {
            auto* area = editor->findChild<TextArea*>(QLatin1String(name));
            QVERIFY(area);
            // Height with no text, the baseline for both steps below.
            const int empty = area->edit()->height();
            area->edit()->setFocus();
            QTest::keyClick(area->edit(), Qt::Key_A);
            QCoreApplication::processEvents();
            QCOMPARE(area->edit()->height(), empty);
            // Return then B makes a second line, and only that may make the field taller.
            QTest::keyClick(area->edit(), Qt::Key_Return);
            QTest::keyClick(area->edit(), Qt::Key_B);
            QCoreApplication::processEvents();
            QVERIFY(area->edit()->height() > empty);
        }
        for (TextField* field : editor->findChildren<TextField*>()) {
            // Only empty, shown fields are checked, because the rule is about the jump from empty
            // to the first character.
            if (!field->isVisible() || !field->text().isEmpty())
                continue;
            const int empty = field->height();
            field->lineEdit()->setFocus();
            QTest::keyClick(field->lineEdit(), Qt::Key_1);
            QCoreApplication::processEvents();
            // On failure the message gives the field's name and both heights, in the form "<name>:
            // <before> -> <after>".
            QVERIFY2(field->height() == empty, qPrintable(field->objectName() + QStringLiteral(": %1 -> %2").arg(empty).arg(field->height())));
        }
        m_app->navigator().pop();
    }

    void newQuestionAndChoiceControls()
    {
        // A new question opens with four option rows and no radio chosen.
        auto* editor = open(7, std::nullopt, false);
        QCOMPARE(editor->findChild<QLabel*>(QStringLiteral("title"))->text(), QStringLiteral("Add Assessment Question"));
        QCOMPARE(visible<QRadioButton>(editor, QStringLiteral("optionRadio")).size(), 4);
        QCOMPARE(visible<QAbstractButton>(editor, QStringLiteral("removeOption")).size(), 4);
        for (QRadioButton* radio : visible<QRadioButton>(editor, QStringLiteral("optionRadio")))
            QVERIFY(!radio->isChecked());
        // Clicking the third radio marks only index 2, so the flags read false, false, true,
        // false.
        visible<QRadioButton>(editor, QStringLiteral("optionRadio"))[2]->click();
        QCOMPARE(editor->model().correctFlags(), QList<bool>({false, false, true, false}));
        QVERIFY(visible<QRadioButton>(editor, QStringLiteral("optionRadio"))[2]->isChecked());

        // Typing goes to the option without redrawing the section.
        QWidget* section = editor->answerSection();
        // The second option's line edit. The section pointer is kept before typing so the check
        // after it can show the section was not rebuilt.
        auto* text = visible<QLineEdit>(editor, QStringLiteral("optionText"))[1];
        QTest::keyClicks(text, QStringLiteral("$x^2$"));
        QCOMPARE(editor->answerSection(), section);
        QCOMPARE(editor->model().options()[1].text(), QStringLiteral("$x^2$"));

        // Three removals of the first row take four options down to one. The last option then
        // shows no remove button, and adding one brings two rows, each with its button.
        for (int i = 0; i < 3; ++i)
            visible<QAbstractButton>(editor, QStringLiteral("removeOption"))[0]->click();
        QCOMPARE(visible<QAbstractButton>(editor, QStringLiteral("removeOption")).size(), 0);
        editor->findChild<QPushButton*>(QStringLiteral("addOption"))->click();
        QCOMPARE(visible<QAbstractButton>(editor, QStringLiteral("removeOption")).size(), 2);

        // Switching to ordering shows the positions and keeps the texts.
        auto* type = editor->findChild<QComboBox*>(QStringLiteral("type"));
        // setCurrentIndex does not emit activated, so the signal is emitted by hand to act like a
        // user's choice.
        type->setCurrentIndex(type->findData(QuestionTypes::code(QuestionType::ordering)));
        Q_EMIT type->activated(type->currentIndex());
        // One position badge per remaining option: two. The radios go away with the single-choice
        // type.
        QCOMPARE(editor->answerSection()->findChildren<NumberBadge*>().size(), 2);
        QVERIFY(visible<QRadioButton>(editor, QStringLiteral("optionRadio")).isEmpty());
    }

    void tagsGoInAtTheCaret()
    {
        auto* editor = open(7, std::nullopt, false);
        // The type is changed on the model directly. An equation starts with four entry rows.
        editor->model().changeType(QuestionType::equation);
        auto fields = visible<QLineEdit>(editor, QStringLiteral("entryText"));
        QCOMPARE(fields.size(), 4);
        // Never focused: appended, caret unset.
        QTest::keyClicks(fields[0], QStringLiteral("Hello"));
        fields[0]->clearFocus();
        editor->model().setEntryAnchor(0, -1);
        visible<QPushButton>(editor, QStringLiteral("insertTag"))[0]->click();
        QCOMPARE(editor->model().options()[0].text(), QStringLiteral("Hello[INPUT:value]"));

        // The fields are looked up again after each insert, since an insert can redraw the rows.
        fields = visible<QLineEdit>(editor, QStringLiteral("entryText"));
        fields[1]->setFocus();
        QTest::keyClicks(fields[1], QStringLiteral("Hello world"));
        // Caret at 5, just after "Hello". The 13-character tag goes there, so the caret ends at 5
        // + 13 = 18.
        fields[1]->setCursorPosition(5);
        visible<QPushButton>(editor, QStringLiteral("insertTag"))[1]->click();
        QCOMPARE(editor->model().options()[1].text(), QStringLiteral("Hello[INPUT:value] world"));
        fields = visible<QLineEdit>(editor, QStringLiteral("entryText"));
        QCOMPARE(fields[1]->text(), QStringLiteral("Hello[INPUT:value] world"));
        QCOMPARE(fields[1]->cursorPosition(), 18);

        // A selection made backwards began at its end: the tag goes there and the selected text stays.
        fields[1]->setFocus();
        // The text is 24 characters long. The caret starts at its end, and moving back 6 with the
        // mark selects " world" with the anchor at 24. The tag goes at 24, after the kept
        // selection.
        fields[1]->setCursorPosition(24);
        fields[1]->cursorBackward(true, 6);
        visible<QPushButton>(editor, QStringLiteral("insertTag"))[1]->click();
        QCOMPARE(editor->model().options()[1].text(), QStringLiteral("Hello[INPUT:value] world[INPUT:value]"));
    }

    void tableAndGridClicks()
    {
        // Fixture 7 is a question whose input cells show in the inputCells table.
        const AssessmentQuestion table = fixtureQuestions().at(7);
        auto* editor = open(9, table, false);
        auto* view = editor->findChild<QTableView*>(QStringLiteral("inputCells"));
        QVERIFY(view);
        const QModelIndex cell = view->model()->index(1, 1);   // row 2, column x: "3", fixed
        const QRect rect = view->visualRect(cell);
        // Clicks 5 pixels left of the centre of the cell's check box. View column 1 is matrixCells
        // column 0, so one view column comes before the cells.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, MatrixCellDelegate::checkRect(rect).center() - QPoint(5, 0));
        QVERIFY(editor->model().matrixCells()[1][0].isInput());
        // A click on the field opens it for typing; the value is stored as typed.
        view = editor->findChild<QTableView*>(QStringLiteral("inputCells"));
        // A second click, on the field part of the same cell, opens its line editor.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, MatrixCellDelegate::fieldRect(view->visualRect(view->model()->index(1, 1))).center());
        auto* cellEditor = view->findChild<QLineEdit*>(QStringLiteral("cellEditor"));
        QVERIFY(cellEditor);
        QCOMPARE(cellEditor->placeholderText(), QStringLiteral("Correct value"));
        // Selecting first makes the typed "7" replace the cell's text. The model holds it as
        // typed, with no commit step.
        cellEditor->selectAll();
        QTest::keyClicks(cellEditor, QStringLiteral("7"));
        QCOMPARE(editor->model().matrixCells()[1][0].value(), QStringLiteral("7"));
        // The table page is closed before the grid question opens.
        m_app->navigator().pop();

        auto* grid = open(9, fixtureQuestions().at(6), false);
        auto* answers = grid->findChild<QTableView*>(QStringLiteral("gridAnswers"));
        // A click on the centre of row 0, view column 2 of the answer grid. The whole answer list
        // is then compared.
        QTest::mouseClick(answers->viewport(), Qt::LeftButton, {}, answers->visualRect(answers->model()->index(0, 2)).center());
        QCOMPARE(grid->model().matrixAnswers(), QStringList({"1", "1"}));
    }

    void canvasTapPlacesAPoint()
    {
        // Fixture 5 is a geometric question with three nodes, since one tap brings the count to
        // four.
        auto* editor = open(9, fixtureQuestions().at(5), false);
        auto* canvas = editor->findChild<GeometryCanvas*>();
        QVERIFY(canvas);
        const QRect box = canvas->box();
        // A tap a quarter of the way into the box, in both directions. The node lands near 25, 25,
        // so the box spans 0 to 100 on each axis. The 0.2 tolerance absorbs the integer pixel
        // division.
        QTest::mouseClick(canvas, Qt::LeftButton, {}, box.topLeft() + QPoint(box.width() / 4, box.height() / 4));
        QCOMPARE(editor->model().geometryNodes().size(), 4);
        const GeometryNode placed = editor->model().geometryNodes().last();
        QVERIFY2(qAbs(placed.x() - 25.0) <= 0.2 && qAbs(placed.y() - 25.0) <= 0.2, qPrintable(QStringLiteral("%1 %2 box %3x%4").arg(placed.x()).arg(placed.y()).arg(box.width()).arg(box.height())));
        // A tap beside the box is not the canvas's.
        canvas = editor->findChild<GeometryCanvas*>();
        // (2, 2) lies outside the box, so the count must stay at four.
        QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(editor->model().geometryNodes().size(), 4);
    }

    // The geometric editor's switches: a click and the space key each flip
    // what they stand for.
    void geometrySwitchesFollowClicksAndKeys()
    {
        auto* editor = open(9, fixtureQuestions().at(5), false);
        // Polishing applies the style before the size is read. Without it the switch could still
        // have its unstyled size.
        const auto shownSwitch = [editor](const QString& name) {
            auto* found = editor->findChild<ToggleSwitch*>(name);
            if (found)
                found->ensurePolished();
            return found;
        };
        const bool hides = editor->model().hideGeometryNodes();
        ToggleSwitch* hide = shownSwitch(QStringLiteral("hideNodes"));
        QVERIFY(hide);
        // The styled switch is 48 by 40.
        QCOMPARE(hide->size(), QSize(48, 40));
        QCOMPARE(hide->isChecked(), hides);
        QTest::mouseClick(hide, Qt::LeftButton);
        QCOMPARE(editor->model().hideGeometryNodes(), !hides);
        // Found again because the click can redraw the section.
        hide = shownSwitch(QStringLiteral("hideNodes"));
        QCOMPARE(hide->isChecked(), !hides);
        // Focus is set, then waited for, before Space is pressed, so the key reaches the switch.
        hide->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(hide->hasFocus());
        QTest::keyClick(hide, Qt::Key_Space);
        // Space flips the value back to where it started.
        QCOMPARE(editor->model().hideGeometryNodes(), hides);

        // The first nodeFixed switch found stands for the first node.
        const bool fixed = editor->model().geometryNodes().first().isFixed();
        ToggleSwitch* first = shownSwitch(QStringLiteral("nodeFixed"));
        QVERIFY(first);
        QCOMPARE(first->isChecked(), fixed);
        QTest::mouseClick(first, Qt::LeftButton);
        QCOMPARE(editor->model().geometryNodes().first().isFixed(), !fixed);
    }

    void formChecksShowUnderTheFields()
    {
        auto* editor = open(7, std::nullopt, false);
        auto* marks = editor->findChild<TextField*>(QStringLiteral("marks"));
        // "two" is not a number and the question text is empty, so one save shows both errors.
        marks->setText(QStringLiteral("two"));
        editor->findChild<QPushButton*>(QStringLiteral("save"))->click();
        QCOMPARE(editor->findChild<TextArea*>(QStringLiteral("questionText"))->errorText(), QStringLiteral("Please enter question text"));
        QCOMPARE(marks->errorText(), QStringLiteral("Please enter a valid number"));
        // A failed check never starts the save.
        QVERIFY(!editor->model().isSaving());
    }

    // The save against a slow server: the spinner stands in for "Save" until
    // the reply, then the page closes with true.
    void savingShowsTheSpinnerAndCloses()
    {
        TestHttpServer& server = m_app->server();
        // The route answers 201 with an empty JSON body after a delay of 300. That delay leaves
        // time to see the spinner before the reply.
        server.on(QStringLiteral("POST /api/assessment-questions"), {201, "{}", "application/json", 300});
        Task<QVariant> result;
        auto* editor = open(7, std::nullopt, false, &result);
        editor->findChild<TextArea*>(QStringLiteral("questionText"))->setText(QStringLiteral("What is $2+2$?"));
        // Choosing an answer makes the form pass its checks.
        visible<QRadioButton>(editor, QStringLiteral("optionRadio"))[0]->click();
        auto* save = editor->findChild<QPushButton*>(QStringLiteral("save"));
        save->click();
        // The save button is hidden while the request is pending, with the spinner in its place.
        QVERIFY(!save->isVisible());
        QVERIFY(editor->findChild<QWidget*>(QStringLiteral("savingSpinner"))->isVisible());
        QVERIFY(finishes(result));
        QCOMPARE(result.result(), QVariant(true));
        QCOMPARE(MessageBar::current(&m_app->window())->text(), QStringLiteral("Question created"));
        // The posted body carries the text exactly as set in the field.
        QCOMPARE(Json::parseObject(server.lastRequest().body)->value(QStringLiteral("text")).toString(), QStringLiteral("What is $2+2$?"));
    }

    void practiceModeClosesWithTheQuestions()
    {
        Task<QVariant> result;
        auto* editor = open(6, std::nullopt, true, &result);
        // Practice mode has no grade box; the grade passed to open (6) is used.
        QVERIFY(!editor->findChild<QComboBox*>(QStringLiteral("grade")));
        editor->findChild<TextArea*>(QStringLiteral("questionText"))->setText(QStringLiteral("q"));
        visible<QRadioButton>(editor, QStringLiteral("optionRadio"))[1]->click();
        editor->findChild<QPushButton*>(QStringLiteral("save"))->click();
        QVERIFY(finishes(result));
        // In practice mode the page closes with a list of questions instead of saving to the
        // server.
        const auto questions = result.result().value<QList<AssessmentQuestion>>();
        QCOMPARE(questions.size(), 1);
        // The chosen radio's index, 1, becomes the correct answer as text.
        QCOMPARE(questions[0].correctAnswers(), QStringList({"1"}));
        QCOMPARE(questions[0].grade(), 6);
    }

    void backArrowReturnsNothing()
    {
        TestHttpServer& server = m_app->server();
        Task<QVariant> result;
        auto* editor = open(7, std::nullopt, false, &result);
        editor->findChild<TextArea*>(QStringLiteral("questionText"))->setText(QStringLiteral("unsaved"));
        // Leaving by the back arrow with unsaved text gives an invalid result and sends no
        // request.
        editor->findChild<QAbstractButton*>(QStringLiteral("back"))->click();
        QVERIFY(finishes(result));
        QVERIFY(!result.result().isValid());
        QVERIFY(server.requests().isEmpty());
    }

    // A question of thousands of entries opens with the cards of what is seen,
    // builds the rest as the page scrolls to its end, and keeps every entry:
    // the last one's edit and the first one's text are in what is saved, and
    // a redraw after an edit at the end keeps the cards built so far.
    void longListsAreBuiltAsThePageScrolls_data()
    {
        // type is the code written to the question. loaderName and cardName find the slice loader
        // and its cards. fieldName is the line edit in each card, and rightSide says whether the
        // entries go into rightOptions.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("loaderName");
        QTest::addColumn<QString>("cardName");
        QTest::addColumn<QString>("fieldName");
        QTest::addColumn<bool>("rightSide");
        QTest::newRow("options") << "MCQ_SINGLE" << "entryRows" << "optionCard" << "optionText" << false;
        QTest::newRow("pairs") << "MATCHING" << "entryRows" << "pairCard" << "rightText" << true;
        QTest::newRow("steps") << "EQUATION" << "entryRows" << "entryCard" << "entryText" << false;
        QTest::newRow("grid rows") << "MATRIX_MCQ" << "entryRows" << "lineCard" << "lineText" << false;
        // Table columns are right-side entries shown by a separate columnRows loader.
        QTest::newRow("table columns") << "MATRIX_INPUT" << "columnRows" << "lineCard" << "lineText" << true;
    }
    void longListsAreBuiltAsThePageScrolls()
    {
        QFETCH(QString, type);
        QFETCH(QString, loaderName);
        QFETCH(QString, cardName);
        QFETCH(QString, fieldName);
        QFETCH(bool, rightSide);
        // 1000 entries, far more than the first slices build.
        constexpr int count = 1000;
        AssessmentQuestion::Fields fields;
        fields.type = type;
        fields.text = QStringLiteral("Long");
        // Entries are e0 to e999 on the chosen side. MATCHING also gets l0 to l999 on the left, so
        // both sides have the same count.
        for (int i = 0; i < count; ++i) {
            (rightSide ? fields.rightOptions : fields.options).append(QuestionOption::create(QStringLiteral("e%1").arg(i)));
            if (type == QLatin1String("MATCHING"))
                fields.options.append(QuestionOption::create(QStringLiteral("l%1").arg(i)));
        }
        // The side without entries gets one placeholder, so matrix types still have a row and a
        // column. MATRIX_INPUT takes "row", MATRIX_MCQ takes "column".
        if (fields.options.isEmpty())
            fields.options = {QuestionOption::create(QStringLiteral("row"))};
        if (fields.rightOptions.isEmpty() && type.startsWith(QLatin1String("MATRIX")))
            fields.rightOptions = {QuestionOption::create(QStringLiteral("column"))};
        auto* editor = open(7, AssessmentQuestion::write(fields), false);

        auto* loader = editor->answerSection()->findChild<SliceLoader*>(loaderName);
        QVERIFY(loader);
        QCOMPARE(loader->count(), count);
        const auto cards = [&] { return editor->answerSection()->findChildren<QWidget*>(cardName).size(); };
        // Before any scrolling, at most four slices of cards exist.
        QVERIFY2(cards() <= 4 * SliceLoader::defaultRowsPerSlice, qPrintable(QString::number(cards())));

        auto* page = editor->findChild<QScrollArea*>();
        // Scrolls the page until the loader has built every row.
        QVERIFY(scrollUntilBuilt(page, loader));
        QWidget* lastCard = loader->rows().constLast();
        QVERIFY(lastCard->isVisible());
        auto* last = lastCard->findChildren<QLineEdit*>(fieldName).constLast();
        QCOMPARE(last->text(), QStringLiteral("e%1").arg(count - 1));
        // The caret goes to the end without selecting, so "!" is appended to make "e999!".
        last->end(false);
        QTest::keyClicks(last, QStringLiteral("!"));

        // The payload comes from the model, not the widgets, so it shows entries were kept while
        // unbuilt.
        const AssessmentQuestion saved = editor->model().buildCurrentQuestionPayload();
        const QList<QuestionOption> entries = rightSide ? saved.rightOptions() : saved.options();
        QCOMPARE(entries.size(), count);
        QCOMPARE(entries.constFirst().text(), QStringLiteral("e0"));
        // The middle entry, e500, stays in place.
        QCOMPARE(entries.at(count / 2).text(), QStringLiteral("e%1").arg(count / 2));
        QCOMPARE(entries.constLast().text(), QStringLiteral("e%1!").arg(count - 1));

        // Only the single-choice row type has radios to choose.
        if (type == QLatin1String("MCQ_SINGLE")) {
            // Choosing the last option redraws the section with every card it had.
            lastCard->findChild<QRadioButton*>(QStringLiteral("optionRadio"))->click();
            QCOMPARE(editor->model().selectedOption(), count - 1);
            auto* redrawn = editor->answerSection()->findChild<SliceLoader*>(loaderName);
            // The redraw makes a new loader, yet it builds all 1000 rows at once, so the chosen
            // last card exists.
            QVERIFY(redrawn != loader);
            QCOMPARE(redrawn->builtRows(), count);
            QVERIFY(redrawn->rows().constLast()->findChild<QRadioButton*>(QStringLiteral("optionRadio"))->isChecked());
        }
        m_app->navigator().pop();
    }

    void figureSectionButtons()
    {
        auto* editor = open(7, fixtureQuestions().at(10), false);   // an SVG figure with one label
        QuestionFigureSection* figure = editor->figureSection();
        QVERIFY(figure->labelsButton()->isVisibleTo(editor));
        QCOMPARE(figure->labelsButton()->text(), QStringLiteral("Edit Labels (1)"));
        // Removing the figure hides the labels button but leaves its one label in the model.
        figure->findChild<QAbstractButton*>(QStringLiteral("removeFigure"))->click();
        QVERIFY(!figure->labelsButton()->isVisibleTo(editor));
        QCOMPARE(editor->model().svgLabels().size(), 1);
        QCOMPARE(figure->chooseButton()->text(), QStringLiteral("Choose SVG or Image File"));
    }
};

// QTEST_MAIN creates the application and runs each private slot in order, with init and cleanup
// around every one.
QTEST_MAIN(QuestionEditorScreenTest)
#include "tst_question_editor_screen.moc"
