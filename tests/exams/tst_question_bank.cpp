/*
 * Tests the course question bank screen against a scripted HTTP server and, in two cases, against
 * the local back-end. Each test opens the screen in a test app and waits until the bloc stops
 * loading. It then works the course, chapter and topic drop-downs and the card actions, and reads
 * the list back through the list model. The fixtures hold one course with a syllabus of chapters
 * and topics and one without, plus five questions covering filed, topic-less, empty-chapter and
 * unfiled cases. The server's request log shows how many fetches each step triggers.
 */
#include "platform/environment.h"
#include "presentation/features/exams/question_bank/question_bank_bloc.h"
#include "presentation/features/exams/question_bank/question_bank_screen.h"
#include "presentation/features/exams/question_bank/question_card_delegate.h"
#include "presentation/features/exams/question_bank/question_form_screen.h"
#include "presentation/features/exams/question_bank/question_list_model.h"
#include "support/card_list_clicks.h"
#include "support/child.h"
#include "support/settle.h"
#include "support/test_app.h"
#include "widgets/dropdown_field.h"
#include "widgets/floating_action_button.h"
#include "widgets/themed_label.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

namespace {

// The first course uses "id" and the second "_id", so the course list must accept either key. Only
// the first course has a syllabus, which is where the chapter and topic menus take their items
// from.
const QByteArray twoCourses = R"([
 {"id":"c-1","name":"Algebra","syllabus":[{"title":"Linear","topics":[{"title":"One"},{"title":"Two"}]},{"title":"Powers"}]},
 {"_id":"c-2","name":"Geometry"}
])";

// q3 has a chapter but no topic, q4 an empty chapter, and q5 neither a chapter nor marks. With
// "All Chapters" all five are listed; with Linear, only q1 and q2.
const QByteArray algebraQuestions = R"([
 {"_id":"q1","course":"c-1","chapter":"Linear","topic":"One","type":"MCQ_SINGLE","text":"A","marks":1},
 {"_id":"q2","course":"c-1","chapter":"Linear","topic":"Two","type":"SHORT_ANSWER","text":"B","marks":2},
 {"_id":"q3","course":"c-1","chapter":"Powers","type":"TRUE_FALSE","text":"C","marks":1},
 {"_id":"q4","course":"c-1","chapter":"","type":"MCQ_MULTI","text":"D","marks":3},
 {"_id":"q5","course":"c-1","type":"MCQ_SINGLE","text":"E"}
])";

// Reads questions through the screen's own list model rather than through view indexes, so the
// tests see exactly the filtered rows.
QuestionListModel* modelOf(QuestionBankScreen* bank) { return qobject_cast<QuestionListModel*>(bank->list()->model()); }

// Returns each listed question's text in row order, which is the order the assertions compare
// against.
QStringList listedTexts(QuestionBankScreen* bank)
{
    QStringList texts;
    QuestionListModel* model = modelOf(bank);
    for (int row = 0; row < model->rowCount(); ++row)
        texts.append(model->questionAt(row).text());
    return texts;
}

QStringList itemTexts(const QComboBox* menu)
{
    QStringList texts;
    for (int i = 0; i < menu->count(); ++i)
        texts.append(menu->itemText(i));
    return texts;
}

// Chooses the item `text` of a drop-down, as the user does.
void choose(QComboBox* menu, const QString& text)
{
    const int index = menu->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    menu->setCurrentIndex(index);
    // setCurrentIndex alone does not emit activated, which QComboBox emits only for user choices.
    // Emitting it by hand makes the screen handle the change as a user pick.
    Q_EMIT menu->activated(index);
}

// Waits up to ten seconds for the bloc's loading flag to clear. It returns false if the screen is
// still loading at the timeout.
bool settled(QuestionBankScreen* bank) { return QTest::qWaitFor([&] { return !bank->bloc().state().isLoading; }, 10000); }

} // namespace

