#pragma once

#include "platform/secret_store.h"

#include <QHash>

// Secrets kept in memory for the run only; nothing reaches the disk.
class MemorySecretStore : public SecretStore {
public:
    Task<std::optional<QString>> read(const QString& key) override;
    Task<void> write(const QString& key, const QString& value) override;
    Task<void> remove(const QString& key) override;

private:
    QHash<QString, QString> m_values;
};
