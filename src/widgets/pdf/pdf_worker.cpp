#include "widgets/pdf/pdf_worker.h"

#include "core/async/worker_threads.h"

#include <QBuffer>
#include <QMutexLocker>
#include <QPdfDocument>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

namespace {

QThreadPool* workerPool = nullptr;
QThread* workerThread = nullptr;

QThreadPool& pool()
{
    if (!workerPool) {
        workerPool = new QThreadPool;
        workerPool->setObjectName(QStringLiteral("pdfWorker"));
        // One thread that stays: every worker's document lives on it.
        workerPool->setMaxThreadCount(1);
        workerPool->setExpiryTimeout(-1);
        QSemaphore started;
        workerPool->start([&started] {
            workerThread = QThread::currentThread();
            started.release();
        });
        started.acquire();
        // QtPdf's library goes when the program ends: the tasks end first,
        // when WorkerThreads stops the threads (the thread is made again
        // for the next task).
        static const WorkerThreads::StopHook stop([] {
            delete workerPool;
            workerPool = nullptr;
            workerThread = nullptr;
        });
    }
    return *workerPool;
}

} // namespace

std::shared_ptr<PdfWorker> PdfWorker::create(const QByteArray& bytes, QObject* owner)
{
    return std::shared_ptr<PdfWorker>(new PdfWorker(bytes, owner));
}

PdfWorker::PdfWorker(const QByteArray& bytes, QObject* owner) : m_bytes(bytes), m_owner(owner) {}

PdfWorker::~PdfWorker() = default;

void PdfWorker::run(Task task)
{
    // The task holds the worker (and so the document) until it has run.
    pool().start([self = shared_from_this(), task = std::move(task)] {
        Reply reply = task(self->document());
        if (reply)
            self->reply(std::move(reply));
    });
}

void PdfWorker::release(std::shared_ptr<PdfWorker> worker)
{
    if (!worker)
        return;
    {
        QMutexLocker locker(&worker->m_ownerMutex);
        worker->m_owner = nullptr;
    }
    // The last hold on it is dropped on the worker thread, where its document lives.
    pool().start([worker = std::move(worker)]() mutable { worker.reset(); });
}

void PdfWorker::dispose(const QList<QObject*>& objects)
{
    QThreadPool& workers = pool();
    for (QObject* object : objects)
        if (object)
            object->moveToThread(workerThread);
    workers.start([objects] {
        for (QObject* object : objects)
            delete object;
    });
}

void PdfWorker::waitForAll()
{
    // Not QThreadPool::waitForDone(): it ends the thread, and the documents living on it with it.
    QSemaphore reached;
    pool().start([&reached] { reached.release(); });
    reached.acquire();
}

QPdfDocument& PdfWorker::document()
{
    if (!m_document) {
        m_buffer = std::make_unique<QBuffer>();
        m_buffer->setData(m_bytes);
        m_buffer->open(QIODevice::ReadOnly);
        m_document = std::make_unique<QPdfDocument>();
        m_document->load(m_buffer.get());
    }
    return *m_document;
}

void PdfWorker::reply(Reply reply)
{
    // Posted while the owner is known to be there; Qt drops the call if it goes before it runs.
    QMutexLocker locker(&m_ownerMutex);
    if (m_owner)
        QMetaObject::invokeMethod(m_owner, std::move(reply), Qt::QueuedConnection);
}
