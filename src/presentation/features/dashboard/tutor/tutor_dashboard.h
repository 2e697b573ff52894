#pragma once

#include "domain/records/batch_record.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class TutorOverviewPage;
class TutorSideMenu;
class QVBoxLayout;
class ScreenTitleBar;

// The tutor's home. Wider than 900 pixels: the side menu beside a content
// area that shows the page of `selectedIndex` (the overview, the schedules,
// the messages or the assignments), or a screen embedded in its place with a
// back arrow that clears it. At 900 and below: an app bar over the same page,
// and screens are pushed. Both fields outlive a change of layout; the
// embedded screen is opened anew each time the window becomes wide again.
class TutorDashboard : public QWidget {
    Q_OBJECT

public:
    // The menu pages by index; every other index is the overview.
    enum Page { overview = 0, schedules = 1, messages = 4, assignments = 5 };

    explicit TutorDashboard(QWidget* parent = nullptr);

    bool isWide() const { return m_wide.value_or(false); }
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
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Makes the screen to embed, with the back arrow's callback.
    using EmbeddedFactory = std::function<QWidget*(std::function<void()> onBack)>;

    void build();
    void applyWidth();
    void renderContent();
    QWidget* pageOf(int index);
    void embed(EmbeddedFactory factory);
    void clearEmbedded();
    void push(QWidget* screen);

    int m_selectedIndex = overview;
    EmbeddedFactory m_embedded;
    std::optional<bool> m_wide;
    bool m_attached = false;
    ScreenTitleBar* m_appBar = nullptr;
    TutorSideMenu* m_menu = nullptr;
    QVBoxLayout* m_content = nullptr;
    QPointer<QWidget> m_page;
    // The overview outlives the pages shown in its place and the layout's
    // changes, so its cards are built once per profile; the side menu and the
    // app bar are built once and shown by the width.
    QPointer<TutorOverviewPage> m_overview;
};
