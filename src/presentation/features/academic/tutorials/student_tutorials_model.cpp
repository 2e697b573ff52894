/*
 * Keeps a batch's tutorial list with its session and chapter filters, and recomputes the shown
 * subset through TutorialRules whenever the list or a filter changes, signalling `changed` after
 * each step. load raises the loading flag and asks for the tutorials under the key "tutorials". On
 * success it rebuilds the filter choices and the filtered list, and each filter setter reruns the
 * same filtering.
 */
#include "presentation/features/academic/tutorials/student_tutorials_model.h"

#include "presentation/features/academic/tutorials/tutorial_rules.h"

#include <QDebug>

StudentTutorialsModel::StudentTutorialsModel(QString batchId, QObject* parent)
    : QObject(parent), m_batchId(std::move(batchId))
{
}

QString StudentTutorialsModel::emptyText() const
{
    // An empty full list means nothing has been uploaded; a non-empty one means the filters hid
    // everything.
    return m_tutorials.isEmpty() ? TutorialRules::noTutorialsText : TutorialRules::noResultsText;
}

void StudentTutorialsModel::load()
{
    m_isLoading = true;
    Q_EMIT changed();
    m_requests.latest(QStringLiteral("tutorials"), m_client.batchTutorials(m_batchId),
                      [this](const ApiResult<QList<Tutorial>>& result) {
                          if (result.ok()) {
                              m_tutorials = result.value();
                              m_sessionDates = TutorialRules::sessionDatesOf(m_tutorials);
                              m_chapters = TutorialRules::chaptersOf(m_tutorials);
                              m_filtered = TutorialRules::filtered(m_tutorials, m_session, m_chapter);
                          } else if (!result.error().isRefused()) {
                              qDebug().noquote() << "Error fetching tutorials: " + result.error().debugText();
                          }
                          m_isLoading = false;
                          Q_EMIT changed();
                      });
}

void StudentTutorialsModel::chooseSession(const QString& date)
{
    m_session = date;
    applyFilters();
}

void StudentTutorialsModel::chooseChapter(const QString& chapter)
{
    m_chapter = chapter;
    applyFilters();
}

void StudentTutorialsModel::clearFilters()
{
    m_session.reset();
    m_chapter.reset();
    applyFilters();
}

void StudentTutorialsModel::applyFilters()
{
    m_filtered = TutorialRules::filtered(m_tutorials, m_session, m_chapter);
    Q_EMIT changed();
}
