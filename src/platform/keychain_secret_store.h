#pragma once

#include "platform/memory_secret_store.h"
#include "platform/secret_store.h"

#include <QHash>
#include <QObject>
#include <QSet>

// Secrets in the operating system's credential store through QtKeychain
// (Secret Service on Linux, Credential Manager on Windows, Keychain on macOS).
//
// When the credential store cannot be reached, a written secret is kept in
// memory for the rest of the run and never written in the clear. Operations
// act in the order they are called, also when one is issued before the
// previous one has finished.
class KeychainSecretStore : public QObject, public SecretStore {
    Q_OBJECT

public:
    explicit KeychainSecretStore(QString service, QObject* parent = nullptr);

    Task<std::optional<QString>> read(const QString& key) override;
    Task<void> write(const QString& key, const QString& value) override;
    Task<void> remove(const QString& key) override;

private:
    // Counts the writes and removals of `key`; a finished write may only
    // change what is kept for the run when nothing was issued after it.
    quint64 nextChange(const QString& key);

    QString m_service;
    MemorySecretStore m_runOnly;   // secrets the credential store refused
    QSet<QString> m_runOnlyKeys;
    QHash<QString, quint64> m_changes;
};
