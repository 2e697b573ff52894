#pragma once

#include "domain/records/note_submission.h"
#include "domain/records/teacher_note.h"
#include "widgets/page_scaffold.h"

#include <functional>

class QDialog;
class QPushButton;
class QVBoxLayout;

// What a session's notes page is opened with: the batch, the session's day
// ("yyyy-MM-dd"), the session's notes as the list had them, and what reloads
// the list.
struct SessionNotesFields {
    QString batchId;
    QString batchName;
    QString sessionDate;
    QList<TeacherNote> teacherNotes;
    QList<NoteSubmission> studentNotes;
    std::function<void()> onRefresh;
};

// "<batch> - <day>": the session's teacher notes and students' notes. A
// student uploads, reads and edits their own note; staff upload and edit the
// teacher note and review each student's note. Files open in the file
// viewer. The page never fetches: after any change the server agreed to, it
// calls `onRefresh` and closes, so the reloaded list shows the change.
class SessionNotesScreen : public PageScaffold {
    Q_OBJECT

public:
    explicit SessionNotesScreen(SessionNotesFields fields, QWidget* parent = nullptr);

    const SessionNotesFields& fields() const { return m_fields; }
    // The criteria the session's notes are reviewed against.
    QStringList criteria() const;
    QPushButton* uploadButton() const { return m_upload; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // The notes' cards come in slices of this many, in the page's order, as
    // the page is scrolled within `sliceDistance` pixels of its end.
    static constexpr int notesPerSlice = 30;
    static constexpr int sliceDistance = 600;

private:
    QWidget* buildBody();
    void addNotes();
    void addNotesNearEnd();
    void placeUploadButton();
    QWidget* teacherCard(const TeacherNote& note);
    QWidget* studentCard(const NoteSubmission& note);
    void openUploadForm();
    void openEditForm(const QString& noteId, const QString& title, const QString& description, const QString& fileUrl,
                      bool isDownloadable, bool isSubmission);
    void openReview(const NoteSubmission& note);
    // Shows the stored file over `dialog`, which is hidden while the viewer is open.
    void openFile(QDialog* dialog, const QString& fileUrl, bool isDownloadable);
    // After a change the server agreed to: reload the list and close.
    void finishAfterChange();

    SessionNotesFields m_fields;
    bool m_isStudent = false;
    bool m_formIsStudent = true;
    QPushButton* m_upload;
    QVBoxLayout* m_column = nullptr;
    qsizetype m_nextTeacherNote = 0;
    qsizetype m_nextStudentNote = 0;
    bool m_studentPart = false;   // whether the students' heading is in
};
