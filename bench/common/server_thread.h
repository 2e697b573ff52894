#pragma once

#include "support/test_http_server.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <functional>

// A scripted server on loopback (TestHttpServer) whose sockets live on a
// thread of their own, as a real server is another process: writing a body
// of megabytes costs the window's thread nothing, and the body reaches the
// client in the pieces the connection carries. Script it in the constructor;
// it answers until destroyed.
class ServerThread {
public:
    explicit ServerThread(const std::function<void(TestHttpServer&)>& script)
    {
        m_thread.start();
        m_context.moveToThread(&m_thread);
        QMetaObject::invokeMethod(
            &m_context,
            [this, &script] {
                m_server = new TestHttpServer;
                script(*m_server);
                m_baseUrl = m_server->baseUrl();
            },
            Qt::BlockingQueuedConnection);
    }
    ~ServerThread()
    {
        QMetaObject::invokeMethod(&m_context, [this] { delete m_server; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }
    ServerThread(const ServerThread&) = delete;
    ServerThread& operator=(const ServerThread&) = delete;

    // "http://127.0.0.1:<port>/api".
    QString baseUrl() const { return m_baseUrl; }

private:
    QThread m_thread;
    QObject m_context;
    TestHttpServer* m_server = nullptr;
    QString m_baseUrl;
};
