#pragma once

#include "domain/records/batch_performances.h"

#include <QHash>

#include <vector>

// A task of the grid: one distinct pair of an assignment's title and type.
struct PerformanceTask {
    QString title;
    QString type;
    bool operator==(const PerformanceTask&) const = default;
};

inline size_t qHash(const PerformanceTask& task, size_t seed = 0) { return qHashMulti(seed, task.title, task.type); }

// What a cell shows.
struct PerformanceCell {
    enum class Kind : quint8 {
        notAssigned,     // "-"
        videoWatched,    // a blue check
        slidesRead,      // a pink slideshow mark
        score,           // `percent`, orange below 80, green from 80
        pending,         // assigned, not completed: a red minus
    };
    Kind kind = Kind::notAssigned;
    qint32 percent = 0;

    bool isLow() const { return percent < 80; }
    bool operator==(const PerformanceCell&) const = default;
};

// The grid of a batch's students against the tasks assigned in it, without
// widgets: the tasks in the order of their first assignment, the cell of
// each student and task (the first assignment of that student with the
// task's title and type), and the filters by content type and search text.
class PerformanceGrid {
public:
    PerformanceGrid() = default;
    explicit PerformanceGrid(BatchPerformances performances);

    const QList<PerformanceStudent>& students() const { return m_performances.students; }
    const QList<PerformanceTask>& tasks() const { return m_tasks; }

    // The student's name, or "Unknown Student".
    QString studentName(int student) const;
    PerformanceCell cell(int student, int task) const;

    // The tasks shown for a content filter ("All", or a type), in task order.
    QList<int> tasksOfType(const QString& contentFilter) const;
    // The students whose name or e-mail address, lower-cased, contains the
    // search text lower-cased (not trimmed), in reply order; all for "".
    QList<int> studentsMatching(const QString& searchQuery) const;

    // The percentage of a completed task that is neither a video nor slides:
    // score / totalQuestions × 100 to the nearest whole number, a half away
    // from zero, when both are given and totalQuestions is above 0; else 100.
    static qint32 percentOf(std::optional<double> score, std::optional<double> totalQuestions);
    // The cell an assignment of task type `type` gives.
    static PerformanceCell cellOf(const PerformanceAssignment& assignment);

private:
    BatchPerformances m_performances;
    QList<PerformanceTask> m_tasks;
    // Per student: the index of its identifier among the distinct ones, -1 without one.
    std::vector<qint32> m_studentKeys;
    // The lower-cased name and e-mail address the search reads.
    QStringList m_searchNames;
    QStringList m_searchEmails;
    // By (identifier index × task count + task): the first assignment's
    // cell, in a table up to maxDenseCells cells (16 MB), in a hash beyond.
    static constexpr qint64 maxDenseCells = 2 * 1024 * 1024;
    qsizetype m_keyCount = 0;
    bool m_isDense = true;
    std::vector<PerformanceCell> m_dense;
    QHash<qint64, PerformanceCell> m_cells;
};
