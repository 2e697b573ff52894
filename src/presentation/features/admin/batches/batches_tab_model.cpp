/*
 * Holds the batches page's data: the batch list from the BatchBloc, the courses, users and
 * categories from their clients, and the failures and search query. Batch lists are turned into
 * lower-cased search summaries on a reading thread, and `changed` asks the page to render again.
 * Requests run through m_requests under string keys, and isLoadingLists and afterLists look at
 * these keys. Changes sent directly (edit, add, remove) end in a message and a full fetchData. A
 * student move runs as a chain of steps that works out where the student ended up before it
 * reports.
 */
#include "presentation/features/admin/batches/batches_tab_model.h"

#include "core/async/background.h"
#include "core/text/outside_text.h"
#include "domain/records/reading_copy.h"
#include "presentation/features/admin/stores/batch_bloc.h"

#include <QSet>

#include <algorithm>

namespace {

// How the page words a failed load of its lists: the transport's own words
// (a refusal leaves its list as it was and says nothing).
const FailureWording loadingLists{.refusal = QStringLiteral("Failed to load the batches"),
                                  .errorPrefix = QStringLiteral("Could not load the batches: ")};
// The wordings for direct requests: how a refusal or an error of each kind reads in the message
// bar.
const FailureWording editing{.refusal = QStringLiteral("Error updating schedule"),
                             .error = QStringLiteral("Error updating schedule")};
const FailureWording adding{.refusal = QStringLiteral("Error adding students")};
const FailureWording removing{.refusal = QStringLiteral("Failed to remove student")};
const FailureWording movingOut{.refusal = QStringLiteral("Error removing student from current batch"),
                               .errorPrefix = QStringLiteral("Error moving student: ")};

// What the page says about a list's answer: nothing for a list read or
// refused (a refusal leaves the list as it was), the failure otherwise.
template <typename T>
std::optional<QString> listFailure(const ApiResult<T>& result)
{
    // A refused list keeps its old contents and reports nothing; any other error becomes the
    // page's load failure.
    if (result.ok() || result.error().isRefused())
        return std::nullopt;
    return loadingLists.of(result.error());
}

// A name from the server, cut to a line.

// The names of the batches that hold the student, each cut to a line.
QString namesOf(const QList<BatchRecord>& batches)
{
    // Each name is cut to a line first, and then the joined text is cut again, so many batches
    // still fit one message.
    QStringList names;
    for (const BatchRecord& batch : batches)
        names.append(OutsideText::line(batch.name()));
    return OutsideText::cut(names.join(QStringLiteral(", ")));
}

} // namespace

// The three role lists from one users answer, and the students again as checklist rows, built
// together off the window's thread.
struct BatchesTabModel::UserLists {
    QList<UserRecord> tutors;
    QList<UserRecord> mentors;
    QList<UserRecord> students;
    QList<PeopleChecklistModel::Person> studentRows;
};

namespace {

// Texts that many batches share (a course's name, the days, a tutor's
// name), one copy each however many summaries show them.
class SharedTexts {
public:
    // Returns the stored copy for a text seen before, so equal texts across thousands of summaries
    // share one QString buffer.
    QString operator()(const QString& text)
    {
        const auto found = m_texts.constFind(text);
        if (found != m_texts.cend())
            return *found;
        m_texts.insert(text);
        return text;
    }

private:
    QSet<QString> m_texts;
};

// The summary of `kept`, its fields read from `reading` (the same batch).
BatchSummary summaryOf(const BatchRecord& kept, const BatchRecord& reading, SharedTexts& shared)
{
    // The batch kept is `kept`; every text is read from `reading`, cut to a line, and shared where
    // many batches repeat it.
    BatchSummary summary{.batch = kept,
                         .name = OutsideText::line(reading.name()),
                         .courseName = shared(OutsideText::line(reading.courseName())),
                         .categoryName = std::nullopt,
                         .days = shared(OutsideText::cut(reading.daysOfWeek(), OutsideText::lineChars)),
                         .time = shared(OutsideText::line(reading.timePeriod())),
                         .searchTexts = {}};
    // The search texts are lower-cased here, as setSearchQuery lower-cases the query, so a search
    // ignores case on both sides.
    summary.searchTexts = {summary.name.toLower(), shared(summary.courseName.toLower())};
    if (const auto category = reading.category()) {
        // The card shows "Category" when the name is missing, but that word is not added to the
        // search texts.
        summary.categoryName = shared(OutsideText::line(category->name().value_or(QStringLiteral("Category"))));
        summary.searchTexts.append(shared(OutsideText::line(category->name()).toLower()));
    }
    if (const auto tutor = reading.tutor())
        summary.searchTexts.append(shared(OutsideText::line(tutor->name()).toLower()));
    for (const UserRecord& mentor : reading.mentors())
        summary.searchTexts.append(shared(OutsideText::line(mentor.name()).toLower()));
    return summary;
}

} // namespace

