#pragma once

#include "core/state/latest_requests.h"
#include "domain/records/performance_report.h"
#include "presentation/features/dashboard/student/performance_chart.h"
#include "widgets/page_scaffold.h"

class AsyncView;
class QVBoxLayout;

// The student's exam performance report: the overall figures, the chart of
// every chapter's combined score and a card per chapter with its topics on
// request. It loads the report through the root StudentPerformanceBloc each
// time it is created; embedded it has no title bar and no background. The
// chart's bars are read on a reading thread before the report shows, and the
// chapters' cards come in slices as the page is scrolled near its end, so a
// report of 100,000 chapters builds only the cards scrolled to.
class StudentPerformanceScreen : public PageScaffold {
    Q_OBJECT

public:
    explicit StudentPerformanceScreen(bool isEmbedded, QWidget* parent = nullptr);

    // How many chapter cards a slice adds, and how near the end of the page
    // (in pixels) the next slice is added.
    static constexpr qsizetype chaptersPerSlice = 20;
    static constexpr int sliceDistance = 600;

    AsyncView* view() const { return m_view; }
    // How many chapter cards are built so far.
    qsizetype shownChapterCards() const;
    // The topic dialog of one chapter, as it is now.
    void showTopics(const SubjectPerformance& subject);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();
    void clearCards();
    void showReport(const PerformanceReport& report, const QList<PerformanceLook::Bar>& bars);
    QWidget* overviewCard(const PerformanceReport& report);
    QWidget* overallCard(const PerformanceReport& report);
    QWidget* subjectCard(const SubjectPerformance& subject);
    void addChapterSlice(bool entering);
    void addChaptersNearEnd();

    AsyncView* m_view;
    QVBoxLayout* m_cards;
    QList<SubjectPerformance> m_subjects;
    qsizetype m_shownSubjects = 0;
    bool m_attached = false;
    LatestRequests m_requests;
};
