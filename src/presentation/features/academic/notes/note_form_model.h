#pragma once

#include "core/async/task.h"
#include "services/notes_client.h"

#include <QObject>

#include <optional>

// The upload and edit forms of a session's notes without widgets: the file
// attached (picked, or made by a scan; the last one replaces the other), and
// the one request the form sends.
//
// Which request: an upload sends a student's note to "/notes/student-upload"
// and a staff note to "/notes" (accepted with 201 or 200); an edit sends a
// student's own note to "/notes/submissions/{id}" and a teacher note to
// "/notes/{id}" (accepted with 200 only), with the file part only when a new
// file was chosen.
class NoteFormModel : public QObject {
    Q_OBJECT

public:
    enum class Kind { upload, editSubmission, editTeacherNote };

    struct Setup {
        Kind kind = Kind::upload;
        // The form's role is a student's (also for a user without a role).
        bool isStudent = true;
        // For an upload: the session's batch and day.
        QString batchId;
        QString sessionDate;
        // For an edit: the note's identifier and its stored file's name.
        QString noteId;
        QString currentFileName;
        bool isDownloadable = false;
    };

    explicit NoteFormModel(Setup setup, QObject* parent = nullptr);

    Kind kind() const { return m_setup.kind; }
    bool isUpload() const { return m_setup.kind == Kind::upload; }
    // Staff choose whether students may download the file.
    bool offersDownloadable() const { return !m_setup.isStudent; }
    bool initialDownloadable() const { return m_setup.isDownloadable; }

    // The file shown in the attachment row: the new file's name, else (an
    // edit) the stored file's; empty for none.
    QString attachmentName() const;
    bool hasNewFile() const { return m_newFile.has_value(); }
    const std::optional<NoteFile>& newFile() const { return m_newFile; }
    void setNewFile(NoteFile file);

    // The form's message when its request fails, whatever went wrong.
    QString failureText() const;

    // Sends the form; its result is the server's answer (an upload without a
    // file is not sent).
    Task<ApiResult<Done>> submit(const QString& title, const QString& description, bool isDownloadable);

Q_SIGNALS:
    void changed();

private:
    Setup m_setup;
    std::optional<NoteFile> m_newFile;
    NotesClient m_client;
};
