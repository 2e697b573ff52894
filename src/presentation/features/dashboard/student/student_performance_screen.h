#pragma once

#include "domain/records/performance_report.h"
#include "widgets/page_scaffold.h"

class AsyncView;
class QVBoxLayout;

// The student's exam performance report: the overall figures, the chart of
// every chapter's combined score and a card per chapter with its topics on
// request. It loads the report through the root StudentPerformanceBloc each
// time it is created; embedded it has no title bar and no background.
class StudentPerformanceScreen : public PageScaffold {
    Q_OBJECT

public:
    explicit StudentPerformanceScreen(bool isEmbedded, QWidget* parent = nullptr);

    AsyncView* view() const { return m_view; }
    // The topic dialog of one chapter, as it is now.
    void showTopics(const SubjectPerformance& subject);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();
    QWidget* overviewCard(const PerformanceReport& report);
    QWidget* overallCard(const PerformanceReport& report);
    QWidget* subjectCard(const SubjectPerformance& subject);

    AsyncView* m_view;
    QVBoxLayout* m_cards;
    bool m_attached = false;
};
