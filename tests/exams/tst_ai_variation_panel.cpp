/*
 * Drives the AI variations section of the practice-mode question editor, first through
 * QuestionEditorModel and its AiVariationsModel, then through the AiVariationPanel widgets inside
 * an AssessmentQuestionFormScreen. A node-run local back-end is started once for the whole case.
 * Before each test, init points a fresh TestEnvironment at it and sends DeepSeek calls to its
 * /deepseek route; some tests point DeepSeek at their own TestHttpServer instead. Model tests wait
 * for isGenerating to fall and read the outcome from EditorMessages, the closeRequested signal of
 * the save, and lastStandInRequest, which asks the back-end for the body it last received.
 */
#include "domain/records/assessment_question_rules.h"
#include "presentation/features/exams/editor/ai_variations/ai_variation_card.h"
#include "presentation/features/exams/editor/ai_variations/ai_variation_panel.h"
#include "presentation/features/exams/editor/ai_variations/ai_variations_model.h"
#include "presentation/features/exams/editor/assessment_question_form_screen.h"
#include "presentation/features/exams/editor/editor_widgets.h"
#include "presentation/features/exams/editor/question_editor_model.h"
#include "services/deepseek/deepseek_client.h"
#include "support/child.h"
#include "support/deepseek_fixtures.h"
#include "support/dev_server.h"
#include "support/editor_messages.h"
#include "support/records.h"
#include "support/slice_scrolling.h"
#include "support/settle.h"
#include "support/task_wait.h"
#include "support/test_app.h"
#include "support/test_environment.h"
#include "support/test_http_server.h"
#include "widgets/choice_button.h"
#include "widgets/text_field.h"

#include <QDialog>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <memory>

namespace {

using Body = AiVariationsModel::Body;
using Editor = AiVariationsModel::AnswerEditor;

// A short-answer practice question whose text may carry a "#standin:MODE" mark.
void writeShortAnswer(QuestionEditorModel& model, const QString& text)
{
    model.changeType(QuestionType::shortAnswer);
    model.setQuestionText(text);
    // The answer "7" passes the form's short-answer check, which would otherwise stop the request
    // before it is sent (see the "short answer blank" row).
    model.setShortAnswer(QStringLiteral("7"));
}

// Presses the generate button's operation and waits for the request to end.
bool generate(QuestionEditorModel& model)
{
    AiVariationsModel& ai = model.aiVariationsModel();
    // When a check before generating fails, isGenerating is never set, so the wait below ends at
    // once and still returns true; checksBeforeGenerating relies on this.
    ai.generateSimilarQuestions();
    // Polls for up to 10 seconds and returns false on timeout, so callers wrap the call in
    // QVERIFY.
    return QTest::qWaitFor([&] { return !ai.isGenerating(); }, 10000);
}

// The practice save's list of questions; empty when the page did not close.
QList<AssessmentQuestion> practiceSave(QuestionEditorModel& model)
{
    // The spy is attached before save() so that it also catches a closeRequested emitted during
    // the call itself.
    QSignalSpy closed(&model, &QuestionEditorModel::closeRequested);
    model.save();
    // The first argument of the first emission holds the saved list as a QVariant; a save whose
    // checks fail emits nothing, which gives the empty list.
    return closed.isEmpty() ? QList<AssessmentQuestion>() : closed.first().first().value<QList<AssessmentQuestion>>();
}

} // namespace

