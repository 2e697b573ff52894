#include "services/disk_upload.h"

#include "platform/reply_body.h"
#include "services/http_reply.h"

#include <QCoreApplication>
#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QThread>

#include <functional>
#include <utility>

namespace DiskUpload {

namespace {

// The transfer, on the upload's thread: it builds its network access there,
// sends, and hands the answer to `deliver` (on that thread).
class Transfer : public QObject {
public:
    Transfer(Request request, std::function<void(ApiResponse)> deliver)
        : m_request(std::move(request)), m_deliver(std::move(deliver))
    {
    }

    void start()
    {
        auto* network = new QNetworkAccessManager(this);
        auto* multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType, this);
        for (const QHttpPart& part : std::as_const(m_request.parts))
            multipart->append(part);
        auto* file = new QFile(m_request.filePath, multipart);
        if (!file->open(QIODevice::ReadOnly)) {
            const QString name = m_request.filePath.section(QLatin1Char('/'), -1);
            return m_deliver(ApiResponse{0, {}, QStringLiteral("Cannot read %1: %2").arg(name, file->errorString()), {}});
        }
        m_request.filePart.setBodyDevice(file);
        multipart->append(m_request.filePart);
        m_reply = network->sendCustomRequest(m_request.request, m_request.method, multipart);
        multipart->setParent(m_reply);
        ReplyBody* body = ReplyBody::collect(m_reply, m_request.maxReplyBytes);
        connect(m_reply, &QNetworkReply::finished, this, [this, body] {
            ApiResponse response = HttpReply::responseOf(*m_reply, *body);
            m_reply->deleteLater();
            m_reply = nullptr;
            m_deliver(std::move(response));
        });
    }

    void abort()
    {
        if (m_reply)
            m_reply->abort();
    }

private:
    Request m_request;
    std::function<void(ApiResponse)> m_deliver;
    QNetworkReply* m_reply = nullptr;
};

// The caller's side of an upload: it holds the promise and the thread, and
// lets both go once the answer has come back.
class Courier : public QObject {
public:
    explicit Courier(Promise<ApiResponse> promise) : m_promise(std::move(promise)) {}

    void begin(Request request)
    {
        m_thread = new QThread;
        m_thread->setObjectName(QStringLiteral("disk upload"));
        QPointer<Courier> self(this);
        QObject* home = QCoreApplication::instance();
        m_transfer = new Transfer(std::move(request), [self, home](ApiResponse response) {
            // On the upload's thread: the answer goes back to the caller's.
            QMetaObject::invokeMethod(
                home, [self, response = std::move(response)]() mutable {
                    if (self)
                        self->deliver(std::move(response));
                },
                Qt::QueuedConnection);
        });
        m_transfer->moveToThread(m_thread);
        connect(m_thread, &QThread::finished, m_transfer, &QObject::deleteLater);
        connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
        // Abandoned: the transfer stops; its answer (a cancellation) ends the thread.
        m_promise.setCanceller([self] {
            if (self)
                self->abort();
        });
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
            abort();
            finish();
        });
        m_thread->start();
        QMetaObject::invokeMethod(m_transfer, &Transfer::start, Qt::QueuedConnection);
    }

private:
    // Stops the transfer while it runs; its answer (a cancellation) then comes back as any answer does.
    void abort()
    {
        if (!m_finished)
            QMetaObject::invokeMethod(m_transfer, &Transfer::abort, Qt::QueuedConnection);
    }

    void deliver(ApiResponse response)
    {
        m_promise.finish(std::move(response));
        finish();
    }

    // Ends the thread (the transfer goes with it) and this courier.
    void finish()
    {
        if (std::exchange(m_finished, true))
            return;
        m_thread->quit();
        m_thread->wait();
        deleteLater();
    }

    Promise<ApiResponse> m_promise;
    QThread* m_thread = nullptr;
    Transfer* m_transfer = nullptr;
    bool m_finished = false;
};

} // namespace

Task<ApiResponse> send(Request upload)
{
    Promise<ApiResponse> promise;
    Task<ApiResponse> task = promise.task();
    auto* courier = new Courier(std::move(promise));
    courier->begin(std::move(upload));
    return task;
}

} // namespace DiskUpload
