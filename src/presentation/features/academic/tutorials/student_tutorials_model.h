#pragma once

#include "core/state/latest_requests.h"
#include "services/tutorials_client.h"

#include <QObject>

#include <optional>

// A batch's tutorials as students see them, without widgets: the list, the
// session and chapter filters with their choices, and what is shown. A
// failed load keeps the list it had and goes to the debug log only.
class StudentTutorialsModel : public QObject {
    Q_OBJECT

public:
    explicit StudentTutorialsModel(QString batchId, QObject* parent = nullptr);

    bool isLoading() const { return m_isLoading; }
    const QList<Tutorial>& tutorials() const { return m_tutorials; }
    // The tutorials that pass both filters, in the server's order.
    const QList<Tutorial>& filteredTutorials() const { return m_filtered; }
    const QStringList& sessionDates() const { return m_sessionDates; }
    const QStringList& chapters() const { return m_chapters; }
    const std::optional<QString>& selectedSession() const { return m_session; }
    const std::optional<QString>& selectedChapter() const { return m_chapter; }
    bool hasFilter() const { return m_session || m_chapter; }
    // "No tutorials uploaded yet." or "No results for selected filters."
    QString emptyText() const;

    void load();
    void chooseSession(const QString& date);
    void chooseChapter(const QString& chapter);
    void clearFilters();

Q_SIGNALS:
    void changed();

private:
    void applyFilters();

    QString m_batchId;
    TutorialsClient m_client;
    LatestRequests m_requests;
    bool m_isLoading = true;
    QList<Tutorial> m_tutorials;
    QList<Tutorial> m_filtered;
    QStringList m_sessionDates;
    QStringList m_chapters;
    std::optional<QString> m_session;
    std::optional<QString> m_chapter;
};
