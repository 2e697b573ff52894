#include "platform/url_launcher.h"

#include "platform/environment.h"


#include <algorithm>
#include <array>

namespace UrlLauncher {

namespace {

// Schemes a link from outside never opens: they reach local or shared files,
// run script, or start system tools known to run code from a link.
constexpr std::array refusedSchemes{
    // local and shared files
    QLatin1String("file"), QLatin1String("smb"), QLatin1String("cifs"), QLatin1String("nfs"),
    QLatin1String("afp"), QLatin1String("dav"), QLatin1String("davs"), QLatin1String("webdav"),
    QLatin1String("jar"), QLatin1String("res"), QLatin1String("mhtml"), QLatin1String("mk"),
    QLatin1String("its"), QLatin1String("ms-its"), QLatin1String("ms-help"),
    // script and inline content
    QLatin1String("javascript"), QLatin1String("vbscript"), QLatin1String("jscript"),
    QLatin1String("livescript"), QLatin1String("data"), QLatin1String("blob"),
    // system tools that run what a link names
    QLatin1String("ms-msdt"), QLatin1String("search-ms"), QLatin1String("search"),
    QLatin1String("ms-search"), QLatin1String("ms-officecmd"), QLatin1String("ms-appinstaller"),
    QLatin1String("hcp"), QLatin1String("help"), QLatin1String("shell"), QLatin1String("ms-cxh"),
    QLatin1String("ms-cxh-full"),
};

} // namespace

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

bool isOpenableLink(const QUrl& url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    // No scheme: a path. One letter: a drive ("C:/Windows/...").
    if (scheme.size() < 2)
        return false;
    if (std::find(refusedSchemes.begin(), refusedSchemes.end(), scheme) != refusedSchemes.end())
        return false;
    // A web address without a host names nothing to open.
    if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && url.host().isEmpty())
        return false;
    return true;
}

Outcome openLink(const QUrl& url)
{
    if (!isOpenableLink(url))
        return Outcome::refused;
    return launch(url) ? Outcome::opened : Outcome::failed;
}

Outcome openWebAddress(const QUrl& url)
{
    if (!isWebAddress(url))
        return Outcome::refused;
    return launch(url) ? Outcome::opened : Outcome::failed;
}

} // namespace UrlLauncher
