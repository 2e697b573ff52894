#pragma once

#include "core/async/task.h"

#include <QObject>
#include <QString>

#include <optional>

class KeyValueStore;
class SecretStore;

// The stored sign-in token, "auth_token".
//
// It lives in the protected secret storage; an "auth_token" entry left in the
// plain key-value store still counts when the protected storage holds none,
// and is removed with it. The first read loads it; after that this object
// mirrors what it wrote, so the REST client can read it for every request
// without a round trip to the credential store.
class StoredToken : public QObject {
    Q_OBJECT

public:
    static constexpr auto key = "auth_token";

    StoredToken(SecretStore& secrets, KeyValueStore& store, QObject* parent = nullptr);

    Task<std::optional<QString>> read();
    Task<void> write(const QString& token);
    Task<void> remove();

private:
    SecretStore& m_secrets;
    KeyValueStore& m_store;
    std::optional<QString> m_token;
    bool m_known = false;                                 // m_token mirrors the storage
    std::optional<Promise<std::optional<QString>>> m_loading;
};
