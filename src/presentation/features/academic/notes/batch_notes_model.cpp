/*
 * Loads a batch's notes and past sessions through named latest-only requests, groups them by
 * session day on a background thread, and swaps the result in on the window's thread. load asks
 * for the notes and then for the past sessions; only when both succeed does it run group through
 * inBackground. apply moves a grouping into the model's lists unless it carries a problem, and
 * finish clears isLoading and emits changed. Rows are assembled on demand from per-day lists of
 * note indexes.
 */
#include "presentation/features/academic/notes/batch_notes_model.h"

#include "core/async/background.h"
#include "core/text/outside_text.h"
#include "domain/records/reading_copy.h"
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
    // For a student only the first submission decides "Checked" or "Pending". For staff, for
    // example, 5 submissions with 2 reviewed give "Checked: 2 | Pending: 3".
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
    // A newer load abandons both requests of an older one, and its grouping.
    m_requests.drop(QStringLiteral("past sessions"));
    // "notes" is not dropped here, since the new request below takes that name.
    m_requests.drop(QStringLiteral("grouping"));
    m_isLoading = true;
    // Emitted before any request so a view can show that it is loading.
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
                              // Either failure ends the load without touching the lists.
                              if (!notes.ok() || !past.ok())
                                  return finish();
                              m_requests.latest(QStringLiteral("grouping"),
                                                inBackground([notes = notes.value(), past = past.value()] { return group(notes, past); }),
                                                [this](Grouping grouping) {
                                                    // apply ignores a grouping that has a problem;
                                                    // finish runs in both cases.
                                                    apply(std::move(grouping));
                                                    finish();
                                                });
                          });
    });
}

namespace {

// The session day of each date text, each distinct text parsed once (the
// notes of one session carry the same text).
class SessionKeys {
public:
    std::optional<QString> of(const QString& dateText)
    {
        if (const auto known = m_keys.constFind(dateText); known != m_keys.constEnd())
            return *known;
        // An unparsable text is cached as nullopt too, so it is not parsed again.
        std::optional<QString> key = SessionNotes::sessionKey(dateText);
        m_keys.insert(dateText, key);
        return key;
    }

private:
    QHash<QString, std::optional<QString>> m_keys;
};

// Each note's day, or the problem with the first that does not parse. Each
// note is read from a reading copy, let go of once read, so the notes kept
// hold their text alone until their day's page reads them.
template <typename Note>
std::optional<QString> readKeys(const QList<Note>& kept, SessionKeys& keys, QList<QString>& out)
{
    // out stays parallel to kept: out[i] is the day of kept[i], up to the first note that fails.
    out.reserve(kept.size());
    for (const Note& note : kept) {
        const QString dateText = readingCopy(note).sessionDateText();
        const std::optional<QString> key = keys.of(dateText);
        if (!key)
            return QStringLiteral("Error: a note's session date does not parse: ") + OutsideText::cut(dateText, OutsideText::lineChars);
        out.append(*key);
    }
    return std::nullopt;
}

} // namespace

BatchNotesModel::Grouping BatchNotesModel::group(const BatchNotes& notes, const QList<ScheduleRecord>& pastSessions)
{
    Grouping grouping;
    SessionKeys keyOf;
    QStringList keys;
    QSet<QString> seen;
    // Adds each day once, keeping the first order in which it is seen, before the sort.
    const auto add = [&keys, &seen](const QString& key) {
        if (!seen.contains(key)) {
            seen.insert(key);
            keys.append(key);
        }
    };
    for (const ScheduleRecord& session : pastSessions) {
        // A session with no date is skipped, not treated as a failure.
        if (!session.contains(QLatin1String("date")))
            continue;
        const std::optional<QString> key = keyOf.of(session.dateText());
        // One unparsable session date discards the whole grouping.
        if (!key) {
            grouping.problem = QStringLiteral("Error: a session date does not parse: ") + OutsideText::cut(session.dateText(), OutsideText::lineChars);
            return grouping;
        }
        add(*key);
    }
    const QList<TeacherNote> teacherNotes = notes.teacherNotes();
    const QList<NoteSubmission> studentNotes = notes.studentSubmissions();
    QList<QString> teacherKeys;
    QList<QString> studentKeys;
    if (std::optional<QString> problem = readKeys(teacherNotes, keyOf, teacherKeys)) {
        grouping.problem = *problem;
        return grouping;
    }
    if (std::optional<QString> problem = readKeys(studentNotes, keyOf, studentKeys)) {
        grouping.problem = *problem;
        return grouping;
    }
    for (const QString& key : teacherKeys)
        add(key);
    for (const QString& key : studentKeys)
        add(key);
    // The days are sorted in descending text order; for "yyyy-MM-dd" days this puts the newest
    // first.
    std::sort(keys.begin(), keys.end(), std::greater<>());
    // Indexes are appended in ascending order. For example, teacher keys [A, B, A] give A → [0, 2]
    // and B → [1], so each day keeps list order.
    for (qsizetype i = 0; i < teacherKeys.size(); ++i)
        grouping.teacherNotesOf[teacherKeys.at(i)].append(i);
    for (qsizetype i = 0; i < studentKeys.size(); ++i)
        grouping.studentNotesOf[studentKeys.at(i)].append(i);
    grouping.teacherNotes = teacherNotes;
    grouping.studentNotes = studentNotes;
    grouping.sessionDates = keys;
    return grouping;
}

void BatchNotesModel::apply(Grouping grouping)
{
    // On a problem the lists stay as they were; apply itself emits nothing.
    if (!grouping.problem.isEmpty()) {
        qCDebug(notesLog).noquote() << grouping.problem;
        return;
    }
    m_teacherNotes = std::move(grouping.teacherNotes);
    m_studentNotes = std::move(grouping.studentNotes);
    m_sessionDates = std::move(grouping.sessionDates);
    m_teacherNotesOf = std::move(grouping.teacherNotesOf);
    m_studentNotesOf = std::move(grouping.studentNotesOf);
}

void BatchNotesModel::finish()
{
    m_isLoading = false;
    Q_EMIT changed();
}

SessionNotesRow BatchNotesModel::rowAt(int index) const
{
    // index must be within sessionDates. A day that has only a past session and no notes gets
    // empty note lists.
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
