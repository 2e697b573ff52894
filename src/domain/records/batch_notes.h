#pragma once

#include "domain/records/note_submission.h"
#include "domain/records/teacher_note.h"

// The notes of one batch, as GET "/notes/batch/{id}/all" answers them: the
// teacher notes and the students' notes (for a student, only their own). A
// missing list reads as empty.
class BatchNotes : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    QList<TeacherNote> teacherNotes() const { return records<TeacherNote>(QLatin1String("teacherNotes")); }
    QList<NoteSubmission> studentSubmissions() const
    {
        return records<NoteSubmission>(QLatin1String("studentSubmissions"));
    }
};