// A single summary reads from the record itself and shares texts only within that one summary.
BatchSummary BatchSummary::of(const BatchRecord& batch)
{
    SharedTexts shared;
    return summaryOf(batch, batch, shared);
}

QList<BatchSummary> BatchSummary::listOf(const QList<BatchRecord>& batches)
{
    SharedTexts shared;
    QList<BatchSummary> summaries;
    summaries.reserve(batches.size());
    for (const BatchRecord& batch : batches)
        summaries.append(summaryOf(batch, readingCopy(batch), shared));
    return summaries;
}

bool BatchSummary::matches(const QString& query) const
{
    // A query matches when it is a substring of any search text: "java" matches the course
    // "Advanced Java".
    return std::any_of(searchTexts.begin(), searchTexts.end(), [&query](const QString& text) { return text.contains(query); });
}

BatchesTabModel::BatchesTabModel(BatchBloc& store, QObject* parent) : QObject(parent), m_store(store)
{
    m_store.listen(this, [this](const BatchState& state) { onStoreChanged(state); });
    // A list the store already holds is taken at once, since listen reports only later changes.
    if (const auto* loaded = std::get_if<BatchLoaded>(&m_store.state()))
        setBatches(loaded->batches);
}

void BatchesTabModel::setBatches(const QList<BatchRecord>& batches)
{
    // The store puts back the list it holds after each change: the same list
    // is not summarised again.
    if (batches == m_batches)
        return;
    m_batches = batches;
    // Read on a reading thread: the cards of 100,000 batches cost the
    // window's thread nothing, and the records kept hold their text alone.
    m_requests.latest(QStringLiteral("summaries"), inBackground([batches] { return BatchSummary::listOf(batches); }, readingThreads()),
                      [this](const QList<BatchSummary>& summaries) {
                          m_summaries = summaries;
                          Q_EMIT changed();
                      });
}

bool BatchesTabModel::isBusy() const
{
    // Moves and summarising make the page busy even after a failure, so cards are not shown
    // mid-change.
    if (m_movesUnderWay > 0 || isSummarising())
        return true;
    // A failure ends the busy state, so the error screen shows instead of a spinner.
    if (m_loadFailure || m_batchFailure)
        return false;
    return std::holds_alternative<BatchInitial>(m_store.state()) || std::holds_alternative<BatchLoading>(m_store.state());
}

bool BatchesTabModel::isSummarising() const { return m_requests.isPending(QStringLiteral("summaries")); }

std::optional<QString> BatchesTabModel::failure() const
{
    // A list failure is reported before a batch failure.
    return m_loadFailure ? m_loadFailure : m_batchFailure;
}

void BatchesTabModel::setSearchQuery(const QString& text)
{
    const QString query = text.toLower();
    // The same query again, or one that differs only in case, sends no `changed`.
    if (query == m_searchQuery)
        return;
    m_searchQuery = query;
    Q_EMIT changed();
}

bool BatchesTabModel::matches(const BatchRecord& batch, const QString& query)
{
    // Builds a one-off summary, so the rule matches the one the cards use.
    return BatchSummary::of(batch).matches(query);
}

QList<BatchSummary> BatchesTabModel::shownSummaries() const
{
    // With no query every summary is shown, and the list is shared rather than filtered.
    if (m_searchQuery.isEmpty())
        return m_summaries;
    QList<BatchSummary> shown;
    for (const BatchSummary& summary : m_summaries) {
        if (summary.matches(m_searchQuery))
            shown.append(summary);
    }
    return shown;
}

QList<BatchRecord> BatchesTabModel::shownBatches() const
{
    QList<BatchRecord> shown;
    for (const BatchSummary& summary : shownSummaries())
        shown.append(summary.batch);
    return shown;
}

