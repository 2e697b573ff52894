#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>

#include <functional>
#include <memory>

class QBuffer;
class QPdfDocument;

// A PDF's QtPdf work off the UI thread for one owner (a page view): its
// renderings and text reads run on one thread shared by every owner (QtPdf
// does one call at a time anyway), in the order they are asked for, each on
// a QPdfDocument of this worker's own that lives on that thread.
//
// The owner never waits for the work: a task holds the document, so when
// the owner goes (release()) a task under way finishes on its own and its
// result is dropped; the document goes on the worker thread after the last task.
//
//     auto worker = PdfWorker::create(bytes, this);
//     worker->run([](QPdfDocument& document) { return std::function<void()>(... the result ...); });
//     // in the owner's destructor (or when it shows another document):
//     PdfWorker::release(std::move(worker));
class PdfWorker : public std::enable_shared_from_this<PdfWorker> {
public:
    // What a task hands back: called on the owner's thread, unless the
    // owner has gone by then.
    using Reply = std::function<void()>;
    using Task = std::function<Reply(QPdfDocument& document)>;

    static std::shared_ptr<PdfWorker> create(const QByteArray& bytes, QObject* owner);
    ~PdfWorker();
    PdfWorker(const PdfWorker&) = delete;
    PdfWorker& operator=(const PdfWorker&) = delete;

    // Queues `task`; its reply (when it gives one) reaches the owner's thread.
    void run(Task task);
    // The owner is going: no reply reaches it any more, and the document
    // goes on the worker thread once the tasks queued before have run.
    // Returns at once.
    static void release(std::shared_ptr<PdfWorker> worker);

    // Deletes the objects, in this order, on the worker thread once the
    // tasks queued before have run (QtPdf takes one lock for every
    // document, so closing one on the UI thread would wait for a rendering
    // of another). They must have no parent. Returns at once.
    static void dispose(const QList<QObject*>& objects);

    // Runs every task queued so far to its end (for tests and the end of the program).
    static void waitForAll();

private:
    PdfWorker(const QByteArray& bytes, QObject* owner);
    QPdfDocument& document();
    void reply(Reply reply);

    QByteArray m_bytes;
    QMutex m_ownerMutex;
    QObject* m_owner;
    // Made and used on the worker thread only.
    std::unique_ptr<QBuffer> m_buffer;
    std::unique_ptr<QPdfDocument> m_document;
};
