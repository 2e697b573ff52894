#pragma once

#include <QObject>
#include <QString>
#include <QTextToSpeech>

#include <functional>

// The process's one Qt TextToSpeech engine, on a thread of its own: creating
// it connects to speech-dispatcher on Linux (starting it first if need be),
// which takes seconds, and must not hold up the window. Created on first use;
// the engine closes and its thread ends when WorkerThreads stops the threads
// (both start again when next used), and the host goes with the application
// object.
class QtSpeechHost : public QObject {
    Q_OBJECT

public:
    static QtSpeechHost& shared();

    // The engine's name: speech-dispatcher on Linux, the platform's default elsewhere.
    static QString engineName();

    // Runs `call` on the engine's thread with the engine, created first if need
    // be; with nullptr when it cannot be created (`unavailable` tells why).
    void post(std::function<void(QTextToSpeech*)> call);

Q_SIGNALS:
    // Emitted on the engine's thread; connect with a context to receive them on yours.
    void stateChanged(QTextToSpeech::State state);
    void errorOccurred(const QString& message);
    void unavailable(const QString& reason);

private:
    QtSpeechHost() = default;
    // Closes the engine and ends its thread (started again by the next shared()).
    static void endThread();
    QTextToSpeech* engine();
    void shutDown();

    QTextToSpeech* m_engine = nullptr;
    QString m_failure;
};
