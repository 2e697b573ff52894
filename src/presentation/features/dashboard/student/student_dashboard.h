#pragma once

#include "domain/records/attendance_summary.h"
#include "domain/records/batch_record.h"

#include "widgets/home_shell.h"

#include <QPointer>

class AskZubblyButton;
class StudentSideMenu;

// The student's home screen, also shown for any role the root does not know.
// A wide window (`Breakpoints`): a side menu beside a content area that
// shows the page of `selectedIndex`, or a batch screen embedded in its place;
// a narrow one: an app bar over the overview, and pages are pushed. The two
// fields outlive a change of layout. "Ask Zubbly" floats over both.
class StudentDashboard : public HomeShell {
    Q_OBJECT

public:
    // The menu pages, by their indices.
    enum Page { overview = 0, schedules = 1, messages = 2, performance = 3, payments = 4, settings = 5,
                learningPath = 6, assignments = 7 };

    explicit StudentDashboard(QWidget* parent = nullptr);

    // Whether the window is wide now; every decision by width asks it.
    bool isWide() const { return isWideNow(); }
    int selectedIndex() const { return m_selectedIndex; }
    QWidget* embeddedScreen() const { return m_embeddedScreen; }
    // What the content area shows now (wide layout); null in the narrow one.
    QWidget* contentPage() const;
    // The side menu in the wide layout; null in the narrow one.
    StudentSideMenu* sideMenu() const { return isLaidOutWide() ? m_menu : nullptr; }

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
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void layoutChanged(bool wide) override;

private:
    void renderContent();
    void profileChanged();
    QWidget* pageOf(int index);
    ScreenTitleBar* appBar();
    // The overview in a scroll area, inside `margins`.
    QWidget* overviewScroll(const QMargins& margins);
    void placeAssistantButton();

    int m_selectedIndex = overview;
    QPointer<QWidget> m_embeddedScreen;
    StudentSideMenu* m_menu;
    QWidget* m_page = nullptr;   // what the content area shows but the embedded screen
    QString m_learningPathBatch;   // the batch the learning path page was built for
    bool m_attached = false;
    AskZubblyButton* m_askZubbly;
};
