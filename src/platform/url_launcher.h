#pragma once

#include <QUrl>

// Opens addresses in the system browser or the application that handles them,
// through the environment's opener (Environment::urlOpener).
//
// Two rules for addresses that come from outside (the server, another user,
// a field a person typed):
// - a link (a class link, a tutorial's video link) is handed to the system
//   whatever its scheme, so meeting applications' own links (zoommtg:,
//   msteams:) open in them, except an address that reaches local or shared
//   files or runs code (file:, a drive letter, smb:, javascript:, data:,
//   ms-msdt:, search-ms: and the like) and one without a scheme (a bare or
//   relative path the system would read as a local file);
// - a web address (a stored file's download) must be an absolute http or
//   https address with a host.
//
//     switch (UrlLauncher::openLink(QUrl(link))) {
//     case UrlLauncher::Outcome::refused: ...   // nothing was opened
//     case UrlLauncher::Outcome::failed: ...    // the system could not open it
//     case UrlLauncher::Outcome::opened: break;
//     }
namespace UrlLauncher {

enum class Outcome {
    opened,    // the system took the address
    refused,   // refused by the rule; nothing was opened
    failed,    // allowed, but the system could not open it
};

// Opens a link from outside, under the first rule above.
Outcome openLink(const QUrl& url);
// Whether the first rule lets `url` through.
bool isOpenableLink(const QUrl& url);

// Opens an address from outside under the second rule: web addresses only.
Outcome openWebAddress(const QUrl& url);
// True for absolute http and https addresses with a host.
bool isWebAddress(const QUrl& url);

// Opens an address the program made itself (a WhatsApp link, a download
// address already checked); true when the system took it.
bool launch(const QUrl& url);

} // namespace UrlLauncher
