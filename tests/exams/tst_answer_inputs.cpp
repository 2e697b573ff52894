/*
 * Drives the exam answer widgets as a student would, through real clicks, drags and key presses,
 * and checks what each input stores in a TestAnswerContext and how it looks once graded. Each test
 * builds an AssessmentQuestion from fields or a shared fixture, shows its answer area in a window,
 * finds the input by type, acts on it, then calls grade() on the context and checks marks, borders
 * and that later input is ignored. The context counts stored changes and refused ones, which tell
 * a real edit from none. Every test gets a fresh TestEnvironment.
 */
#include "domain/records/assessment_question_rules.h"
#include "platform/math_keyboard/math_field_controller.h"
#include "presentation/features/exams/taking/answer_inputs.h"
#include "presentation/features/exams/taking/inputs/blank_field.h"
#include "presentation/features/exams/taking/inputs/math_answer.h"
#include "presentation/features/exams/taking/inputs/matrix_input_table.h"
#include "presentation/features/exams/taking/inputs/matrix_inputs.h"
#include "presentation/features/exams/taking/inputs/option_list_input.h"
#include "presentation/features/exams/taking/inputs/reorder_list.h"
#include "presentation/features/exams/taking/inputs/sequence_inputs.h"
#include "presentation/features/exams/taking/inputs/short_answer_input.h"
#include "presentation/features/exams/taking/inputs/tag_widgets.h"
#include "presentation/features/exams/taking/inputs/tagged_text_input.h"
#include "presentation/features/exams/taking/math_keyboard_dialog.h"
#include "support/child.h"
#include "support/question_fixtures.h"
#include "support/settle.h"
#include "support/task_wait.h"
#include "support/test_answer_context.h"
#include "support/test_environment.h"
#include "support/widget_input.h"
#include "widgets/math_keyboard/math_field.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

// Registered so malformedQuestionsShowAndGrade_data can carry whole questions in a table column.
Q_DECLARE_METATYPE(AssessmentQuestion)

namespace {

// The fixture questions, in the picker's order.
enum Fixture { mcqSingle, mcqMulti, shortAnswer, ordering, matching, geometric, matrixMcq, matrixInput, equation, statements, inlineSelect };

// Indexes the fixture list by the enum value with at(), so the enum's order and length must follow
// that list.
AssessmentQuestion fixture(Fixture which)
{
    return QuestionFixtures::fixtureQuestions().at(which);
}

QList<QuestionOption> optionsOf(const QStringList& texts)
{
    QList<QuestionOption> options;
    for (const QString& text : texts)
        options.append(QuestionOption::create(text));
    return options;
}

// Builds a question through write(), taking the type as its text code, so codes outside the enum
// such as TRUE_FALSE can be given.
AssessmentQuestion question(const QString& type, const QStringList& options, const QStringList& correct,
                            const QStringList& rightOptions = {})
{
    AssessmentQuestion::Fields fields;
    fields.type = type;
    fields.options = optionsOf(options);
    fields.rightOptions = optionsOf(rightOptions);
    fields.correctAnswers = correct;
    return AssessmentQuestion::write(fields);
}

// Enum form, turned into the text code first.
AssessmentQuestion question(QuestionType type, const QStringList& options, const QStringList& correct,
                            const QStringList& rightOptions = {})
{
    return question(QuestionTypes::code(type), options, correct, rightOptions);
}

// A window showing the answer area of one question.
struct Screen {
    // shownOrder goes to the context as the order the options appear in; the window must be
    // exposed before a test acts, so clicks land on laid-out widgets.
    explicit Screen(const AssessmentQuestion& question, const QList<int>& shownOrder = {})
        : context(question, shownOrder)
    {
        // A fixed size keeps row positions, and so drag distances, the same on every run.
        window.resize(760, 640);
        area = buildAnswerInputs(context, &window);
        area->setGeometry(10, 10, 740, 620);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    // A missing input stops the run with qFatal, because QVERIFY cannot return a failure from a
    // function that returns a pointer.
    template <typename T>
    T* input() const
    {
        T* found = area->findChild<T*>();
        if (!found)
            qFatal("no %s in the answer area", T::staticMetaObject.className());
        return found;
    }

    // Declared before window, so the context is destroyed after the window and the area it owns,
    // which is built from this context.
    TestAnswerContext context;
    QWidget window;
    QWidget* area = nullptr;
};

// Drags `row` of a reorderable list by `dy` pixels.
void dragRow(QWidget* row, int dy)
{
    // Moves in four steps from the row's centre, so the list sees intermediate moves and not only
    // a jump; each step is dy*step/4 with integer division.
    const QPoint start = row->rect().center();
    QTest::mousePress(row, Qt::LeftButton, {}, start);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(row, start + QPoint(0, dy * step / 4));
    QTest::mouseRelease(row, Qt::LeftButton, {}, start + QPoint(0, dy));
}

} // namespace

// Widget tests under QTEST_MAIN; each private slot is one test, and slots named X_data supply rows
// for X.
class AnswerInputsTest : public QObject {
    Q_OBJECT

