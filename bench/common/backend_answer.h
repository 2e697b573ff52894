#pragma once

#include "common/figures.h"
#include "common/instant.h"
#include "platform/environment.h"

#include <QChildEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <utility>
#include <vector>

// How long the server took to answer the last request whose path holds
// `path`: from the moment its request went out whole to the moment its
// status and headers came back. A server that builds its whole reply before
// writing it (the local back-end) sends its headers with the first bytes of
// the body, so this is the server's own answering time, which a screen's
// time from the click leaves out.
//
//   BackendAnswer answer(QStringLiteral("/performances"));
//   ...click, wait for the frame...
//   const double client = painted.done.wallMsSince(clicked) - answer.answeringMs();
class BackendAnswer : public QObject {
public:
    explicit BackendAnswer(QString path) : m_path(std::move(path))
    {
        // The manager is the parent of each reply it makes: its ChildAdded
        // comes while the reply is being made, so it is read at the next turn.
        Environment::instance().network().installEventFilter(this);
    }
    ~BackendAnswer() override { Environment::instance().network().removeEventFilter(this); }

    Instant sent;
    Instant answered;

    void reset() { sent = answered = Instant(); }
    double answeringMs() const { return sent.isSet() && answered.isSet() ? answered.wallMsSince(sent) : 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded) {
            QPointer<QObject> child = static_cast<QChildEvent*>(event)->child();
            QTimer::singleShot(0, this, [this, child] {
                if (auto* reply = qobject_cast<QNetworkReply*>(child.data()))
                    follow(reply);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void follow(QNetworkReply* reply)
    {
        if (!reply->url().path().contains(m_path))
            return;
        reset();
        sent = Instant::now();   // at the latest; requestSent, when it comes, is exact
        connect(reply, &QNetworkReply::requestSent, this, [this] { sent = Instant::now(); });
        connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
            if (!answered.isSet())
                answered = Instant::now();
        });
    }

    QString m_path;
};

// The client's share of the time from the click over a benchmark's runs:
// the time to content less the back-end's answering time, against a target,
// with the first open of the run (the program's first large read) apart.
class ClientShare {
public:
    void add(double contentMs, double backendMs)
    {
        m_backend.push_back(backendMs);
        m_client.push_back(contentMs - backendMs);
    }

    void print(const char* screen, double targetMs) const
    {
        if (m_client.empty())
            return;
        printRow("from the click, less the back-end's answer", m_client, targetMs, 44);
        std::printf("  the first open of the run             %8.2f ms\n", m_client.front());
        std::printf("  the back-end's answering time         %8.2f ms  (slowest %7.2f ms)\n", median(m_backend), slowest(m_backend));
        std::printf("from-click %s backend_ms=%.0f client_ms=%.0f first_client_ms=%.0f\n", screen, median(m_backend), median(m_client),
                    m_client.front());
    }

private:
    std::vector<double> m_backend;
    std::vector<double> m_client;
};
