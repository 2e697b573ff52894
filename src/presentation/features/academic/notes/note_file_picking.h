#pragma once

#include "core/async/task.h"
#include "services/notes_client.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// Asks for the one file a note carries: a PDF or a JPEG or PNG picture, read
// whole (at most 10 MB).
namespace NoteFilePicking {

struct Outcome {
    std::optional<NoteFile> file;   // none when cancelled or refused
    QString error;                  // why a picked file cannot be used
};

inline constexpr qint64 maxBytes = 10 * 1024 * 1024;

Task<Outcome> pick(QWidget* context);

// The file at `path` under the rules above.
Outcome read(const QString& path);

// Who chooses the file: the system's file dialog unless set. Tests set a
// chooser that answers at once (a path, or empty for a cancel).
void setChooser(std::function<QString()> chooser);

} // namespace NoteFilePicking
