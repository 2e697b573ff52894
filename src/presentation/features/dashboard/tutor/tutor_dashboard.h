#pragma once

#include "domain/records/batch_record.h"

#include "widgets/home_shell.h"

#include <QPointer>

#include <functional>

class TutorOverviewPage;
class TutorSideMenu;

// The tutor's home. Wide (`Breakpoints`): the side menu beside a content
// area that shows the page of `selectedIndex` (the overview, the schedules,
// the messages or the assignments), or a screen embedded in its place with a
// back arrow that clears it. Narrow: an app bar over the same page, and
// screens are pushed. Both fields outlive a change of layout; the
// embedded screen is opened anew each time the window becomes wide again.
class TutorDashboard : public HomeShell {
    Q_OBJECT

public:
    // The menu pages by index; every other index is the overview.
    enum Page { overview = 0, schedules = 1, messages = 4, assignments = 5 };

    explicit TutorDashboard(QWidget* parent = nullptr);

    bool isWide() const { return isLaidOutWide(); }
    int selectedIndex() const { return m_selectedIndex; }
    // Whether a screen is to be embedded (also while the narrow window hides it).
    bool hasEmbeddedScreen() const { return bool(m_embedded); }
    // What the content area shows now: the embedded screen or the page.
    QWidget* contentPage() const { return m_page; }
    // The overview, when the content area shows it.
    TutorOverviewPage* overviewPage() const;
    // The side menu in a wide window; null in a narrow one.
    TutorSideMenu* sideMenu() const { return isWide() ? m_menu : nullptr; }

    // A selecting side-menu row: the page of `index`, the embedded screen cleared.
    void selectIndex(int index);
    // The quick actions (and the side menu's "Question Bank" and "Assessments").
    void openQuestionBank();
    void openAssessments();
    void showSchedules();
    void showAssignments();
    // A batch card's buttons.
    void exploreSyllabus(const BatchRecord& batch);
    void openBatchScreen(const QString& label, const BatchRecord& batch);
    // The sign-out confirmation, then the sign-out.
    void handleLogout();

protected:
    void showEvent(QShowEvent* event) override;
    void layoutChanged(bool wide) override;

private:
    // Makes the screen to embed, with the back arrow's callback.
    using EmbeddedFactory = std::function<QWidget*(std::function<void()> onBack)>;

    ScreenTitleBar* appBar();
    void renderContent();
    QWidget* pageOf(int index);
    void embed(EmbeddedFactory factory);
    void clearEmbedded();
    void push(QWidget* screen);

    int m_selectedIndex = overview;
    EmbeddedFactory m_embedded;
    bool m_attached = false;
    TutorSideMenu* m_menu;
    QPointer<QWidget> m_page;
    // The overview outlives the pages shown in its place and the layout's
    // changes, so its cards are built once per profile.
    QPointer<TutorOverviewPage> m_overview;
};
