#pragma once

#include "domain/records/note_submission.h"
#include "domain/records/teacher_note.h"

#include <QString>
#include <QStringList>

#include <optional>

// The rules the batch notes list and a session's notes share.
namespace SessionNotes {

// The session a note or a session's date-time belongs to: the day as the
// text writes it ("yyyy-MM-dd"), without moving it to the viewer's time zone.
// A value in UTC keeps its UTC day, a local value its local day; a value
// with an offset is read as the moment it names, in UTC. None when the text
// is no ISO-8601 date-time.
std::optional<QString> sessionKey(const QString& dateTime);

// The criteria a session's student notes are reviewed against: the first
// teacher note's list when it carries one, else the four defaults.
QStringList reviewCriteria(const QList<TeacherNote>& teacherNotes);
const QStringList& defaultCriteria();

} // namespace SessionNotes
