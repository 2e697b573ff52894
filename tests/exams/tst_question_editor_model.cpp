/*
 * Tests the question editor model on its own, without widgets. Each test builds a model from a
 * grade, an optional existing question record and a practice flag. It then drives the model
 * through its setters and edit commands and reads back its state or the payload it would save. A
 * save reports through signals: closeRequested carries the built questions in practice mode, or
 * true after a server save, and EditorMessages collects the messages shown. Server cases use a
 * scripted HTTP server or the local back-end through a test environment, and uploads go through a
 * replaceable file picker.
 */
#include "domain/records/assessment_question_rules.h"
#include "platform/environment.h"
#include "platform/stored_token.h"
#include "presentation/features/exams/editor/question_editor_model.h"
#include "services/api_service.h"
#include "support/editor_messages.h"
#include "support/question_fixtures.h"
#include "support/records.h"
#include "support/settle.h"
#include "support/task_wait.h"
#include "support/test_app.h"
#include "support/test_environment.h"
#include "support/test_http_server.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using Setup = std::function<void(QuestionEditorModel&)>;

// Reads an upload fixture from the source tree under a chosen picked name, so the upload sees that
// name rather than the file's own. A missing fixture ends the whole run.
PickedFile fixtureFile(const QString& name, const QString& pickedAs)
{
    QFile file(QStringLiteral(KORVANI_SOURCE_DIR "/devserver/fixtures/uploads/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return PickedFile{pickedAs, file.readAll(), {}};
}

// closeRequested carries a list of questions, and this returns the first one's correct answers.
// value(0) gives a default-constructed question when the list is empty.
QStringList answersOf(const QVariant& result)
{
    return result.value<QList<AssessmentQuestion>>().value(0).correctAnswers();
}

// Saves in practice mode (nothing is sent) and returns the first question's
// answers, or the red message that stopped the save.
std::variant<QStringList, QString> practiceSave(QuestionEditorModel& model)
{
    // In practice mode save finishes before it returns, so the spy and the message collector must
    // exist before the call.
    EditorMessages messages(model);
    QSignalSpy closed(&model, &QuestionEditorModel::closeRequested);
    model.save();
    // No close means a check stopped the save, and its red message is the last one shown.
    if (closed.isEmpty())
        return messages.last();
    return answersOf(closed.first().first());
}

} // namespace

// The editor's state and rules without widgets: loading, switching types,
// each answer editor's edits, the checks of the save and the records it
// writes, practice mode, and saving and uploading against real servers.
class QuestionEditorModelTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The constructor takes the grade, the record to edit (none here) and the practice flag. With
    // no record the model is not in edit mode, and -1 means no option is selected.
    void newQuestionDefaults()
    {
        QuestionEditorModel model(7, std::nullopt, false);
        QCOMPARE(model.grade(), 7);
        QCOMPARE(model.type(), QuestionType::mcqSingle);
        QCOMPARE(model.marksText(), QStringLiteral("1"));
        QCOMPARE(model.entries().size(), 4);
        QCOMPARE(model.correctFlags(), QList<bool>(4, false));
        QCOMPARE(model.selectedOption(), -1);
        QVERIFY(model.questionImage().isEmpty());
        QVERIFY(!model.isEdit());
    }

    // Each row pairs a record's JSON with a check run on the model loaded from it. Storing the
    // check as a std::function lets every row test different fields.
    void loading_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<std::function<void(const QuestionEditorModel&)>>("check");
        using Check = std::function<void(const QuestionEditorModel&)>;
        QTest::newRow("no marks") << QByteArray(R"({"type":"MCQ_MULTI","text":"q"})")
                                  << Check([](const QuestionEditorModel& m) { QCOMPARE(m.marksText(), QStringLiteral("1")); });
        QTest::newRow("marks 3") << QByteArray(R"({"marks":3})")
                                 << Check([](const QuestionEditorModel& m) { QCOMPARE(m.marksText(), QStringLiteral("3")); });
        // Answers given as numbers and as digit strings both count: 2 and "0" mark options 2 and
        // 0, while "7" points past the three options and marks nothing. The empty option objects
        // load as default options.
        QTest::newRow("flags from answers") << QByteArray(R"({"type":"MCQ_MULTI","options":[{},{},{}],"correctAnswers":[2,"0","7"]})")
                                            << Check([](const QuestionEditorModel& m) {
                                                   QCOMPARE(m.correctFlags(), QList<bool>({true, false, true}));
                                                   QCOMPARE(m.options().at(1), QuestionOption::create());
                                               });
        // The numeric answer 12 is read back as the text "12" for the short-answer field.
        QTest::newRow("short answer number") << QByteArray(R"({"type":"SHORT_ANSWER","correctAnswers":[12]})")
                                             << Check([](const QuestionEditorModel& m) {
                                                    QCOMPARE(m.shortAnswer(), QStringLiteral("12"));
                                                });
        // Table rows are stored as JSON text inside each option. The first row holds two cells and
        // the second none, and both are padded with empty cells to the three columns given by
        // rightOptions.
        QTest::newRow("short rows padded") << QByteArray(
            "{\"type\":\"MATRIX_INPUT\",\"options\":[{\"text\":\"[{\\\"value\\\":\\\"1\\\"},{\\\"value\\\":\\\"2\\\",\\\"isInput\\\":true}]\"},{}],"
            "\"rightOptions\":[{\"text\":\"a\"},{\"text\":\"b\"},{\"text\":\"c\"}]}")
                                           << Check([](const QuestionEditorModel& m) {
                                                  QCOMPARE(m.matrixCells().size(), 2);
                                                  QCOMPARE(m.matrixCells()[0],
                                                           QList<MatrixCell>({MatrixCell::create("1"), MatrixCell::create("2", true),
                                                                              MatrixCell::create()}));
                                                  QCOMPARE(m.matrixCells()[1], QList<MatrixCell>(3, MatrixCell::create()));
                                              });
        // A row whose text is not JSON becomes a row of empty cells, two of them to match the two
        // right options.
        QTest::newRow("bad row JSON") << QByteArray(R"({"type":"MATRIX_INPUT","options":[{"text":"not json"}],"rightOptions":[{},{}]})")
                                      << Check([](const QuestionEditorModel& m) {
                                             QCOMPARE(m.matrixCells(), QList<QList<MatrixCell>>({{MatrixCell::create(), MatrixCell::create()}}));
                                         });
        // The second node has only a label, so its other fields take defaults, while the first
        // keeps x 10 and its fixed flag.
        QTest::newRow("geometry") << QByteArray(
            R"({"type":"GEOMETRIC","geometryNodes":[{"id":"n1","x":10,"isFixed":true},{"label":"B"}],"correctAnswers":["n1-n2"],"hideGeometryNodes":true,"geometryLinesCount":2})")
                                  << Check([](const QuestionEditorModel& m) {
                                         QCOMPARE(m.geometryNodes().size(), 2);
                                         QCOMPARE(m.geometryNodes()[0].x(), 10.0);
                                         QVERIFY(m.geometryNodes()[0].isFixed());
                                         QCOMPARE(m.geometryNodes()[1].label(), QStringLiteral("B"));
                                         QCOMPARE(m.geometryConnections(), QStringList({"n1-n2"}));
                                         QVERIFY(m.hideGeometryNodes());
                                         QCOMPARE(m.geometryLinesCount(), 2);
                                     });
    }
    void loading()
    {
        QFETCH(QByteArray, json);
        QFETCH(std::function<void(const QuestionEditorModel&)>, check);
        const AssessmentQuestion question(*Json::parseObject(json));
        // Passing any record, even one holding only marks, puts the model in edit mode.
        QuestionEditorModel model(5, question, false);
        check(model);
        QVERIFY(model.isEdit());
    }

    // Editing works on copies: the caller's record stays as it was.
    void editsNeverChangeTheCallersRecord()
    {
        // Comparing with a copy taken before the edit catches any write through to the record the
        // model was given.
        const AssessmentQuestion question =
            recordFrom<AssessmentQuestion>(R"({"type":"MCQ_SINGLE","options":[{"text":"a"}]})");
        const AssessmentQuestion before = question;
        QuestionEditorModel model(5, question, false);
        model.setOptionText(0, QStringLiteral("changed"));
        QCOMPARE(question, before);
    }

    // Switching type only adds what the new type needs; existing options and answers carry over.
    void typeSwitchesClearNothing()
    {
        QuestionEditorModel model(5, std::nullopt, false);
        model.setOptionText(0, QStringLiteral("first"));
        // The grid type reuses the four options as rows. Having no right options yet, it adds one
        // column named "Column 1", and every row starts answering column "0".
        model.changeType(QuestionType::matrixMcq);
        QCOMPARE(model.entries().size(), 4);
        QCOMPARE(model.options()[0].text(), QStringLiteral("first"));
        QCOMPARE(model.rightOptions(), QList<QuestionOption>({QuestionOption::create(QStringLiteral("Column 1"))}));
        QCOMPARE(model.matrixAnswers(), QStringList(4, QStringLiteral("0")));
        // chooseMatrixAnswer takes a row then a column: row 1 picks column 0, and after a second
        // column is added, row 2 picks column 1.
        model.chooseMatrixAnswer(1, 0);
        model.addEmptyColumn();
        model.chooseMatrixAnswer(2, 1);
        // Picking the grid again resets every answer.
        model.changeType(QuestionType::matrixMcq);
        QCOMPARE(model.matrixAnswers(), QStringList(4, QStringLiteral("0")));

        // MATCHING keeps right items that exist, whatever their number.
        model.changeType(QuestionType::matching);
        // Two right items exist from the grid's two columns. padRightOptionsToPairs then adds
        // empty ones until there is one per left item, four here.
        QCOMPARE(model.rightEntries().size(), 2);
        model.padRightOptionsToPairs();
        QCOMPARE(model.rightEntries().size(), 4);

        model.changeType(QuestionType::matrixInput);
        // The table type starts from the four rows and four right items, giving a 4 by 4 grid of
        // empty cells.
        QCOMPARE(model.matrixCells(), QList<QList<MatrixCell>>(4, QList<MatrixCell>(4, MatrixCell::create())));

        model.changeType(QuestionType::statementDropdown);
        QCOMPARE(model.entries().size(), 4);
        QCOMPARE(model.options()[0].text(), QStringLiteral("first"));

        // SHORT_ANSWER writes no options, GEOMETRIC no options and no right items.
        model.changeType(QuestionType::shortAnswer);
        // The record built for saving drops the fields the chosen type does not use, even though
        // the model still holds them.
        QVERIFY(model.buildCurrentQuestionPayload().options().isEmpty());
        model.changeType(QuestionType::geometric);
        const AssessmentQuestion geometric = model.buildCurrentQuestionPayload();
        QVERIFY(geometric.options().isEmpty());
        QVERIFY(geometric.rightOptions().isEmpty());
        // Back to a choice type: the options are all still there.
        model.changeType(QuestionType::mcqMulti);
        QCOMPARE(model.entries().size(), 4);
        const AssessmentQuestion choice = model.buildCurrentQuestionPayload();
        // A choice type writes the default geometryLinesCount of 1 and no right items, although
        // the model still has four from the matching step.
        QCOMPARE(choice.geometryLinesCount(), 1);
        QVERIFY(choice.rightOptions().isEmpty());
    }

    // A new question switched to the grid or a table gets the starting rows and columns.
    void emptyListsGetStartingEntries()
    {
        // A short-answer record has no options, so unlike the new-question default there are no
        // rows to reuse.
        QuestionEditorModel grid(5, recordFrom<AssessmentQuestion>(R"({"type":"SHORT_ANSWER"})"), false);
        grid.changeType(QuestionType::matrixMcq);
        // Starting entries differ by type: a grid gets one row named "Row 1", a table one blank
        // row and one column "Header 1", and an equation a single step.
        QCOMPARE(grid.options(), QList<QuestionOption>({QuestionOption::create(QStringLiteral("Row 1"))}));
        QuestionEditorModel table(5, recordFrom<AssessmentQuestion>(R"({"type":"SHORT_ANSWER"})"), false);
        table.changeType(QuestionType::matrixInput);
        QCOMPARE(table.options(), QList<QuestionOption>({QuestionOption::create()}));
        QCOMPARE(table.rightOptions(), QList<QuestionOption>({QuestionOption::create(QStringLiteral("Header 1"))}));
        QuestionEditorModel steps(5, recordFrom<AssessmentQuestion>(R"({"type":"SHORT_ANSWER"})"), false);
        steps.changeType(QuestionType::equation);
        QCOMPARE(steps.entries().size(), 1);
    }

    // Each row sets up a practice model whose question text is already filled. It expects either
    // the saved question's answers or the exact message that stopped the save; an empty message
    // means the save must succeed.
    void saveChecks_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("message");
        const auto type = [](QuestionType kind) { return [kind](QuestionEditorModel& m) { m.changeType(kind); }; };

        QTest::newRow("multi 0 and 2") << Setup([](QuestionEditorModel& m) {
            m.changeType(QuestionType::mcqMulti);
            m.setMarked(0, true);
            m.setMarked(2, true);
        }) << QStringList{"0", "2"} << "";
        QTest::newRow("single unmarked") << Setup([](QuestionEditorModel&) {}) << QStringList{}
                                         << "Please mark at least one option as correct.";
        // Switching to single choice keeps only one of the two marks made under MCQ_MULTI: option
        // 1 is saved as the answer and option 3 is not written.
        QTest::newRow("single after multi keeps only the shown choice") << Setup([](QuestionEditorModel& m) {
            m.changeType(QuestionType::mcqMulti);
            m.setMarked(1, true);
            m.setMarked(3, true);
            m.changeType(QuestionType::mcqSingle);
        }) << QStringList{"1"} << "";
        // Ordering answers are the item positions in their current order, so with one of four
        // items removed they are "0", "1", "2".
        QTest::newRow("ordering") << Setup([](QuestionEditorModel& m) {
            m.changeType(QuestionType::ordering);
            m.removeOption(0);
        }) << QStringList{"0", "1", "2"} << "";
        QTest::newRow("ordering empty") << Setup([](QuestionEditorModel& m) {
            m.changeType(QuestionType::ordering);
            for (int i = 0; i < 4; ++i)
                m.removeOption(0);
        }) << QStringList{} << "Please add at least one item to order.";
        // Matching answers pair each left item with the right item at the same index, so four
        // pairs give "0" to "3".
        QTest::newRow("matching") << Setup(type(QuestionType::matching)) << QStringList{"0", "1", "2", "3"} << "";
        // Trace: four rows become three when row 3 goes, a column is added, and row 0 answers 1.
        // Row 2 is then removed and an empty row added, and at save the answers are filled up to
        // the three rows with "0", giving "1", "0", "0".
        QTest::newRow("grid answers filled up") << Setup([](QuestionEditorModel& m) {
            m.changeType(QuestionType::matrixMcq);
            m.removeRow(3);
            m.addEmptyColumn();
            m.chooseMatrixAnswer(0, 1);
            m.removeRow(2);
            m.addEmptyRow();
        }) << QStringList{"1", "0", "0"} << "";
        // The cell at row 0, column 1 is trimmed from " 4 " to "4". The input cell at row 2,
        // column 0 has no value and saves as an empty answer.
        QTest::newRow("table") << Setup([](QuestionEditorModel& m) {
            m.changeType(QuestionType::matrixInput);
            m.addEmptyColumnForInput();
            m.setCellValue(0, 1, QStringLiteral(" 4 "));
            m.setCellInput(0, 1, true);
            m.setCellInput(2, 0, true);
        }) << QStringList{"4", ""} << "";
        // Each [INPUT:x] tag adds its trimmed value as an answer in step order. Step 1 has no tag
        // and adds nothing.
        QTest::newRow("equation") << Setup([](QuestionEditorModel& m) {
            m.changeType(QuestionType::equation);
            m.setOptionText(0, QStringLiteral("2x = [INPUT:5]"));
            m.setOptionText(2, QStringLiteral("x = [INPUT: 3 ]"));
        }) << QStringList{"5", "3"} << "";
        QTest::newRow("equation without tags") << Setup(type(QuestionType::equation)) << QStringList{}
                                               << "Please insert at least one input box using [INPUT:answer] tag.";
        // In "a, b ," the blank third choice is dropped after trimming, and the correct "b" must
        // be among the remaining choices.
        QTest::newRow("inline blank choice dropped") << Setup([](QuestionEditorModel& m) {
            m.changeType(QuestionType::inlineSelect);
            m.setQuestionText(QStringLiteral("Pick [SELECT:a, b ,:b] "));
        }) << QStringList{"b"} << "";
        // The message quotes the correct choice and lists the choices joined by ", ".
        QTest::newRow("inline correct not a choice") << Setup([](QuestionEditorModel& m) {
            m.changeType(QuestionType::inlineSelect);
            m.setQuestionText(QStringLiteral("Pick [SELECT:a,b:c]"));
        }) << QStringList{} << "The correct choice \"c\" is not present in the list of choices: a, b.";
        QTest::newRow("inline without tags") << Setup([](QuestionEditorModel& m) {
            m.changeType(QuestionType::inlineSelect);
        }) << QStringList{} << "Please insert at least one dropdown box using [SELECT:choices:correct] tag in the question text.";
        // The first statement is valid, but the second's choices are all blank after trimming, and
        // that one bad tag stops the whole save.
        QTest::newRow("statements, second tag bad") << Setup([](QuestionEditorModel& m) {
            m.changeType(QuestionType::statementDropdown);
            m.setOptionText(0, QStringLiteral("[SELECT:x,y:y]"));
            m.setOptionText(1, QStringLiteral("[SELECT: , :a]"));
        }) << QStringList{} << "Dropdown tag is missing choices. e.g. [SELECT:a,b:b]";
        // Two tags in one statement give two answers in text order, the second trimmed from "
        // even".
        QTest::newRow("statements") << Setup([](QuestionEditorModel& m) {
            m.changeType(QuestionType::statementDropdown);
            m.setOptionText(1, QStringLiteral("1 is [SELECT:odd,even:odd], 2 is [SELECT:odd,even: even]"));
        }) << QStringList{"odd", "even"} << "";
        QTest::newRow("geometric without figure") << Setup(type(QuestionType::geometric)) << QStringList{}
                                                  << "Please upload a background image/diagram for the geometric question.";
    }
    void saveChecks()
    {
        QFETCH(Setup, setup);
        QFETCH(QStringList, answers);
        QFETCH(QString, message);
        // The true flag selects practice mode, so a successful save sends nothing and closes at
        // once with the questions built.
        QuestionEditorModel model(5, std::nullopt, true);
        model.setQuestionText(QStringLiteral("A question"));
        setup(model);
        const auto outcome = practiceSave(model);
        if (message.isEmpty()) {
            if (const QString* stopped = std::get_if<QString>(&outcome))
                QFAIL(qPrintable(QStringLiteral("the save stopped: ") + *stopped));
            QCOMPARE(std::get<QStringList>(outcome), answers);
        } else {
            QCOMPARE(std::get<QString>(outcome), message);
            // A save stopped by a check never enters the saving state.
            QVERIFY(!model.isSaving());
        }
    }

    // Field checks run before the per-type checks. All three errors come at once in a single
    // formChecked signal, and nothing closes.
    void formChecksComeFirst()
    {
        QuestionEditorModel model(5, std::nullopt, true);
        model.changeType(QuestionType::shortAnswer);
        model.setMarksText(QStringLiteral("2.5"));
        model.setShortAnswer(QStringLiteral("   "));
        QSignalSpy checked(&model, &QuestionEditorModel::formChecked);
        QSignalSpy closed(&model, &QuestionEditorModel::closeRequested);
        model.save();
        QCOMPARE(checked.size(), 1);
        const auto errors = checked.first().first().value<QuestionEditorModel::FormErrors>();
        QCOMPARE(errors.questionText, QStringLiteral("Please enter question text"));
        // "2.5" is refused as marks, and so is the blank short answer after trimming.
        QCOMPARE(errors.marks, QStringLiteral("Please enter a valid number"));
        QCOMPARE(errors.shortAnswer, QStringLiteral("Please enter correct answer match"));
        QVERIFY(closed.isEmpty());
        // The AI's base question meanwhile carries marks 1.
        QCOMPARE(model.buildCurrentQuestionPayload().marks(), 1);
    }

    void geometricEditing()
    {
        QuestionEditorModel model(5, std::nullopt, true);
        model.setQuestionText(QStringLiteral("Join"));
        model.changeType(QuestionType::geometric);
        EditorMessages messages(model);
        // placeNode takes the tap position and the canvas size in pixels. Without a background
        // figure it refuses and places nothing.
        model.placeNode({10, 10}, {800, 600});
        QCOMPARE(messages.last(), QStringLiteral("Please upload a background image first to place nodes."));
        QVERIFY(model.geometryNodes().isEmpty());

        // tapToPercent gives the tap as percentages of the canvas, rounded to one decimal: 200 of
        // 800 and 150 of 600 are both 25.
        QCOMPARE(QuestionEditorModel::tapToPercent({200, 150}, {800, 600}), QPointF(25.0, 25.0));
        // (1,1) gives 0.125 % and 0.1666… %, which round to 0.1 and 0.2.
        QCOMPARE(QuestionEditorModel::tapToPercent({1, 1}, {800, 600}), QPointF(0.1, 0.2));
        QCOMPARE(QuestionEditorModel::tapToPercent({2, 3}, {800, 600}), QPointF(0.3, 0.5));   // exact halves go up

        const AssessmentQuestion withFigure = recordFrom<AssessmentQuestion>(
            R"({"type":"GEOMETRIC","isSvg":true,"questionImage":"uploads/dot-grid.svg"})");
        QuestionEditorModel canvas(5, withFigure, true);
        canvas.setQuestionText(QStringLiteral("Join"));
        EditorMessages canvasMessages(canvas);
        // With no nodes yet, a connection cannot be added.
        canvas.addConnection();
        QCOMPARE(canvasMessages.last(), QStringLiteral("Need at least 2 nodes to add a connection."));
        canvas.placeNode({200, 150}, {800, 600});
        // One node is not enough to save; the check asks for two.
        QCOMPARE(std::get<QString>(practiceSave(canvas)), QStringLiteral("Please place at least two nodes on the canvas."));
        canvas.placeNode({200, 150}, {800, 600});   // on the same spot: a second point
        canvas.placeNode({400, 300}, {800, 600});
        // Each placed node gets its own id starting with "n", even when two share a spot. The
        // second, at (200,150) on 800 by 600, sits at x 25 %.
        QCOMPARE(canvas.geometryNodes().size(), 3);
        const QString p = canvas.geometryNodes()[0].id();
        const QString q = canvas.geometryNodes()[1].id();
        const QString r = canvas.geometryNodes()[2].id();
        QVERIFY(p.startsWith(QLatin1Char('n')) && p != q && q != r);
        QCOMPARE(canvas.geometryNodes()[1].x(), 25.0);
        QCOMPARE(std::get<QString>(practiceSave(canvas)), QStringLiteral("Please specify at least one correct connection."));

        // A new connection joins the first two nodes and is stored in the form connectionId gives.
        canvas.addConnection();
        QCOMPARE(canvas.geometryConnections(), QStringList({QuestionStorage::connectionId(p, q)}));
        // With the flag true, the first end becomes q, which gives q-q for now. With false, below,
        // the other end becomes r.
        canvas.setConnectionEnd(0, true, q);
        QCOMPARE(canvas.geometryConnections(), QStringList({q + QLatin1Char('-') + q}));
        canvas.setConnectionEnd(0, false, r);
        // The two new connections start as p-q, and the third's second end becomes r, so the list
        // reads q-r, p-q, p-r.
        canvas.addConnection();
        canvas.addConnection();
        canvas.setConnectionEnd(2, false, r);
        QCOMPARE(canvas.geometryConnections(), QStringList({QuestionStorage::connectionId(q, r), QuestionStorage::connectionId(p, q),
                                                           QuestionStorage::connectionId(p, r)}));
        // Deleting P takes its two connections with it; the one between Q and R stays.
        canvas.removeNode(0);
        QCOMPARE(canvas.geometryConnections(), QStringList({QuestionStorage::connectionId(q, r)}));
        // A connection naming no point shows the first and second points.
        canvas.removeNode(1);
        // After P went, index 1 is R. The q-r connection loses its R end, so it drops out of the
        // saved list, while its shown ends become q and an empty name.
        QCOMPARE(canvas.shownConnectionEnds(0), std::pair(q, QString()));
        QCOMPARE(canvas.geometryConnections(), QStringList());
    }

    // Removing option 1 also removes its correctness flag, so answer "2" moves to index 1.
    // clearOptionPicture then clears only the image of option c.
    void optionRemovalShiftsEverythingTogether()
    {
        const AssessmentQuestion question = recordFrom<AssessmentQuestion>(
            R"({"type":"MCQ_MULTI","options":[{"text":"a","imageUrl":"p1.png"},{"text":"b","imageUrl":"p2.svg","isSvg":true},)"
            R"({"text":"c","imageUrl":"p3.png"}],"correctAnswers":["2"]})");
        QuestionEditorModel model(5, question, false);
        model.removeOption(1);
        QCOMPARE(model.options(), QList<QuestionOption>({QuestionOption::create("a", "p1.png"), QuestionOption::create("c", "p3.png")}));
        QCOMPARE(model.correctFlags(), QList<bool>({false, true}));
        model.clearOptionPicture(1);
        QCOMPARE(model.options()[1], QuestionOption::create("c"));
    }

    void matchingPairs()
    {
        const AssessmentQuestion question = recordFrom<AssessmentQuestion>(
            R"({"type":"MATCHING","text":"m","options":[{"text":"L1"},{"text":"L2"},{"text":"L3"}],"rightOptions":[{"text":"R1","imageUrl":"r.png"}]})");
        QuestionEditorModel model(5, question, true);
        // Padding adds empty right items up to the three left items, and R1 keeps its picture.
        model.padRightOptionsToPairs();
        QCOMPARE(model.rightOptions(), QList<QuestionOption>({QuestionOption::create("R1", "r.png"), QuestionOption::create(),
                                                              QuestionOption::create()}));
        model.setRightOptionText(2, QStringLiteral("R3"));
        // Removing pair 1 removes the left and right items at that index together, so L3 and R3
        // both move to index 1.
        model.removeMatchingPair(1);
        QCOMPARE(model.options()[1].text(), QStringLiteral("L3"));
        QCOMPARE(model.rightOptions()[1].text(), QStringLiteral("R3"));
        // With the flag false, the right side's picture is cleared here, leaving R1's text.
        model.clearMatchingPicture(0, false);
        QCOMPARE(model.rightOptions()[0], QuestionOption::create("R1"));
        model.addEmptyMatchingPair();
        QCOMPARE(model.entries().size(), 3);
        QCOMPARE(model.rightEntries().size(), 3);

        // Right items beyond the left items are kept while editing, not saved.
        const AssessmentQuestion surplus = recordFrom<AssessmentQuestion>(
            R"({"type":"MATCHING","text":"m","options":[{"text":"L1"}],"rightOptions":[{"text":"R1"},{"text":"R2"},{"text":"R3"}]})");
        QuestionEditorModel longer(5, surplus, true);
        QCOMPARE(longer.rightEntries().size(), 3);
        QSignalSpy closed(&longer, &QuestionEditorModel::closeRequested);
        longer.save();
        // The practice save's list holds the one built question. Only as many right items as left
        // items are written, and the answer pairs left 0 with right 0.
        const AssessmentQuestion saved = closed.first().first().value<QList<AssessmentQuestion>>().first();
        QCOMPARE(saved.rightOptions(), QList<QuestionOption>({QuestionOption::create("R1")}));
        QCOMPARE(saved.correctAnswers(), QStringList({"0"}));
    }

    void gridAndTableEditing()
    {
        const AssessmentQuestion grid = recordFrom<AssessmentQuestion>(
            R"({"type":"MATRIX_MCQ","options":[{},{},{}],"rightOptions":[{"text":"A"},{"text":"B"},{"text":"C"}],"correctAnswers":["0","1","2"]})");
        QuestionEditorModel model(5, grid, false);
        // Answers beyond the new last column become that column: going from three columns to two,
        // "2" becomes "1", and going down to one, every answer becomes "0".
        model.removeColumn(1);
        QCOMPARE(model.matrixAnswers(), QStringList({"0", "1", "1"}));
        model.removeColumn(1);
        QCOMPARE(model.matrixAnswers(), QStringList({"0", "0", "0"}));
        model.removeColumn(0);   // the last column stays
        QCOMPARE(model.rightEntries().size(), 1);

        // Answers fitted to the rows when saved: filled up with "0", or cut.
        QuestionEditorModel shortAnswers(
            5,
            recordFrom<AssessmentQuestion>(
                R"({"type":"MATRIX_MCQ","options":[{},{},{}],"rightOptions":[{},{}],"correctAnswers":["1"]})"),
            false);
        QCOMPARE(shortAnswers.buildCurrentQuestionPayload().correctAnswers(), QStringList({"1", "0", "0"}));
        QuestionEditorModel longAnswers(
            5,
            recordFrom<AssessmentQuestion>(
                R"({"type":"MATRIX_MCQ","options":[{},{},{}],"rightOptions":[{},{}],"correctAnswers":["1","1","0","1","1"]})"),
            false);
        QCOMPARE(longAnswers.buildCurrentQuestionPayload().correctAnswers(), QStringList({"1", "1", "0"}));

        QuestionEditorModel table(5, std::nullopt, false);
        // Three rows remain from the defaults and the table starts with one column. Two added
        // columns make three cells per row, and removing column 0 takes "x" with it while row 2's
        // "y" moves to column 0.
        table.removeOption(0);
        table.changeType(QuestionType::matrixInput);
        table.addEmptyColumnForInput();
        table.setCellValue(0, 0, QStringLiteral("x"));
        table.setCellValue(2, 1, QStringLiteral("y"));
        table.addEmptyColumnForInput();
        QCOMPARE(table.matrixCells()[1].size(), 3);
        table.removeColumnForInput(0);
        QCOMPARE(table.matrixCells()[0], QList<MatrixCell>({MatrixCell::create(), MatrixCell::create()}));
        QCOMPARE(table.matrixCells()[2][0].value(), QStringLiteral("y"));
        // Three removals from three rows leave one, since the last row is never removed.
        table.removeRowForInput(0);
        table.removeRowForInput(0);
        table.removeRowForInput(0);   // the last row stays
        QCOMPARE(table.entries().size(), 1);
        QCOMPARE(table.matrixCells().size(), 1);
    }

    void tagInsertionUsesTheAnchor()
    {
        QuestionEditorModel model(5, std::nullopt, false);
        model.changeType(QuestionType::equation);
        model.setOptionText(0, QStringLiteral("Hello world"));
        model.insertTag(0);   // the field never held a caret
        QCOMPARE(model.options()[0].text(), QStringLiteral("Hello world[INPUT:value]"));
        // With no caret the tag is appended at the end, and the anchor stays at -1.
        QCOMPARE(model.entries()[0].anchor, -1);
        model.setOptionText(1, QStringLiteral("Hello world"));
        model.setEntryAnchor(1, 5);
        model.insertTag(1);
        QCOMPARE(model.options()[1].text(), QStringLiteral("Hello[INPUT:value] world"));
        // With the anchor at 5 the tag goes in after "Hello", and the anchor moves past it: 5 plus
        // the 13 characters of "[INPUT:value]" gives 18.
        QCOMPARE(model.entries()[1].anchor, 18);
        model.changeType(QuestionType::statementDropdown);
        // The inserted tag depends on the type: a statement dropdown gets a select tag, here in
        // the empty third option.
        model.insertTag(2);
        QCOMPARE(model.options()[2].text(), QStringLiteral("[SELECT:choice1,choice2:choice2]"));
    }

    void practiceMode()
    {
        // A practice model for grade 6, where chooseOption(1) makes option 1 the single correct
        // answer.
        QuestionEditorModel model(6, std::nullopt, true);
        model.setQuestionText(QStringLiteral("  Twice $3$?  "));
        model.chooseOption(1);
        QList<AssessmentQuestion> variations;
        for (int i = 0; i < 3; ++i) {
            variations.append(
                recordFrom<AssessmentQuestion>(R"({"_id":"ai","text":"variation","type":"MCQ_SINGLE","extra":7})"));
        }
        // Only the two ticked variations are saved, after the base question, which makes three in
        // all.
        model.setAiVariations(variations, {true, false, true});
        EditorMessages messages(model);
        QSignalSpy closed(&model, &QuestionEditorModel::closeRequested);
        QSignalSpy saving(&model, &QuestionEditorModel::savingChanged);
        model.save();
        QCOMPARE(closed.size(), 1);
        const auto questions = closed.first().first().value<QList<AssessmentQuestion>>();
        QCOMPARE(questions.size(), 3);
        int classwork = 0;
        QSet<QString> ids;
        // Every saved question gets a fresh id of 24 lowercase hex characters, replacing the
        // variations' "ai".
        const QRegularExpression hex(QStringLiteral("^[0-9a-f]{24}$"));
        for (const AssessmentQuestion& question : questions) {
            QVERIFY(hex.match(question.id()).hasMatch());
            ids.insert(question.id());
            // Exactly one question is picked as classwork and carries category "classwork"; the
            // others are written with isClasswork false.
            if (question.isClasswork()) {
                ++classwork;
                QCOMPARE(question.json().value(QStringLiteral("category")).toString(), QStringLiteral("classwork"));
            } else {
                QCOMPARE(question.json().value(QStringLiteral("isClasswork")), JsonValue(false));
            }
        }
        QCOMPARE(classwork, 1);
        QCOMPARE(ids.size(), 3);
        // The base question comes first, with its text trimmed and its grade taken from the model.
        QCOMPARE(questions[0].questionText(), QStringLiteral("Twice $3$?"));
        QCOMPARE(questions[0].grade(), 6);
        // A variation keeps fields the editor does not know, such as "extra".
        QCOMPARE(questions[1].json().value(QStringLiteral("extra")).toInteger(), 7);
        QCOMPARE(messages.list, (QList<std::pair<QString, bool>>{{"Saved 3 questions (1 randomly set for Classwork)", true}}));
        // After a successful practice save the model stays in the saving state, unlike a save
        // stopped by a check.
        QVERIFY(model.isSaving());

        // An edit without ticks keeps its id and says so.
        QuestionEditorModel edit(
            6,
            recordFrom<AssessmentQuestion>(R"({"_id":"abc","type":"SHORT_ANSWER","text":"t","correctAnswers":["1"]})"),
            true);
        // With no variations and no ticks, only the edited question is saved.
        edit.setAiVariations({}, {});
        EditorMessages editMessages(edit);
        QSignalSpy editClosed(&edit, &QuestionEditorModel::closeRequested);
        edit.save();
        const auto edited = editClosed.first().first().value<QList<AssessmentQuestion>>();
        QCOMPARE(edited.size(), 1);
        QCOMPARE(edited[0].id(), QStringLiteral("abc"));
        QCOMPARE(edited[0].json().value(QStringLiteral("isClasswork")), JsonValue(false));
        QVERIFY(!edited[0].contains(QLatin1String("category")));
        QCOMPARE(editMessages.last(), QStringLiteral("Question updated"));

        // A new question without variations gets the singular practice message.
        QuestionEditorModel single(6, std::nullopt, true);
        single.setQuestionText(QStringLiteral("q"));
        single.chooseOption(0);
        single.setAiVariations({}, {});
        EditorMessages singleMessages(single);
        single.save();
        QCOMPARE(singleMessages.last(), QStringLiteral("Saved 1 practice question"));
    }

    // The server's answers to a save, from a scripted server.
    void serverReplies_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("message");
        // A 201 with an empty body and a 200 with "{}" both count as success for an update.
        QTest::newRow("PUT answered 201") << 201 << QByteArray() << true << "Question updated";
        QTest::newRow("PUT answered 200") << 200 << QByteArray("{}") << true << "Question updated";
        QTest::newRow("refused with message") << 400 << QByteArray(R"({"message":"Marks too high"})") << false << "Marks too high";
        QTest::newRow("refused without message") << 500 << QByteArray("{}") << false << "Failed to save question";
        // An error status whose body is not JSON produces a network-error message naming the parse
        // failure.
        QTest::newRow("refused, body not JSON") << 502 << QByteArray("<html>") << false
                                                << "Network error saving question: the reply is not JSON";
    }
    void serverReplies()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, closes);
        QFETCH(QString, message);
        TestHttpServer server;
        TestEnvironment environment(server.baseUrl());
        // The id "q/1" contains a slash, so the path escapes it as %2F; only the escaped path
        // matches this route.
        server.on(QStringLiteral("PUT /api/assessment-questions/q%2F1"), {status, body});
        QuestionEditorModel model(
            5,
            recordFrom<AssessmentQuestion>(R"({"_id":"q/1","type":"SHORT_ANSWER","text":"t","correctAnswers":["1"]})"),
            false);
        EditorMessages messages(model);
        QSignalSpy closed(&model, &QuestionEditorModel::closeRequested);
        model.save();
        // An edit outside practice mode sends a PUT and stays in the saving state until the reply
        // comes.
        QVERIFY(model.isSaving());
        QTRY_VERIFY(!messages.list.isEmpty());
        QCOMPARE(messages.last(), message);
        QCOMPARE(messages.list.last().second, closes);
        QCOMPARE(closed.size(), closes ? 1 : 0);
        // Success leaves the model saving as it closes, while a refusal ends the saving state.
        QCOMPARE(model.isSaving(), closes);
        // The body sent is exactly the JSON of the payload the model builds.
        QCOMPARE(server.lastRequest().body, model.buildCurrentQuestionPayload().toJson());
    }

    void unreachableServer()
    {
        // closedBaseUrl gives an address where nothing listens, so the request fails at the
        // network level.
        TestEnvironment environment(TestHttpServer::closedBaseUrl());
        QuestionEditorModel model(5, std::nullopt, false);
        model.setQuestionText(QStringLiteral("q"));
        model.chooseOption(0);
        EditorMessages messages(model);
        model.save();
        QTRY_VERIFY(!messages.list.isEmpty());
        QVERIFY2(messages.last().startsWith(QStringLiteral("Network error saving question: ")), qPrintable(messages.last()));
        QVERIFY(!model.isSaving());
    }

    // Against the local back-end: a signed-in tutor creates a question, then
    // edits it, and finds it saved; figures and option pictures upload.
    void savesAndUploadsAgainstTheBackEnd()
    {
        LOCAL_BACKEND_APP(app);
        // The back-end's output is shown if sign-in fails.
        QVERIFY2(QuestionFixtures::signInTutor(), qPrintable(app.localBackend().output()));

        // The figure: Triangle.SVG counts as SVG, and drops the labels a figure had.
        QuestionEditorModel model(9, std::nullopt, false);
        // Three labels are set before the upload, and an SVG figure upload clears them.
        model.setSvgLabels({FigureLabel::create(10, 10, 1), FigureLabel::create(20, 20, 2), FigureLabel::create(30, 30, 3)});
        EditorMessages messages(model);
        model.setFilePicker([] { return fixtureFile(QStringLiteral("triangle.svg"), QStringLiteral("Triangle.SVG")); });
        // The picked name "Triangle.SVG" has an upper-case extension and still marks the figure as
        // SVG. The stored path lies under uploads/ and does not contain the picked name.
        model.pickAndUploadQuestionFile();
        QVERIFY(model.isUploadingImage());
        QTRY_VERIFY(!model.isUploadingImage());
        QVERIFY2(model.questionImage().startsWith(QStringLiteral("uploads/")), qPrintable(model.questionImage() + messages.last()));
        QVERIFY(!model.questionImage().contains(QStringLiteral("Triangle")));
        QVERIFY(model.isSvg());
        QVERIFY(model.svgLabels().isEmpty());
        const QString figure = model.questionImage();

        // An option picture finishes after the option before it was removed:
        // it lands on the same option, now first.
        model.setFilePicker([] { return fixtureFile(QStringLiteral("parabola.png"), QStringLiteral("diagram.png")); });
        model.setOptionText(1, QStringLiteral("keep me"));
        // Counts finished network replies, so the test can also wait for the dropped upload's
        // reply.
        QSignalSpy replies(&Environment::instance().network(), &QNetworkAccessManager::finished);
        model.pickAndUploadOptionFile(1);
        // Removing option 0 while option 1's upload is pending moves that option to index 0, and
        // the reply follows it there.
        model.removeOption(0);
        // One whose option is removed before the reply is dropped.
        model.pickAndUploadOptionFile(2);
        // Option 2 is removed before its reply, so that reply must not land on whatever option now
        // sits at that index.
        model.removeOption(2);
        QTRY_VERIFY(messages.last() == QStringLiteral("Option file uploaded successfully!"));
        QTRY_COMPARE(replies.size(), 2);   // the dropped one's reply too
        settle();
        QCOMPARE(model.options()[0].text(), QStringLiteral("keep me"));
        QVERIFY(model.options()[0].imageUrl().endsWith(QStringLiteral(".png")));
        QVERIFY(!model.options()[0].isSvg());
        // No other option got a picture, so neither reply was applied by index alone.
        for (int i = 1; i < model.entries().size(); ++i)
            QVERIFY(model.options()[i].imageUrl().isEmpty());

        // A cancelled pick changes nothing and says nothing.
        const int shown = int(messages.list.size());
        // A PickedFile with no name, no bytes and no error is treated as a cancelled pick.
        model.setFilePicker([] { return PickedFile{}; });
        model.pickAndUploadQuestionFile();
        QCOMPARE(model.questionImage(), figure);
        QCOMPARE(messages.list.size(), shown);

        // Create, then read back by grade.
        model.setQuestionText(QStringLiteral("Which is the figure's right angle?"));
        model.chooseOption(0);
        QSignalSpy closed(&model, &QuestionEditorModel::closeRequested);
        model.save();
        QTRY_COMPARE(closed.size(), 1);
        // Outside practice mode, the close carries true instead of the questions.
        QCOMPARE(closed.first().first(), QVariant(true));
        QCOMPARE(messages.last(), QStringLiteral("Question created"));

        AssessmentQuestionsClient client;
        // byGrade lists the grade's questions, and the new one is found by its text.
        auto listed = client.byGrade(9);
        QVERIFY(finishes(listed));
        QVERIFY(listed.result().ok());
        std::optional<AssessmentQuestion> created;
        for (const AssessmentQuestion& question : listed.result().value()) {
            if (question.questionText() == QStringLiteral("Which is the figure's right angle?"))
                created = question;
        }
        QVERIFY(created);
        QCOMPARE(created->questionImage(), figure);
        QCOMPARE(created->correctAnswers(), QStringList({"0"}));

        // Edit it: PUT, and the change is there when read again.
        QuestionEditorModel edit(9, *created, false);
        EditorMessages editMessages(edit);
        // Changing only the marks and saving a record that has an id sends an update.
        edit.setMarksText(QStringLiteral("4"));
        QSignalSpy editClosed(&edit, &QuestionEditorModel::closeRequested);
        edit.save();
        QTRY_COMPARE(editClosed.size(), 1);
        QCOMPARE(editMessages.last(), QStringLiteral("Question updated"));
        listed = client.byGrade(9);
        QVERIFY(finishes(listed));
        bool found = false;
        for (const AssessmentQuestion& question : listed.result().value()) {
            if (question.id() == created->id()) {
                found = true;
                QCOMPARE(question.marks(), 4);
            }
        }
        QVERIFY(found);
    }

    // A refused upload keeps the figure and its labels.
    void failedUploadKeepsTheFigure()
    {
        TestHttpServer server;
        TestEnvironment environment(server.baseUrl());
        // Every upload is refused with status 500 and a message.
        server.on(QStringLiteral("POST /api/assessment-questions/upload"), {500, R"({"message":"disk full"})"});
        QuestionEditorModel model(
            5,
            recordFrom<AssessmentQuestion>(
                R"({"questionImage":"uploads/a.svg","isSvg":true,"svgLabels":[{"id":"l"}],"options":[{}]})"),
            false);
        EditorMessages messages(model);
        model.setFilePicker([] { return fixtureFile(QStringLiteral("parabola.png"), QStringLiteral("p.png")); });
        model.pickAndUploadQuestionFile();
        QTRY_VERIFY(!model.isUploadingImage());
        QCOMPARE(messages.last(), QStringLiteral("Failed to upload question image"));
        QCOMPARE(model.questionImage(), QStringLiteral("uploads/a.svg"));
        QCOMPARE(model.svgLabels().size(), 1);
        // The multipart body carries the picked name p.png, not the fixture's own file name.
        QVERIFY(server.lastRequest().body.contains("name=\"file\"; filename=\"p.png\""));

        // A picker error is reported with the option prefix, and nothing is uploaded.
        model.setFilePicker([] { return PickedFile{{}, {}, QStringLiteral("permission denied")}; });
        model.pickAndUploadOptionFile(0);
        QCOMPARE(messages.last(), QStringLiteral("Error picking option file: permission denied"));
        // This second refusal has no message, so the generic upload text appears.
        server.on(QStringLiteral("POST /api/assessment-questions/upload"), {500, "{}"});
        model.setFilePicker([] { return fixtureFile(QStringLiteral("parabola.png"), QStringLiteral("p.png")); });
        model.pickAndUploadMatchingFile(0, true);
        QTRY_COMPARE(messages.last(), QStringLiteral("Failed to upload image"));
        // The upload notice came first, for one second.
        QCOMPARE(messages.list.at(messages.list.size() - 2).first, QStringLiteral("Uploading file..."));
    }

    // A picked picture over the size limit is refused before it is read, and
    // nothing is sent.
    void aPictureOverTheLimitIsRefused()
    {
        TestHttpServer server;
        TestEnvironment environment(server.baseUrl());
        QTemporaryDir folder;
        QFile big(folder.filePath(QStringLiteral("big.png")));
        // resize grows the file to one byte over maxBytes without writing content, and the size
        // alone triggers the refusal.
        QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(PickedFile::maxBytes + 1));
        big.close();
        const PickedFile refused = PickedFile::read(big.fileName());
        QCOMPARE(refused.error, QStringLiteral("The file is larger than 10 MB"));
        QVERIFY(refused.bytes.isEmpty());
        QFile small(folder.filePath(QStringLiteral("small.png")));
        QVERIFY(small.open(QIODevice::WriteOnly) && small.resize(PickedFile::maxBytes));
        small.close();
        // A file of exactly maxBytes is accepted and read in full, named by its file name alone.
        QCOMPARE(PickedFile::read(small.fileName()).bytes.size(), PickedFile::maxBytes);
        QCOMPARE(PickedFile::read(small.fileName()).name, QStringLiteral("small.png"));

        QuestionEditorModel model(5, std::nullopt, false);
        EditorMessages messages(model);
        model.setFilePicker([path = big.fileName()] { return PickedFile::read(path); });
        model.pickAndUploadQuestionFile();
        QCOMPARE(messages.last(), QStringLiteral("Error picking file: The file is larger than 10 MB"));
        // roundTrip runs before checking that the server saw no request, so a late upload would
        // have shown up.
        QVERIFY(roundTrip(server.origin()));
        QVERIFY(server.requests().isEmpty());
    }

    void generatedIds()
    {
        const QRegularExpression hex(QStringLiteral("^[0-9a-f]{24}$"));
        QSet<QString> seen;
        for (int i = 0; i < 50; ++i) {
            // All fifty ids must match the 24-character lowercase hex pattern, and all must
            // differ.
            const QString id = QuestionEditorModel::generateMongoObjectId();
            QVERIFY(hex.match(id).hasMatch());
            seen.insert(id);
        }
        QCOMPARE(seen.size(), 50);
    }
};

QTEST_MAIN(QuestionEditorModelTest)
#include "tst_question_editor_model.moc"
