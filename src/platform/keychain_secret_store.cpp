#include "platform/keychain_secret_store.h"

#include <qt6keychain/keychain.h>

#include <QDebug>

KeychainSecretStore::KeychainSecretStore(QString service, QObject* parent)
    : QObject(parent), m_service(std::move(service))
{
}

Task<std::optional<QString>> KeychainSecretStore::read(const QString& key)
{
    if (m_runOnlyKeys.contains(key))
        return m_runOnly.read(key);

    Promise<std::optional<QString>> promise;
    auto* job = new QKeychain::ReadPasswordJob(m_service, this);
    job->setAutoDelete(true);
    job->setKey(key);
    connect(job, &QKeychain::Job::finished, this, [promise, job] {
        if (job->error() == QKeychain::NoError) {
            promise.finish(job->textData());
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
    Promise<void> promise;
    auto* job = new QKeychain::WritePasswordJob(m_service, this);
    job->setAutoDelete(true);
    job->setKey(key);
    job->setTextData(value);
    connect(job, &QKeychain::Job::finished, this, [this, promise, job, key, value] {
        if (job->error() == QKeychain::NoError) {
            m_runOnlyKeys.remove(key);
            m_runOnly.remove(key);
        } else {
            qDebug() << "Secret storage unavailable, keeping the secret for this run only:" << job->errorString();
            m_runOnlyKeys.insert(key);
            m_runOnly.write(key, value);
        }
        promise.finish();
    });
    job->start();
    return promise.task();
}

Task<void> KeychainSecretStore::remove(const QString& key)
{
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
