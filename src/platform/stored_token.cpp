#include "platform/stored_token.h"

#include "platform/key_value_store.h"
#include "platform/secret_store.h"

namespace {
QString keyName() { return QString::fromLatin1(StoredToken::key); }
} // namespace

StoredToken::StoredToken(SecretStore& secrets, KeyValueStore& store, QObject* parent)
    : QObject(parent), m_secrets(secrets), m_store(store)
{
}

Task<std::optional<QString>> StoredToken::read()
{
    if (m_known)
        return Task<std::optional<QString>>::ready(m_token);
    if (m_loading && !m_loading->isAbandoned())
        return m_loading->task();

    m_loading.emplace();
    const Task<std::optional<QString>> loading = m_loading->task();
    m_secrets.read(keyName()).then(this, [this](const std::optional<QString>& secret) {
        if (!m_known) { // a write or removal while loading wins
            m_token = secret ? secret : m_store.getString(keyName());
            m_known = true;
        }
        if (!m_loading)
            return; // an earlier load finished the waiters already
        auto promise = std::move(*m_loading);
        m_loading.reset();
        promise.finish(m_token);
    });
    return loading;
}

Task<void> StoredToken::write(const QString& token)
{
    m_token = token;
    m_known = true;
    // A plain entry left by an older client is superseded: drop it, so it can
    // never be read back in place of the new token.
    m_store.remove(keyName());
    return m_secrets.write(keyName(), token);
}

Task<void> StoredToken::remove()
{
    m_token.reset();
    m_known = true;
    m_store.remove(keyName());
    return m_secrets.remove(keyName());
}
