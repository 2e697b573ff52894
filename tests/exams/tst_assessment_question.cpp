/*
 * Qt Test cases for the assessment question record, the editor model that loads and rewrites it,
 * and the storage and inline-tag helpers beside them. Each private slot is one test case run by
 * QTEST_MAIN, and each slot ending in _data feeds rows to the slot of the same name, which reads
 * them with QFETCH. The fixture texts drive the round-trip case. The other cases build their own
 * inputs and share no state.
 */
#include "domain/records/assessment_question.h"
#include "domain/records/assessment_question_rules.h"
#include "presentation/features/exams/editor/question_editor_model.h"
#include "support/question_fixtures.h"

#include <QFile>
#include <QTest>

// The assessment question record, its items and the rules beside it: reading
// the server's JSON with its defaults, writing the 17 keys in their order,
// matrix rows, connections and the inline answer tags.
class AssessmentQuestionTest : public QObject {
    Q_OBJECT

    static QList<QByteArray> fixtureQuestions()
    {
        // Each fixture entry is written with the same JSON writer the payload uses, so the round
        // trip compares text against text, key order included.
        QList<QByteArray> texts;
        for (const JsonValue& entry : QuestionFixtures::fixtureArray())
            texts.append(Json::write(entry));
        return texts;
    }

private Q_SLOTS:
    // Every type, loaded into the editor and written back, gives the same
    // text: the same keys in the same order, the same values.
    void everyTypeRoundTripsThroughTheEditor()
    {
        const QList<QByteArray> texts = fixtureQuestions();
        // Eleven fixtures are expected, one per question type, in the same order as
        // QuestionTypes::all(), because the type list is compared in order at the end.
        QCOMPARE(texts.size(), 11);
        QStringList types;
        for (const QByteArray& text : texts) {
            const AssessmentQuestion question(*Json::parseObject(text));
            types.append(question.typeText());
            // A fresh model per fixture keeps edit state from one type out of the next.
            QuestionEditorModel model(1, question, false);
            const QByteArray written = model.buildCurrentQuestionPayload().toJson();
            // Comparing as QString makes a failure print readable text instead of raw bytes.
            QCOMPARE(QString::fromUtf8(written), QString::fromUtf8(text));
            QCOMPARE(model.buildCurrentQuestionPayload().json().keys().size(), 17);
        }
        QStringList codes;
        for (const auto& entry : QuestionTypes::all())
            codes.append(entry.code);
        // Both lists are ordered, so a fixture out of registry order fails here even if every
        // round trip passed.
        QCOMPARE(types, codes);
    }

    // Written keys come in the order readers expect, whatever order the fields were set in.
    void writesTheSeventeenKeysInOrder()
    {
        AssessmentQuestion::Fields fields;
        fields.type = QuestionTypes::code(QuestionType::shortAnswer);
        fields.text = QStringLiteral("x");
        fields.correctAnswers = {QStringLiteral("4")};
        // Only three fields are set, yet the written object still carries all seventeen keys.
        const AssessmentQuestion question = AssessmentQuestion::write(fields);
        QStringList keys;
        for (const JsonValue& key : question.json().keys())
            keys.append(key.toString());
        QCOMPARE(keys, QStringList({"grade", "type", "descriptiveText", "text", "isSvg", "questionImage", "options",
                                    "rightOptions", "geometryNodes", "geometryLinesCount", "hideGeometryNodes",
                                    "correctAnswers", "marks", "shortAnswerPrefix", "shortAnswerSuffix",
                                    "shortAnswerHint", "svgLabels"}));
    }

