#include "presentation/features/academic/performances/performance_grid.h"

#include <cmath>

PerformanceGrid::PerformanceGrid(BatchPerformances performances) : m_performances(std::move(performances))
{
    // The distinct student identifiers.
    QHash<QString, qint32> keys;
    m_studentKeys.reserve(size_t(m_performances.students.size()));
    m_searchNames.reserve(m_performances.students.size());
    m_searchEmails.reserve(m_performances.students.size());
    for (const PerformanceStudent& student : std::as_const(m_performances.students)) {
        qint32 key = -1;
        if (student.id)
            key = *keys.emplace(*student.id, qint32(keys.size()));
        m_studentKeys.push_back(key);
        m_searchNames.append(student.name.value_or(QString()).toLower());
        m_searchEmails.append(student.email.toLower());
    }

    // The tasks in the order of their first assignment, each assignment's
    // task, then the first assignment of each student and task.
    QHash<PerformanceTask, qint32> taskIndex;
    std::vector<qint32> taskOf;
    taskOf.reserve(size_t(m_performances.assignments.size()));
    for (const PerformanceAssignment& assignment : std::as_const(m_performances.assignments)) {
        const PerformanceTask task{assignment.itemTitle, assignment.itemType};
        auto found = taskIndex.constFind(task);
        if (found == taskIndex.cend()) {
            found = taskIndex.insert(task, qint32(m_tasks.size()));
            m_tasks.append(task);
        }
        taskOf.push_back(*found);
    }
    const qint64 taskCount = m_tasks.size();
    m_cells.reserve(m_performances.assignments.size());
    for (qsizetype n = 0; n < m_performances.assignments.size(); ++n) {
        const PerformanceAssignment& assignment = m_performances.assignments.at(n);
        if (!assignment.student)
            continue;
        const auto key = keys.constFind(*assignment.student);
        if (key == keys.cend())
            continue;
        // The first assignment of a student and task fills the cell.
        const qint64 cell = qint64(*key) * taskCount + taskOf[size_t(n)];
        if (!m_cells.contains(cell))
            m_cells.insert(cell, cellOf(assignment));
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
    return m_cells.value(qint64(key) * m_tasks.size() + task);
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
