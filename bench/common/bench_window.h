#pragma once

#include "app/root_scope.h"
#include "common/instant.h"
#include "core/app_scope.h"
#include "platform/environment.h"
#include "providers/auth_provider.h"
#include "widgets/navigation/navigator.h"

#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>
#include <QWidget>

#include <cstdio>
#include <utility>

// The application's window as a benchmark drives it: the root holders, a
// navigator over a first page, shown (offscreen) at 1280 x 800. Make it after
// the test environment, which its holders read.
class BenchWindow {
public:
    BenchWindow()
    {
        createRootScope().release()->setParent(&m_window);
        m_navigator = new Navigator(new QLabel(QStringLiteral("first page")), &m_window);
        resize(1280, 800);
        m_window.show();
    }

    QWidget& widget() { return m_window; }
    Navigator& navigator() { return *m_navigator; }
    AuthProvider& auth() { return AppScope::read<AuthProvider>(&m_window); }

    // The window and its navigator.
    void resize(int width, int height)
    {
        m_window.resize(width, height);
        m_navigator->resize(m_window.size());
    }

    // Signs in through the window's AuthProvider; false, said on stderr, when
    // it fails or takes more than 10 seconds.
    bool signIn(const QString& email, const QString& password)
    {
        const auto login = auth().login(email, password);
        if (QTest::qWaitFor([&] { return login.isFinished(); }, 10000) && !login.result())
            return true;
        std::fprintf(stderr, "cannot sign in as %s\n", qPrintable(email));
        return false;
    }

private:
    QWidget m_window;
    Navigator* m_navigator = nullptr;
};

// Notes when the reply to a request whose path holds `path` has arrived
// whole (the network layer holds all its body), for as long as it lives.
class ReplyArrival : public QObject {
public:
    explicit ReplyArrival(QString path = {}) : m_path(std::move(path))
    {
        connect(&Environment::instance().network(), &QNetworkAccessManager::finished, this, [this](QNetworkReply* reply) {
            if (!m_path.isEmpty() && reply->url().path().contains(m_path)) {
                at = Instant::now();
                bytes = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
            }
        });
    }

    // Watches another path from now on.
    void watch(const QString& path) { m_path = path; }
    // Forgets the last arrival.
    void reset() { at = {}; }

    Instant at;
    qint64 bytes = 0;   // the reply's declared length

private:
    QString m_path;
};