// The course question bank: the course and its questions, the chapter and
// topic filters, deleting, and the list kept to the course chosen last.
class QuestionBankTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listsFirstCourseAndFilters()
    {
        TestApp app;
        TestHttpServer& server = app.server();
        server.on(QStringLiteral("GET /api/courses"), {200, twoCourses});
        server.on(QStringLiteral("GET /api/questions/course/c-1"), {200, algebraQuestions});
        QVERIFY(app.openPageHost({1000, 800}));
        auto* bank = app.open(new QuestionBankScreen);
        QVERIFY(settled(bank));

        // The first course is chosen without the user, and all its questions are listed.
        auto* course = child<DropdownField>(bank, QStringLiteral("courseMenu"));
        // The drop-down shows course names while its value is the course id, so these two checks
        // look at different sides of the same item.
        QCOMPARE(itemTexts(course), (QStringList{QStringLiteral("Algebra"), QStringLiteral("Geometry")}));
        QCOMPARE(course->currentValue(), QVariant(QStringLiteral("c-1")));
        QCOMPARE(listedTexts(bank), (QStringList{"A", "B", "C", "D", "E"}));

        auto* chapter = child<DropdownField>(bank, QStringLiteral("chapterFilter"));
        auto* topic = child<DropdownField>(bank, QStringLiteral("topicFilter"));
        QCOMPARE(itemTexts(chapter), (QStringList{"All Chapters", "Linear", "Powers"}));
        // With "All Chapters" chosen no topic list applies, so the topic filter stays disabled and
        // holds only its catch-all item.
        QVERIFY(!topic->isEnabled());
        QCOMPARE(itemTexts(topic), QStringList{"All Topics"});

        choose(chapter, QStringLiteral("Linear"));
        QCOMPARE(listedTexts(bank), (QStringList{"A", "B"}));
        QVERIFY(topic->isEnabled());
        QCOMPARE(itemTexts(topic), (QStringList{"All Topics", "One", "Two"}));
        choose(topic, QStringLiteral("Two"));
        QCOMPARE(listedTexts(bank), QStringList{"B"});

        // Another chapter clears the topic; a chapter without topics offers none.
        choose(chapter, QStringLiteral("Powers"));
        QCOMPARE(bank->bloc().state().selectedTopic, std::nullopt);
        QCOMPARE(topic->currentText(), QStringLiteral("All Topics"));
        QCOMPARE(itemTexts(topic), QStringList{"All Topics"});
        QCOMPARE(listedTexts(bank), QStringList{"C"});

        // "All Chapters" lists everything again, questions without a chapter included.
        choose(chapter, QStringLiteral("All Chapters"));
        QVERIFY(!topic->isEnabled());
        QCOMPARE(listedTexts(bank).size(), 5);
        // Chapter and topic filtering work on the list already fetched: after all these choices,
        // the course's questions were requested only once.
        QCOMPARE(server.requestsTo(QStringLiteral("GET /api/questions/course/c-1")).size(), 1);

        // A question without a chapter shows no chapter line.
        QCOMPARE(QuestionCardDelegate::filingLine(std::nullopt, QStringLiteral("One")), QString());
        QCOMPARE(QuestionCardDelegate::filingLine(QString(), std::nullopt), QString());
        QCOMPARE(QuestionCardDelegate::filingLine(QStringLiteral("Linear"), QString()), QStringLiteral("Chapter: Linear"));
        QCOMPARE(QuestionCardDelegate::filingLine(QStringLiteral("Linear"), QStringLiteral("One")),
                 QStringLiteral("Chapter: Linear • Topic: One"));
    }

    // A question's text is shown in full: a long one makes its card taller; a short one keeps the usual height.
    void longTextsAreShownInFull()
    {
        TestApp app;
        TestHttpServer& server = app.server();
        // Eight copies of the sentence with the trailing space trimmed, long enough to wrap at
        // this window width.
        const QByteArray text = QByteArray("Explain why the sum of two odd numbers is always even. ").repeated(8).trimmed();
        server.on(QStringLiteral("GET /api/courses"), {200, twoCourses});
        server.on(QStringLiteral("GET /api/questions/course/c-1"),
                  {200, R"([{"_id":"q1","course":"c-1","chapter":"Linear","type":"SHORT_ANSWER","text":")" + text + R"(","marks":1},)"
                        R"({"_id":"q2","course":"c-1","chapter":"Linear","type":"MCQ_SINGLE","text":"B","marks":2}])"});
        QVERIFY(app.openPageHost({1000, 800}));
        auto* bank = app.open(new QuestionBankScreen);
        QVERIFY(settled(bank));
        CardListView* list = bank->list();
        // Polled with QTRY because row heights can settle after the first paint. The row must be
        // more than 20 pixels taller than rowHeight, so a pixel or two of rounding cannot pass the
        // check.
        QTRY_VERIFY(list->visualRect(modelOf(bank)->index(0)).height() > QuestionCardDelegate::rowHeight + 20);
        QCOMPARE(list->visualRect(modelOf(bank)->index(1)).height(), QuestionCardDelegate::rowHeight);
    }

    void noCourses_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        // An empty list, an error status, and a success whose body is an object rather than an
        // array must all lead to the same empty screen.
        QTest::newRow("empty list") << 200 << QByteArray("[]");
        QTest::newRow("refused") << 500 << QByteArray(R"({"message":"down"})");
        QTest::newRow("not a list") << 200 << QByteArray(R"({"courses":[]})");
    }

    void noCourses()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        TestApp app;
        TestHttpServer& server = app.server();
        server.on(QStringLiteral("GET /api/courses"), {status, body});
        QVERIFY(app.openPageHost({1000, 800}));
        auto* bank = app.open(new QuestionBankScreen);
        QVERIFY(settled(bank));
        QVERIFY(!child<DropdownField>(bank, QStringLiteral("courseMenu"))->isVisible());
        QVERIFY(!child<DropdownField>(bank, QStringLiteral("chapterFilter"))->isVisible());
        QVERIFY(!child<FloatingActionButton>(bank, QStringLiteral("addQuestion"))->isVisible());
        QVERIFY(!child<QWidget>(bank, QStringLiteral("bulkUpload"))->isVisible());
        QVERIFY(child<ThemedLabel>(bank, QStringLiteral("emptyText"))->isVisible());
        // Only the course list was requested: with no course chosen, no question fetch is made.
        QCOMPARE(server.requests().size(), 1);
    }

    // Choosing another course empties the list at once: a failed fetch of the
    // new course shows nothing of the old one.
    void failedFetchAfterCourseChangeShowsNoOldQuestions()
    {
        TestApp app;
        TestHttpServer& server = app.server();
        server.on(QStringLiteral("GET /api/courses"), {200, twoCourses});
        server.on(QStringLiteral("GET /api/questions/course/c-1"), {200, algebraQuestions});
        server.on(QStringLiteral("GET /api/questions/course/c-2"), {500, R"({"message":"down"})"});
        QVERIFY(app.openPageHost({1000, 800}));
        auto* bank = app.open(new QuestionBankScreen);
        QVERIFY(settled(bank));
        // A chapter is chosen first so the test can confirm that the course change clears that
        // selection too.
        choose(child<DropdownField>(bank, QStringLiteral("chapterFilter")), QStringLiteral("Linear"));

        choose(child<DropdownField>(bank, QStringLiteral("courseMenu")), QStringLiteral("Geometry"));
        // Checked before settling: the chapter is cleared and the list emptied as soon as the
        // course changes, not when the reply arrives.
        QCOMPARE(bank->bloc().state().selectedChapter, std::nullopt);
        QVERIFY(listedTexts(bank).isEmpty());
        QVERIFY(settled(bank));
        QCOMPARE(bank->bloc().state().selectedCourseId, QStringLiteral("c-2"));
        QVERIFY(listedTexts(bank).isEmpty());
        QVERIFY(child<ThemedLabel>(bank, QStringLiteral("emptyText"))->isVisible());
        // The chapter menu is rebuilt from the new course, which has no syllabus, so only the
        // catch-all item remains.
        QCOMPARE(itemTexts(child<DropdownField>(bank, QStringLiteral("chapterFilter"))), QStringList{"All Chapters"});
    }

    // Against the local back-end, whose first course answers late: the
    // second course is chosen meanwhile, and the late reply never shows.
    void lateReplyForEarlierCourseIsDropped()
    {
        // The back-end starts with a setting that delays replies for course c-1, so that fetch is
        // still loading when the second course is chosen.
        LOCAL_BACKEND_APP(app, {QStringLiteral("KORVANI_DEV_SLOW_COURSES"), QStringLiteral("c-1:1500")});
        QVERIFY(app.openPageHost({1000, 800}));
        QVERIFY(app.signIn(QStringLiteral("tutor@korvani.test"), QStringLiteral("tutor123")));
        bool slowReplyCame = false;
        QObject watcher;
        // Listens on the shared network manager for the delayed reply, so the test knows when the
        // stale response has actually arrived instead of guessing a wait.
        connect(&Environment::instance().network(), &QNetworkAccessManager::finished, &watcher, [&](QNetworkReply* reply) {
            if (reply->url().path().endsWith(QLatin1String("/questions/course/c-1")))
                slowReplyCame = true;
        });
        auto* bank = app.open(new QuestionBankScreen);
        QTRY_COMPARE_WITH_TIMEOUT(bank->bloc().state().selectedCourseId, QStringLiteral("c-1"), 10000);
        QVERIFY(bank->bloc().state().isLoading);

        choose(child<DropdownField>(bank, QStringLiteral("courseMenu")), QStringLiteral("Geometry Essentials"));
        QVERIFY(settled(bank));
        const QStringList geometry = listedTexts(bank);
        QVERIFY(!geometry.isEmpty());
        // The first course's late reply has come, and has had its chance to show.
        QTRY_VERIFY_WITH_TIMEOUT(slowReplyCame, 15000);
        // settle lets any queued handling of the late reply run before the list is compared again.
        settle();
        QCOMPARE(listedTexts(bank), geometry);
        QuestionListModel* model = modelOf(bank);
        // Every listed row must belong to c-2. A stale c-1 reply that got through would put c-1
        // questions among the rows.
        for (int row = 0; row < model->rowCount(); ++row)
            QCOMPARE(model->questionAt(row).course(), QStringLiteral("c-2"));
    }

    // Against the local back-end: the delete icon removes the question at
    // once, and the refetched list keeps the filters.
    void deleteRefetchesWithFiltersKept()
    {
        LOCAL_BACKEND_APP(app);
        QVERIFY(app.openPageHost({1000, 800}));
        QVERIFY(app.signIn(QStringLiteral("tutor@korvani.test"), QStringLiteral("tutor123")));
        auto* bank = app.open(new QuestionBankScreen);
        QVERIFY(settled(bank));
        // The local back-end's data is expected to hold at least 100 questions for the first
        // course. The count is kept to check that exactly one disappears.
        const int allQuestions = int(bank->bloc().state().questions.size());
        QVERIFY(allQuestions >= 100);

        choose(child<DropdownField>(bank, QStringLiteral("chapterFilter")), QStringLiteral("Polynomials"));
        choose(child<DropdownField>(bank, QStringLiteral("topicFilter")), QStringLiteral("Identities"));
        QuestionListModel* model = modelOf(bank);
        const int filtered = model->rowCount();
        QVERIFY(filtered > 1);
        const QString deleted = model->questionAt(0).id();

        // Presses the remove action drawn by the card delegate on the first filtered row.
        QVERIFY(clickCardAction(bank->list(), 0, QuestionCardDelegate::remove));
        // The bloc's unfiltered question list shrinks by one after the refetch. Polling allows
        // time for both the delete and the fetch.
        QTRY_COMPARE_WITH_TIMEOUT(int(bank->bloc().state().questions.size()), allQuestions - 1, 10000);
        QVERIFY(settled(bank));
        QCOMPARE(bank->bloc().state().selectedChapter, QStringLiteral("Polynomials"));
        QCOMPARE(bank->bloc().state().selectedTopic, QStringLiteral("Identities"));
        QCOMPARE(model->rowCount(), filtered - 1);
        // The filters survive the refetch: every remaining row still has the chosen topic, and
        // none is the deleted question.
        for (int row = 0; row < model->rowCount(); ++row) {
            QVERIFY(model->questionAt(row).id() != deleted);
            QCOMPARE(model->questionAt(row).topic(), QStringLiteral("Identities"));
        }
    }

    // The form fetches the list again only when it closes with true; a
    // refused delete changes nothing.
    void refetchesOnlyAfterASave()
    {
        TestApp app;
        TestHttpServer& server = app.server();
        server.on(QStringLiteral("GET /api/courses"), {200, twoCourses});
        server.on(QStringLiteral("GET /api/questions/course/c-1"), {200, algebraQuestions});
        server.on(QStringLiteral("DELETE /api/questions/q1"), {403, R"({"message":"no"})"});
        QVERIFY(app.openPageHost({1000, 800}));
        auto* bank = app.open(new QuestionBankScreen);
        QVERIFY(settled(bank));
        // Counts GET requests for the course's questions, so each step can show whether it
        // refetched.
        const auto fetches = [&] { return server.requestsTo(QStringLiteral("GET /api/questions/course/c-1")).size(); };

        QVERIFY(clickCardAction(bank->list(), 0, QuestionCardDelegate::remove));
        // The three requests are the course list, the first question fetch and the refused DELETE.
        // roundTrip runs before the fetches are counted, so a refetch triggered by the refusal
        // would have had time to arrive.
        QVERIFY(server.waitForRequests(3));
        QVERIFY(roundTrip(server.origin()));
        QCOMPARE(fetches(), 1);
        QCOMPARE(listedTexts(bank).size(), 5);

        // The click lands a few pixels past the centre of the round button, inside its circle
        // rather than in a corner.
        QTest::mouseClick(child<FloatingActionButton>(bank, QStringLiteral("addQuestion")), Qt::LeftButton,
                          {}, QPoint(FloatingActionButton::diameter / 2 + 6, FloatingActionButton::diameter / 2 + 6));
        QTRY_VERIFY(qobject_cast<QuestionFormScreen*>(app.navigator().currentPage()));
        // pop() without a value closes the form as a cancel, which must not refetch.
        app.navigator().pop();
        QVERIFY(roundTrip(server.origin()));
        QCOMPARE(fetches(), 1);

        QVERIFY(clickCardAction(bank->list(), 1, QuestionCardDelegate::edit));
        QTRY_VERIFY(qobject_cast<QuestionFormScreen*>(app.navigator().currentPage()));
        // pop(true) reports a save, the only kind of close that refetches the list.
        app.navigator().pop(true);
        QTRY_COMPARE(fetches(), 2);
    }
};

QTEST_MAIN(QuestionBankTest)
#include "tst_question_bank.moc"
