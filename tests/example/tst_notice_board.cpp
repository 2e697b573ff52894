#include "presentation/features/notices/notice_board_model.h"
#include "presentation/features/notices/notice_board_screen.h"
#include "presentation/features/notices/notice_cards.h"
#include "providers/auth_provider.h"
#include "support/card_list_clicks.h"
#include "support/child.h"
#include "support/message_bar_text.h"
#include "support/task_wait.h"
#include "support/test_app.h"
#include "widgets/async_view.h"
#include "widgets/card_list/card_list_view.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"
#include "widgets/themed_label.h"

#include <QPushButton>
#include <QTest>

namespace {

// Opens the board on a page of its own and waits until its first load is over.
NoticeBoardScreen* openBoard(TestApp& app)
{
    auto* screen = new NoticeBoardScreen;
    app.push(screen);
    if (!QTest::qWaitFor([&] { return !screen->model().isLoading(); }, 10000))
        qFatal("the notices did not load");
    return screen;
}

} // namespace

// The notice board: its cards from the local back-end, dismissing one, and
// the failure, Retry and empty states against a scripted server.
class NoticeBoardTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listsAndDismissesNotices()
    {
        LOCAL_BACKEND_APP(app);
        QVERIFY(app.openPageHostAs(QStringLiteral("student")));

        NoticeBoardScreen* screen = openBoard(app);
        CardListView* list = screen->list();
        QVERIFY(list->isVisible());
        QCOMPARE(list->model()->rowCount(), 3);
        QCOMPARE(screen->model().notices().first().title(), QStringLiteral("Mock exams next week"));

        // The cross on the first card: gone from the list, and from the server.
        QVERIFY(clickCardAction(list, 0, NoticeCardDelegate::dismiss));   // where it is drawn
        QTRY_COMPARE(list->model()->rowCount(), 2);
        QCOMPARE(messageBarText(screen), QStringLiteral("Notice dismissed"));
        QCOMPARE(MessageBar::current(screen)->background(), MessageBar::successColor());
        app.navigator().pop();
        screen = openBoard(app);
        QCOMPARE(screen->list()->model()->rowCount(), 2);

        // A refusal keeps the list and says why.
        screen->model().dismiss(QStringLiteral("n-3"));
        QTRY_COMPARE(messageBarText(screen), QStringLiteral("Notice not found"));
        QCOMPARE(MessageBar::current(screen)->background(), MessageBar::errorColor());
        QCOMPARE(screen->list()->model()->rowCount(), 2);

        // On a page of its own the back arrow closes it.
        QTest::mouseClick(child<QAbstractButton>(screen, QStringLiteral("back")), Qt::LeftButton);
        QCOMPARE(app.navigator().depth(), 1);
    }

    // How the model words each kind of failure, without a screen.
    void loadFailuresAreWordedByTheBoard_data()
    {
        QTest::addColumn<int>("status");   // 0: nothing listens
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown");
        QTest::newRow("refused with a message") << 503 << QByteArray(R"({"message":"Closed today"})") << "Closed today";
        QTest::newRow("refused without one") << 500 << QByteArray("{}") << "Failed to load notices";
        QTest::newRow("unreadable") << 200 << QByteArray("<html>")
                                    << "Could not load the notices: the reply is not JSON";
        QTest::newRow("unreachable") << 0 << QByteArray() << "Could not load the notices: ";
    }

    void loadFailuresAreWordedByTheBoard()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, shown);
        TestApp app(status ? TestApp::Backend::scripted : TestApp::Backend::unreachable);
        if (status)
            app.server().on(QStringLiteral("GET /api/example/notices"), {status, body});

        NoticeBoardModel model;
        model.load();
        QVERIFY(model.isLoading());
        QTRY_VERIFY(!model.isLoading());
        const QString error = model.error().value_or(QString());
        if (status)
            QCOMPARE(error, shown);
        else   // and the transport's own text
            QVERIFY2(error.startsWith(shown) && error.size() > shown.size(), qPrintable(error));
        QVERIFY(model.notices().isEmpty());
    }

    void failureOffersRetryAndAnEmptyBoardSaysSo()
    {
        TestApp app;
        const QString list = QStringLiteral("GET /api/example/notices");
        app.server().on(list, {500, R"({"message":"The board is closed"})"});
        QVERIFY(app.openPageHost());

        NoticeBoardScreen* screen = openBoard(app);
        auto* view = qobject_cast<AsyncView*>(screen->body());
        QVERIFY(view);
        QCOMPARE(view->shown(), AsyncView::Shown::error);
        QCOMPARE(view->errorLabel()->text(), QStringLiteral("The board is closed"));

        app.server().on(list, {200, R"([{"_id":"n-1","title":"Open again","postedAt":"2025-03-03T09:30:00.000Z"}])"});
        QTest::mouseClick(child<QPushButton>(screen, QStringLiteral("retry")), Qt::LeftButton);
        QTRY_COMPARE(view->shown(), AsyncView::Shown::content);
        QCOMPARE(screen->list()->model()->rowCount(), 1);

        app.server().on(list, {200, "[]"});
        screen->model().load();
        QTRY_COMPARE(view->shown(), AsyncView::Shown::empty);
        QCOMPARE(child<ThemedLabel>(screen, QStringLiteral("emptyText"))->text(), QStringLiteral("No notices yet"));

        // An identifier goes into the path as one segment.
        const int sent = int(app.server().requests().size());
        screen->model().dismiss(QStringLiteral("a/b c"));
        QVERIFY(app.server().waitForRequests(sent + 1));
        QCOMPARE(app.server().lastRequest().path, QStringLiteral("/api/example/notices/a%2Fb%20c"));
    }
};

QTEST_MAIN(NoticeBoardTest)
#include "tst_notice_board.moc"
