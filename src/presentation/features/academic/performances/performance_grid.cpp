#include "presentation/features/academic/performances/performance_grid.h"

#include <cmath>

namespace {

// Finds the index of a value, asking first by the address of its text: the
// reply's reader shares each repeated text, so most lookups never hash it.
template <typename Key, typename Address>
class IndexOf {
public:
    // The index of `key`, added as `next` when new; `address` names its text.
    template <typename Add>
    qint32 find(const Address& address, const Key& key, Add add)
    {
        // Assignments come in runs of one task: the last answer is asked first.
        if (m_last >= 0 && address == m_lastAddress)
            return m_last;
        m_lastAddress = address;
        if (const auto known = m_byAddress.constFind(address); known != m_byAddress.cend())
            return m_last = *known;
        auto found = m_byValue.constFind(key);
        if (found == m_byValue.cend())
            found = m_byValue.insert(key, add());
        m_byAddress.insert(address, *found);
        return m_last = *found;
    }
    // The index of `key`, or -1.
    qint32 value(const Address& address, const Key& key) const
    {
        if (const auto known = m_byAddress.constFind(address); known != m_byAddress.cend())
            return *known;
        return m_byValue.value(key, -1);
    }
    qsizetype size() const { return m_byValue.size(); }

private:
    QHash<Address, qint32> m_byAddress;
    QHash<Key, qint32> m_byValue;
    Address m_lastAddress{};
    qint32 m_last = -1;
};

// The address two shared copies of a text have in common. Every text is
// kept alive by the grid's reply while it is built, so an address names one text.
const void* addressOf(const QString& text) { return text.constData(); }
using TaskAddress = std::pair<const void*, const void*>;

} // namespace

PerformanceGrid::PerformanceGrid(BatchPerformances performances) : m_performances(std::move(performances))
{
    // The distinct student identifiers.
    IndexOf<QString, const void*> keys;
    m_studentKeys.reserve(size_t(m_performances.students.size()));
    m_searchNames.reserve(m_performances.students.size());
    m_searchEmails.reserve(m_performances.students.size());
    for (const PerformanceStudent& student : std::as_const(m_performances.students)) {
        qint32 key = -1;
        if (student.id)
            key = keys.find(addressOf(*student.id), *student.id, [&keys] { return qint32(keys.size()); });
        m_studentKeys.push_back(key);
        m_searchNames.append(student.name.value_or(QString()).toLower());
        m_searchEmails.append(student.email.toLower());
    }

    // The tasks in the order of their first assignment, and each assignment's task.
    IndexOf<PerformanceTask, TaskAddress> taskIndex;
    std::vector<qint32> taskOf;
    taskOf.reserve(size_t(m_performances.assignments.size()));
    for (const PerformanceAssignment& assignment : std::as_const(m_performances.assignments)) {
        PerformanceTask task{assignment.itemTitle, assignment.itemType};
        taskOf.push_back(taskIndex.find(TaskAddress(addressOf(assignment.itemTitle), addressOf(assignment.itemType)), task, [&] {
            m_tasks.append(task);
            return qint32(m_tasks.size() - 1);
        }));
    }

    // The first assignment of each student and task fills the cell: in a
    // table when the grid is of a size a batch has, in a hash beyond.
    m_keyCount = keys.size();
    const qint64 cells = qint64(m_keyCount) * m_tasks.size();
    m_isDense = cells <= maxDenseCells;
    if (m_isDense)
        m_dense.assign(size_t(cells), PerformanceCell{});
    std::vector<bool> filled(m_isDense ? size_t(cells) : 0, false);
    for (qsizetype n = 0; n < m_performances.assignments.size(); ++n) {
        const PerformanceAssignment& assignment = m_performances.assignments.at(n);
        if (!assignment.student)
            continue;
        const qint32 key = keys.value(addressOf(*assignment.student), *assignment.student);
        if (key < 0)
            continue;
        const qint64 cell = qint64(key) * m_tasks.size() + taskOf[size_t(n)];
        if (m_isDense) {
            if (!filled[size_t(cell)]) {
                filled[size_t(cell)] = true;
                m_dense[size_t(cell)] = cellOf(assignment);
            }
        } else if (!m_cells.contains(cell)) {
            m_cells.insert(cell, cellOf(assignment));
        }
    }
}

QString PerformanceGrid::studentName(int student) const
{
    return m_performances.students.at(student).name.value_or(QStringLiteral("Unknown Student"));
}

PerformanceCell PerformanceGrid::cell(int student, int task) const
{
    const qint32 key = m_studentKeys[size_t(student)];
    if (key < 0)
        return {};
    const qint64 cell = qint64(key) * m_tasks.size() + task;
    return m_isDense ? m_dense[size_t(cell)] : m_cells.value(cell);
}

QList<int> PerformanceGrid::tasksOfType(const QString& contentFilter) const
{
    QList<int> shown;
    shown.reserve(m_tasks.size());
    const bool all = contentFilter == QLatin1String("All");
    for (int n = 0; n < m_tasks.size(); ++n) {
        if (all || m_tasks.at(n).type == contentFilter)
            shown.append(n);
    }
    return shown;
}

QList<int> PerformanceGrid::studentsMatching(const QString& searchQuery) const
{
    QList<int> shown;
    shown.reserve(m_performances.students.size());
    const QString query = searchQuery.toLower();
    for (int n = 0; n < m_performances.students.size(); ++n) {
        if (query.isEmpty() || m_searchNames.at(n).contains(query) || m_searchEmails.at(n).contains(query))
            shown.append(n);
    }
    return shown;
}

qint32 PerformanceGrid::percentOf(std::optional<double> score, std::optional<double> totalQuestions)
{
    if (!score || !totalQuestions || !(*totalQuestions > 0) || !std::isfinite(*score) || !std::isfinite(*totalQuestions))
        return 100;
    // score × 100 / total: one rounding, so an exact half stays a half.
    const double percent = std::round(*score * 100.0 / *totalQuestions);
    // A score no class could reach is held to what a cell can show.
    return qint32(qBound(-1e9, percent, 1e9));
}

PerformanceCell PerformanceGrid::cellOf(const PerformanceAssignment& assignment)
{
    if (!assignment.isCompleted())
        return {PerformanceCell::Kind::pending, 0};
    if (assignment.itemType == QLatin1String("video"))
        return {PerformanceCell::Kind::videoWatched, 0};
    if (assignment.itemType == QLatin1String("slide"))
        return {PerformanceCell::Kind::slidesRead, 0};
    return {PerformanceCell::Kind::score, percentOf(assignment.score, assignment.totalQuestions)};
}