void BatchesTabModel::fetchData()
{
    // Both failures are cleared first, so Retry starts from a clean state.
    m_loadFailure.reset();
    m_batchFailure.reset();
    // Nothing of these depends on another's answer: all four go at once.
    m_requests.latest(QStringLiteral("courses"), m_courseClient.courses(), [this](const ApiResult<QList<CourseRecord>>& courses) {
        if (courses.ok())
            m_courses = courses.value();
        listArrived(listFailure(courses));
    });
    // The users are split and the students read as the enrolment's rows on a
    // reading thread: 100,000 of them take the window's thread no time.
    const auto userLists = m_userClient.all().then(this, [](const ApiResult<QList<UserRecord>>& users) {
        return inBackground(
            [users]() -> ApiResult<UserLists> {
                return users.ok() ? ApiResult<UserLists>::success(splitUsers(users.value()))
                                  : ApiResult<UserLists>::failure(users.error());
            },
            readingThreads());
    });
    m_requests.latest(QStringLiteral("users"), userLists, [this](const ApiResult<UserLists>& lists) {
        if (lists.ok()) {
            m_tutors = lists.value().tutors;
            m_mentors = lists.value().mentors;
            m_students = lists.value().students;
            m_studentRows = lists.value().studentRows;
        }
        listArrived(listFailure(lists));
    });
    m_requests.latest(QStringLiteral("categories"), m_categoryClient.categories(),
                      [this](const ApiResult<QList<BatchCategoryRecord>>& categories) {
                          if (categories.ok())
                              m_categories = categories.value();
                          listArrived(listFailure(categories));
                      });
    // The batches come through the store, and their answer arrives in onStoreChanged.
    m_store.add(FetchBatches{});
    Q_EMIT changed();
}

BatchesTabModel::UserLists BatchesTabModel::splitUsers(const QList<UserRecord>& users)
{
    UserLists lists;
    for (const UserRecord& user : users) {
        // A user with no role counts as unknown and, like an admin, goes into no list.
        switch (user.role().value_or(UserRole::unknown)) {
        case UserRole::tutor:
            lists.tutors.append(user);
            break;
        case UserRole::mentor:
            lists.mentors.append(user);
            break;
        case UserRole::student:
            lists.students.append(user);
            break;
        case UserRole::admin:
        case UserRole::unknown:
            break;
        }
    }
    lists.studentRows.reserve(lists.students.size());
    for (const UserRecord& student : std::as_const(lists.students))
        lists.studentRows.append(PeopleChecklistModel::personOf(student));
    return lists;
}

bool BatchesTabModel::isLoadingLists() const
{
    // The batches are not counted here: only the lists the forms choose from.
    return m_requests.isPending(QStringLiteral("courses")) || m_requests.isPending(QStringLiteral("users")) ||
           m_requests.isPending(QStringLiteral("categories"));
}

void BatchesTabModel::afterLists(std::function<void()> action)
{
    // With all lists in, the action runs at once and nothing is queued.
    if (!isLoadingLists())
        return action();
    m_afterLists.append(std::move(action));
}

void BatchesTabModel::listArrived(std::optional<QString> failure)
{
    // Only the first failure is kept; later lists that fail do not replace its text.
    if (failure && !m_loadFailure)
        m_loadFailure = std::move(failure);
    if (!isLoadingLists()) {
        // The queue is emptied before the signal and the actions, so an action that calls
        // afterLists again runs at once rather than being lost.
        const QList<std::function<void()>> waiting = std::exchange(m_afterLists, {});
        Q_EMIT changed();
        // On a failure, the waiting actions are dropped without being run.
        if (!m_loadFailure) {
            for (const auto& action : waiting)
                action();
        }
        return;
    }
    Q_EMIT changed();
}

void BatchesTabModel::endMove()
{
    // Paired with the increment in moveStudent; each move calls this once through finishMove.
    --m_movesUnderWay;
    Q_EMIT changed();
}

void BatchesTabModel::triggerRefresh()
{
    // Clears a batch failure before the store's next load, so a stale error is not shown with the
    // new list.
    m_batchFailure.reset();
    m_store.add(FetchBatches{});
}

