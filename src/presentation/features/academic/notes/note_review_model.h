#pragma once

#include "core/async/task.h"
#include "domain/records/note_submission.h"
#include "services/notes_client.h"

#include <QObject>
#include <QStringList>

// A review of one student's note without widgets: one value per criterion
// of the session ("Y" or "N"), starting from the note's saved values and
// "N" where it has none. Saving sends every criterion of the session with
// its value, and nothing else of the note's saved values.
class NoteReviewModel : public QObject {
    Q_OBJECT

public:
    NoteReviewModel(NoteSubmission note, QStringList criteria, QObject* parent = nullptr);

    const NoteSubmission& note() const { return m_note; }
    const QStringList& criteria() const { return m_criteria; }
    QString valueOf(int criterion) const { return m_values.at(criterion); }
    const QStringList& values() const { return m_values; }
    void setValue(int criterion, const QString& value);

    // Sends the review; the server saves it with 200 only.
    Task<ApiResult<Done>> save();
    // The dialog's message when the review was not saved, whatever went wrong.
    static QString failureText() { return QStringLiteral("Failed to save review"); }

private:
    NoteSubmission m_note;
    QStringList m_criteria;
    QStringList m_values;
    NotesClient m_client;
};
