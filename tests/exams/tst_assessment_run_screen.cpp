// The assessment screen offscreen: the registration form's checks, the
// placement test from the form through a question to the results and the
// closing result, the back action refused among the questions (and allowed,
// after a confirmation, once the server refused the finished test), the writing
// pad beside the question or in a sheet, the preview's header, and the texts
// of the feedback banner, the result bands and the WhatsApp message.
#include "platform/environment.h"
#include "platform/key_value_store.h"
#include "presentation/features/exams/taking/assessment_results.h"
#include "presentation/features/exams/taking/assessment_taking_screen.h"
#include "presentation/features/exams/taking/pages/feedback_banner.h"
#include "presentation/features/exams/taking/pages/question_page.h"
#include "presentation/features/exams/taking/pages/registration_page.h"
#include "presentation/features/exams/taking/pages/results_page.h"
#include "support/child.h"
#include "support/question_fixtures.h"
#include "support/records.h"
#include "support/task_wait.h"
#include "support/test_app.h"
#include "support/widget_input.h"
#include "widgets/error_box.h"
#include "widgets/latex_rich_text.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"
#include "widgets/primary_button.h"
#include "widgets/text_field.h"
#include "widgets/writing_pad/writing_pad_widget.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUrlQuery>

namespace {

// Two questions served for the grade routes. q1 is an MCQ_SINGLE whose right answer is option
// index "0" (the text "2"). q2 is a MATCHING question with two untitled items on each side, right
// in the order "0","1". Two questions make the counter read "of 2", and after grading the second
// one the page offers finishAssessment instead of nextQuestion.
const QByteArray twoQuestions =
    R"([{"_id":"q1","type":"MCQ_SINGLE","text":"1+1?","options":[{"text":"2"},{"text":"3"}],"correctAnswers":["0"]},)"
    R"({"_id":"q2","type":"MATCHING","text":"Match","options":[{},{}],"rightOptions":[{},{}],"correctAnswers":["0","1"]}])";

} // namespace

