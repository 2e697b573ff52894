#pragma once

#include <QUrl>

// Opens addresses in the system browser or the application that handles them,
// through the environment's opener (Environment::urlOpener).
//
// The one rule for addresses that come from outside (the server, another
// user, a field a person typed): only absolute http and https addresses with
// a host are opened; anything else (javascript:, file:, mailto:, a relative
// path, blank text) is refused and opens nothing.
//
//     if (UrlLauncher::openWebAddress(QUrl(link)) == UrlLauncher::Outcome::notWebAddress)
//         MessageBar::showError(this, QStringLiteral("This class link is not a web address."));
namespace UrlLauncher {

enum class Outcome {
    opened,          // the system took the address
    notWebAddress,   // refused by the rule above; nothing was opened
    failed,          // a web address the system could not open
};

// Opens an address from outside, under the rule above.
Outcome openWebAddress(const QUrl& url);

// Opens an address the program made itself (a WhatsApp link, a download
// address already checked); true when the system took it.
bool launch(const QUrl& url);

// True for absolute http and https addresses with a host.
bool isWebAddress(const QUrl& url);

} // namespace UrlLauncher
