/*
 * Points the process-wide Environment at throw-away services for one test. The store file lives in
 * the temporary folder, the secrets and base URL are the ones given, and the URL opener and file
 * chooser are replaced by closures that record into lists this object shares with them.
 */
#include "support/test_environment.h"

#include "platform/environment.h"
#include "platform/key_value_store.h"
#include "platform/memory_secret_store.h"

TestEnvironment::TestEnvironment(const QString& apiBaseUrl)
    : TestEnvironment(apiBaseUrl, std::make_unique<MemorySecretStore>())
{
}

TestEnvironment::TestEnvironment(const QString& apiBaseUrl, std::unique_ptr<SecretStore> secrets)
{
    BuildSettings settings = BuildSettings::fromBuildAndEnvironment();
    // Keeps the build's other settings and replaces only the base URL.
    settings.apiBaseUrl = apiBaseUrl;
    auto store = std::make_unique<KeyValueStore>(m_folder.filePath("store.ini"));
    // Kept before the store moves into Environment, so the destructor can tell whether it is still
    // the one in use.
    m_store = store.get();
    Environment::instance().configure(settings, std::move(store), std::move(secrets));
    Environment::instance().setUrlOpener([opened = m_openedUrls](const QUrl& url) {
        opened->append(url);
        return true;
    });
    Environment::instance().setFileChooser([picks = m_picks](const FilePickRequest& request) {
        picks->requests.append(request);
        // Queued paths are used first in, first out; an empty path cancels the pick.
        return picks->queued.isEmpty() ? QString() : picks->queued.takeFirst();
    });
}

TestEnvironment::~TestEnvironment()
{
    // A store that another environment replaced since is gone, and wrote what it had as it went.
    if (&Environment::instance().keyValueStore() == m_store)
        m_store->waitForWrites();
}

KeyValueStore& TestEnvironment::keyValueStore() { return Environment::instance().keyValueStore(); }
SecretStore& TestEnvironment::secretStore() { return Environment::instance().secretStore(); }
