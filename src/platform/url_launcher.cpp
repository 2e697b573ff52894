#include "platform/url_launcher.h"

#include "platform/environment.h"

#include <QUrlQuery>

#include <algorithm>
#include <array>

namespace UrlLauncher {

namespace {

// The meeting applications' own schemes that class links use.
constexpr std::array meetingSchemes{QLatin1String("zoommtg"), QLatin1String("zoomus"), QLatin1String("msteams")};

// The fields a mail link may fill in: the addressees, the subject and the
// text; never one that attaches a file ("attach=", which some mail programs
// take as a local path) or sets other headers.
constexpr std::array mailFields{QLatin1String("to"), QLatin1String("cc"), QLatin1String("bcc"),
                                QLatin1String("subject"), QLatin1String("body")};

template <typename Names>
bool isOneOf(const Names& names, const QString& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool isMailLink(const QUrl& url)
{
    if (url.path().isEmpty() && !url.hasQuery())
        return false;
    const QUrlQuery query(url);
    for (const auto& [field, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (!isOneOf(mailFields, field.toLower()))
            return false;
    }
    return true;
}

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
    if (isWebAddress(url))
        return true;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("mailto"))
        return isMailLink(url);
    if (scheme == QLatin1String("tel"))
        return !url.path().isEmpty();
    return isOneOf(meetingSchemes, scheme);   // a web address without a host is none of these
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
