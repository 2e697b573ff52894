#include "platform/keychain_secret_store.h"

#include <qt6keychain/keychain.h>

#include <QDebug>

// QtKeychain runs its jobs one after the other in the order they were
// started, so a read started after a write sees that write, unless the
// credential store refused it: then the read finds the secret kept for the run.

KeychainSecretStore::KeychainSecretStore(QString service, QObject* parent)
    : QObject(parent), m_service(std::move(service))
{
}

quint64 KeychainSecretStore::nextChange(const QString& key) { return ++m_changes[key]; }

Task<std::optional<QString>> KeychainSecretStore::read(const QString& key)
{
    if (m_runOnlyKeys.contains(key))
        return m_runOnly.read(key);

    Promise<std::optional<QString>> promise;
    auto* job = new QKeychain::ReadPasswordJob(m_service, this);
    job->setAutoDelete(true);
    job->setKey(key);
    connect(job, &QKeychain::Job::finished, this, [this, promise, job, key] {
        if (job->error() == QKeychain::NoError) {
            promise.finish(job->textData());
            return;
        }
        // A write issued before this read may have been refused meanwhile.
        if (m_runOnlyKeys.contains(key)) {
            m_runOnly.read(key).then(this, [promise](const std::optional<QString>& value) { promise.finish(value); });
            return;
        }
        if (job->error() != QKeychain::EntryNotFound)
            qDebug() << "Secret storage could not be read:" << job->errorString();
        promise.finish(std::nullopt);
    });
    job->start();
    return promise.task();
}

Task<void> KeychainSecretStore::write(const QString& key, const QString& value)
{
    const quint64 change = nextChange(key);
    Promise<void> promise;
    auto* job = new QKeychain::WritePasswordJob(m_service, this);
    job->setAutoDelete(true);
    job->setKey(key);
    job->setTextData(value);
    connect(job, &QKeychain::Job::finished, this, [this, promise, job, key, value, change] {
        const bool latest = m_changes.value(key) == change;
        if (job->error() == QKeychain::NoError) {
            if (latest) {
                m_runOnlyKeys.remove(key);
                m_runOnly.remove(key);
            }
        } else {
            qDebug() << "Secret storage unavailable, keeping the secret for this run only:" << job->errorString();
            if (latest) {
                m_runOnlyKeys.insert(key);
                m_runOnly.write(key, value);
            }
        }
        promise.finish();
    });
    job->start();
    return promise.task();
}

Task<void> KeychainSecretStore::remove(const QString& key)
{
    nextChange(key);
    m_runOnlyKeys.remove(key);
    m_runOnly.remove(key);

    Promise<void> promise;
    auto* job = new QKeychain::DeletePasswordJob(m_service, this);
    job->setAutoDelete(true);
    job->setKey(key);
    connect(job, &QKeychain::Job::finished, this, [promise, job] {
        if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound)
            qDebug() << "Secret storage could not remove an entry:" << job->errorString();
        promise.finish();
    });
    job->start();
    return promise.task();
}
