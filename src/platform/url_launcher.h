#pragma once

#include <QUrl>

// Opens addresses in the system browser or the application that handles them,
// through the environment's opener (Environment::urlOpener).
//
// Two rules for addresses that come from outside (the server, another user,
// a field a person typed):
// - a link (a class link, a tutorial's video link) is handed to the system
//   only when its scheme is one a class link needs: a web address (http,
//   https, with a host), mailto: (with no field but to, cc, bcc, subject
//   and body: never an attachment), tel:, and the meeting applications' own
//   schemes (zoommtg:, zoomus:, msteams:). Every other scheme is refused,
//   known or not (file:, a drive letter, smb:, javascript:, data:, jnlp:,
//   ms-word:, ssh:, ldap: ...), and so is an address without one (a bare or
//   relative path the system would read as a local file): the handlers a
//   system has registered for the rest may fetch and run what a link names;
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
