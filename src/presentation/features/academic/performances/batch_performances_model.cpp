/*
 * Loads a batch's performances, builds the grid from them on a worker thread, and keeps the task
 * and student index lists the filters let through. load marks the model as loading and emits
 * changed. A successful reply replaces the grid and rebuilds both lists from it; any reply clears
 * loading and emits changed again.
 */
#include "presentation/features/academic/performances/batch_performances_model.h"

#include "core/async/background.h"

#include <QDebug>

BatchPerformancesModel::BatchPerformancesModel(QString batchId, QObject* parent)
    : QObject(parent), m_batchId(std::move(batchId))
{
}

void BatchPerformancesModel::load()
{
    m_isLoading = true;
    Q_EMIT changed();
    // The grid of a large batch is built on a worker thread as well, beside the page's slide-in.
    using Built = ApiResult<PerformanceGrid>;
    const Task<Built> built = m_client.batchPerformances(m_batchId).then(&m_client, [](const ApiResult<BatchPerformances>& result) {
        if (!result.ok())
            return Task<Built>::ready(Built::failure(result.error()));
        return inBackground([performances = result.value()] {  return Built::success(PerformanceGrid(performances)); });
    });
    m_requests.latest(QStringLiteral("performances"), built, [this](const Built& result) {
        if (result.ok()) {
            m_grid = result.value();
            m_tasks = m_grid.tasksOfType(m_contentFilter);
            m_students = m_grid.studentsMatching(m_searchQuery);
        } else if (!result.error().isRefused()) {
            qDebug().noquote() << "Error fetching performances: " + result.error().debugText();
        }
        m_isLoading = false;
        Q_EMIT changed();
    });
}

void BatchPerformancesModel::setSearchQuery(const QString& query)
{
    if (query == m_searchQuery)
        return;
    m_searchQuery = query;
    // A search changes only which students show, so it emits studentsChanged rather than the full
    // changed.
    m_students = m_grid.studentsMatching(m_searchQuery);
    Q_EMIT studentsChanged();
}

void BatchPerformancesModel::setContentFilter(const QString& filter)
{
    if (filter == m_contentFilter)
        return;
    m_contentFilter = filter;
    // The task list is rebuilt from the current grid, so before the first load completes it is
    // empty.
    m_tasks = m_grid.tasksOfType(m_contentFilter);
    Q_EMIT changed();
}
