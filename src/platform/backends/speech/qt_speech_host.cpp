/*
 * Keeps one QtSpeechHost and its QThread in file-level pointers, created by shared() on first call
 * and moved to that thread, so every call handed to post() runs there in the order posted.
 * engine() creates the QTextToSpeech lazily on that thread and forwards its signals. endThread()
 * destroys the engine on that thread before stopping it, and the next shared() starts the thread
 * again.
 */
#include "platform/backends/speech/qt_speech_host.h"

#include "core/async/worker_threads.h"

#include <QCoreApplication>
#include <QThread>

namespace {

QThread* hostThread = nullptr;
QtSpeechHost* host = nullptr;

} // namespace

void QtSpeechHost::endThread()
{
    if (!hostThread || !hostThread->isRunning())
        return;
    // Blocks until shutDown has run on the host thread, so the engine is deleted by the thread it
    // lives on before quit() ends that thread's event loop.
    QMetaObject::invokeMethod(host, [] { host->shutDown(); }, Qt::BlockingQueuedConnection);
    hostThread->quit();
    hostThread->wait();
}

QtSpeechHost& QtSpeechHost::shared()
{
    if (!host) {
        hostThread = new QThread;
        hostThread->setObjectName(QStringLiteral("Speech synthesis"));
        host = new QtSpeechHost;
        host->moveToThread(hostThread);
        // The engine closes and the thread ends when WorkerThreads stops
        // the threads; the host stays, and its thread starts again when
        // it is next used. Both go with the application object.
        static const WorkerThreads::StopHook stop(&QtSpeechHost::endThread);
        // The thread is ended before anything is deleted, so no posted call can run on a deleted
        // host.
        qAddPostRoutine([] {
            endThread();
            delete host;
            delete hostThread;
            host = nullptr;
            hostThread = nullptr;
        });
    }
    if (!hostThread->isRunning())
        hostThread->start();
    return *host;
}

QString QtSpeechHost::engineName()
{
#if defined(Q_OS_LINUX)
    return QStringLiteral("speechd");
#else
    return {};
#endif
}

void QtSpeechHost::post(std::function<void(QTextToSpeech*)> call)
{
    QMetaObject::invokeMethod(this, [this, call = std::move(call)] { call(engine()); }, Qt::QueuedConnection);
}

QTextToSpeech* QtSpeechHost::engine()
{
    // m_failure is never cleared, not even by shutDown, so after one failed creation each later
    // call re-emits unavailable and returns null without trying again.
    if (m_engine || !m_failure.isEmpty()) {
        if (!m_engine)
            Q_EMIT unavailable(m_failure);
        return m_engine;
    }
    const QString name = engineName();
    // An empty name selects the platform's default engine. The engine is parented to the host, so
    // it lives on the host's thread.
    auto* created = name.isEmpty() ? new QTextToSpeech(this) : new QTextToSpeech(name, this);
    if (created->state() == QTextToSpeech::Error) {
        m_failure = QStringLiteral("The speech engine could not start: ") + created->errorString();
        delete created;
        Q_EMIT unavailable(m_failure);
        return nullptr;
    }
    m_engine = created;
    connect(m_engine, &QTextToSpeech::stateChanged, this, &QtSpeechHost::stateChanged);
    connect(m_engine, &QTextToSpeech::errorOccurred, this,
            [this](QTextToSpeech::ErrorReason, const QString& message) { Q_EMIT errorOccurred(message); });
    return m_engine;
}

void QtSpeechHost::shutDown()
{
    if (m_engine) {
        m_engine->stop();
        delete m_engine;
        m_engine = nullptr;
    }
}
