#pragma once

// Shared by the tests of the question bank, the course question form, the
// bulk upload and the exam list: the screens on a navigator in a window that
// carries the root holders, signed in against a real server on loopback.

#include "app/root_scope.h"
#include "core/app_scope.h"
#include "core/json/json.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"
#include "widgets/card_list/card_list_view.h"
#include "providers/auth_provider.h"
#include "support/task_wait.h"
#include "support/test_environment.h"
#include "support/test_http_server.h"

#include <QLabel>
#include <QTest>

namespace course_bank_test {

template <typename T>
T* child(const QObject* parent, const QString& name)
{
    auto* found = parent->findChild<T*>(name);
    if (!found)
        qFatal("no %s named %s", T::staticMetaObject.className(), qPrintable(name));
    return found;
}

// The requests `server` received for "METHOD /api/path".
inline QList<TestHttpServer::Request> requestsTo(const TestHttpServer& server, const QString& methodAndPath)
{
    QList<TestHttpServer::Request> found;
    for (const auto& request : server.requests()) {
        if (QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path == methodAndPath)
            found.append(request);
    }
    return found;
}

// Scripts a sign-in of `role` on `server` (the reply's user, and a profile).
inline void scriptSignIn(TestHttpServer& server, const QString& role)
{
    const QByteArray user = R"({"_id":"u1","id":"u1","name":"Test User","email":"user@korvani.test","role":")"
                            + role.toLatin1() + R"("})";
    server.on(QStringLiteral("POST /api/auth/login"), {200, R"({"token":"t-1","user":)" + user + "}"});
    server.on(QStringLiteral("GET /api/auth/profile"), {200, R"({"id":"u1","name":"Test User","batches":[]})"});
}

// The text of the message bar on show in the window of `context`; empty when none.
inline QString messageBarText(const QWidget* context)
{
    const MessageBar* bar = MessageBar::current(context);
    return bar ? bar->text() : QString();
}

// Clicks the card action `id` of `row`, as the pointer would.
inline bool clickCardAction(CardListView* list, int row, int id)
{
    list->scrollTo(list->model()->index(row, 0));
    QCoreApplication::processEvents();
    const QRect place = list->actionRect(row, id);
    if (place.isEmpty())
        return false;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
    return true;
}

// Clicks the card of `row` away from its actions.
inline void clickCard(CardListView* list, int row)
{
    list->scrollTo(list->model()->index(row, 0));
    QCoreApplication::processEvents();
    const QRect card = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(card.left() + 30, card.center().y()));
}

struct PageHost {
    explicit PageHost(const QString& apiBaseUrl) : environment(apiBaseUrl)
    {
        createRootScope().release()->setParent(&window);
        navigator = new Navigator(new QLabel(QStringLiteral("first page")), &window);
        window.resize(1000, 800);
        navigator->resize(window.size());
        window.show();
    }

    // Signs in through the sign-in notifier; true once signed in.
    bool signIn(const QString& email, const QString& password)
    {
        const auto login = auth().login(email, password);
        return finishes(login) && !login.result().has_value();
    }

    template <typename Page>
    Page* open(Page* page)
    {
        navigator->push(page);
        QCoreApplication::processEvents();
        return page;
    }

    // Pushes `page`; the task gives what the page closes with.
    Task<QVariant> push(QWidget* page)
    {
        Task<QVariant> result = navigator->push(page);
        QCoreApplication::processEvents();
        return result;
    }

    AuthProvider& auth() { return AppScope::read<AuthProvider>(&window); }

    TestEnvironment environment;
    QWidget window;
    Navigator* navigator;
};

} // namespace course_bank_test
