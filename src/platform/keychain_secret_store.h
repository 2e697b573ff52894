#pragma once

#include "platform/memory_secret_store.h"
#include "platform/secret_store.h"

#include <QHash>
#include <QObject>
#include <QSet>

#include <functional>

namespace QKeychain {
class Job;
}

// Secrets in the operating system's credential store through QtKeychain
// (Secret Service on Linux, Credential Manager on Windows, Keychain on macOS).
//
// When the credential store cannot be reached, a written secret is kept in
// memory for the rest of the run and never written in the clear. Operations
// act in the order they are called, also when one is issued before the
// previous one has finished.
//
// Every operation is given `timeoutMs` to be answered. A credential store can
// hang without failing (a session bus that never replies, or a keyring that
// waits on an unlock prompt nobody sees); an operation that runs out of time
// counts as refused, and from then on the store is taken as unresponsive:
// reads answer from what was kept for the run, and writes and removals finish
// at once while still being handed to the credential store, in order, so it
// ends up as the user left it should it answer after all.
class KeychainSecretStore : public QObject, public SecretStore {
    Q_OBJECT

public:
    static constexpr int defaultTimeoutMs = 3000;

    explicit KeychainSecretStore(QString service, int timeoutMs = defaultTimeoutMs, QObject* parent = nullptr);

    Task<std::optional<QString>> read(const QString& key) override;
    Task<void> write(const QString& key, const QString& value) override;
    Task<void> remove(const QString& key) override;

    // Whether an operation has run out of time during this run.
    bool isUnresponsive() const { return m_unresponsive; }

private:
    struct Outcome {
        bool ok = false;
        bool notFound = false;
        QString message;
        QString text;   // what a read found
    };

    // Starts `job` and calls `done` once: with the job's outcome when it
    // finishes in time, else with a failure when the time is up. The job is
    // owned by nobody and deletes itself when it finishes, however late:
    // QtKeychain's backends call back into a job, so it must outlive them.
    void start(QKeychain::Job* job, std::function<void(const Outcome&)> done);
    // Counts the writes and removals of `key`; a finished write may only
    // change what is kept for the run when nothing was issued after it.
    quint64 nextChange(const QString& key);
    void keepForRun(const QString& key, const QString& value);
    void forgetForRun(const QString& key);

    QString m_service;
    int m_timeoutMs;
    bool m_unresponsive = false;
    MemorySecretStore m_runOnly;   // secrets the credential store refused
    QSet<QString> m_runOnlyKeys;
    QHash<QString, quint64> m_changes;
};
