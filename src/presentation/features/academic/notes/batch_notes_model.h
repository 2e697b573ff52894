#pragma once

#include "domain/records/batch_notes.h"
#include "core/state/latest_requests.h"
#include "domain/records/batch_record.h"
#include "services/notes_client.h"
#include "services/schedules_client.h"

#include <QHash>
#include <QObject>
#include <QStringList>

// One row of a batch's notes list: a session's day and the notes of that day.
struct SessionNotesRow {
    QString sessionDate;   // "yyyy-MM-dd"
    QList<TeacherNote> teacherNotes;
    QList<NoteSubmission> studentNotes;

    // "Session: " and the day.
    QString title() const;
    // What the notes of the day come to, for a student (the teacher's note
    // and their own) or for staff (the teacher's note, the checked and the
    // pending students' notes).
    QString summary(bool isStudent) const;
};

// A batch's notes without widgets: the sessions for which notes exist or can
// be written (every past session of the batch and every day a note names),
// newest first, each with its notes.
//
// load() asks for the batch's notes, then for its past sessions, the second
// whatever the first answered. Only when both succeed does the list change;
// a refusal of either changes and shows nothing, and a server that cannot be
// reached, a reply that cannot be read or a date that does not parse is
// written to the log. The list keeps what it had in every failure.
//
// The notes are grouped by day off the window's thread (group()): a batch of
// 100,000 notes costs the window one swap of lists. The notes read for their
// day are read from copies that are dropped after, so the notes kept are
// read again only when their day's page shows them.
class BatchNotesModel : public QObject {
    Q_OBJECT

public:
    explicit BatchNotesModel(BatchRecord batch, QObject* parent = nullptr);

    const BatchRecord& batch() const { return m_batch; }
    // The batch's identifier as the notes paths take it: `id`, else `_id`.
    QString batchId() const { return m_batch.idPreferringId(); }
    bool isLoading() const { return m_isLoading; }
    const QList<TeacherNote>& teacherNotes() const { return m_teacherNotes; }
    const QList<NoteSubmission>& studentNotes() const { return m_studentNotes; }
    // The session days, newest first.
    const QStringList& sessionDates() const { return m_sessionDates; }
    // The row of each session day, in list order; its note lists are new
    // lists, which a session's page keeps as they are.
    QList<SessionNotesRow> rows() const;
    SessionNotesRow rowAt(int index) const;

    void load();

    // The list made of a batch's notes and past sessions: the session days,
    // newest first, and each day's notes as places in the note lists.
    struct Grouping {
        QList<TeacherNote> teacherNotes;
        QList<NoteSubmission> studentNotes;
        QStringList sessionDates;
        QHash<QString, QList<qsizetype>> teacherNotesOf;
        QHash<QString, QList<qsizetype>> studentNotesOf;
        // What does not parse, for the log; the list is then not changed.
        QString problem;
    };
    // Pure, for any thread.
    static Grouping group(const BatchNotes& notes, const QList<ScheduleRecord>& pastSessions);

Q_SIGNALS:
    void changed();

private:
    void apply(Grouping grouping);
    void finish();

    BatchRecord m_batch;
    NotesClient m_notes;
    SchedulesClient m_schedules;
    LatestRequests m_requests;
    bool m_isLoading = false;
    QList<TeacherNote> m_teacherNotes;
    QList<NoteSubmission> m_studentNotes;
    QStringList m_sessionDates;
    // The notes of each session day, as places in the lists above, in list order.
    QHash<QString, QList<qsizetype>> m_teacherNotesOf;
    QHash<QString, QList<qsizetype>> m_studentNotesOf;
};