// The widget tests each build their own TestApp, so server routes, navigator pages and stored
// progress do not carry from one slot to the next. The last two slots call AssessmentResults
// directly and need no window.
class AssessmentRunScreenTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // No routes are registered, so any request sent by a failed check would show up in requests().
    void theRegistrationFormChecksItsFields()
    {
        TestApp app;
        QVERIFY(app.openPageHost());
        auto* screen = new AssessmentTakingScreen;
        app.push(screen);
        auto* page = child<RegistrationPage>(screen, QStringLiteral("registrationPage"));
        auto* grade = child<QComboBox>(page, QStringLiteral("grade"));
        // Twelve grades with Grade 1 at index 0, so index k means grade k+1. The next test relies
        // on this.
        QCOMPARE(grade->count(), 12);
        QCOMPARE(grade->itemText(0), QStringLiteral("Grade 1"));
        QCOMPARE(grade->itemText(11), QStringLiteral("Grade 12"));
        QCOMPARE(grade->currentText(), QStringLiteral("Grade 1"));

        auto* name = child<TextField>(page, QStringLiteral("fullName"));
        auto* number = child<TextField>(page, QStringLiteral("whatsappNumber"));
        // Seven digits are rejected as a phone number, and the empty name fails at the same time.
        // Both errors show after one click.
        typeInto(number, QStringLiteral("1234567"));
        QTest::mouseClick(child<QPushButton>(page, QStringLiteral("startTest")), Qt::LeftButton);
        QCOMPARE(name->errorText(), QStringLiteral("Please enter your name"));
        QCOMPARE(number->errorText(), QStringLiteral("Please enter a valid phone number"));
        // Both checks must refuse before anything is sent.
        QVERIFY(app.server().requests().isEmpty());

        // "Back" leaves the form.
        QTest::mouseClick(child<QPushButton>(page, QStringLiteral("registrationBack")), Qt::LeftButton);
        // Depth 1 means the screen has been popped off the navigator.
        QVERIFY(QTest::qWaitFor([&app] { return app.navigator().depth() == 1; }));
    }

    // A full registered run: the form, two questions, the submission and the results page.
    void aPlacementTestFromTheFormToTheResults()
    {
        TestApp app;
        // The number in the route path must equal the typed number. "taken": false lets the test
        // start.
        app.server().on(QStringLiteral("GET /api/assessment-submissions/check-phone/9876543210"), {200, R"({"taken":false})"});
        // grade/8 because the combo is set to index 7 below.
        app.server().on(QStringLiteral("GET /api/assessment-questions/grade/8"), {200, twoQuestions});
        app.server().on(QStringLiteral("POST /api/assessment-submissions/submit"), {201, "{}"});
        // 1280 by 800 is wide enough for isWide(), so the pad starts beside the question.
        QVERIFY(app.openPageHost({1280, 800}));
        auto* screen = new AssessmentTakingScreen;
        // closed finishes when the screen is popped. Its value is checked at the end.
        const Task<QVariant> closed = app.push(screen);

        auto* form = child<RegistrationPage>(screen, QStringLiteral("registrationPage"));
        typeInto(child<TextField>(form, QStringLiteral("fullName")), QStringLiteral("Asha"));
        typeInto(child<TextField>(form, QStringLiteral("whatsappNumber")), QStringLiteral("9876543210"));
        auto* grade = child<QComboBox>(form, QStringLiteral("grade"));
        // QComboBox does not emit activated for setCurrentIndex, so the test emits it to make the
        // form take the grade.
        grade->setCurrentIndex(7);
        Q_EMIT grade->activated(7);
        QTest::mouseClick(child<QPushButton>(form, QStringLiteral("startTest")), Qt::LeftButton);
        // Starting is asynchronous (the phone check, then the question fetch), so the test waits
        // for the question page.
        QVERIFY(QTest::qWaitFor([screen] { return shown<QuestionPage>(screen, QStringLiteral("questionPage")); }));
        auto* page = shown<QuestionPage>(screen, QStringLiteral("questionPage"));
        QCOMPARE(child<QLabel>(page, QStringLiteral("questionCounter"))->text(), QStringLiteral("Question 1 of 2"));
        QCOMPARE(child<QLabel>(page, QStringLiteral("score"))->text(), QStringLiteral("Score: 0"));
        QCOMPARE(child<QLabel>(page, QStringLiteral("instruction"))->text(), QStringLiteral("Choose one answer:"));

        // A wide window starts with the pad beside the question; the button takes it away.
        QVERIFY(page->isWide());
        QVERIFY(shown<WritingPadWidget>(page, QStringLiteral("writingPadBeside")));
        auto* padButton = child<QPushButton>(page, QStringLiteral("writingPadButton"));
        QCOMPARE(padButton->text(), QStringLiteral("Hide Writing Screen"));
        padButton->click();
        QVERIFY(!shown<WritingPadWidget>(page, QStringLiteral("writingPadBeside")));
        QCOMPARE(padButton->text(), QStringLiteral("Writing Screen"));

        // No going back among the questions.
        QTest::keyClick(screen, Qt::Key_Escape);
        // Escape leaves the screen on top and shows a message instead.
        QCOMPARE(app.navigator().currentPage(), screen);
        QVERIFY(MessageBar::current(screen));
        QCOMPARE(MessageBar::current(screen)->text(), QStringLiteral("You cannot go back during the assessment test."));

        // Nothing chosen: refused; chosen: graded, with its banner and the way on.
        QTest::mouseClick(child<QPushButton>(page, QStringLiteral("submitAnswer")), Qt::LeftButton);
        QCOMPARE(MessageBar::current(screen)->text(), QStringLiteral("Please select or write an answer first!"));
        // The answer is set on the model rather than by clicking an option. "0" matches q1's
        // correctAnswers.
        screen->run().setCurrentAnswers({QStringLiteral("0")});
        QTest::mouseClick(child<QPushButton>(page, QStringLiteral("submitAnswer")), Qt::LeftButton);
        auto* banner = shown<FeedbackBanner>(page, QStringLiteral("feedbackBanner"));
        QVERIFY(banner && banner->isCorrect());
        QCOMPARE(child<QLabel>(page, QStringLiteral("score"))->text(), QStringLiteral("Score: 1"));
        // After grading, submitAnswer is hidden and nextQuestion takes its place.
        QVERIFY(!shown<QPushButton>(page, QStringLiteral("submitAnswer")));
        QTest::mouseClick(shown<QPushButton>(page, QStringLiteral("nextQuestion")), Qt::LeftButton);

        // The MATCHING question, graded wrong when the shuffle left it out of order.
        QCOMPARE(child<QLabel>(page, QStringLiteral("questionCounter"))->text(), QStringLiteral("Question 2 of 2"));
        // The banner from the previous question is cleared for the new one.
        QVERIFY(!shown<FeedbackBanner>(page, QStringLiteral("feedbackBanner")));
        // {"1","0"} against correctAnswers {"0","1"}: the order differs, so the answer is graded
        // wrong.
        screen->run().setCurrentAnswers({QStringLiteral("1"), QStringLiteral("0")});
        QTest::mouseClick(child<QPushButton>(page, QStringLiteral("submitAnswer")), Qt::LeftButton);
        banner = shown<FeedbackBanner>(page, QStringLiteral("feedbackBanner"));
        QVERIFY(banner && !banner->isCorrect());
        // The options have no text, so the pairs fall back to "Item n" and "Match n" labels.
        QCOMPARE(child<LatexRichText>(banner, QStringLiteral("correctAnswer"))->text(),
                 QStringLiteral("Item 1 ➔ Match 1, Item 2 ➔ Match 2"));
        // On the last question the way on is finishAssessment rather than nextQuestion.
        QTest::mouseClick(shown<QPushButton>(page, QStringLiteral("finishAssessment")), Qt::LeftButton);

        // Finishing posts the submission (answered 201), and the results page shows after the
        // reply.
        QVERIFY(QTest::qWaitFor([screen] { return shown<ResultsPage>(screen, QStringLiteral("resultsPage")); }));
        auto* results = shown<ResultsPage>(screen, QStringLiteral("resultsPage"));
        // 1 of 2 correct is 50 percent, and bandFor(50) below gives the same "Well Done!".
        QCOMPARE(child<QLabel>(results, QStringLiteral("bandTitle"))->text(), QStringLiteral("Well Done!"));
        QVERIFY(shown<QPushButton>(results, QStringLiteral("sendWhatsApp")));
        QTest::keyClick(screen, Qt::Key_Escape);   // allowed again
        QVERIFY(finishes(closed));
        // Leaving with Escape closes with no value, unlike closeAndContinue, which closes with
        // true.
        QVERIFY(!closed.result().isValid());
    }

    // Once the server has refused the finished test, the back action asks
    // first: "Stay" keeps the test, "Leave Test" closes it.
    void aRefusedTestCanBeLeftAfterAConfirmation()
    {
        // This run is driven through the model, skipping the form widgets.
        TestApp app;
        app.server().on(QStringLiteral("GET /api/assessment-submissions/check-phone/9876543210"), {200, R"({"taken":false})"});
        // No grade is set on the model here, and the question request is expected for grade 1.
        app.server().on(QStringLiteral("GET /api/assessment-questions/grade/1"), {200, twoQuestions});
        // A 400 with a message makes the final submission fail, which is the refused state under
        // test.
        app.server().on(QStringLiteral("POST /api/assessment-submissions/submit"), {400, R"({"message":"you already taken the test"})"});
        QVERIFY(app.openPageHost({800, 900}));
        auto* screen = new AssessmentTakingScreen;
        const Task<QVariant> closed = app.push(screen);
        AssessmentRunModel& run = screen->run();
        run.setName(QStringLiteral("Asha"));
        run.setWhatsapp(QStringLiteral("9876543210"));
        QVERIFY(finishes(run.startTest()));
        // Each pass answers only if no answer is present, grades, and moves on. On the second
        // pass, nextQuestion ends the test and posts the submission that the server refuses.
        for (int k = 0; k < 2; ++k) {
            if (run.currentAnswers().isEmpty())
                run.setCurrentAnswers({QStringLiteral("0")});
            run.submitAnswer();
            QVERIFY(finishes(run.nextQuestion()));
        }
        // After the refusal, the model allows the test to be left.
        QVERIFY(run.canLeaveRefusedTest());

        QTest::keyClick(screen, Qt::Key_Escape);
        // Escape now opens a confirmation dialog instead of the "cannot go back" message.
        QDialog* dialog = waitForShown<QDialog>(app.window());
        QVERIFY(dialog);
        QVERIFY(dialog->findChild<QLabel*>() != nullptr);
        QVERIFY(labelTexts(dialog).contains(AssessmentRunModel::leaveRefusedText));
        QVERIFY(clickButton(dialog, QStringLiteral("Stay")));
        // "Stay" closes the dialog and keeps the screen on top.
        QTRY_VERIFY(!app.window().findChild<QDialog*>());
        QCOMPARE(app.navigator().currentPage(), screen);

        QTest::keyClick(screen, Qt::Key_Escape);
        dialog = waitForShown<QDialog>(app.window());
        QVERIFY(dialog);
        QVERIFY(clickButton(dialog, QStringLiteral("Leave Test")));
        QVERIFY(finishes(closed));
        // Leaving removes the stored questions from the key-value store.
        QVERIFY(!Environment::instance().keyValueStore().contains(AssessmentProgressKeys::questions));
    }

    // Preview run: one question given directly, no registration, closed from the results page.
    void closeAndContinueClosesWithTrue()
    {
        TestApp app;
        QVERIFY(app.openPageHost({800, 900}));
        // Options holding one question with the rest empty skip the form. The question page is
        // shown as soon as the screen is pushed, with no wait.
        auto* screen = new AssessmentTakingScreen(AssessmentRunOptions{
            recordFrom<AssessmentQuestion>(R"({"type":"SHORT_ANSWER","text":"2+2?","correctAnswers":["4"]})"),
            std::nullopt,
            std::nullopt,
            {}});
        const Task<QVariant> closed = app.push(screen);
        auto* page = shown<QuestionPage>(screen, QStringLiteral("questionPage"));
        QVERIFY(page);
        // A preview: a back arrow instead of the counter, no score; narrow: the pad is a sheet.
        QVERIFY(shown<QWidget>(page, QStringLiteral("previewBack")));
        QVERIFY(!page->findChild<QLabel*>(QStringLiteral("questionCounter")));
        QVERIFY(!page->findChild<QLabel*>(QStringLiteral("score")));
        // An 800-pixel-wide window is narrow, so the pad is offered as a sheet behind the "Writing
        // Pad" button.
        QVERIFY(!page->isWide());
        auto* padButton = child<QPushButton>(page, QStringLiteral("writingPadButton"));
        QCOMPARE(padButton->text(), QStringLiteral("Writing Pad"));
        QVERIFY(!shown<WritingPadWidget>(page, QStringLiteral("writingPadBeside")));

        // The band below reads "Outstanding!", which bandFor gives at 100, so the entry "2+2" is
        // expected to count as correct against "4".
        screen->run().setCurrentAnswerEntry(0, QStringLiteral("2+2"));
        QTest::mouseClick(child<QPushButton>(page, QStringLiteral("submitAnswer")), Qt::LeftButton);
        QTest::mouseClick(shown<QPushButton>(page, QStringLiteral("finishAssessment")), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([screen] { return shown<ResultsPage>(screen, QStringLiteral("resultsPage")); }));
        auto* results = shown<ResultsPage>(screen, QStringLiteral("resultsPage"));
        QCOMPARE(child<QLabel>(results, QStringLiteral("bandTitle"))->text(), QStringLiteral("Outstanding!"));
        // Without registration there is no WhatsApp button.
        QVERIFY(!results->findChild<QPushButton*>(QStringLiteral("sendWhatsApp")));
        QTest::mouseClick(child<QPushButton>(results, QStringLiteral("closeAndContinue")), Qt::LeftButton);
        QVERIFY(finishes(closed));
        // closeAndContinue closes the screen with true.
        QCOMPARE(closed.result(), QVariant(true));
    }

    // A tap anywhere on the figure opens the zoom dialog; the zoom icon lies on the figure's lower right corner.
    void aTapOnTheFigureOpensTheZoom()
    {
        TestApp app;
        QVERIFY(app.openPageHost({800, 900}));
        // The figure is an SVG given inline, marked with isSvg.
        auto* screen = new AssessmentTakingScreen(AssessmentRunOptions{
            recordFrom<AssessmentQuestion>(R"({"type":"SHORT_ANSWER","text":"Area?","questionImage":"<svg xmlns='http://www.w3.org/2000/svg'/>","isSvg":true,"correctAnswers":["4"]})"),
            std::nullopt, std::nullopt, {}});
        // The screen is pushed on the navigator directly, and processEvents lets it lay out before
        // the geometry is read.
        app.navigator().push(screen);
        QCoreApplication::processEvents();
        auto* page = shown<QuestionPage>(screen, QStringLiteral("questionPage"));
        QVERIFY(page);
        auto* figure = child<QWidget>(page, QStringLiteral("questionFigure"));
        auto* zoom = child<QWidget>(page, QStringLiteral("zoomFigure"));
        // The zoom icon is a sibling of the figure, laid over it, so both geometries share one
        // coordinate space.
        QCOMPARE(zoom->parentWidget(), figure->parentWidget());
        QVERIFY(figure->geometry().contains(zoom->geometry()));
        // The icon's right and bottom edges lie within 8 pixels of the figure's.
        QVERIFY(zoom->geometry().right() >= figure->geometry().right() - 8 && zoom->geometry().bottom() >= figure->geometry().bottom() - 8);

        // (20, 20) is near the upper left, away from the icon, so the figure itself opens the
        // dialog.
        QTest::mouseClick(figure, Qt::LeftButton, {}, QPoint(20, 20));
        QTRY_VERIFY(app.window().findChild<QDialog*>());
    }

    void correctAnswerTexts_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("text");
        // Short answer: only the first answer is shown, wrapped in $ for LaTeX.
        QTest::newRow("short") << QByteArray(R"({"type":"SHORT_ANSWER","correctAnswers":["\\frac{1}{2}","0.5"]})")
                               << QStringLiteral("$\\frac{1}{2}$");
        // No correctAnswers gives an empty string.
        QTest::newRow("short none") << QByteArray(R"({"type":"SHORT_ANSWER"})") << QString();
        // Indexes may be numbers or strings. Option 1 has no text and shows "Item 2". "9" is out
        // of range and "x" is not a number, and both are dropped.
        QTest::newRow("mcq") << QByteArray(R"({"type":"MCQ_MULTI","options":[{"text":"a"},{},{"text":"c"}],"correctAnswers":[1,"2","9","x"]})")
                             << QStringLiteral("Item 2, c");
        // Ordering joins the option texts in answer order with ➔.
        QTest::newRow("ordering") << QByteArray(R"({"type":"ORDERING","options":[{"text":"a"},{"text":"b"}],"correctAnswers":["1","0"]})")
                                  << QStringLiteral("b ➔ a");
        // Each answer is a row, and its value is a column in rightOptions. Row 0 with "0" gives "7
        // ➔ Prime". Row 1 has no text and is shown as "Row 2", and its column 5 is out of range,
        // so nothing follows the arrow.
        QTest::newRow("matrix mcq") << QByteArray(R"({"type":"MATRIX_MCQ","options":[{"text":"7"},{}],"rightOptions":[{"text":"Prime"}],"correctAnswers":["0","5"]})")
                                    << QStringLiteral("7 ➔ Prime, Row 2 ➔ ");
        QTest::newRow("values") << QByteArray(R"({"type":"INLINE_SELECT","correctAnswers":["3","4"]})") << QStringLiteral("Values: 3, 4");
        // "n1-n2" gives "A ➔ Point" because n2 has no label. The unknown n9 also shows as "Point".
        // "bad" has no dash and is dropped.
        QTest::newRow("geometric") << QByteArray(R"({"type":"GEOMETRIC","geometryNodes":[{"id":"n1","label":"A"},{"id":"n2"}],"correctAnswers":["n1-n2","n1-n9","bad"]})")
                                   << QStringLiteral("Connect: A ➔ Point, A ➔ Point");
    }
    void correctAnswerTexts()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, text);
        QCOMPARE(AssessmentResults::correctAnswerDisplay(AssessmentQuestion(*Json::parseObject(json))), text);
    }

    void bandsAndTheWhatsAppMessage()
    {
        // The three bands are checked at 100, 50 and 33.3 percent.
        QCOMPARE(AssessmentResults::bandFor(100).title, QStringLiteral("Outstanding!"));
        QCOMPARE(AssessmentResults::bandFor(50).title, QStringLiteral("Well Done!"));
        QCOMPARE(AssessmentResults::bandFor(100.0 / 3).title, QStringLiteral("Good Effort!"));

        // Spaces are removed and a 91 prefix is added to a ten-digit number.
        QCOMPARE(AssessmentResults::whatsAppNumber(QStringLiteral("98765 43210")), QStringLiteral("919876543210"));
        // Surrounding spaces and the "+" are dropped, leaving digits that already start with 91.
        QCOMPARE(AssessmentResults::whatsAppNumber(QStringLiteral(" +91 9876543210 ")), QStringLiteral("919876543210"));
        // A ten-digit number that already starts with 91 gets no second prefix.
        QCOMPARE(AssessmentResults::whatsAppNumber(QStringLiteral("9123456789")), QStringLiteral("9123456789"));

        // The name is trimmed. 2 of 3 is shown as 66.7 percent, with one decimal.
        const QString text = AssessmentResults::whatsAppText(QStringLiteral(" Asha "), 7, 2, 3);
        QCOMPARE(text, QStringLiteral("Hello Asha!\n\nI have successfully completed my Korvani Assessment Test for Grade 7.\n\n"
                                      "My Score: 2 / 3 (66.7%)\n\nThank you!"));
        // The number is percent-encoded into a single path segment, so "/", "?" and "#" cannot
        // change the path, the query or the fragment.
        const QUrl url = AssessmentResults::whatsAppUrl(QStringLiteral("https://wa.me"), QStringLiteral("91/../x?y#z"), text);
        QCOMPARE(url.host(), QStringLiteral("wa.me"));
        QCOMPARE(url.path(QUrl::FullyEncoded), QStringLiteral("/91%2F..%2Fx%3Fy%23z"));
        QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded), text);
        // No registration (practice): an empty name and no number.
        QCOMPARE(AssessmentResults::whatsAppUrl(QStringLiteral("https://wa.me"), QString(), QStringLiteral("Hi")).toString(),
                 QStringLiteral("https://wa.me/?text=Hi"));
    }
};

// QTEST_MAIN builds a QApplication, which the widget tests need.
QTEST_MAIN(AssessmentRunScreenTest)
#include "tst_assessment_run_screen.moc"
