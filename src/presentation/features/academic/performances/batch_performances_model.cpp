#include "presentation/features/academic/performances/batch_performances_model.h"

#include <QDebug>

BatchPerformancesModel::BatchPerformancesModel(QString batchId, QObject* parent)
    : QObject(parent), m_batchId(std::move(batchId))
{
}

void BatchPerformancesModel::load()
{
    m_isLoading = true;
    Q_EMIT changed();
    m_requests.latest(QStringLiteral("performances"), m_client.batchPerformances(m_batchId),
                      [this](const ApiResult<BatchPerformances>& result) {
                          if (result.ok()) {
                              m_grid = PerformanceGrid(result.value());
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
    m_students = m_grid.studentsMatching(m_searchQuery);
    Q_EMIT studentsChanged();
}

void BatchPerformancesModel::setContentFilter(const QString& filter)
{
    if (filter == m_contentFilter)
        return;
    m_contentFilter = filter;
    m_tasks = m_grid.tasksOfType(m_contentFilter);
    Q_EMIT changed();
}
