/*
 * Tests two things: BulkQuestionText, which turns tagged plain text into CourseQuestion records,
 * and BulkQuestionUploadScreen, which parses pasted text, files it under a chapter and topic and
 * posts it to /api/questions/bulk. The parser tests compare the results as compact JSON through
 * jsonOf, so both key order and values are checked. A seeded random run feeds the parser mixed
 * fragments to look for crashes. The screen tests drive real widgets against the test server and
 * read the message bar for each outcome: success, refusal, unreachable server and an empty parse.
 */
#include "presentation/features/exams/question_bank/bulk_question_parser.h"
#include "presentation/features/exams/question_bank/bulk_question_upload_screen.h"
#include "support/child.h"
#include "support/message_bar_text.h"
#include "support/task_wait.h"
#include "support/test_app.h"
#include "widgets/text_area_field.h"

#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>

namespace {

// Course "c-1" with an empty chapter and topic. parsesTheFormat removes those keys before
// comparing, so only the course is checked against this value.
const BulkQuestionText::Filing filing{QStringLiteral("c-1"), QString(), QString()};

// Parsed questions as compact JSON, keys in their order.
QByteArray jsonOf(const QList<CourseQuestion>& questions) { return Json::write(JsonRecord::arrayOf(questions)); }

} // namespace