    // Missing keys and values of the wrong kind read as the defaults.
    void readsBadJsonWithDefaults()
    {
        const AssessmentQuestion empty(JsonObject{});
        // With nothing to read, type falls back to MCQ_SINGLE, marks and line count to 1, and
        // grade stays unset.
        QCOMPARE(empty.typeText(), QStringLiteral("MCQ_SINGLE"));
        QCOMPARE(empty.marks(), 1);
        QCOMPARE(empty.geometryLinesCount(), 1);
        QCOMPARE(empty.grade(), std::nullopt);
        QVERIFY(empty.options().isEmpty());
        QVERIFY(!empty.isClasswork());

        // Every key holds the wrong kind of value, except category. Grade 7.9 becomes 7 by
        // truncation, not 8. A numeric type, string marks, the string "true" and a string options
        // all fall back. In correctAnswers, numbers and booleans turn into their text, while null
        // and objects turn into empty strings. The bare 1 in geometryNodes still counts as a node.
        const AssessmentQuestion odd(*Json::parseObject(
            R"({"grade":7.9,"type":5,"marks":"x","isSvg":"true","options":"none","correctAnswers":[2,true,null,{},"b"],)"
            R"("geometryNodes":[1,{"x":"a","y":12,"isFixed":1,"label":3}],"hideGeometryNodes":1,"category":"classwork"})"));
        QCOMPARE(odd.grade(), 7);
        QCOMPARE(odd.typeText(), QStringLiteral("MCQ_SINGLE"));
        QCOMPARE(odd.marks(), 1);
        QVERIFY(!odd.isSvg());
        QVERIFY(odd.options().isEmpty());
        QCOMPARE(odd.correctAnswers(), QStringList({"2", "true", "", "", "b"}));
        QCOMPARE(odd.geometryNodes().size(), 2);
        const GeometryNode node = odd.geometryNodes().at(1);
        // The text "a" gives x 0, isFixed 1 is not a boolean so it reads false, and label 3 reads
        // as "3".
        QCOMPARE(node.x(), 0.0);
        QCOMPARE(node.y(), 12.0);
        QVERIFY(!node.isFixed());
        QCOMPARE(node.label(), QStringLiteral("3"));
        QVERIFY(!odd.hideGeometryNodes());
        QVERIFY(odd.isClasswork());

        // The editor opens such a question without trouble and writes sound values.
        QuestionEditorModel model(4, odd, false);
        // The truncated grade and the defaulted marks pass into the editor unchanged.
        QCOMPARE(model.grade(), 7);
        QCOMPARE(model.marksText(), QStringLiteral("1"));
        const AssessmentQuestion written = model.buildCurrentQuestionPayload();
        QCOMPARE(written.typeText(), QStringLiteral("MCQ_SINGLE"));
        // The bad options string is written back as an empty array, not dropped and not copied.
        QCOMPARE(Json::write(written.json().value(QStringLiteral("options"))), QByteArray("[]"));
    }

