#pragma once

#include "core/async/task.h"

#include <QString>

#include <optional>

// The user's protected storage for secrets (the operating system's credential
// store). Every operation is asynchronous. A read of a key that is not there
// gives none; failures are never thrown: a store that cannot be reached
// behaves as an empty one, and what was written to it is kept for the run.
class SecretStore {
public:
    virtual ~SecretStore() = default;

    virtual Task<std::optional<QString>> read(const QString& key) = 0;
    virtual Task<void> write(const QString& key, const QString& value) = 0;
    virtual Task<void> remove(const QString& key) = 0;
};
