/*
 * Sends secret reads, writes and removals to QtKeychain jobs. Each job goes through start(), which
 * joins the job's finish and a timeout into one callback that runs once. A per-key change counter
 * lets a finishing write touch the in-memory run-only copy only if no later write or removal of
 * that key was issued. After any timeout the store is flagged unresponsive. From then on, reads
 * answer from m_runOnly, and writes and removals still start their jobs but finish at once.
 * m_runOnlyKeys marks which keys read() must take from memory.
 */
#include "platform/keychain_secret_store.h"

#include <qt6keychain/keychain.h>

#include <QDebug>
#include <QTimer>

#include <memory>

// QtKeychain runs its jobs one after the other in the order they were
// started, so a read started after a write sees that write, unless the
// credential store refused it: then the read finds the secret kept for the run.

KeychainSecretStore::KeychainSecretStore(QString service, int timeoutMs, QObject* parent)
    : QObject(parent), m_service(std::move(service)), m_timeoutMs(timeoutMs)
{
}

// The first change of a key gets 1, since operator[] inserts 0. For example, a write then a
// removal of one key get 1 and 2, so when the write finishes it sees 2 and knows it is no longer
// the latest.
quint64 KeychainSecretStore::nextChange(const QString& key) { return ++m_changes[key]; }

void KeychainSecretStore::keepForRun(const QString& key, const QString& value)
{
    m_runOnlyKeys.insert(key);
    m_runOnly.write(key, value);
}

void KeychainSecretStore::forgetForRun(const QString& key)
{
    m_runOnlyKeys.remove(key);
    m_runOnly.remove(key);
}

void KeychainSecretStore::start(QKeychain::Job* job, std::function<void(const Outcome&)> done)
{
    job->setAutoDelete(true);
    // This flag is shared by the finish handler and the timer, so whichever comes first decides
    // the outcome. A job that finishes after its timeout has its result dropped.
    auto settled = std::make_shared<bool>(false);
    auto settle = [settled, done = std::move(done)](const Outcome& outcome) {
        if (*settled)
            return;
        *settled = true;
        done(outcome);
    };
    connect(job, &QKeychain::Job::finished, this, [job, settle] {
        Outcome outcome;
        outcome.ok = job->error() == QKeychain::NoError;
        outcome.notFound = job->error() == QKeychain::EntryNotFound;
        outcome.message = job->errorString();
        if (const auto* read = qobject_cast<const QKeychain::ReadPasswordJob*>(job))
            outcome.text = read->textData();
        settle(outcome);
    });
    QTimer::singleShot(m_timeoutMs, this, [this, settled, settle] {
        if (*settled)
            return;
        // Only the first timeout of the run is logged; every later one just settles as a failure.
        if (!m_unresponsive)
            qDebug() << "Secret storage did not answer within" << m_timeoutMs << "ms; keeping secrets for this run only";
        m_unresponsive = true;
        settle({false, false, QStringLiteral("no answer in time"), {}});
    });
    job->start();
}

Task<std::optional<QString>> KeychainSecretStore::read(const QString& key)
{
    // The keychain is not asked when it has stopped answering or when it refused an earlier write
    // of this key.
    if (m_unresponsive || m_runOnlyKeys.contains(key))
        return m_runOnly.read(key);

    Promise<std::optional<QString>> promise;
    auto* job = new QKeychain::ReadPasswordJob(m_service);
    job->setKey(key);
    start(job, [this, promise, key](const Outcome& outcome) {
        if (outcome.ok) {
            promise.finish(outcome.text);
            return;
        }
        // A write issued before this read may have been refused meanwhile.
        if (m_runOnlyKeys.contains(key)) {
            m_runOnly.read(key).then(this, [promise](const std::optional<QString>& value) { promise.finish(value); });
            return;
        }
        if (!outcome.notFound)
            qDebug() << "Secret storage could not be read:" << outcome.message;
        promise.finish(std::nullopt);
    });
    return promise.task();
}

Task<void> KeychainSecretStore::write(const QString& key, const QString& value)
{
    // The counter is taken before the job starts, so a write or removal issued later bumps it
    // before this job's callback compares.
    const quint64 change = nextChange(key);
    auto* job = new QKeychain::WritePasswordJob(m_service);
    job->setKey(key);
    job->setTextData(value);
    if (m_unresponsive) {
        // The value is kept in memory at once, and the job is still started so the credential
        // store receives the changes in call order.
        keepForRun(key, value);
        start(job, [](const Outcome&) {});
        return Task<void>::ready();
    }

    Promise<void> promise;
    start(job, [this, promise, key, value, change](const Outcome& outcome) {
        // An earlier write that finishes after a later change must not overwrite or drop the copy
        // kept for that later change.
        const bool latest = m_changes.value(key) == change;
        if (outcome.ok) {
            if (latest)
                forgetForRun(key);
        } else {
            qDebug() << "Secret storage unavailable, keeping the secret for this run only:" << outcome.message;
            if (latest)
                keepForRun(key, value);
        }
        promise.finish();
    });
    return promise.task();
}

Task<void> KeychainSecretStore::remove(const QString& key)
{
    // The bump makes any write still in flight see that it is stale, so it cannot put the removed
    // value back into memory.
    nextChange(key);
    forgetForRun(key);

    auto* job = new QKeychain::DeletePasswordJob(m_service);
    job->setKey(key);
    if (m_unresponsive) {
        start(job, [](const Outcome&) {});
        return Task<void>::ready();
    }

    Promise<void> promise;
    start(job, [promise](const Outcome& outcome) {
        // A missing entry counts as removed and is not logged.
        if (!outcome.ok && !outcome.notFound)
            qDebug() << "Secret storage could not remove an entry:" << outcome.message;
        promise.finish();
    });
    return promise.task();
}
