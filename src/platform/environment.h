#pragma once

#include "core/config/build_settings.h"

#include <QtGlobal>

#include <functional>

#include <memory>

class HostWindowChannel;
class KeyValueStore;
class QNetworkAccessManager;
class QUrl;
class SecretStore;
class StoredToken;
struct FilePickRequest;

// What a reply from the REST server or DeepSeek may cost: a body larger than
// `maxReplyBytes`, or a connection that delivers nothing for
// `stallTimeoutMs`, ends the request as a transport failure.
struct NetworkLimits {
    qint64 maxReplyBytes = 32 * 1024 * 1024;
    int stallTimeoutMs = 60 * 1000;
};

// The process-wide services below the screens: the settings of the build, the
// key-value store, the secret storage with the stored token, the network
// access and the host window channel. main() (or a test) sets it up once; the
// static REST client and the holders reach it through instance().
class Environment {
public:
    static Environment& instance();

    // Replaces the services (tests use a temporary store and memory secrets).
    // Call before anything uses them; the stored token is recreated.
    void configure(BuildSettings settings, std::unique_ptr<KeyValueStore> store,
                   std::unique_ptr<SecretStore> secrets);

    const BuildSettings& settings();
    void setSettings(BuildSettings settings);

    const NetworkLimits& networkLimits();
    void setNetworkLimits(NetworkLimits limits);

    KeyValueStore& keyValueStore();
    SecretStore& secretStore();
    StoredToken& storedToken();
    QNetworkAccessManager& network();
    HostWindowChannel& hostWindow();

    // What hands an address to the system (the browser, or the application
    // that handles it); true when the system took it. Tests put a recorder
    // here, so nothing is ever opened on the machine running them.
    using UrlOpener = std::function<bool(const QUrl&)>;
    const UrlOpener& urlOpener();
    void setUrlOpener(UrlOpener opener);

    // What asks a person for a file to open: the chosen file's path, or empty
    // when they cancelled. Unset, the system's file dialog asks (FilePicker,
    // widgets/); tests put a chooser here, so no dialog ever waits for a
    // person.
    using FileChooser = std::function<QString(const FilePickRequest&)>;
    const FileChooser& fileChooser();
    void setFileChooser(FileChooser chooser);

private:
    Environment();
    ~Environment();
    void ensureConfigured();

    struct Services;
    std::unique_ptr<Services> m_services;
};