    void namesPointsByLabelOrPosition_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("name");
        QTest::newRow("label") << R"({"id":"n1","label":"A","x":1,"y":2})" << "A";
        // An empty label falls back to the position with one decimal, so 40 shows as "40.0%".
        QTest::newRow("whole numbers") << R"({"id":"n1","label":"","x":40,"y":12.5})" << "Node (40.0%, 12.5%)";
        // A missing label behaves like an empty one, and 0.1 keeps its single decimal.
        QTest::newRow("written as fractions") << R"({"id":"n1","x":25.0,"y":0.1})" << "Node (25.0%, 0.1%)";
    }
    void namesPointsByLabelOrPosition()
    {
        QFETCH(QString, json);
        QFETCH(QString, name);
        QCOMPARE(GeometryNode(*Json::parseObject(json.toUtf8())).displayName(), name);
    }

    void matrixRows()
    {
        // The second cell is an input whose value keeps its surrounding spaces.
        const QList<MatrixCell> cells = {MatrixCell::create(QStringLiteral("2")), MatrixCell::create(QStringLiteral(" 4 "), true)};
        const QString text = QuestionStorage::matrixRowText(cells);
        // Row text stores the value untrimmed, with value before isInput.
        QCOMPARE(text, QStringLiteral(R"([{"value":"2","isInput":false},{"value":" 4 ","isInput":true}])"));
        QCOMPARE(QuestionStorage::matrixRowCells(text), cells);
        // Only input cells give answers, and they are trimmed, so " 4 " gives "4".
        QCOMPARE(QuestionStorage::matrixInputAnswers({cells}), QStringList({"4"}));
        // A number reads as its digits; a cell that is not an object is empty; a text that is no list has no cells.
        const QList<MatrixCell> read = QuestionStorage::matrixRowCells(R"([{"value":7,"isInput":"yes"},3])");
        // isInput "yes" is not a boolean, so it reads false, and the bare 3 becomes an empty
        // non-input cell.
        QCOMPARE(read, QList<MatrixCell>({MatrixCell::create(QStringLiteral("7")), MatrixCell::create()}));
        // Malformed JSON gives no cells, and the next line shows a single object is not read as a
        // one-cell row.
        QVERIFY(QuestionStorage::matrixRowCells(QStringLiteral("{oops")).isEmpty());
        QVERIFY(QuestionStorage::matrixRowCells(QStringLiteral(R"({"value":"1"})")).isEmpty());
        // Short answer lists are padded with "0" up to the size, and long ones are cut to it.
        QCOMPARE(QuestionStorage::fitMatrixAnswers({"1"}, 3), QStringList({"1", "0", "0"}));
        QCOMPARE(QuestionStorage::fitMatrixAnswers({"1", "2", "0", "1", "1"}, 3), QStringList({"1", "2", "0"}));
    }

    void connections()
    {
        // The ends are ordered as text, not by number, so "n10" sorts before "n2" and the
        // arguments are swapped here.
        QCOMPARE(QuestionStorage::connectionId(QStringLiteral("n2"), QStringLiteral("n10")), QStringLiteral("n10-n2"));
        // A connection from a node to itself is allowed.
        QCOMPARE(QuestionStorage::connectionId(QStringLiteral("n5"), QStringLiteral("n5")), QStringLiteral("n5-n5"));
        QCOMPARE(QuestionStorage::connectionEnds(QStringLiteral("n1-n2")), std::pair(QStringLiteral("n1"), QStringLiteral("n2")));
        // Without a dash, the whole id is the first end and the second end is empty.
        QCOMPARE(QuestionStorage::connectionEnds(QStringLiteral("n1")), std::pair(QStringLiteral("n1"), QString()));
        QVERIFY(QuestionStorage::connectionTouches(QStringLiteral("n1-n2"), QStringLiteral("n2")));
        // Touching compares whole ends, so "n22" does not match "n2".
        QVERIFY(!QuestionStorage::connectionTouches(QStringLiteral("n1-n22"), QStringLiteral("n2")));
    }

    void dropdownTags_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("problem");
        // A tag reads as [SELECT:choices:correct], and its correct choice is the answer.
        QTest::newRow("valid") << "-4.4 is [SELECT:above,below:below] 1.2" << QStringList{"below"} << "";
        // Choices are trimmed and blank ones dropped, so "a, b ," yields a and b.
        QTest::newRow("blank choices dropped") << "[SELECT:a, b ,:b]" << QStringList{"b"} << "";
        // An invalid correct choice is still reported as the answer. The problem text lists the
        // choices joined by comma and space.
        QTest::newRow("correct not a choice") << "[SELECT:a,b:c]" << QStringList{"c"}
                                              << "The correct choice \"c\" is not present in the list of choices: a, b.";
        // An empty correct part still gives an answer, the empty string.
        QTest::newRow("no correct") << "[SELECT:a,b:]" << QStringList{""}
                                    << "Dropdown tag is missing a correct option. e.g. [SELECT:a,b:b]";
        QTest::newRow("no choices") << "[SELECT: , :a]" << QStringList{"a"} << "Dropdown tag is missing choices. e.g. [SELECT:a,b:b]";
        // The choice list ends at the first colon, and everything after it, commas and colons
        // included, is the correct part.
        QTest::newRow("choices end at the first colon") << "[SELECT:a:b,c:c]" << QStringList{"b,c:c"}
                                                         << "The correct choice \"b,c:c\" is not present in the list of choices: a.";
        // Without a second colon the text is not a tag at all, so it has no answer and no problem.
        QTest::newRow("no second colon") << "[SELECT:a,b]" << QStringList{} << "";
        // A line break, carriage return, line separator or paragraph separator anywhere inside
        // stops the tag from matching.
        QTest::newRow("across a line break") << "[SELECT:a,b:\nb]" << QStringList{} << "";
        QTest::newRow("across a carriage return") << "[SELECT:a,\rb:b]" << QStringList{} << "";
        QTest::newRow("across a line separator") << QStringLiteral("[SELECT:a,b:\u2028b]") << QStringList{} << "";
        QTest::newRow("across a paragraph separator") << QStringLiteral("[SELECT:a\u2029,b:b]") << QStringList{} << "";
        // An unclosed tag does not swallow the line after it.
        QTest::newRow("the next line's tag still counts") << "[SELECT:a,b\n[SELECT:c,d:d]" << QStringList{"d"} << "";
        // The keyword is case-sensitive.
        QTest::newRow("lower case") << "[select:a,b:b]" << QStringList{} << "";
        // The correct part is trimmed, so " q " gives "q", and answers follow the tags' order.
        QTest::newRow("two tags") << "[SELECT:x,y:x] and [SELECT:p,q: q ]" << QStringList{"x", "q"} << "";
    }
    void dropdownTags()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, answers);
        QFETCH(QString, problem);
        const auto tags = InlineTags::dropdownTags(text);
        QCOMPARE(InlineTags::dropdownAnswers({text}), answers);
        QString firstProblem;
        for (const auto& tag : tags) {
            // Only the first tag with a problem is kept. An empty string means no tag had one.
            if (const auto p = InlineTags::dropdownTagProblem(tag)) {
                firstProblem = *p;
                break;
            }
        }
        QCOMPARE(firstProblem, problem);
    }

    void inputTags()
    {
        // Answers from several texts come in text order, trimmed, and an empty tag gives "".
        QCOMPARE(InlineTags::inputAnswers({QStringLiteral("$3x = [INPUT:15]"), QStringLiteral("x = [INPUT: 5 ] [INPUT:]")}),
                 QStringList({"15", "5", ""}));
        for (const QString& lineBreak : QStringList{QStringLiteral("\n"), QStringLiteral("\r"), QStringLiteral("\u2028"), QStringLiteral("\u2029")})
            QVERIFY(InlineTags::inputTags(QStringLiteral("[INPUT:5") + lineBreak + QStringLiteral("]")).isEmpty());
        const auto tags = InlineTags::inputTags(QStringLiteral("a [INPUT:x] b"));
        QCOMPARE(tags.size(), 1);
        // The start is the index of '[', and the length covers all nine characters of "[INPUT:x]".
        QCOMPARE(tags[0].start, 2);
        QCOMPARE(tags[0].length, 9);
    }

    void tagInsertion_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("caret");
        // The input template is 13 characters long, so the caret moves from 5 to just past the
        // tag, at 18.
        QTest::newRow("caret 5 of 11") << "Hello world" << 5 << InlineTags::inputTemplate << "Hello[INPUT:value] world" << 18;
        // An anchor of -1 appends the tag and leaves the caret at -1.
        QTest::newRow("never focused: appended") << "Hello" << -1 << InlineTags::dropdownTemplate
                                                 << "Hello[SELECT:choice1,choice2:choice2]" << -1;
        // The dropdown template is 32 characters long, so inserting at 0 puts the caret at 32.
        QTest::newRow("at the start") << "ab" << 0 << InlineTags::dropdownTemplate << "[SELECT:choice1,choice2:choice2]ab" << 32;
        // Inserting at the end leaves the caret at 2 + 13 = 15.
        QTest::newRow("at the end") << "ab" << 2 << InlineTags::inputTemplate << "ab[INPUT:value]" << 15;
    }
    void tagInsertion()
    {
        QFETCH(QString, text);
        QFETCH(int, anchor);
        QFETCH(QString, tag);
        QFETCH(QString, result);
        QFETCH(int, caret);
        const auto inserted = InlineTags::insertTag(text, anchor, tag);
        QCOMPARE(inserted.text, result);
        QCOMPARE(inserted.caret, caret);
    }
};

// QTEST_MAIN supplies main(). The moc include is needed because this Q_OBJECT class is declared in
// a .cpp file.
QTEST_MAIN(AssessmentQuestionTest)
#include "tst_assessment_question.moc"