    // The inputs' pictures load through the process-wide environment: a
    // throw-away one for each test, so nothing lands in the user's folders.
    std::unique_ptr<TestEnvironment> m_environment;

private Q_SLOTS:
    // init and cleanup run around every test function, so no test sees pictures loaded by another.
    void init() { m_environment = std::make_unique<TestEnvironment>(); }
    void cleanup() { m_environment.reset(); }

    // ---- option list -------------------------------------------------

    void optionTapsEncodeTheAnswer_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QList<int>>("taps");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<bool>("round");
        // round tells whether indicators are round: only single choice uses them; multi choice and
        // unknown types use square ones.
        QTest::newRow("single: the last tap") << QuestionTypes::code(QuestionType::mcqSingle) << QList<int>{0, 2} << QStringList{"2"} << true;
        QTest::newRow("single: the chosen row again") << QuestionTypes::code(QuestionType::mcqSingle) << QList<int>{1, 1} << QStringList{"1"} << true;
        // A second tap on 2 unticks it, leaving only 0.
        QTest::newRow("multi: ticks 2, 0, 2") << QuestionTypes::code(QuestionType::mcqMulti) << QList<int>{2, 0, 2} << QStringList{"0"} << false;
        QTest::newRow("multi: in the order ticked") << QuestionTypes::code(QuestionType::mcqMulti) << QList<int>{2, 0} << QStringList{"2", "0"} << false;
        // An unknown type acts like multi choice: each tap toggles, and answers keep the order
        // ticked.
        QTest::newRow("unknown type ticks") << QStringLiteral("TRUE_FALSE") << QList<int>{1, 0} << QStringList{"1", "0"} << false;
    }
    void optionTapsEncodeTheAnswer()
    {
        QFETCH(QString, type);
        QFETCH(QList<int>, taps);
        QFETCH(QStringList, answers);
        QFETCH(bool, round);
        // The options mix TeX in dollars, a plain number and a word, all of which must render as
        // rows.
        Screen screen(question(type, {"$1$", "2", "three"}, {"0"}));
        auto* list = screen.input<OptionListInput>();
        for (int k : taps)
            click(list->row(k));
        QCOMPARE(screen.context.currentAnswers(), answers);
        QCOMPARE(list->indicator(0)->isRound(), round);
        // The chosen row again on a single choice stores nothing.
        QCOMPARE(screen.context.changes(), QuestionTypes::fromCode(type) == QuestionType::mcqSingle && taps.at(0) == taps.at(1) ? 1 : int(taps.size()));
        for (int k = 0; k < 3; ++k)
            QCOMPARE(list->indicator(k)->isChosen(), answers.contains(QString::number(k)));
    }

    void gradedOptionsAreMarkedAndLocked()
    {
        // Correct 0 and 2; the student ticked 0 and 1.
        Screen screen(fixture(mcqMulti));
        auto* list = screen.input<OptionListInput>();
        click(list->row(0));
        click(list->row(1));
        // Before grading, a ticked row shows the plain chosen mark, not right or wrong.
        QCOMPARE(list->indicator(1)->mark(), AnswerMarks::Mark::chosen);
        screen.context.grade();
        using Mark = AnswerMarks::Mark;
        QCOMPARE(list->indicator(0)->mark(), Mark::right);
        QCOMPARE(list->indicator(1)->mark(), Mark::wrong);
        QCOMPARE(list->indicator(2)->mark(), Mark::right);   // right, though not ticked
        // Borders use the mark colour at 0.4 opacity.
        QCOMPARE(list->row(1)->look().border, withOpacity(AnswerLook::wrong, 0.4));
        // After grading the tap stores nothing, and refusals stays 0: the locked list drops the
        // tap itself instead of offering a change for the context to refuse.
        click(list->row(2));
        QCOMPARE(screen.context.currentAnswers(), (QStringList{"0", "1"}));
        QCOMPARE(screen.context.refusals(), 0);
    }

    // ---- ORDERING and MATCHING ------------------------------------------

