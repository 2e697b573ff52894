#pragma once

#include "platform/picked_file.h"

#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

class KeyValueStore;
class SecretStore;

// Points the process-wide services at throw-away ones for one test: a
// key-value store in a temporary folder, secrets in memory (or the given
// store), and the given REST base URL. Create one per test function, or in
// init(), so no test sees another's stored entries. Addresses the program
// asks the system to open are recorded instead (openedUrls()), and the
// system is never asked. Files asked for are the ones the test queued
// (queuePickedFile()); with none queued, the pick is cancelled.
class TestEnvironment {
public:
    explicit TestEnvironment(const QString& apiBaseUrl = QStringLiteral("http://127.0.0.1:9/api"));
    TestEnvironment(const QString& apiBaseUrl, std::unique_ptr<SecretStore> secrets);
    // Writes what the store still has to write (a change applyLater() left to
    // its writer thread) while the temporary folder is there: the process-wide
    // store lives on until another environment replaces it, and a write after
    // the folder is gone would make the folder again.
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;

    KeyValueStore& keyValueStore();
    SecretStore& secretStore();

    // The addresses handed to the system's opener, oldest first.
    const QList<QUrl>& openedUrls() const { return *m_openedUrls; }

    // The path the next file pick chooses (queued in order).
    void queuePickedFile(const QString& path) { m_picks->queued.append(path); }
    // What each file pick asked for, oldest first.
    const QList<FilePickRequest>& fileRequests() const { return m_picks->requests; }

private:
    QTemporaryDir m_folder;
    KeyValueStore* m_store = nullptr;   // the store this environment made
    std::shared_ptr<QList<QUrl>> m_openedUrls = std::make_shared<QList<QUrl>>();
    struct Picks {
        QStringList queued;
        QList<FilePickRequest> requests;
    };
    std::shared_ptr<Picks> m_picks = std::make_shared<Picks>();
};
