#pragma once

#include <QUrl>

// Opens an address in the system browser or the application that handles it.
namespace UrlLauncher {

// True when the system accepted the address.
bool launch(const QUrl& url);

// True for absolute http and https addresses, the only ones opened from
// addresses that the server supplies.
bool isWebAddress(const QUrl& url);

} // namespace UrlLauncher