    void orderingDragMovesARow()
    {
        // shownOrder {2,0,1} is both the order rows appear in and the stored answer before any
        // drag.
        Screen screen(fixture(ordering), {2, 0, 1});
        auto* list = screen.input<OrderingInput>()->list();
        QCOMPARE(screen.context.currentAnswers(), (QStringList{"2", "0", "1"}));
        // The first row dragged below the last.
        QWidget* first = list->row(0);
        // The distance takes the row's centre 4 px past the last row's bottom edge, so its middle
        // ends below every other middle.
        dragRow(first, list->row(2)->geometry().bottom() - first->geometry().center().y() + 4);
        QCOMPARE(screen.context.currentAnswers(), (QStringList{"0", "1", "2"}));
        QCOMPARE(screen.context.changes(), 1);
        // A short drag is a tap: nothing moves.
        dragRow(list->row(1), 2);
        QCOMPARE(screen.context.changes(), 1);
        // Every position stays within the options.
        for (const QString& position : screen.context.currentAnswers())
            QVERIFY(position.toInt() >= 0 && position.toInt() < 3);
        screen.context.grade();
        QCOMPARE(screen.context.currentFeedback(), std::optional(true));
        for (int place = 0; place < 3; ++place)
            QCOMPARE(static_cast<AnswerBox*>(list->row(place))->look().border, withOpacity(AnswerLook::right, 0.4));
        // Locked: a drag changes nothing.
        dragRow(list->row(0), 200);
        QCOMPARE(screen.context.currentAnswers(), (QStringList{"0", "1", "2"}));
        QCOMPARE(screen.context.refusals(), 0);
    }

    void dropPlaceCountsTheRowsAbove_data()
    {
        // dropPlace gets the middles of all rows at rest, the dragged row's index and its current
        // middle, and returns how many other rows have their middle above it.
        QTest::addColumn<int>("from");
        QTest::addColumn<qreal>("middle");
        QTest::addColumn<int>("place");
        // Rows at rest with their middles at 0, 100, 200, 300.
        QTest::newRow("stays") << 1 << 110.0 << 1;
        QTest::newRow("to the top") << 2 << -10.0 << 0;
        // From 0 at 350: 100, 200 and 300 are above, so place 3.
        QTest::newRow("to the bottom") << 0 << 350.0 << 3;
        QTest::newRow("one down") << 0 << 150.0 << 1;
    }
    void dropPlaceCountsTheRowsAbove()
    {
        QFETCH(int, from);
        QFETCH(qreal, middle);
        QFETCH(int, place);
        QCOMPARE(ReorderList::dropPlace({0, 100, 200, 300}, from, middle), place);
    }

    void matchingRightColumnReordersAndShortCorrectListIsRed()
    {
        // Two left items; the correct list names only the first.
        auto q = question(QuestionType::matching, {"$5^2$", "$\\sqrt{64}$"}, {"0"}, {"25", "8"});
        Screen screen(q, {1, 0});
        auto* input = screen.input<MatchingInput>();
        // Right-column rows have the fixed MatchingInput::rowHeight.
        QCOMPARE(input->rightColumn()->row(0)->height(), MatchingInput::rowHeight);
        QWidget* second = input->rightColumn()->row(1);
        // Lifts the second row to 4 px above the first row's top, swapping them: {1,0} becomes
        // {0,1}.
        dragRow(second, -(second->geometry().center().y() - input->rightColumn()->row(0)->geometry().top() + 4));
        QCOMPARE(screen.context.currentAnswers(), (QStringList{"0", "1"}));
        screen.context.grade();
        const auto border = [&](int place) { return static_cast<AnswerBox*>(input->rightColumn()->row(place))->look().border; };
        // Place 0 matches correct entry 0; place 1 has no correct entry, so it is marked wrong.
        QCOMPARE(border(0), withOpacity(AnswerLook::right, 0.4));
        QCOMPARE(border(1), withOpacity(AnswerLook::wrong, 0.4));
    }

    // ---- matrices -----------------------------------------------------

    void matrixChoicesSetTheirRowsEntry()
    {
        Screen screen(fixture(matrixMcq));   // correct: 17 prime (0), 18 composite (1)
        auto* grid = screen.input<MatrixChoiceInput>();
        using Look = ChoiceCircle::Look;
        QCOMPARE(grid->circle(0, 0)->look(), Look::empty);
        // circle(row, column): choosing column 0 in row 1 stores 0 as entry 1 and leaves entry 0
        // empty.
        click(grid->circle(1, 0));
        QCOMPARE(screen.context.currentAnswers(), (QStringList{"", "0"}));
        QCOMPARE(grid->circle(1, 0)->look(), Look::chosen);
        screen.context.grade();
        // After grading, the wrong choice and the missed right circle get their own looks.
        QCOMPARE(grid->circle(1, 0)->look(), Look::chosenWrong);
        QCOMPARE(grid->circle(1, 1)->look(), Look::missedRight);
        // The unanswered row shows no choice, its correct circle a green ring.
        QCOMPARE(grid->circle(0, 0)->look(), Look::missedRight);
        QCOMPARE(grid->circle(0, 1)->look(), Look::empty);
        // Graded, a click on another circle stores nothing.
        click(grid->circle(0, 0));
        QCOMPARE(screen.context.currentAnswers(), (QStringList{"", "0"}));
    }

