#include "presentation/features/admin/batches/batches_tab_model.h"

#include "presentation/features/admin/stores/batch_bloc.h"

#include <QSet>

namespace {

// How the page words a failed load of its lists: the transport's own words
// (a refusal leaves its list as it was and says nothing).
const FailureWording loadingLists{.refusal = QStringLiteral("Failed to load the batches"),
                                  .errorPrefix = QStringLiteral("Could not load the batches: ")};
const FailureWording editing{.refusal = QStringLiteral("Error updating schedule"),
                             .error = QStringLiteral("Error updating schedule")};
const FailureWording adding{.refusal = QStringLiteral("Error adding students")};
const FailureWording removing{.refusal = QStringLiteral("Failed to remove student")};
const FailureWording movingOut{.refusal = QStringLiteral("Error removing student from current batch"),
                               .errorPrefix = QStringLiteral("Error moving student: ")};

QString lower(const std::optional<QString>& text)
{
    return text.value_or(QString()).toLower();
}

} // namespace

BatchesTabModel::BatchesTabModel(BatchBloc& store, QObject* parent) : QObject(parent), m_store(store)
{
    m_store.listen(this, [this](const BatchState& state) { onStoreChanged(state); });
    if (const auto* loaded = std::get_if<BatchLoaded>(&m_store.state()))
        m_batches = loaded->batches;
}

bool BatchesTabModel::isBusy() const
{
    if (m_loads > 0)
        return true;
    if (m_loadFailure || m_batchFailure)
        return false;
    return std::holds_alternative<BatchInitial>(m_store.state()) || std::holds_alternative<BatchLoading>(m_store.state());
}

std::optional<QString> BatchesTabModel::failure() const
{
    return m_loadFailure ? m_loadFailure : m_batchFailure;
}

void BatchesTabModel::setSearchQuery(const QString& text)
{
    const QString query = text.toLower();
    if (query == m_searchQuery)
        return;
    m_searchQuery = query;
    Q_EMIT changed();
}

bool BatchesTabModel::matches(const BatchRecord& batch, const QString& query)
{
    if (lower(batch.name()).contains(query) || lower(batch.courseName()).contains(query))
        return true;
    if (const auto category = batch.category(); category && lower(category->name()).contains(query))
        return true;
    if (const auto tutor = batch.tutor(); tutor && lower(tutor->name()).contains(query))
        return true;
    const QList<UserRecord> mentors = batch.mentors();
    return std::any_of(mentors.begin(), mentors.end(), [&query](const UserRecord& mentor) { return lower(mentor.name()).contains(query); });
}

QList<BatchRecord> BatchesTabModel::shownBatches() const
{
    if (m_searchQuery.isEmpty())
        return m_batches;
    QList<BatchRecord> shown;
    for (const BatchRecord& batch : m_batches) {
        if (matches(batch, m_searchQuery))
            shown.append(batch);
    }
    return shown;
}

void BatchesTabModel::fetchData()
{
    ++m_loads;
    m_loadFailure.reset();
    m_batchFailure.reset();
    Q_EMIT changed();
    // One request at a time: courses, then users, then categories.
    m_courseClient.courses().then(this, [this](const ApiResult<QList<CourseRecord>>& courses) {
        if (!courses.ok() && !courses.error().isRefused())
            return finishLoading(loadingLists.of(courses.error()));
        if (courses.ok())
            m_courses = courses.value();
        m_userClient.all().then(this, [this](const ApiResult<QList<UserRecord>>& users) {
            if (!users.ok() && !users.error().isRefused())
                return finishLoading(loadingLists.of(users.error()));
            if (users.ok()) {
                m_tutors.clear();
                m_mentors.clear();
                m_students.clear();
                for (const UserRecord& user : users.value()) {
                    const QString role = user.roleText().value_or(QString());
                    if (role == QLatin1String("TUTOR"))
                        m_tutors.append(user);
                    else if (role == QLatin1String("MENTOR"))
                        m_mentors.append(user);
                    else if (role == QLatin1String("STUDENT"))
                        m_students.append(user);
                }
            }
            m_categoryClient.categories().then(this, [this](const ApiResult<QList<BatchCategoryRecord>>& categories) {
                if (!categories.ok() && !categories.error().isRefused())
                    return finishLoading(loadingLists.of(categories.error()));
                if (categories.ok())
                    m_categories = categories.value();
                m_store.add(FetchBatches{});
                finishLoading(std::nullopt);
            });
        });
    });
}