// The AI section of the question editor in practice mode: the checks before
// generating, the request with the editor's question, every answer of the
// local DeepSeek stand-in, the ticks and edits of the variations, and the
// save that returns the ticked ones; then the panel on screen.
class AiVariationPanelTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DevServer> m_backEnd;
    // Rebuilt by init for every test and dropped by cleanup, while m_backEnd lives for the whole
    // case.
    std::unique_ptr<TestEnvironment> m_environment;

    // The body of the last chat-completions request the stand-in received.
    JsonObject lastStandInRequest()
    {
        // A separate access manager reads the back-end's debug route directly, outside ApiService
        // and the DeepSeek client.
        QNetworkAccessManager network;
        std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(QUrl(m_backEnd->origin() + QStringLiteral("/deepseek/last-request")))));
        QSignalSpy done(reply.get(), &QNetworkReply::finished);
        // QSignalSpy::wait runs the event loop until the reply finishes; after 5 seconds the
        // caller gets an empty object.
        if (!done.wait(5000))
            return {};
        // A body that does not parse also gives an empty object, so comparisons fail instead of
        // crashing.
        return Json::parseObject(reply->readAll()).value_or(JsonObject());
    }

    // The base question inside the user message of the last request.
    AssessmentQuestion lastBaseQuestion()
    {
        // The base question is read from the content of the second chat message.
        const JsonArray messages = lastStandInRequest().value(QLatin1String("messages")).toArray();
        QString user = messages.at(1).toMap().value(QLatin1String("content")).toString();
        // Everything before the first '{' and after the last '}' is cut away, so only the JSON
        // object inside the prompt text is parsed.
        user.remove(0, user.indexOf(QLatin1Char('{')));
        user.truncate(user.lastIndexOf(QLatin1Char('}')) + 1);
        // An unparsable remainder gives a question built from an empty object, which then fails
        // the comparison in the caller.
        return AssessmentQuestion(Json::parseObject(user.toUtf8()).value_or(JsonObject()));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // QSKIP in initTestCase skips every test of the case, because all of them need the
        // back-end or the environment that init builds from it.
        if (QStandardPaths::findExecutable(QStringLiteral("node")).isEmpty())
            QSKIP("node is not installed: the local back-end (devserver/) cannot run");
        m_backEnd = std::make_unique<DevServer>();
        // On failure the server's captured output is printed, so a broken start can be diagnosed.
        QVERIFY2(m_backEnd->isRunning(), qPrintable(m_backEnd->output()));
    }

    void init()
    {
        // A new environment per test stops stored settings and tokens from one test leaking into
        // the next.
        m_environment = std::make_unique<TestEnvironment>(m_backEnd->baseUrl());
        // Each test starts with DeepSeek pointed at the back-end's /deepseek route; tests that
        // need other replies call useDeepSeek again after this.
        useDeepSeek(m_backEnd->origin() + QStringLiteral("/deepseek"), QStringLiteral("local-stand-in-key"));
    }
    void cleanup() { m_environment.reset(); }

    // Three variations of the question as it stood when the button was
    // pressed, all ticked, with the success message.
    void generatesThreeVariations()
    {
        // The last argument true turns on practice mode; panelInTheEditor shows that with false
        // the editor has no AI panel.
        QuestionEditorModel model(8, std::nullopt, true);
        AiVariationsModel& ai = model.aiVariationsModel();
        writeShortAnswer(model, QStringLiteral("What is 3 + 4?"));
        EditorMessages messages(model);
        QCOMPARE(ai.body(), Body::empty);
        // The ticks start as three trues even before any variation exists.
        QCOMPARE(ai.aiVariationSelected(), QList<bool>({true, true, true}));

        ai.generateSimilarQuestions();
        // The body switches to generating synchronously, before any reply arrives.
        QCOMPARE(ai.body(), Body::generating);
        // Edits made meanwhile are not part of the question already sent.
        model.setQuestionText(QStringLiteral("Changed while the AI works"));
        QVERIFY(QTest::qWaitFor([&] { return !ai.isGenerating(); }, 10000));

        QCOMPARE(ai.body(), Body::showing);
        QCOMPARE(ai.aiVariations().size(), 3);
        QCOMPARE(ai.aiVariationSelected(), QList<bool>({true, true, true}));
        // Both checked values come from the reply of the back-end's /deepseek route.
        QCOMPARE(ai.aiVariations()[0].questionText(), QStringLiteral("What is 6 + 8?"));
        QCOMPARE(ai.aiVariations()[2].correctAnswers(), QStringList({"28"}));
        // The boolean in each message pair is true for a success message and false for an error,
        // as the failure tests show.
        QCOMPARE(messages.list, (QList<std::pair<QString, bool>>{{"AI successfully generated 3 questions!", true}}));

        QuestionEditorModel sent(8, std::nullopt, true);
        writeShortAnswer(sent, QStringLiteral("What is 3 + 4?"));
        QCOMPARE(lastBaseQuestion(), sent.buildCurrentQuestionPayload());
    }

    // The checks run in order before anything is sent; other types go without checks.
    void checksBeforeGenerating_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QString>("shortAnswer");
        QTest::addColumn<int>("markedOption"); // -1: none
        QTest::addColumn<QString>("message");  // empty: the request is sent
        // The form check is the first check, so any invalid field gives this message before the
        // check on marked options runs.
        const QString fix = QStringLiteral("Please fix the validation errors in the form first.");
        const QString mark = QStringLiteral("Please mark at least one option as correct.");
        // A question text made only of spaces counts as blank.
        QTest::newRow("blank question text") << "MCQ_SINGLE" << "  " << "1" << "" << 0 << fix;
        QTest::newRow("marks not a number") << "MCQ_SINGLE" << "q" << "two" << "" << 0 << fix;
        // The form's own rule on the answer field comes first.
        QTest::newRow("short answer blank") << "SHORT_ANSWER" << "q" << "1" << "  " << -1 << fix;
        // With -1 no option is chosen; the form check passes and the marked-option check stops the
        // request.
        QTest::newRow("single choice unmarked") << "MCQ_SINGLE" << "q" << "1" << "" << -1 << mark;
        QTest::newRow("multiple choice unmarked") << "MCQ_MULTI" << "q" << "1" << "" << -1 << mark;
        // An empty message means the request is sent, and the reply set up below yields one
        // variation.
        QTest::newRow("geometric without figure or points") << "GEOMETRIC" << "q" << "1" << "" << -1 << "";
        QTest::newRow("equation without tags") << "EQUATION" << "q" << "1" << "" << -1 << "";
    }

    void checksBeforeGenerating()
    {
        QFETCH(QString, type);
        QFETCH(QString, text);
        QFETCH(QString, marks);
        QFETCH(QString, shortAnswer);
        QFETCH(int, markedOption);
        QFETCH(QString, message);
        TestHttpServer deepSeek;
        // The fake reply holds one question of the row's type, so a sent request must end with
        // exactly one variation.
        deepSeek.on(QStringLiteral("POST /chat/completions"), {200, deepSeekCompletion(QStringLiteral(R"({"questions":[{"type":")") + type + QStringLiteral(R"("}]})"))});
        useDeepSeek(deepSeek.origin(), QStringLiteral("key"));

        QuestionEditorModel model(8, std::nullopt, true);
        model.changeType(QuestionTypes::fromCode(type));
        model.setQuestionText(text);
        model.setMarksText(marks);
        model.setShortAnswer(shortAnswer);
        // chooseOption(0) marks the first option as correct, which satisfies the marked-option
        // check for the choice types.
        if (markedOption >= 0)
            model.chooseOption(markedOption);
        EditorMessages messages(model);
        QSignalSpy formChecked(&model, &QuestionEditorModel::formChecked);
        QVERIFY(generate(model));
        // formChecked fires once whether or not the request goes out, so the fields show their own
        // messages in every case.
        QCOMPARE(formChecked.size(), 1);   // the fields show their messages
        if (!message.isEmpty()) {
            QCOMPARE(messages.list, (QList<std::pair<QString, bool>>{{message, false}}));
            // A round trip to the same server makes sure any request sent by mistake has reached
            // it before the check that none arrived.
            QVERIFY(roundTrip(deepSeek.origin()));
            QVERIFY(deepSeek.requests().isEmpty());
            // A stopped request leaves the body empty rather than generating.
            QCOMPARE(model.aiVariationsModel().body(), Body::empty);
            return;
        }
        QCOMPARE(deepSeek.requests().size(), 1);
        QCOMPARE(model.aiVariationsModel().aiVariations().size(), 1);
    }

    // Every failure of the stand-in ends in a red message and the empty body again.
    void failuresOfTheService_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("message");
        const QString failed = QStringLiteral("AI Generation failed: ");
        QTest::newRow("401") << "401" << failed + "Exception: Failed to generate questions: 401 - {\"error\":{\"message\":\"Authentication Fails, Your api key is invalid\",\"type\":\"authentication_error\"}}";
        QTest::newRow("500") << "500" << failed + "Exception: Failed to generate questions: 500 - {\"error\":{\"message\":\"The server had an error while processing your request\",\"type\":\"server_error\"}}";
        // Each mode after "#standin:" in the question text makes the back-end's DeepSeek route
        // answer with a different failure.
        QTest::newRow("content not JSON") << "not-json" << failed + "The reply's content is not a JSON object";
        QTest::newRow("questions as text") << "questions-text" << failed + "Exception: Response does not contain questions list";
        QTest::newRow("no questions key") << "no-questions" << failed + "Exception: Response does not contain questions list";
        QTest::newRow("no question at all") << "zero" << failed + "The AI service returned no questions.";
        QTest::newRow("no key") << "ok" << failed + DeepSeekClient::missingKeyError;
    }

    void failuresOfTheService()
    {
        QFETCH(QString, mode);
        QFETCH(QString, message);
        // Only this row overrides the key configuration that init set.
        if (QTest::currentDataTag() == QLatin1String("no key"))
            useDeepSeek(m_backEnd->origin() + QStringLiteral("/deepseek"), QString());
        QuestionEditorModel model(8, std::nullopt, true);
        writeShortAnswer(model, QStringLiteral("What is 3 + 4? #standin:") + mode);
        EditorMessages messages(model);
        QVERIFY(generate(model));
        QCOMPARE(messages.list, (QList<std::pair<QString, bool>>{{message, false}}));
        const AiVariationsModel& ai = model.aiVariationsModel();
        QCOMPARE(ai.body(), Body::empty);
        QVERIFY(ai.aiVariations().isEmpty());
        // After a failure the ticks return to three trues, the same state as before any
        // generation.
        QCOMPARE(ai.aiVariationSelected(), QList<bool>({true, true, true}));
    }

    // The message names the number of questions that came back.
    void theMessageCountsTheQuestions_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("message");
        QTest::newRow("one") << 1 << "AI successfully generated 1 question!";
        QTest::newRow("two") << 2 << "AI successfully generated 2 questions!";
        QTest::newRow("four") << 4 << "AI successfully generated 4 questions!";
    }

    void theMessageCountsTheQuestions()
    {
        QFETCH(int, count);
        QFETCH(QString, message);
        QStringList questions;
        for (int i = 0; i < count; ++i)
            questions.append(QStringLiteral(R"({"type":"SHORT_ANSWER","text":"q%1","correctAnswers":[%1]})").arg(i));
        TestHttpServer deepSeek;
        deepSeek.on(QStringLiteral("POST /chat/completions"),
                    {200, deepSeekCompletion(QStringLiteral(R"({"questions":[)") + questions.join(QLatin1Char(',')) + QStringLiteral("]}"))});
        useDeepSeek(deepSeek.origin(), QStringLiteral("key"));
        QuestionEditorModel model(8, std::nullopt, true);
        writeShortAnswer(model, QStringLiteral("q"));
        EditorMessages messages(model);
        QVERIFY(generate(model));
        QCOMPARE(messages.list, (QList<std::pair<QString, bool>>{{message, true}}));
        // Each returned question gets its own tick, all on; with count 4 the list is four trues.
        QCOMPARE(model.aiVariationsModel().aiVariationSelected(), QList<bool>(count, true));
    }

    // Ticking an option: one answer for a single choice, a set for a multiple choice.
    void optionTicks_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<QStringList>("answers");
        QTest::newRow("single: tick option 3") << "MCQ_SINGLE" << 2 << true << QStringList{"2"};
        QTest::newRow("multi: tick option 3") << "MCQ_MULTI" << 2 << true << QStringList{"0", "2"};
        QTest::newRow("multi: tick the ticked one") << "MCQ_MULTI" << 0 << true << QStringList{"0"};
        QTest::newRow("single: clear the answer") << "MCQ_SINGLE" << 0 << false << QStringList{};
        QTest::newRow("multi: clear one of two") << "MCQ_MULTI" << 0 << false << QStringList{"2"};
    }

    void optionTicks()
    {
        QFETCH(QString, type);
        QFETCH(int, option);
        QFETCH(bool, tick);
        QFETCH(QStringList, answers);
        QuestionEditorModel model(8, std::nullopt, true);
        AiVariationsModel& ai = model.aiVariationsModel();
        // Rows that clear a multiple-choice answer start from ["0","2"] and all others from ["0"].
        // Traced: multi ticking 2 gives ["0","2"], single ticking 2 replaces the answer with
        // ["2"], ticking the already-ticked 0 leaves ["0"], single unticking 0 gives [], multi
        // unticking 0 gives ["2"].
        const QString answersJson = QuestionTypes::fromCode(type) == QuestionType::mcqMulti && !tick ? QStringLiteral(R"(["0","2"])") : QStringLiteral(R"(["0"])");
        ai.setVariations({AssessmentQuestion(*Json::parseObject(
                             (QStringLiteral(R"({"type":")") + type + QStringLiteral(R"(","text":"t","options":[{"text":"a"},{"text":"b"},{"text":"c"},{"text":"d","x":1}],"correctAnswers":)")
                              + answersJson + QStringLiteral("}"))
                                 .toUtf8()))},
                         {true});
        // A choice variation with an options list gets the choices editor.
        QCOMPARE(ai.answerEditor(0), Editor::choices);
        QSignalSpy changed(&ai, &AiVariationsModel::changed);
        ai.setOptionCorrect(0, option, tick);
        QCOMPARE(ai.aiVariations()[0].correctAnswers(), answers);
        QCOMPARE(ai.isOptionCorrect(0, option), tick);
        // Each tick change emits changed exactly once, so the cards redraw their marks.
        QCOMPARE(changed.size(), 1);
    }

    // What a card offers for each kind of variation, and what typing stores.
    void cardFieldsAndEdits()
    {
        QuestionEditorModel model(8, std::nullopt, true);
        AiVariationsModel& ai = model.aiVariationsModel();
        ai.setVariations(
            {recordFrom<AssessmentQuestion>(
                 R"({"type":"SHORT_ANSWER","descriptiveText":"ctx","text":"t","correctAnswers":["7"],"extra":1})"),
             recordFrom<AssessmentQuestion>(
                 R"({"type":"MATRIX_MCQ","text":"grid","options":[{"text":"r"}],"correctAnswers":["1","0","2"]})"),
             recordFrom<AssessmentQuestion>(R"({"text":"no type, no answers"})"),
             recordFrom<AssessmentQuestion>(R"({"type":"MCQ_MULTI","text":"no options","correctAnswers":["1"]})")},
            {true, true, true, true});
        // The short-answer variation offers both the short-answer field and the descriptive field,
        // which MATRIX_MCQ does not.
        QCOMPARE(ai.answerEditor(0), Editor::shortAnswer);
        QVERIFY(ai.showsDescriptiveField(0));
        QCOMPARE(ai.shortAnswerText(0), QStringLiteral("7"));
        QCOMPARE(ai.answerEditor(1), Editor::readOnly);
        QVERIFY(!ai.showsDescriptiveField(1));
        // Answers that have no editor are shown as a formatted list, for example ["1","0","2"]
        // becomes "[1, 0, 2]".
        QCOMPARE(ai.answersText(1), QStringLiteral("[1, 0, 2]"));
        // A variation with no type reports an empty type and has no editor.
        QCOMPARE(ai.typeOf(2), QString());
        QCOMPARE(ai.answerEditor(2), Editor::readOnly);
        // Missing correctAnswers is shown as "null".
        QCOMPARE(ai.answersText(2), QStringLiteral("null"));
        QCOMPARE(ai.answerEditor(3), Editor::readOnly);   // a choice question without an option list

        QSignalSpy changed(&ai, &AiVariationsModel::changed);
        // The spaces around " 15 " are trimmed when stored, as the JSON below shows.
        ai.setShortAnswer(0, QStringLiteral(" 15 "));
        ai.setQuestionText(0, QStringLiteral("Edited"));
        ai.setDescriptiveText(0, QStringLiteral("New context"));
        // Text edits write into the variation without emitting changed, so typing does not rebuild
        // the cards under the cursor.
        QCOMPARE(changed.size(), 0);   // typing redraws nothing
        // The stored JSON keeps the unknown "extra" key and the original key order, with only the
        // edited fields replaced.
        QCOMPARE(ai.aiVariations()[0].toJson(),
                 QByteArray(R"({"type":"SHORT_ANSWER","descriptiveText":"New context","text":"Edited","correctAnswers":["15"],"extra":1})"));

        // An untick hides the fields but keeps the edits; a new tick shows them again.
        ai.setSelected(0, false);
        // Unticking the first of four leaves three ticked variations.
        QCOMPARE(ai.tickedVariations().size(), 3);
        ai.setSelected(0, true);
        QCOMPARE(ai.tickedVariations().first().questionText(), QStringLiteral("Edited"));
        // Only the two tick changes emitted changed; the three text edits above added nothing.
        QCOMPARE(changed.size(), 2);
    }

    // "Clear / Regenerate" empties the list and asks nothing.
    void clearBringsBackTheButton()
    {
        QuestionEditorModel model(8, std::nullopt, true);
        AiVariationsModel& ai = model.aiVariationsModel();
        writeShortAnswer(model, QStringLiteral("What is 3 + 4?"));
        QVERIFY(generate(model));
        // One variation is unticked first, so the check below shows that clear() also resets every
        // tick to true.
        ai.setSelected(1, false);
        // The last request body is taken as a snapshot before clear(); an identical body
        // afterwards means clear() sent nothing.
        const QByteArray before = Json::write(lastStandInRequest());
        ai.clear();
        QCOMPARE(ai.body(), Body::empty);
        QCOMPARE(ai.aiVariationSelected(), QList<bool>({true, true, true}));
        QVERIFY(roundTrip(m_backEnd->origin()));
        QCOMPARE(Json::write(lastStandInRequest()), before);
        // The editor model's own list of variations is emptied as well, not only the panel's
        // state.
        QVERIFY(model.aiVariations().isEmpty());
    }

    // The save returns the question, then the ticked variations as edited,
    // with new ids and one of them all marked classwork.
    void savingReturnsTheTickedVariations()
    {
        QuestionEditorModel model(8, std::nullopt, true);
        AiVariationsModel& ai = model.aiVariationsModel();
        writeShortAnswer(model, QStringLiteral("What is 3 + 4?"));
        QVERIFY(generate(model));
        // With variation 1 unticked, the save holds the base question plus variations 0 and 2,
        // three in all.
        ai.setSelected(1, false);
        ai.setQuestionText(0, QStringLiteral("What is 60 + 80?"));
        // Spaces are trimmed on save as well, so " 140 " is stored as "140".
        ai.setShortAnswer(0, QStringLiteral(" 140 "));
        EditorMessages messages(model);
        const QList<AssessmentQuestion> saved = practiceSave(model);
        QCOMPARE(saved.size(), 3);
        QCOMPARE(saved[0].questionText(), QStringLiteral("What is 3 + 4?"));
        QCOMPARE(saved[1].questionText(), QStringLiteral("What is 60 + 80?"));
        QCOMPARE(saved[1].correctAnswers(), QStringList({"140"}));
        // Variation 2 is saved unchanged, as the back-end returned it.
        QCOMPARE(saved[2].questionText(), QStringLiteral("What is 12 + 16?"));
        // Every saved question, the base question included, gets a new id of 24 lowercase
        // hexadecimal digits.
        const QRegularExpression hex(QStringLiteral("^[0-9a-f]{24}$"));
        int classwork = 0;
        for (const AssessmentQuestion& question : saved) {
            QVERIFY(hex.match(question.id()).hasMatch());
            classwork += question.isClasswork() ? 1 : 0;
        }
        // Exactly one of the three saved questions is marked as classwork, as the message below
        // reports.
        QCOMPARE(classwork, 1);
        QCOMPARE(messages.last(), QStringLiteral("Saved 3 questions (1 randomly set for Classwork)"));
    }

    // Variations that are not usable questions of their type are shown,
    // edited and saved as the model wrote them, and read without harm.
    void malformedVariationsAreShownAndSaved()
    {
        QuestionEditorModel model(8, std::nullopt, true);
        AiVariationsModel& ai = model.aiVariationsModel();
        // The "malformed" mode makes the back-end return two variations whose fields do not fit
        // their types.
        writeShortAnswer(model, QStringLiteral("What is 3 + 4? #standin:malformed"));
        QVERIFY(generate(model));
        QCOMPARE(ai.aiVariations().size(), 2);
        // Building the panel builds every card with its fields, so this line shows that malformed
        // data does not break card construction.
        AiVariationPanel panel(model);   // every card built with its fields
        panel.resize(700, 900);
        panel.show();
        QCOMPARE(visible<AiVariationCard>(&panel, QStringLiteral("variationCard")).size(), 2);
        QCOMPARE(ai.answerEditor(0), Editor::shortAnswer);
        QCOMPARE(ai.answerEditor(1), Editor::readOnly);
        // Variation 1 is edited here; in the saved list it sits at index 2, after the base
        // question at 0.
        ai.setQuestionText(1, QStringLiteral("A table"));

        const QList<AssessmentQuestion> saved = practiceSave(model);
        QCOMPARE(saved.size(), 3);
        // The raw JSON keeps the "options" string as written, while options() reads it as an empty
        // list.
        QCOMPARE(saved[1].json().value(QLatin1String("options")).toString(), QStringLiteral("not a list"));
        QCOMPARE(saved[1].correctAnswers(), QStringList({"0", "true", "2.5"}));
        QVERIFY(saved[1].options().isEmpty());
        QCOMPARE(saved[2].type(), QuestionType::matrixInput);
        QCOMPARE(saved[2].questionText(), QStringLiteral("A table"));
        QCOMPARE(saved[2].options().first().text(), QStringLiteral("not json"));
        // The option text "not json" yields no matrix cells rather than failing.
        QVERIFY(QuestionStorage::matrixRowCells(saved[2].options().first().text()).isEmpty());
        QCOMPARE(saved[2].marks(), 1);
        // marks() reads the non-numeric "two" as 1, while the raw JSON keeps the written value.
        QCOMPARE(saved[2].json().value(QLatin1String("marks")).toString(), QStringLiteral("two"));
    }

    // A reply of hundreds of variations, the last with thousands of options,
    // opens with the cards and options of what is seen; scrolled to its end,
    // the last option is edited and every variation and option is saved.
    void longRepliesAreBuiltAsThePageScrolls()
    {
        TestApp app;
        QVERIFY(app.openPageHost({1000, 800}));
        app.push(new AssessmentQuestionFormScreen(8, std::nullopt, true));
        auto* editor = qobject_cast<AssessmentQuestionFormScreen*>(app.navigator().currentPage());
        QuestionEditorModel& model = editor->model();
        constexpr int variations = 40;
        constexpr int options = 1000;
        QList<AssessmentQuestion> reply;
        for (int v = 0; v < variations; ++v) {
            AssessmentQuestion::Fields fields;
            fields.type = QStringLiteral("MCQ_MULTI");
            fields.text = QStringLiteral("v%1").arg(v);
            // Only the last variation gets 1000 options; each of the others gets 3.
            for (int i = 0; i < (v == variations - 1 ? options : 3); ++i)
                fields.options.append(QuestionOption::create(QStringLiteral("o%1").arg(i)));
            fields.correctAnswers = {QStringLiteral("0")};
            reply.append(AssessmentQuestion::write(fields));
        }
        // The reply is put into the model directly, without a request, so the test measures only
        // how the panel builds it.
        model.aiVariationsModel().setVariations(reply, QList<bool>(variations, true));
        auto* panel = editor->findChild<AiVariationPanel*>();
        const auto count = [&](const char* name) { return panel->findChildren<QWidget*>(QLatin1String(name)).size(); };
        // Right after the reply is shown, cards are built only up to limits derived from
        // cardsPerSlice, far fewer than forty.
        QVERIFY2(count("variationCard") <= 2 * AiVariationPanel::cardsPerSlice, qPrintable(QString::number(count("variationCard"))));
        QVERIFY2(count("variationOption") <= 4 * AiVariationPanel::cardsPerSlice * 3, qPrintable(QString::number(count("variationOption"))));

        // Cards are built lazily, so the last card and its options loader are looked up by index
        // and are null until built.
        const auto lastOptions = [&]() -> SliceLoader* {
            const auto cards = panel->findChildren<AiVariationCard*>(QStringLiteral("variationCard"));
            for (AiVariationCard* card : cards) {
                if (card->index() == variations - 1)
                    return card->findChild<SliceLoader*>(QStringLiteral("optionRows"));
            }
            return nullptr;
        };
        // Scrolls the editor to its end repeatedly until the last card's loader has built all 1000
        // option rows.
        QVERIFY(scrollToEndUntil(editor->findChild<QScrollArea*>(), [&] {
            const SliceLoader* loader = lastOptions();
            return loader && loader->builtRows() == options;
        }));
        // Once the end has been reached, every card has been built.
        QCOMPARE(count("variationCard"), variations);
        QLineEdit* last = lastOptions()->rows().constLast()->findChild<TextField*>(QStringLiteral("variationOptionText"))->lineEdit();
        QCOMPARE(last->text(), QStringLiteral("o%1").arg(options - 1));
        // end(false) moves the cursor to the end without selecting, so the typed "!" is appended,
        // giving "o999!".
        last->end(false);
        QTest::keyClicks(last, QStringLiteral("!"));

        // The base question is given text and a marked option so that the save's own checks pass
        // and the page closes.
        model.setQuestionText(QStringLiteral("q"));
        model.chooseOption(0);
        const QList<AssessmentQuestion> saved = practiceSave(model);
        // Forty variations plus the base question make 41 saved questions.
        QCOMPARE(saved.size(), variations + 1);
        QCOMPARE(saved.constLast().options().size(), options);
        QCOMPARE(saved.constLast().options().constFirst().text(), QStringLiteral("o0"));
        QCOMPARE(saved.constLast().options().constLast().text(), QStringLiteral("o%1!").arg(options - 1));
        // Index 1 is variation 0, which kept its three options.
        QCOMPARE(saved.at(1).options().size(), 3);
    }

    // The panel in the editor: only in practice mode, its three bodies, the
    // geometric warning, the cards' ticks and fields, and the save.
    void panelInTheEditor()
    {
        TestApp app;
        QVERIFY(app.openPageHost({1000, 900}));

        // The editor opened with false (not practice mode) has no AI panel; it is popped before
        // the practice-mode editor is pushed.
        app.push(new AssessmentQuestionFormScreen(8, std::nullopt, false));
        QVERIFY(!app.navigator().currentPage()->findChild<AiVariationPanel*>());
        app.navigator().pop();

        // The task resolves with the value the page closes with, which is read after the save
        // click.
        Task<QVariant> result = app.push(new AssessmentQuestionFormScreen(8, std::nullopt, true));
        auto* editor = qobject_cast<AssessmentQuestionFormScreen*>(app.navigator().currentPage());
        auto* panel = editor->findChild<AiVariationPanel*>();
        QVERIFY(panel);
        QCOMPARE(visible<QPushButton>(panel, QStringLiteral("generateVariations")).size(), 1);
        QVERIFY(visible<QWidget>(panel, QStringLiteral("geometricWarning")).isEmpty());
        // The geometric warning appears only while the type is geometric and goes away on changing
        // back.
        editor->model().changeType(QuestionType::geometric);
        QCOMPARE(visible<QWidget>(panel, QStringLiteral("geometricWarning")).size(), 1);
        editor->model().changeType(QuestionType::mcqMulti);
        QVERIFY(visible<QWidget>(panel, QStringLiteral("geometricWarning")).isEmpty());

        TestHttpServer deepSeek;
        TestHttpServer::Reply late{200, deepSeekCompletion(QStringLiteral(
                                            R"({"questions":[{"type":"MCQ_MULTI","text":"Pick the evens","options":[{"text":"2"},{"text":"3"},{"text":"4"}],"correctAnswers":[0]},
                                                {"type":"SHORT_ANSWER","text":"5 + 5?","correctAnswers":["10"]},
                                                {"type":"MATRIX_MCQ","text":"Grid","correctAnswers":[1,0,2]}]})"))};
        // The 300 ms delay keeps the generating body on screen long enough for the checks that
        // follow.
        late.delayMs = 300;
        deepSeek.on(QStringLiteral("POST /chat/completions"), late);
        useDeepSeek(deepSeek.origin(), QStringLiteral("key"));
        // The text is set through the form widget, so it reaches the model the same way typing
        // would.
        editor->findChild<TextArea*>(QStringLiteral("questionText"))->setText(QStringLiteral("Pick the odds"));
        // Marking option 1 satisfies the marked-option check for the multiple-choice base
        // question.
        editor->model().setMarked(1, true);
        visible<QPushButton>(panel, QStringLiteral("generateVariations")).first()->click();
        // While the request is running, the generating indicator replaces the generate button.
        QCOMPARE(visible<QWidget>(panel, QStringLiteral("aiGenerating")).size(), 1);
        QVERIFY(visible<QPushButton>(panel, QStringLiteral("generateVariations")).isEmpty());
        QVERIFY(QTest::qWaitFor([&] { return !visible<QWidget>(panel, QStringLiteral("aiVariations")).isEmpty(); }, 5000));
        QCOMPARE(visible<AiVariationCard>(panel, QStringLiteral("variationCard")).size(), 3);
        QCOMPARE(visible<ChoiceButton>(panel, QStringLiteral("variationTick")).size(), 3);
        // Only the matrix variation has no editor, so its answers label is the first one visible.
        QCOMPARE(visible<QLabel>(panel, QStringLiteral("variationAnswers")).first()->text(), QStringLiteral("Answers: [1, 0, 2]"));

        // The multiple choice: tick option 3 and retype option 2.
        QList<ChoiceButton*> correct = visible<ChoiceButton>(panel, QStringLiteral("variationOptionCorrect"));
        QCOMPARE(correct.size(), 3);
        QVERIFY(correct[0]->isChecked());
        // Clicking the third option's tick adds "2" to the existing ["0"], as in optionTicks.
        correct[2]->click();
        QCOMPARE(editor->model().aiVariations()[0].correctAnswers(), QStringList({"0", "2"}));
        // Index 1 is the second option text field of the multiple-choice card.
        QLineEdit* option = visible<TextField>(panel, QStringLiteral("variationOptionText"))[1]->lineEdit();
        option->clear();
        QTest::keyClicks(option, QStringLiteral("5"));
        QCOMPARE(editor->model().aiVariations()[0].options()[1].text(), QStringLiteral("5"));

        // Untick the short answer: its fields go; tick it again: they come back with the edit.
        QLineEdit* answer = visible<TextField>(panel, QStringLiteral("variationShortAnswer")).first()->lineEdit();
        answer->clear();
        QTest::keyClicks(answer, QStringLiteral(" 12 "));
        // Unticking the short-answer variation hides its fields, which leaves two visible question
        // text areas instead of three.
        visible<ChoiceButton>(panel, QStringLiteral("variationTick"))[1]->click();
        QVERIFY(visible<TextField>(panel, QStringLiteral("variationShortAnswer")).isEmpty());
        QCOMPARE(visible<TextArea>(panel, QStringLiteral("variationQuestionText")).size(), 2);
        visible<ChoiceButton>(panel, QStringLiteral("variationTick"))[1]->click();
        // Ticking it again shows the field again, with the edit kept and trimmed from " 12 " to
        // "12".
        QCOMPARE(visible<TextField>(panel, QStringLiteral("variationShortAnswer")).first()->text(), QStringLiteral("12"));
        // The matrix variation is unticked, so the save returns the base question and the first
        // two variations.
        visible<ChoiceButton>(panel, QStringLiteral("variationTick"))[2]->click();

        editor->findChild<QPushButton*>(QStringLiteral("save"))->click();
        QVERIFY(finishes(result));
        const auto saved = result.result().value<QList<AssessmentQuestion>>();
        QCOMPARE(saved.size(), 3);
        QCOMPARE(saved[1].correctAnswers(), QStringList({"0", "2"}));
        QCOMPARE(saved[1].options()[1].text(), QStringLiteral("5"));
        QCOMPARE(saved[2].correctAnswers(), QStringList({"12"}));
        // Exactly one request was sent across the whole flow; ticking and editing sent none.
        QCOMPARE(deepSeek.requests().size(), 1);
    }
};

// QTEST_MAIN creates the application object the widget tests need and runs every private slot in
// order.
QTEST_MAIN(AiVariationPanelTest)
#include "tst_ai_variation_panel.moc"
