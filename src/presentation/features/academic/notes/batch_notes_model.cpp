#include "presentation/features/academic/notes/batch_notes_model.h"

#include "core/text/outside_text.h"
#include "domain/session_notes_rules.h"

#include <QLoggingCategory>
#include <QSet>

#include <algorithm>

namespace {

Q_LOGGING_CATEGORY(notesLog, "korvani.notes")

// No status (no connection) or a reply that could not be read goes to the
// log; a refusal is silent.
void logFailure(const ApiError& error)
{
    if (!error.isRefused())
        qCDebug(notesLog).noquote() << "Error:" << error.debugText();
}

} // namespace

QString SessionNotesRow::title() const { return QStringLiteral("Session: ") + sessionDate; }

QString SessionNotesRow::summary(bool isStudent) const
{
    const bool hasTeacherNote = !teacherNotes.isEmpty();
    if (isStudent) {
        QString mine = QStringLiteral("Not Uploaded");
        if (!studentNotes.isEmpty())
            mine = studentNotes.first().isReviewed() ? QStringLiteral("Checked") : QStringLiteral("Pending");
        return QStringLiteral("Teacher Note: ") + (hasTeacherNote ? QStringLiteral("Available") : QStringLiteral("Not Uploaded"))
               + QStringLiteral(" | My Note: ") + mine;
    }
    const auto checked = std::count_if(studentNotes.cbegin(), studentNotes.cend(),
                                       [](const NoteSubmission& note) { return note.isReviewed(); });
    return QStringLiteral("Teacher Note: ") + (hasTeacherNote ? QStringLiteral("Uploaded") : QStringLiteral("Pending"))
           + QStringLiteral(" | Checked: ") + QString::number(checked) + QStringLiteral(" | Pending: ")
           + QString::number(studentNotes.size() - checked);
}

BatchNotesModel::BatchNotesModel(BatchRecord batch, QObject* parent) : QObject(parent), m_batch(std::move(batch)) {}

void BatchNotesModel::load()
{
    // A newer load abandons both requests of an older one.
    m_requests.drop(QStringLiteral("past sessions"));
    m_isLoading = true;
    Q_EMIT changed();
    const QString id = batchId();
    m_requests.latest(QStringLiteral("notes"), m_notes.batchNotes(id), [this, id](const ApiResult<BatchNotes>& notes) {
        // The past sessions are asked for whatever the notes' answer was.
        m_requests.latest(QStringLiteral("past sessions"), m_schedules.pastSessions(id),
                          [this, notes](const ApiResult<QList<ScheduleRecord>>& past) {
                              if (!notes.ok())
                                  logFailure(notes.error());
                              if (!past.ok())
                                  logFailure(past.error());
                              if (notes.ok() && past.ok())
                                  apply(notes.value(), past.value());
                              finish();
                          });
    });
}

void BatchNotesModel::apply(const BatchNotes& notes, const QList<ScheduleRecord>& pastSessions)
{
    const QList<TeacherNote> teacherNotes = notes.teacherNotes();
    const QList<NoteSubmission> studentNotes = notes.studentSubmissions();
    QStringList keys;
    QSet<QString> seen;
    const auto add = [&keys, &seen](const std::optional<QString>& key) {
        if (!key)
            return false;
        if (!seen.contains(*key)) {
            seen.insert(*key);
            keys.append(*key);
        }
        return true;
    };
    for (const ScheduleRecord& session : pastSessions) {
        if (!session.contains(QLatin1String("date")))
            continue;
        if (!add(SessionNotes::sessionKey(session.dateText()))) {
            qCDebug(notesLog).noquote() << "Error: a session date does not parse:" << OutsideText::cut(session.dateText(), OutsideText::lineChars);
            return;
        }
    }
    // Each note's day, read once: the rows pick their notes by it.
    QList<QString> teacherKeys;
    teacherKeys.reserve(teacherNotes.size());
    for (const TeacherNote& note : teacherNotes) {
        const std::optional<QString> key = SessionNotes::sessionKey(note.sessionDateText());
        if (!add(key)) {
            qCDebug(notesLog).noquote() << "Error: a note's session date does not parse:" << OutsideText::cut(note.sessionDateText(), OutsideText::lineChars);
            return;
        }
        teacherKeys.append(*key);
    }
    QList<QString> studentKeys;
    studentKeys.reserve(studentNotes.size());
    for (const NoteSubmission& note : studentNotes) {
        const std::optional<QString> key = SessionNotes::sessionKey(note.sessionDateText());
        if (!add(key)) {
            qCDebug(notesLog).noquote() << "Error: a note's session date does not parse:" << OutsideText::cut(note.sessionDateText(), OutsideText::lineChars);
            return;
        }
        studentKeys.append(*key);
    }
    std::sort(keys.begin(), keys.end(), std::greater<>());
    m_teacherNotes = teacherNotes;
    m_studentNotes = studentNotes;
    m_sessionDates = keys;
    m_teacherNotesOf.clear();
    m_studentNotesOf.clear();
    for (qsizetype i = 0; i < teacherKeys.size(); ++i)
        m_teacherNotesOf[teacherKeys.at(i)].append(i);
    for (qsizetype i = 0; i < studentKeys.size(); ++i)
        m_studentNotesOf[studentKeys.at(i)].append(i);
}

void BatchNotesModel::finish()
{
    m_isLoading = false;
    Q_EMIT changed();
}

SessionNotesRow BatchNotesModel::rowAt(int index) const
{
    SessionNotesRow row{m_sessionDates.at(index), {}, {}};
    for (const qsizetype note : m_teacherNotesOf.value(row.sessionDate))
        row.teacherNotes.append(m_teacherNotes.at(note));
    for (const qsizetype note : m_studentNotesOf.value(row.sessionDate))
        row.studentNotes.append(m_studentNotes.at(note));
    return row;
}

QList<SessionNotesRow> BatchNotesModel::rows() const
{
    QList<SessionNotesRow> rows;
    rows.reserve(m_sessionDates.size());
    for (int i = 0; i < m_sessionDates.size(); ++i)
        rows.append(rowAt(i));
    return rows;
}