void BatchesTabModel::onStoreChanged(const BatchState& state)
{
    if (const auto* loaded = std::get_if<BatchLoaded>(&state)) {
        setBatches(loaded->batches);
        m_batchFailure.reset();
    } else if (const auto* error = std::get_if<BatchError>(&state)) {
        m_batchFailure = error->message;
    } else if (const auto* success = std::get_if<BatchOperationSuccess>(&state)) {
        // A store change that succeeds is announced, then the batches are loaded again; a failed
        // change leaves the list as it was.
        say(success->message, Tone::success);
        triggerRefresh();
    } else if (const auto* failure = std::get_if<BatchOperationFailure>(&state)) {
        say(failure->message, Tone::failure);
    }
    Q_EMIT changed();
}

void BatchesTabModel::createBatch(const JsonObject& body)
{
    m_store.add(CreateBatch{body});
}

void BatchesTabModel::deleteBatch(const QString& id)
{
    m_store.add(DeleteBatch{id});
}

void BatchesTabModel::editBatchDetails(const QString& batchId, const JsonObject& details)
{
    // Keyed by the batch, so two edits of different batches both run.
    m_requests.latest(QStringLiteral("edit ") + batchId, m_batchClient.update(batchId, details), [this](const ApiResult<Done>& result) {
        changeAnswered(result, editing, QStringLiteral("Batch details updated successfully!"));
    });
}

void BatchesTabModel::changeAnswered(const ApiResult<Done>& result, const FailureWording& wording, const QString& successText)
{
    if (!result.ok())
        return say(wording.of(result.error()), Tone::failure);
    say(successText, Tone::success);
    // A change that succeeds reloads every list and the batches, so any form opened next chooses
    // from fresh lists.
    fetchData();
}

QList<PeopleChecklistModel::Person> BatchesTabModel::enrolmentCandidates() const
{
    // Any student in any batch counts as enrolled, not only in the batch being filled.
    QSet<QString> enrolled;
    for (const BatchRecord& batch : m_batches) {
        for (const UserRecord& student : batch.students())
            enrolled.insert(student.id().value_or(QString()));
    }
    // The rows are shared, not copied, when nobody is in a batch yet.
    if (enrolled.isEmpty())
        return m_studentRows;
    QList<PeopleChecklistModel::Person> candidates;
    candidates.reserve(m_studentRows.size());
    for (const PeopleChecklistModel::Person& student : m_studentRows) {
        if (!enrolled.contains(student.id))
            candidates.append(student);
    }
    return candidates;
}

QList<BatchRecord> BatchesTabModel::moveTargets(const BatchRecord& from) const
{
    QList<BatchRecord> targets;
    for (const BatchRecord& batch : m_batches) {
        // Every batch but the one with the same id is a target.
        if (batch.idPreferringId() != from.idPreferringId())
            targets.append(batch);
    }
    return targets;
}

void BatchesTabModel::addStudents(const QString& batchId, const QStringList& studentIds)
{
    // Keyed by the students too: only the same enrolment sent again gives way.
    m_requests.latest(QStringLiteral("add %1 %2").arg(batchId, studentIds.join(QLatin1Char(','))),
                      m_batchClient.addStudents(batchId, studentIds),
                      [this](const ApiResult<Done>& result) {
                          changeAnswered(result, adding, QStringLiteral("Students added to batch successfully!"));
                      });
}

void BatchesTabModel::removeStudent(const QString& batchId, const QString& studentId)
{
    m_requests.latest(QStringLiteral("remove %1 %2").arg(batchId, studentId), m_batchClient.removeStudent(batchId, studentId),
                      [this](const ApiResult<Done>& result) {
                          changeAnswered(result, removing, QStringLiteral("Student removed successfully!"));
                      });
}

// A move is a run of steps, each one request under the move's own key: no
// other request gives way to one, nor a step to another move's, so every move
// runs to its end (a move cut short could leave a student in no batch).
QString BatchesTabModel::Move::key() const
{
    // Move numbers grow by one, so "move 3" and "move 4" never share a key.
    return QStringLiteral("move %1").arg(number);
}

void BatchesTabModel::moveStudent(const BatchRecord& from, const QString& toBatchId, const QString& studentId)
{
    // The move is copied into each step's lambda, so later steps still know both batches and the
    // student.
    const Move move{.number = ++m_moveCount,
                    .fromId = from.idPreferringId(),
                    .fromName = OutsideText::line(from.name()),
                    .toId = toBatchId,
                    .studentId = studentId};
    // Counted before the first request, so the page turns busy at once.
    ++m_movesUnderWay;
    Q_EMIT changed();
    m_requests.latest(move.key(), m_batchClient.removeStudent(move.fromId, studentId),
                      [this, move](const ApiResult<Done>& removed) { movedOut(move, removed); });
}

