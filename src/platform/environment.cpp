/*
 * Holds the process-wide services in one Services bundle owned by the singleton. The bundle is
 * filled by configure() or, on first access, by ensureConfigured() with defaults. Every accessor
 * configures first, so a getter or setter used before configure() installs the defaults. A later
 * configure() replaces the whole bundle, and references handed out earlier belong to the old
 * bundle and go with it. The network manager and the host window channel are created only when
 * first asked for.
 */
#include "platform/environment.h"

#include "platform/host_window_channel.h"
#include "platform/key_value_store.h"
#include "platform/keychain_secret_store.h"
#include "platform/stored_token.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QNetworkAccessManager>

struct Environment::Services {
    BuildSettings settings;
    NetworkLimits limits;
    std::unique_ptr<KeyValueStore> store;
    std::unique_ptr<SecretStore> secrets;
    // Declared after store and secrets, so it is destroyed before the two it was built on.
    std::unique_ptr<StoredToken> token;
    std::unique_ptr<QNetworkAccessManager> network;
    std::unique_ptr<HostWindowChannel> hostWindow;
    // The default hands the address to QDesktopServices, while fileChooser starts empty.
    UrlOpener urlOpener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    FileChooser fileChooser;
};

Environment& Environment::instance()
{
    static Environment environment;
    return environment;
}

Environment::Environment() = default;
Environment::~Environment() = default;

void Environment::configure(BuildSettings settings, std::unique_ptr<KeyValueStore> store,
                            std::unique_ptr<SecretStore> secrets)
{
    auto services = std::make_unique<Services>();
    services->settings = std::move(settings);
    services->store = std::move(store);
    services->secrets = std::move(secrets);
    // The token is built over this bundle's own store and secrets, so it is recreated each time
    // the services are replaced.
    services->token = std::make_unique<StoredToken>(*services->secrets, *services->store);
    m_services = std::move(services);

    // The services hold Qt objects: release them with the application object,
    // not at static destruction after it is gone.
    static const bool cleanupRegistered = [] {
        qAddPostRoutine([] { Environment::instance().m_services.reset(); });
        return true;
    }();
    Q_UNUSED(cleanupRegistered);
}

void Environment::ensureConfigured()
{
    if (!m_services) {
        // The defaults are settings from the build and environment, the store at its default path,
        // and the system keychain.
        configure(BuildSettings::fromBuildAndEnvironment(), std::make_unique<KeyValueStore>(),
                  std::make_unique<KeychainSecretStore>(QStringLiteral("Korvani math learning")));
    }
}

const BuildSettings& Environment::settings()
{
    ensureConfigured();
    return m_services->settings;
}

void Environment::setSettings(BuildSettings settings)
{
    ensureConfigured();
    m_services->settings = std::move(settings);
}

const NetworkLimits& Environment::networkLimits()
{
    ensureConfigured();
    return m_services->limits;
}

void Environment::setNetworkLimits(NetworkLimits limits)
{
    ensureConfigured();
    m_services->limits = limits;
}

KeyValueStore& Environment::keyValueStore()
{
    ensureConfigured();
    return *m_services->store;
}

SecretStore& Environment::secretStore()
{
    ensureConfigured();
    return *m_services->secrets;
}

StoredToken& Environment::storedToken()
{
    ensureConfigured();
    return *m_services->token;
}

QNetworkAccessManager& Environment::network()
{
    ensureConfigured();
    if (!m_services->network)
        m_services->network = std::make_unique<QNetworkAccessManager>();
    return *m_services->network;
}

HostWindowChannel& Environment::hostWindow()
{
    ensureConfigured();
    if (!m_services->hostWindow)
        m_services->hostWindow = std::make_unique<HostWindowChannel>();
    return *m_services->hostWindow;
}

const Environment::UrlOpener& Environment::urlOpener()
{
    ensureConfigured();
    return m_services->urlOpener;
}

void Environment::setUrlOpener(UrlOpener opener)
{
    ensureConfigured();
    m_services->urlOpener = std::move(opener);
}

const Environment::FileChooser& Environment::fileChooser()
{
    ensureConfigured();
    return m_services->fileChooser;
}

void Environment::setFileChooser(FileChooser chooser)
{
    ensureConfigured();
    m_services->fileChooser = std::move(chooser);
}
