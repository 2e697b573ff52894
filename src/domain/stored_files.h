#pragma once

#include <QString>

// Files the server stores (notes, worksheets, submissions): where they are and
// how they are shown.
namespace StoredFiles {

// The address of a stored file: the server origin, "/" and the stored
// relative path, which is taken as the file's name whatever it holds (a
// space, "%", "#", "?", letters beyond ASCII), percent-encoded into the
// address's path: "uploads/notes/my notes.pdf" is
// "http://host/uploads/notes/my%20notes.pdf".
QString address(const QString& serverOrigin, const QString& storedPath);
// The name shown for a stored file: its path after the last "/".
QString displayName(const QString& storedPath);
// Whether a file of this name is shown as a PDF: the name, in any case, ends
// with ".pdf". Everything else is shown as a picture.
bool isPdfName(const QString& fileName);

} // namespace StoredFiles
