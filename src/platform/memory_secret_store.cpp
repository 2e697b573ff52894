/*
 * Keeps secrets in a hash in memory. Every call finishes at once and returns an already completed
 * task, and a missing key reads as nullopt.
 */
#include "platform/memory_secret_store.h"

Task<std::optional<QString>> MemorySecretStore::read(const QString& key)
{
    const auto found = m_values.constFind(key);
    return Task<std::optional<QString>>::ready(found == m_values.cend() ? std::nullopt : std::optional(*found));
}

Task<void> MemorySecretStore::write(const QString& key, const QString& value)
{
    m_values.insert(key, value);
    return Task<void>::ready();
}

Task<void> MemorySecretStore::remove(const QString& key)
{
    m_values.remove(key);
    return Task<void>::ready();
}