// The bulk question text format and the page that uploads it.
class BulkQuestionUploadTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The sample is pinned at 501 characters and 31 line feeds, so any edit to it fails here
    // first. Each of the four questions carries the chapter "Ch" and the topic "" from the filing.
    // The answers are option texts such as "4", not indexes.
    void sampleGivesFourExactQuestions()
    {
        const QList<CourseQuestion> questions =
            BulkQuestionText::parse(BulkQuestionText::sample(), {QStringLiteral("c-9"), QStringLiteral("Ch"), QString()});
        QCOMPARE(BulkQuestionText::sample().size(), 501);
        QCOMPARE(BulkQuestionText::sample().count(QLatin1Char('\n')), 31);
        QCOMPARE(jsonOf(questions),
                 QByteArray(R"([)"
                            R"({"course":"c-9","type":"MCQ_SINGLE","chapter":"Ch","topic":"","marks":2,"text":"What is 2 + 2?","options":["3","4","5","6"],"correctAnswers":["4"]},)"
                            R"({"course":"c-9","type":"TRUE_FALSE","chapter":"Ch","topic":"","marks":1,"text":"A circle has 360 degrees.","options":[],"correctAnswers":["True"]},)"
                            R"({"course":"c-9","type":"SHORT_ANSWER","chapter":"Ch","topic":"","marks":5,"text":"Explain the process of photosynthesis in 2-3 sentences.","options":[],"correctAnswers":["Photosynthesis is the process..."]},)"
                            R"({"course":"c-9","type":"MCQ_MULTI","chapter":"Ch","topic":"","marks":3,"text":"Which of the following are planets?","options":["Earth","Moon","Mars","Sun"],"correctAnswers":["Earth","Mars"]})"
                            R"(])"));
    }

    void parsesTheFormat_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("expected");   // the questions as JSON, without course, chapter and topic

        // Helper that adds one data row from a name, the input text and the expected JSON.
        const auto row = [](const char* name, const QString& text, const QByteArray& expected) {
            QTest::newRow(name) << text << expected;
        };
        // With no TYPE and no MARKS, the question defaults to SHORT_ANSWER worth 1 mark.
        row("defaults: short answer worth one mark", QStringLiteral("[QUESTION] Why?"),
            R"([{"type":"SHORT_ANSWER","marks":1,"text":"Why?","options":[],"correctAnswers":[]}])");
        // Without a "---" separator, everything is one block, and the later QUESTION replaces the
        // earlier one.
        row("no separator: one block",
            QStringLiteral("[QUESTION] First\n[QUESTION] Second\n[OPTION] a\n[OPTION] b\n[ANSWER] b"),
            R"([{"type":"SHORT_ANSWER","marks":1,"text":"Second","options":["a","b"],"correctAnswers":["b"]}])");
        // A "---" line followed by trailing spaces still separates. Blocks with no QUESTION
        // produce nothing.
        row("empty blocks between separators skipped", QStringLiteral("---\n\n---  \n[QUESTION] Q\n---\n---"),
            R"([{"type":"SHORT_ANSWER","marks":1,"text":"Q","options":[],"correctAnswers":[]}])");
        row("\"---\" mid-line cuts the question; the rest has no QUESTION and is dropped",
            QStringLiteral("[QUESTION] a---b\n[ANSWER] c"),
            R"([{"type":"SHORT_ANSWER","marks":1,"text":"a","options":[],"correctAnswers":[]}])");
        row("\"---\" mid-line, the rest with its own QUESTION", QStringLiteral("[QUESTION] one --- [QUESTION] two"),
            R"([{"type":"SHORT_ANSWER","marks":1,"text":"one","options":[],"correctAnswers":[]},)"
            R"({"type":"SHORT_ANSWER","marks":1,"text":"two","options":[],"correctAnswers":[]}])");
        row("MARKS with a TYPE tag on its line: one mark, no type",
            QStringLiteral("[MARKS] 3 [TYPE] MCQ_SINGLE\n[QUESTION] Q"),
            R"([{"type":"SHORT_ANSWER","marks":1,"text":"Q","options":[],"correctAnswers":[]}])");
        // A tag takes its value only from the rest of its own line. An empty QUESTION value drops
        // the whole block, even though an answer follows.
        row("a value on the next line is empty: the question is dropped", QStringLiteral("[QUESTION]\nWhat?\n[ANSWER] 1"), "[]");
        row("an option or answer on the next line adds an empty entry",
            QStringLiteral("[QUESTION] Q\n[OPTION]\nx\n[ANSWER]\ny"),
            R"([{"type":"SHORT_ANSWER","marks":1,"text":"Q","options":[""],"correctAnswers":[""]}])");
        row("CRLF line breaks", QStringLiteral("[TYPE] MCQ_MULTI\r\n[MARKS] 4\r\n[QUESTION] Q\r\n[OPTION] x\r\n[ANSWER] x\r\n"),
            R"([{"type":"MCQ_MULTI","marks":4,"text":"Q","options":["x"],"correctAnswers":["x"]}])");
        row("lower-case tags and tags with digits are plain text",
            QStringLiteral("[question] lower\n[QUESTION2] digits\n[type] MCQ_SINGLE\n[QUESTION] Kept"),
            R"([{"type":"SHORT_ANSWER","marks":1,"text":"Kept","options":[],"correctAnswers":[]}])");
        row("a question over two lines keeps its first", QStringLiteral("[QUESTION] Line one\nline two"),
            R"([{"type":"SHORT_ANSWER","marks":1,"text":"Line one","options":[],"correctAnswers":[]}])");
        row("marks that are not a whole number are one", QStringLiteral("[MARKS] 2.5\n[QUESTION] Q"),
            R"([{"type":"SHORT_ANSWER","marks":1,"text":"Q","options":[],"correctAnswers":[]}])");
        // Marks may be negative, and the type is any text, stored without checking.
        row("a later TYPE and MARKS replace earlier ones; the type is kept as written",
            QStringLiteral("[TYPE] A\n[MARKS] 2\n[TYPE] ESSAY\n[MARKS] -3\n[QUESTION] Q"),
            R"([{"type":"ESSAY","marks":-3,"text":"Q","options":[],"correctAnswers":[]}])");
        row("a tag after text on its line, unknown tags ignored", QStringLiteral("note: [QUESTION] Q\n[HINT] h"),
            R"([{"type":"SHORT_ANSWER","marks":1,"text":"Q","options":[],"correctAnswers":[]}])");
        // U+2028 (the Unicode line separator) ends a value the same way "\n" does.
        row("Unicode line separator ends a value", QStringLiteral("[QUESTION] Q") + QChar(0x2028) + QStringLiteral("more"),
            R"([{"type":"SHORT_ANSWER","marks":1,"text":"Q","options":[],"correctAnswers":[]}])");
        row("nothing to parse", QStringLiteral("just text\n\n"), "[]");
    }

    void parsesTheFormat()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, expected);
        // Collects each question's JSON with its filing keys removed, so the rows stay short.
        JsonArray shown;
        for (const CourseQuestion& question : BulkQuestionText::parse(text, filing)) {
            // Every parsed question takes its course from the filing passed to parse.
            QCOMPARE(question.course(), QStringLiteral("c-1"));
            JsonObject json = question.json();
            for (const char* key : {"course", "chapter", "topic"})
                json.remove(QLatin1String(key));
            shown.append(json);
        }
        QCOMPARE(Json::write(shown), expected);
    }

    // Random text, with the format's own pieces mixed in, parses without a
    // crash and keeps only questions with a text.
    void randomTextNeverBreaksTheParser()
    {
        // The fragments cover the tags, one unknown tag, each line-break form, "-" next to "---",
        // a 20-digit number, U+2029, a lone high surrogate and a non-ASCII letter.
        const QStringList pieces = {QStringLiteral("["), QStringLiteral("]"), QStringLiteral("---"), QStringLiteral("-"),
                                    QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\r"), QStringLiteral(" "),
                                    QStringLiteral("[QUESTION]"), QStringLiteral("[OPTION]"), QStringLiteral("[ANSWER]"),
                                    QStringLiteral("[MARKS]"), QStringLiteral("[TYPE]"), QStringLiteral("[A_B]"),
                                    QStringLiteral("99999999999999999999"), QStringLiteral("x"), QString(QChar(0x2029)),
                                    QString(QChar(0xD83D)), QStringLiteral("é")};
        // A fixed seed makes every run produce the same 2000 texts, so a failure repeats.
        QRandomGenerator random(20261214);
        for (int run = 0; run < 2000; ++run) {
            QString text;
            const int length = random.bounded(60);
            for (int i = 0; i < length; ++i) {
                // About one piece in four is a random UTF-16 code unit from 0x20 up to, but not
                // including, 0x3000. The other pieces are drawn from the list above.
                text += random.bounded(4) == 0 ? QString(QChar(char16_t(random.bounded(0x20, 0x3000))))
                                               : pieces.at(random.bounded(int(pieces.size())));
            }
            for (const CourseQuestion& question : BulkQuestionText::parse(text, filing)) {
                // On failure, the generated text is printed with the message.
                QVERIFY2(!question.text().isEmpty(), qPrintable(text));
                // A question's text never spans lines, whichever line-break form was fed in.
                QVERIFY(!question.text().contains(QLatin1Char('\n')));
            }
        }
    }

    // Only 201 counts as success and closes the page. A 200 is treated as a refusal. A refusal
    // without a message shows "Error", and a body that is not a JSON object gives the connection
    // error message.
    void uploadsWhatWasParsed_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("closed");

        QTest::newRow("created") << 201 << QByteArray(R"({"message":"ok"})") << QStringLiteral("Questions uploaded successfully!") << true;
        QTest::newRow("200 counts as refused")
            << 200 << QByteArray(R"({"message":"Wrong status"})") << QStringLiteral("Failed to upload: Wrong status") << false;
        QTest::newRow("refused without a message") << 400 << QByteArray("{}") << QStringLiteral("Failed to upload: Error") << false;
        QTest::newRow("refused with a body that is not an object")
            << 500 << QByteArray("<html>oops</html>") << QStringLiteral("Error connecting to server") << false;
    }

    void uploadsWhatWasParsed()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        QFETCH(bool, closed);

        TestApp app;

        TestHttpServer& server = app.server();
        // The bulk route answers with the status and body of the current row.
        server.on(QStringLiteral("POST /api/questions/bulk"), {status, reply});
        QVERIFY(app.openPageHost({1000, 800}));
        // A course with one chapter, "Linear", which has two topics, "One" and "Two".
        const CourseRecord course(*Json::parseObject(
            R"({"id":"c-1","name":"Algebra","syllabus":[{"title":"Linear","topics":[{"title":"One"},{"title":"Two"}]}]})"));
        auto* page = new BulkQuestionUploadScreen(QStringLiteral("c-1"), course);
        const Task<QVariant> closing = app.push(page);

        // Nothing parsed yet: nothing is sent.
        auto* save = child<QPushButton>(page, QStringLiteral("saveAll"));
        QVERIFY(!save->isVisible());

        auto* chapter = child<QComboBox>(page, QStringLiteral("chapter"));
        auto* topic = child<QComboBox>(page, QStringLiteral("topic"));
        // The topic box stays disabled until a chapter is chosen.
        QVERIFY(!topic->isEnabled());
        chapter->setCurrentIndex(0);
        // QComboBox emits activated only on a user choice, not on setCurrentIndex, so the signal
        // is emitted by hand for the page to react to.
        Q_EMIT chapter->activated(0);
        QVERIFY(topic->isEnabled());
        // Index 1 picks the topic "Two", which the parsed questions take below.
        Q_EMIT topic->activated(1);

        child<TextAreaField>(page, QStringLiteral("bulkInput"))->setText(BulkQuestionText::sample());
        QTest::mouseClick(child<QPushButton>(page, QStringLiteral("parse")), Qt::LeftButton);
        QCOMPARE(page->parsedQuestions().size(), 4);
        QCOMPARE(messageBarText(page), QStringLiteral("Parsed 4 questions successfully!"));
        // The save button appears after the parse, and the check polls until it does.
        QTRY_VERIFY(save->isVisible());
        QCOMPARE(page->parsedQuestions().first().chapter(), QStringLiteral("Linear"));
        QCOMPARE(page->parsedQuestions().first().topic(), QStringLiteral("Two"));

        QTest::mouseClick(save, Qt::LeftButton);
        // While the request is in flight, the page reports that it is uploading and disables save,
        // so a second click cannot send the questions twice.
        QVERIFY(page->isUploading());
        QVERIFY(!save->isEnabled());
        QVERIFY(server.waitForRequests(1));
        const auto body = Json::parseObject(server.lastRequest().body);
        QVERIFY(body);
        // The posted "questions" array is exactly the parsed list, filing included.
        QCOMPARE(Json::write(body->value(QLatin1String("questions"))), jsonOf(page->parsedQuestions()));
        // The window's message bar is read because the page may already have been closed on
        // success.
        QTRY_COMPARE(messageBarText(&app.window()), message);
        // The page is closed only for a success row.
        QCOMPARE(closing.isFinished(), closed);
        if (closed) {
            QVERIFY(finishes(closing));
            QCOMPARE(closing.result(), QVariant(true));
        } else {
            // The preview stays for another try, and the button comes back.
            QVERIFY(!page->isUploading());
            QVERIFY(save->isEnabled());
            QCOMPARE(page->parsedQuestions().size(), 4);
        }
    }

    void unreachableServerAndNothingParsed()
    {
        // Unreachable backend, and no course record, so there is no chapter box at all.
        TestApp app(TestApp::Backend::unreachable);
        QVERIFY(app.openPageHost({1000, 800}));
        auto* page = app.open(new BulkQuestionUploadScreen(QStringLiteral("c-1"), std::nullopt));
        QVERIFY(!page->findChild<QComboBox*>(QStringLiteral("chapter")));

        // A block with a TYPE but no QUESTION gives zero questions and the format hint.
        child<TextAreaField>(page, QStringLiteral("bulkInput"))->setText(QStringLiteral("[TYPE] MCQ_SINGLE\nno question"));
        QTest::mouseClick(child<QPushButton>(page, QStringLiteral("parse")), Qt::LeftButton);
        QCOMPARE(messageBarText(page), QStringLiteral("Could not parse any questions. Check format."));
        QVERIFY(page->parsedQuestions().isEmpty());

        child<TextAreaField>(page, QStringLiteral("bulkInput"))->setText(QStringLiteral("[QUESTION] Q"));
        QTest::mouseClick(child<QPushButton>(page, QStringLiteral("parse")), Qt::LeftButton);
        // Without a course the questions are filed under no chapter and no topic.
        QCOMPARE(page->parsedQuestions().first().chapter(), QString());
        QCOMPARE(page->parsedQuestions().first().topic(), QString());
        QTest::mouseClick(child<QPushButton>(page, QStringLiteral("saveAll")), Qt::LeftButton);
        QTRY_COMPARE(messageBarText(page), QStringLiteral("Error connecting to server"));
        QVERIFY(!page->isUploading());
        // Depth 2: the upload page is still open after the failed save.
        QCOMPARE(app.navigator().depth(), 2);
    }

    void sampleDialogCopiesTheFormat()
    {
        TestApp app(TestApp::Backend::unreachable);
        QVERIFY(app.openPageHost({1000, 800}));
        auto* page = app.open(new BulkQuestionUploadScreen(QStringLiteral("c-1"), std::nullopt));
        // The clipboard is preset so that the copied sample is shown to replace real content.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QTest::mouseClick(child<QPushButton>(page, QStringLiteral("format")), Qt::LeftButton);
        QDialog* dialog = waitForShown<QDialog>(app.window(), QStringLiteral("sampleFormatDialog"));
        QVERIFY(dialog);
        QCOMPARE(child<QPlainTextEdit>(dialog, QStringLiteral("sampleText"))->toPlainText(), BulkQuestionText::sample());
        // The icon copies without closing the dialog. The copyFormat button below closes it, which
        // deletes it, and the QPointer then becomes null.
        QTest::mouseClick(child<QAbstractButton>(dialog, QStringLiteral("copyFormatIcon")), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), BulkQuestionText::sample());
        QCOMPARE(messageBarText(&app.window()), QStringLiteral("Sample format copied to clipboard!"));
        QVERIFY(dialog->isVisible());
        QPointer<QDialog> watched(dialog);
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("copyFormat")), Qt::LeftButton);
        QTRY_VERIFY(!watched);
    }
};

// QTEST_MAIN with widgets and the clipboard needs a QApplication.
QTEST_MAIN(BulkQuestionUploadTest)
#include "tst_bulk_question_upload.moc"