    void matrixInputCellsAreNumberedWithinTheColumns()
    {
        // A matrix row is stored as text by matrixRowText; the second argument marks a cell the
        // student types into.
        const QString cells = QuestionStorage::matrixRowText({MatrixCell::create("1"), MatrixCell::create("x", true),
                                                              MatrixCell::create("beyond", true)});
        const QString shortRow = QuestionStorage::matrixRowText({MatrixCell::create("2x", true)});
        AssessmentQuestion::Fields fields;
        fields.type = QuestionTypes::code(QuestionType::matrixInput);
        // The middle row is unreadable text and the last row is shorter than the two columns; both
        // must still build.
        fields.options = optionsOf({cells, QStringLiteral("not json"), shortRow});
        fields.rightOptions = optionsOf({"$a$", "$b$"});
        fields.correctAnswers = {"x", "2x"};
        Screen screen(AssessmentQuestion::write(fields));
        MatrixInputTable* table = screen.input<MatrixInputInput>()->table();
        // "beyond" stands past the last column: neither shown nor numbered.
        QCOMPARE(table->cellCount(), 2);
        // shownCells cuts the first row to the 2 columns, dropping beyond.
        QCOMPARE(MatrixInputInput::shownCells(AssessmentQuestion::write(fields).options(), 2).at(1).size(), 2);
        // A click opens the one editor on the cell under it.
        QTest::mouseClick(table, Qt::LeftButton, {}, table->cellRect(0).center());
        QCOMPARE(table->editedCell(), 0);
        QCOMPARE(table->editor()->geometry(), table->cellRect(0));
        QCOMPARE(table->editor()->placeholderText(), QStringLiteral("?"));
        // Text is stored as typed, capital and trailing blank kept; the comparison folds them only
        // at grading.
        QTest::keyClicks(table->editor(), QStringLiteral("X "));
        QTest::mouseClick(table, Qt::LeftButton, {}, table->cellRect(1).center());
        QCOMPARE(table->editedCell(), 1);
        QVERIFY(table->editor()->text().isEmpty());
        QTest::keyClicks(table->editor(), QStringLiteral("2*x"));
        // The cells' answers come first in the list, in cell number order.
        QCOMPARE(screen.context.currentAnswers().mid(0, 2), (QStringList{"X ", "2*x"}));
        QCOMPARE(table->cellText(0), QStringLiteral("X "));
        screen.context.grade();
        // Cells compare as trimmed lower-case text, not as expressions.
        QCOMPARE(table->cellMark(0), std::optional(true));
        QCOMPARE(table->cellMark(1), std::optional(false));
        // Graded: the editor closes and no cell opens again.
        QCOMPARE(table->editedCell(), -1);
        QVERIFY(!table->editor()->isVisible());
        QTest::mouseClick(table, Qt::LeftButton, {}, table->cellRect(0).center());
        QCOMPARE(table->editedCell(), -1);
    }

