/*
 * Both waits count events instead of time: settle waits for queued calls to come round, and
 * roundTrip settles on both sides of one request sent through the client's own network access.
 */
#include "support/settle.h"

#include "platform/environment.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTest>
#include <QUrl>

void settle(int rounds)
{
    for (int round = 0; round < rounds; ++round) {
        bool ran = false;
        // A queued call runs only after everything posted before it, so its running shows this
        // round has drained.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [&ran] { ran = true; }, Qt::QueuedConnection);
        if (!QTest::qWaitFor([&ran] { return ran; }, 10000))
            qFatal("settle: the event loop did not come round in 10 s");
    }
}

bool roundTrip(const QString& origin, int timeoutMs)
{
    settle();   // requests queued to be sent go first
    QNetworkReply* reply = Environment::instance().network().get(QNetworkRequest(QUrl(origin + QLatin1String(roundTripPath))));
    const QPointer<QNetworkReply> watched = reply;
    // A reply deleted while waiting reads as null through the guarded pointer and counts as
    // answered.
    const bool answered = QTest::qWaitFor([&] { return !watched || watched->isFinished(); }, timeoutMs);
    if (watched)
        watched->deleteLater();
    settle();
    return answered;
}