void BatchesTabModel::movedOut(const Move& move, const ApiResult<Done>& removed)
{
    // A removal that failed leaves the student where they were.
    if (!removed.ok()) {
        // Nothing changed: no addition is sent, and nothing is reloaded.
        say(movingOut.of(removed.error()), Tone::failure);
        return endMove();
    }
    // The addition goes under the same move key, as the next step of the chain.
    m_requests.latest(move.key(), m_batchClient.addStudents(move.toId, {move.studentId}),
                      [this, move](const ApiResult<Done>& added) { movedIn(move, added); });
}

void BatchesTabModel::movedIn(const Move& move, const ApiResult<Done>& added)
{
    // An addition that failed does not show whether it was applied, so the student's batches are
    // read first.
    if (added.ok())
        return finishMove(move, QStringLiteral("Student moved successfully!"), Tone::success);
    // The addition may have been applied all the same: ask before putting back.
    settleMove(move, false);
}

void BatchesTabModel::settleMove(const Move& move, bool putBackTried)
{
    // Reads the batches that hold the student now; studentFound decides from that answer.
    m_requests.latest(move.key(), m_batchClient.batchesOfStudent(move.studentId),
                      [this, move, putBackTried](const ApiResult<QList<BatchRecord>>& holding) {
                          studentFound(move, putBackTried, holding);
                      });
}

void BatchesTabModel::studentFound(const Move& move, bool putBackTried, const ApiResult<QList<BatchRecord>>& holding)
{
    // If the batches cannot be read, the move ends with a message that says whether a put-back was
    // also tried.
    if (!holding.ok()) {
        return finishMove(move,
                          putBackTried ? QStringLiteral("Could not move the student, nor put them back in ") + move.fromName +
                                             QStringLiteral("; the batches could not be read to tell where they are now.")
                                       : QStringLiteral("Could not move the student; the batches could not be read to tell "
                                                        "where they are now."),
                          Tone::failure);
    }
    const QList<BatchRecord>& batches = holding.value();
    // After a put-back that failed and a student still in no batch, nothing more is sent.
    if (batches.isEmpty() && putBackTried) {
        return finishMove(move,
                          QStringLiteral("Could not move the student, nor put them back in ") + move.fromName +
                              QStringLiteral(": they are in no batch now."),
                          Tone::failure);
    }
    // In no batch and no put-back tried yet: the student is added back to the first batch, once.
    if (batches.isEmpty()) {
        // In no batch: back where they were.
        m_requests.latest(move.key(), m_batchClient.addStudents(move.fromId, {move.studentId}),
                          [this, move](const ApiResult<Done>& restored) { putBack(move, restored); });
        return;
    }
    // Only in the target: the addition went through even though its answer was a failure.
    if (batches.size() == 1 && batches.first().idPreferringId() == move.toId)
        return finishMove(move, QStringLiteral("Student moved successfully!"), Tone::success);
    if (batches.size() == 1 && batches.first().idPreferringId() == move.fromId)
        return finishMove(move, QStringLiteral("Could not move the student; they stay in ") + move.fromName + QLatin1Char('.'),
                          Tone::failure);
    // Anything else, such as two batches or some third one, is reported with the names of every
    // batch holding them.
    finishMove(move, QStringLiteral("Could not move the student as asked; they are in ") + namesOf(batches) + QLatin1Char('.'),
               Tone::failure);
}

void BatchesTabModel::putBack(const Move& move, const ApiResult<Done>& restored)
{
    // A put-back that failed reads the batches again with putBackTried set, so a second put-back
    // is never sent.
    if (!restored.ok())
        return settleMove(move, true);
    finishMove(move, QStringLiteral("Could not move the student; they stay in ") + move.fromName + QLatin1Char('.'), Tone::failure);
}

void BatchesTabModel::finishMove(const Move& move, const QString& text, Tone tone)
{
    // Every way a move ends passes through here: one message, the move count lowered, and a full
    // reload.
    say(text, tone);
    endMove();
    fetchData();
}
