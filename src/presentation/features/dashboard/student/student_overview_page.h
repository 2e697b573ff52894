#pragma once

#include <QWidget>

class ActiveAssignmentsPreview;
class AsyncView;
class AttendanceSummary;
class QLabel;
class QVBoxLayout;
class QuickActionGrid;
class StudentDashboard;

// The overview of the student's dashboard: the welcome card with the sweets,
// the attendance summary with the active assignments, and the quick actions.
// It keeps no state of its own: it shows the summary store, the signed-in
// user and the profile, and leads through the dashboard it belongs to.
class StudentOverviewPage : public QWidget {
    Q_OBJECT

public:
    explicit StudentOverviewPage(StudentDashboard& dashboard, QWidget* parent = nullptr);

    QuickActionGrid* quickActions() const { return m_grid; }
    // The quick action labelled `label`, clicked as the student does.
    void runQuickAction(const QString& label);
    // The batch choice before a batch screen: a message without batches, the
    // screen at once with one, the "Select Batch" sheet with more.
    void chooseBatchFor(const QString& key);

private:
    void renderUser();
    void renderBody();
    void renderSummary();
    QWidget* buildSummary(const AttendanceSummary& summary);
    QWidget* buildQuickActions();

    StudentDashboard& m_dashboard;
    QLabel* m_name;
    QLabel* m_sweets;
    // The summary and the quick actions, once the profile is there.
    AsyncView* m_body;
    QWidget* m_bodyContent = nullptr;
    AsyncView* m_summaryView = nullptr;
    QWidget* m_summary = nullptr;
    QuickActionGrid* m_grid = nullptr;
    bool m_hasProfile = false;
};
