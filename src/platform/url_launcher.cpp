#include "platform/url_launcher.h"

#include <QDesktopServices>

namespace UrlLauncher {

bool launch(const QUrl& url)
{
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

} // namespace UrlLauncher