void BatchesTabModel::finishLoading(std::optional<QString> failure)
{
    m_loads = std::max(0, m_loads - 1);
    if (failure)
        m_loadFailure = std::move(failure);
    Q_EMIT changed();
}

void BatchesTabModel::triggerRefresh()
{
    m_batchFailure.reset();
    m_store.add(FetchBatches{});
}

void BatchesTabModel::onStoreChanged(const BatchState& state)
{
    if (const auto* loaded = std::get_if<BatchLoaded>(&state)) {
        m_batches = loaded->batches;
        m_batchFailure.reset();
    } else if (const auto* error = std::get_if<BatchError>(&state)) {
        m_batchFailure = error->message;
    } else if (const auto* success = std::get_if<BatchOperationSuccess>(&state)) {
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
    m_batchClient.update(batchId, details).then(this, [this](const ApiResult<Done>& result) {
        if (!result.ok())
            return say(editing.of(result.error()), Tone::failure);
        say(QStringLiteral("Batch details updated successfully!"), Tone::success);
        fetchData();
    });
}

QList<UserRecord> BatchesTabModel::enrolmentCandidates() const
{
    QSet<QString> enrolled;
    for (const BatchRecord& batch : m_batches) {
        for (const UserRecord& student : batch.students())
            enrolled.insert(student.id().value_or(QString()));
    }
    QList<UserRecord> candidates;
    for (const UserRecord& student : m_students) {
        if (!enrolled.contains(student.id().value_or(QString())))
            candidates.append(student);
    }
    return candidates;
}

QList<BatchRecord> BatchesTabModel::moveTargets(const BatchRecord& from) const
{
    QList<BatchRecord> targets;
    for (const BatchRecord& batch : m_batches) {
        if (batch.idPreferringId() != from.idPreferringId())
            targets.append(batch);
    }
    return targets;
}

void BatchesTabModel::addStudents(const QString& batchId, const QStringList& studentIds)
{
    m_batchClient.addStudents(batchId, studentIds).then(this, [this](const ApiResult<Done>& result) {
        if (!result.ok())
            return say(adding.of(result.error()), Tone::failure);
        say(QStringLiteral("Students added to batch successfully!"), Tone::success);
        fetchData();
    });
}

void BatchesTabModel::removeStudent(const QString& batchId, const QString& studentId)
{
    m_batchClient.removeStudent(batchId, studentId).then(this, [this](const ApiResult<Done>& result) {
        if (!result.ok())
            return say(removing.of(result.error()), Tone::failure);
        say(QStringLiteral("Student removed successfully!"), Tone::success);
        fetchData();
    });
}

void BatchesTabModel::moveStudent(const BatchRecord& from, const QString& toBatchId, const QString& studentId)
{
    const QString fromId = from.idPreferringId();
    const QString fromName = from.name().value_or(QString());
    ++m_loads;
    Q_EMIT changed();
    m_batchClient.removeStudent(fromId, studentId).then(this, [=, this](const ApiResult<Done>& removed) {
        if (!removed.ok()) {
            say(movingOut.of(removed.error()), Tone::failure);
            return finishLoading(std::nullopt);
        }
        m_batchClient.addStudents(toBatchId, {studentId}).then(this, [=, this](const ApiResult<Done>& added) {
            if (added.ok()) {
                say(QStringLiteral("Student moved successfully!"), Tone::success);
                finishLoading(std::nullopt);
                return fetchData();
            }
            // Out of the old batch and not in the new one: put them back.
            m_batchClient.addStudents(fromId, {studentId}).then(this, [=, this](const ApiResult<Done>& restored) {
                if (restored.ok())
                    say(QStringLiteral("Could not move the student; they stay in ") + fromName + QLatin1Char('.'), Tone::failure);
                else
                    say(QStringLiteral("Could not move the student, nor put them back in ") + fromName +
                            QStringLiteral(": they are in no batch now."),
                        Tone::failure);
                finishLoading(std::nullopt);
                fetchData();
            });
        });
    });
}
