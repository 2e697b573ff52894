#include "platform/url_launcher.h"

#include "platform/environment.h"

namespace UrlLauncher {

bool launch(const QUrl& url)
{
    const auto& opener = Environment::instance().urlOpener();
    return url.isValid() && opener && opener(url);
}

bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

Outcome openWebAddress(const QUrl& url)
{
    if (!isWebAddress(url))
        return Outcome::notWebAddress;
    return launch(url) ? Outcome::opened : Outcome::failed;
}

} // namespace UrlLauncher