    void matrixInputKeyboardMovesTheEditorAcrossTheCells()
    {
        // Typed cells (#) numbered row by row:  1 #0 #1 / #2 x #3 / #4 #5 9
        const auto row = [](const QString& first, const QString& second, const QString& third) {
            QList<MatrixCell> cells;
            for (const QString& cell : {first, second, third})
                cells.append(cell == QLatin1String("#") ? MatrixCell::create(QString(), true) : MatrixCell::create(cell));
            return QuestionStorage::matrixRowText(cells);
        };
        AssessmentQuestion::Fields fields;
        fields.type = QuestionTypes::code(QuestionType::matrixInput);
        // Cells 0 and 1 sit in the first row, 2 and 3 in the second around the given x, 4 and 5 in
        // the last.
        fields.options = optionsOf({row("1", "#", "#"), row("#", "x", "#"), row("#", "#", "9")});
        fields.rightOptions = optionsOf({"a", "b", "c"});
        TestAnswerContext context(AssessmentQuestion::write(fields));
        QWidget window;
        // The line edits before and after the answer area give Tab a place to come from and to go.
        auto* layout = new QVBoxLayout(&window);
        auto* before = new QLineEdit(&window);
        layout->addWidget(before);
        layout->addWidget(buildAnswerInputs(context, &window));
        auto* after = new QLineEdit(&window);
        layout->addWidget(after);
        window.resize(760, 400);
        window.show();
        // Active, not only exposed, so the window has key focus and Tab moves through it.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        MatrixInputTable* table = window.findChild<MatrixInputTable*>();
        QCOMPARE(table->cellCount(), 6);
        // Keys go to whichever widget has focus, as on a real keyboard, so the test follows the
        // focus chain.
        const auto press = [](int key, Qt::KeyboardModifiers modifiers = {}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
        };

        // Tab into the table opens the first cell; Tab steps row by row, each
        // cell keeping what was typed into it after the editor moved on.
        before->setFocus();
        const QStringList typed{"a", "b", "c", "d", "e", "f"};
        for (int j = 0; j < 6; ++j) {
            press(Qt::Key_Tab);
            QCOMPARE(table->editedCell(), j);
            QCOMPARE(QApplication::focusWidget(), table->editor());
            QTest::keyClicks(table->editor(), typed.at(j));
        }
        QCOMPARE(context.currentAnswers(), typed);
        for (int j = 0; j < 6; ++j)
            QCOMPARE(table->cellText(j), typed.at(j));
        // Tab from the last cell leaves the table; Backtab comes back to it, its text selected.
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), after);
        QCOMPARE(table->editedCell(), -1);
        press(Qt::Key_Backtab);
        QCOMPARE(table->editedCell(), 5);
        QCOMPARE(table->editor()->selectedText(), QStringLiteral("f"));

        // Up and Down move within the column, over the given cells; at the edge they stay.
        press(Qt::Key_Up);
        QCOMPARE(table->editedCell(), 0);
        QCOMPARE(table->editor()->text(), QStringLiteral("a"));
        press(Qt::Key_Up);
        QCOMPARE(table->editedCell(), 0);
        // Down from cell 0 skips the same x and returns to cell 5.
        press(Qt::Key_Down);
        QCOMPARE(table->editedCell(), 5);
        // Backtab from the first cell leaves the table backwards.
        press(Qt::Key_Up);
        press(Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), before);
        QCOMPARE(table->editedCell(), -1);

        // A cell typed into again extends its own text, not another cell's.
        QTest::mouseClick(table, Qt::LeftButton, {}, table->cellRect(3).center());
        QCOMPARE(table->editor()->text(), QStringLiteral("d"));
        // The cursor goes to the end without selecting, so typing appends instead of replacing
        // text.
        table->editor()->end(false);
        QTest::keyClicks(table->editor(), QStringLiteral("2"));
        QCOMPARE(context.currentAnswers(), (QStringList{"a", "b", "c", "d2", "e", "f"}));
        // An answer set from outside reaches the cell being edited.
        context.setCurrentAnswers({"a", "b", "c", "7", "e", "f"});
        QCOMPARE(table->editor()->text(), QStringLiteral("7"));
    }

    // ---- inline tags --------------------------------------------------

    void equationBlanksNumberAcrossStepsAndPickTheirKind()
    {
        AssessmentQuestion::Fields fields;
        fields.type = QuestionTypes::code(QuestionType::equation);
        // The empty middle step has no blanks, so the tags are numbered 0, 1, 2 across the first
        // and third steps.
        fields.options = optionsOf({"$x$ = [INPUT:a] + [INPUT:b]", "", "so $y$ = [INPUT:c]"});
        fields.correctAnswers = {"\\frac{1}{2}", " Seven "};   // the third blank has no correct entry
        TestAnswerContext start(AssessmentQuestion::write(fields));
        // An empty list is padded to one empty entry per blank, three here.
        start.restoreAnswers({});   // a list shorter than the blanks
        QWidget window;
        QWidget* area = buildAnswerInputs(start, &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* input = area->findChild<TaggedTextInput*>();
        QCOMPARE(input->tagCount(), 3);
        QCOMPARE(start.currentAnswers(), (QStringList{"", "", ""}));
        // The blank whose correct answer is TeX gets a math box; a plain answer or no correct
        // entry gets a text field.
        QVERIFY(qobject_cast<MathBox*>(input->tag(0)));
        QVERIFY(qobject_cast<BlankField*>(input->tag(1)));
        QVERIFY(qobject_cast<BlankField*>(input->tag(2)));
        QTest::keyClicks(input->tag(1), QStringLiteral("seven"));
        QTest::keyClicks(input->tag(2), QStringLiteral("4"));
        QCOMPARE(start.currentAnswers(), (QStringList{"", "seven", "4"}));
        start.grade();
        // Seven with blanks and a capital matches seven; the third blank has nothing to match, so
        // 4 is wrong.
        QCOMPARE(static_cast<BlankField*>(input->tag(1))->graded(), std::optional(true));
        QCOMPARE(static_cast<BlankField*>(input->tag(2))->graded(), std::optional(false));
        // The untouched math blank is marked wrong with the accent colour.
        QCOMPARE(static_cast<MathBox*>(input->tag(0))->look().border, QColor(AnswerLook::wrongAccent));
    }

    void selectTagsOfferTheirChoices()
    {
        AssessmentQuestion::Fields fields;
        fields.type = QuestionTypes::code(QuestionType::statementDropdown);
        // The first tag has an empty choice between commas; the second line's tag is cut by a line
        // break; the third follows TeX text.
        fields.options = optionsOf({"Pick [SELECT:3, 4, ,5:4] then [SELECT:a:b:c]", "broken [SELECT:x,\ny:x]",
                                    "$\\frac{3}{3}$ is [SELECT:less than, equal to:equal to] 1"});
        fields.correctAnswers = {"4", "a", "Equal To "};
        Screen screen(AssessmentQuestion::write(fields));
        auto* input = screen.input<TaggedTextInput>();
        // The tag across a line break is no tag.
        QCOMPARE(input->tagCount(), 3);
        auto* first = qobject_cast<ChoiceDropdown*>(input->tag(0));
        // Choices are trimmed and the empty one dropped.
        QCOMPARE(first->choices(), (QStringList{"3", "4", "5"}));
        // The choices end at the first colon.
        QCOMPARE(qobject_cast<ChoiceDropdown*>(input->tag(1))->choices(), QStringList{"a"});
        QCOMPARE(screen.context.currentAnswers(), (QStringList{"", "", ""}));

        click(first);
        QVERIFY(first->popup());
        // Popup choices are named choice0, choice1 and so on, in list order; choice2 here is 5.
        click(child<QWidget>(first->popup(), QStringLiteral("choice2")));
        // The popup closes after the click is handled, so the check waits for it.
        QTRY_VERIFY(!first->popup());
        QCOMPARE(screen.context.currentAnswers(), (QStringList{"5", "", ""}));
        QCOMPARE(first->value(), QStringLiteral("5"));
        auto* third = qobject_cast<ChoiceDropdown*>(input->tag(2));
        third->open();
        click(child<QWidget>(third->popup(), QStringLiteral("choice1")));
        screen.context.grade();
        // Case and blanks aside, "equal to" is the correct entry.
        QCOMPARE(third->look().border, QColor(AnswerLook::right));
        // The wrong choice uses the accent colour, while the right one uses the plain right
        // colour.
        QCOMPARE(first->look().border, QColor(AnswerLook::wrongAccent));
        first->open();
        // After grading, open() shows no popup.
        QVERIFY(!first->popup());
    }

    void inlineSelectComparesAsExpressions()
    {
        AssessmentQuestion::Fields fields;
        fields.type = QuestionTypes::code(QuestionType::inlineSelect);
        // Here the tags sit in the question text, not in the options.
        fields.text = QStringLiteral("Half is [SELECT:0.5, 2:1/2] and twice is [SELECT:1, 2:2].");
        fields.correctAnswers = {"1/2", "2"};
        Screen screen(AssessmentQuestion::write(fields));
        auto* input = screen.input<TaggedTextInput>();
        for (int j = 0; j < 2; ++j) {
            auto* dropdown = qobject_cast<ChoiceDropdown*>(input->tag(j));
            dropdown->open();
            click(child<QWidget>(dropdown->popup(), QStringLiteral("choice0")));
        }
        QCOMPARE(screen.context.currentAnswers(), (QStringList{"0.5", "1"}));
        // 0.5 matches 1/2 as a value; 1 against 2 is wrong.
        screen.context.grade();
        QCOMPARE(qobject_cast<ChoiceDropdown*>(input->tag(0))->look().border, QColor(AnswerLook::right));
        QCOMPARE(qobject_cast<ChoiceDropdown*>(input->tag(1))->look().border, QColor(AnswerLook::wrongAccent));
    }

    // ---- short answer -------------------------------------------------

    void shortAnswerControlFollowsTheCorrectAnswer_data()
    {
        QTest::addColumn<QString>("correct");
        QTest::addColumn<bool>("math");
        // A caret or a TeX command marks math without dollars, while dollars around plain
        // arithmetic do not.
        QTest::newRow("power") << QStringLiteral("x^2") << true;
        QTest::newRow("fraction") << QStringLiteral("\\frac{1}{2}") << true;
        QTest::newRow("plain") << QStringLiteral("32") << false;
        QTest::newRow("dollars without TeX") << QStringLiteral("$x+1$") << false;
        QTest::newRow("dollars with TeX") << QStringLiteral("$x_1$") << true;
    }
    void shortAnswerControlFollowsTheCorrectAnswer()
    {
        QFETCH(QString, correct);
        QFETCH(bool, math);
        Screen screen(question(QuestionType::shortAnswer, {}, {correct}));
        auto* input = screen.input<ShortAnswerInput>();
        // Exactly one of the two controls is built.
        QCOMPARE(input->mathBox() != nullptr, math);
        QCOMPARE(input->field() != nullptr, !math);
        if (math) {
            QCOMPARE(input->keyboardButton()->toolTip(), QStringLiteral("Open Math Keyboard"));
            screen.context.grade();
            // After grading, the keyboard button hides and the math box locks.
            QVERIFY(input->keyboardButton()->isHidden());
            QVERIFY(input->mathBox()->isLocked());
        }
    }

    void shortAnswerHintFollowsFocusAndText()
    {
        Screen screen(fixture(shortAnswer));   // hint "Length times width"
        auto* input = screen.input<ShortAnswerInput>();
        BlankField* field = input->field();
        QCOMPARE(field->placeholderText(), QStringLiteral("Type your answer here..."));
        // The window gives the field the focus when it shows; without it, no hint.
        field->clearFocus();
        // Focus changes arrive as events, so the hint is checked with a wait.
        QTRY_VERIFY(!input->showsHint());
        field->setFocus();
        QTRY_VERIFY(input->showsHint());
        QTest::keyClicks(field, QStringLiteral("3"));
        // Any text hides the hint.
        QVERIFY(!input->showsHint());
        QTest::keyClicks(field, QStringLiteral("2"));
        QCOMPARE(screen.context.currentAnswers(), QStringList{"32"});
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClick(field, Qt::Key_Backspace);
        // An emptied field leaves one empty entry, and the hint is back.
        QCOMPARE(screen.context.currentAnswers(), QStringList{""});
        QVERIFY(input->showsHint());
        field->clearFocus();
        QTRY_VERIFY(!input->showsHint());
        screen.context.grade();
        // Grading disables the text field.
        QVERIFY(!field->isEnabled());

        // Without a hint nothing ever shows.
        auto q = question(QuestionType::shortAnswer, {}, {"32"});
        Screen bare(q);
        auto* plain = bare.input<ShortAnswerInput>();
        plain->field()->setFocus();
        // Pending events run before the check, so a hint that would appear later is caught too.
        settle();
        QVERIFY(!plain->showsHint());
        QVERIFY(!plain->hintBubble());
    }

    // ---- the math keyboard dialog -------------------------------------

    void mathDialogStartsFromTheEntryAndStoresOnInsert_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<int>("blank");         // -1: the short answer
        QTest::addColumn<QString>("fieldShows");
        QTest::addColumn<QString>("button");    // "insertMath", "cancelMath" or "escape"
        QTest::addColumn<QStringList>("after");
        QTest::newRow("empty blank, insert at once") << QStringList{"", ""} << 1 << QString() << "insertMath" << QStringList{"", ""};
        QTest::newRow("cancel keeps the list") << QStringList{"", "\\frac{1}{2}"} << 1 << QStringLiteral("\\frac{1}{2}")
                                               << "cancelMath" << QStringList{"", "\\frac{1}{2}"};
        QTest::newRow("escape keeps the list") << QStringList{"5"} << -1 << QStringLiteral("5") << "escape" << QStringList{"5"};
        // Blank 3 of a two-entry list opens empty, and Insert pads the list to four entries.
        QTest::newRow("blank 3 of two entries") << QStringList{"a", "b"} << 3 << QString() << "insertMath"
                                                << QStringList{"a", "b", "", ""};
        QTest::newRow("short answer reopens its formula") << QStringList{"x^{2}"} << -1 << QStringLiteral("x^{2}")
                                                          << "insertMath" << QStringList{"x^{2}"};
        // The field cannot show the broken formula and opens empty; Insert still counts one
        // change, yet the stored text stays as it was.
        QTest::newRow("unreadable answer kept") << QStringList{"\\frac{1}{"} << -1 << QString() << "insertMath"
                                                << QStringList{"\\frac{1}{"};
    }
    void mathDialogStartsFromTheEntryAndStoresOnInsert()
    {
        QFETCH(QStringList, answers);
        QFETCH(int, blank);
        QFETCH(QString, fieldShows);
        QFETCH(QString, button);
        QFETCH(QStringList, after);
        AssessmentQuestion::Fields fields;
        fields.type = QuestionTypes::code(blank < 0 ? QuestionType::shortAnswer : QuestionType::equation);
        fields.options = optionsOf({"[INPUT:a] [INPUT:b] [INPUT:c] [INPUT:d]"});
        fields.correctAnswers = {"x^2", "x^2", "x^2", "x^2"};
        TestAnswerContext context(AssessmentQuestion::write(fields));
        context.restoreAnswers(answers);
        QWidget window;
        window.resize(800, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // ask() does not block; the returned task is checked with finishes() after a button closes
        // the dialog, and nullopt means the short answer.
        const auto done = MathAnswer::ask(&window, context, blank < 0 ? std::nullopt : std::optional(blank));
        MathKeyboardDialog* dialog = waitForShown<MathKeyboardDialog>(window);
        QVERIFY(dialog);
        // The field starts from the stored entry at that position, or empty when there is none.
        QCOMPARE(dialog->field()->controller().tex(), fieldShows);
        if (button == QLatin1String("escape"))
            QTest::keyClick(dialog->field(), Qt::Key_Escape);
        else
            QTest::mouseClick(child<QPushButton>(dialog, button), Qt::LeftButton);
        QVERIFY(finishes(done));
        QCOMPARE(context.currentAnswers(), after);
        // Only Insert stores; Cancel and Escape leave the change count at 0.
        QCOMPARE(context.changes(), button == QLatin1String("insertMath") ? 1 : 0);
    }

    void mathBoxesOpenTheDialogOnlyBeforeGrading()
    {
        Screen screen(question(QuestionType::shortAnswer, {}, {"x^2"}));
        auto* input = screen.input<ShortAnswerInput>();
        click(input->mathBox());
        MathKeyboardDialog* dialog = waitForShown<MathKeyboardDialog>(screen.window);
        QVERIFY(dialog);
        QTest::keyClicks(dialog->field(), QStringLiteral("x^2"));
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("insertMath")), Qt::LeftButton);
        // The field writes the typed x^2 as x^{2}; the store happens after the dialog closes,
        // hence the wait.
        QTRY_COMPARE(screen.context.currentAnswers(), QStringList{"x^{2}"});
        QCOMPARE(input->mathBox()->tex(), QStringLiteral("x^{2}"));
        screen.context.grade();
        click(input->mathBox());
        // Pending events run first, so a dialog opened late would still be found.
        settle();
        QVERIFY(!screen.window.findChild<MathKeyboardDialog*>());
    }

    // ---- every type ---------------------------------------------------

    // After grading no input hands a change to the run, whatever is done to
    // it; the same actions before grading do change the answer (but on the
    // canvas, where clicks move nothing, and the drop-down lists, whose
    // choices open in a list of their own).
    void gradedInputsIgnoreEverything_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<bool>("pokingChanges");
        // One row per fixture, named by its type text; every enum value from first to last is
        // used.
        for (int which = mcqSingle; which <= inlineSelect; ++which)
            QTest::newRow(qPrintable(fixture(Fixture(which)).typeText()))
                << which << (which != geometric && which != statements && which != inlineSelect);
    }
    void gradedInputsIgnoreEverything()
    {
        QFETCH(int, which);
        QFETCH(bool, pokingChanges);
        // Clicks everything, types into every field, drags the first row of every list.
        const auto poke = [](Screen& screen) {
            const auto widgets = screen.area->findChildren<QWidget*>();
            for (QWidget* widget : widgets) {
                // Math boxes are skipped because a click opens the keyboard dialog; graded boxes
                // are clicked on their own below.
                if (!widget->isVisible() || qobject_cast<MathBox*>(widget))
                    continue;
                click(widget);
                if (auto* edit = qobject_cast<QLineEdit*>(widget))
                    QTest::keyClicks(edit, QStringLiteral("9"));
            }
            for (auto* table : screen.area->findChildren<MatrixInputTable*>()) {
                for (int j = 0; j < table->cellCount(); ++j) {
                    QTest::mouseClick(table, Qt::LeftButton, {}, table->cellRect(j).center());
                    // The editor is typed into only if the click opened it.
                    if (table->editor())
                        QTest::keyClicks(table->editor(), QStringLiteral("9"));
                }
            }
            for (auto* list : screen.area->findChildren<ReorderList*>())
                if (list->rowCount() > 1)
                    dragRow(list->row(0), list->row(1)->geometry().bottom() - list->row(0)->geometry().center().y() + 4);
        };
        Screen open(fixture(Fixture(which)));
        poke(open);
        // Before grading the same pokes must store at least one change, apart from the types named
        // in the comment above.
        QCOMPARE(open.context.changes() > 0, pokingChanges);

        Screen graded(fixture(Fixture(which)));
        graded.context.grade();
        const QStringList before = graded.context.currentAnswers();
        poke(graded);
        // Clicking graded math boxes must open no dialog.
        for (auto* box : graded.area->findChildren<MathBox*>())
            click(box);
        // refusals stays 0, so graded inputs never even offer a change.
        QCOMPARE(graded.context.refusals(), 0);
        QCOMPARE(graded.context.currentAnswers(), before);
        QVERIFY(!graded.window.findChild<MathKeyboardDialog*>());
    }

    // Keys of the wrong kind, short lists and broken rows (fixtures/malformed_questions.json)
    // build and grade without a crash.
    void malformedQuestionsShowAndGrade_data()
    {
        // The path is built from the source-directory macro, so the fixture is read from the
        // source tree.
        QFile file(QStringLiteral(KORVANI_SOURCE_DIR "/tests/exams/fixtures/malformed_questions.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Unreadable JSON gives an empty array, and the size check then fails the table.
        const JsonArray questions = Json::parseArray(file.readAll()).value_or(JsonArray());
        QVERIFY(questions.size() > 10);
        QTest::addColumn<AssessmentQuestion>("question");
        for (const auto& value : questions) {
            // Each question is built straight from its JSON map, so malformed fields reach the
            // inputs as they are.
            const AssessmentQuestion question(value.toMap());
            // Rows are named by type text, so several rows may share a name.
            QTest::newRow(qPrintable(question.typeText())) << question;
        }
    }
    void malformedQuestionsShowAndGrade()
    {
        QFETCH(AssessmentQuestion, question);
        Screen screen(question);
        // Every visible widget except math boxes is clicked; grading afterwards must leave the
        // area shown.
        for (QWidget* widget : screen.area->findChildren<QWidget*>()) {
            if (widget->isVisible() && !qobject_cast<MathBox*>(widget))
                click(widget);
        }
        screen.context.grade();
        QVERIFY(screen.area->isVisible());
    }
};

// Creates the application object the widgets need before any test runs.
QTEST_MAIN(AnswerInputsTest)
#include "tst_answer_inputs.moc"
