#pragma once

#include "domain/records/attendance_summary.h"
#include "domain/records/batch_record.h"

#include <QPointer>
#include <QWidget>

class AskZubblyButton;
class QHBoxLayout;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;
class StudentSideMenu;

// The student's home screen, also shown for any role the root does not know.
// Above 900 pixels of window width: a side menu beside a content area that
// shows the page of `selectedIndex`, or a batch screen embedded in its place;
// at 900 and below: an app bar over the overview, and pages are pushed. The
// two fields outlive a change of layout. "Ask Zubbly" floats over both.
class StudentDashboard : public QWidget {
    Q_OBJECT

public:
    // The menu pages, by their indices.
    enum Page { overview = 0, schedules = 1, messages = 2, performance = 3, payments = 4, settings = 5,
                learningPath = 6, assignments = 7 };

    explicit StudentDashboard(QWidget* parent = nullptr);

    bool isWide() const;
    int selectedIndex() const { return m_selectedIndex; }
    QWidget* embeddedScreen() const { return m_embeddedScreen; }
    // What the content area shows now (wide layout); null in the narrow one.
    QWidget* contentPage() const;
    StudentSideMenu* sideMenu() const { return m_menu; }

    // A side-menu row: the page of `index`, the embedded screen cleared.
    void selectIndex(int index);
    // A batch screen by key: embedded in a wide window, pushed in a narrow one.
    void navigateToScreen(const QString& key, const BatchRecord& batch);
    // The quick actions and the assignments card, by the window's width.
    void showAssignments();
    void showPerformance();
    void showPayments();
    void openAttendanceDetails(const AttendanceSummary& summary);
    // The sign-out confirmation, then the sign-out.
    void handleLogout();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildLayout();
    void renderContent();
    void profileChanged();
    QWidget* pageOf(int index);
    QWidget* buildNarrow();
    QWidget* buildWide();
    // The overview in a scroll area, inside `margins`.
    QWidget* overviewScroll(const QMargins& margins);
    void placeAssistantButton();

    int m_selectedIndex = overview;
    QPointer<QWidget> m_embeddedScreen;
    QWidget* m_layoutRoot = nullptr;
    StudentSideMenu* m_menu = nullptr;
    QVBoxLayout* m_content = nullptr;
    QWidget* m_page = nullptr;
    QString m_learningPathBatch;   // the batch the learning path page was built for
    bool m_builtWide = false;
    bool m_attached = false;
    AskZubblyButton* m_askZubbly;
};
