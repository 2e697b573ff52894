#pragma once

#include <QTemporaryDir>

class KeyValueStore;
class SecretStore;

// Points the process-wide services at throw-away ones for one test: a
// key-value store in a temporary folder, secrets in memory (or the given
// store), and the given REST base URL. Create one per test function, or in
// init(), so no test sees another's stored entries.
class TestEnvironment {
public:
    explicit TestEnvironment(const QString& apiBaseUrl = QStringLiteral("http://127.0.0.1:9/api"));
    TestEnvironment(const QString& apiBaseUrl, std::unique_ptr<SecretStore> secrets);

    KeyValueStore& keyValueStore();
    SecretStore& secretStore();

private:
    QTemporaryDir m_folder;
};
