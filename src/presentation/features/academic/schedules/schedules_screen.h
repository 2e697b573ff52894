#pragma once

#include "presentation/features/academic/schedules/schedule_tabs.h"
#include "presentation/features/academic/schedules_bloc.h"
#include "widgets/page_scaffold.h"

class AsyncView;
class CardListView;
class ManagementTabBar;
class QStackedWidget;
class QTimer;
class ScheduleCardDelegate;
class ScheduleCardModel;
struct ScheduleCard;

// The signed-in user's class sessions in three tabs, Today, Upcoming and
// Recent, as cards carrying what the user's role may do with each session,
// over the root SchedulesBloc. Opening the screen loads the sessions; every
// change a dialog makes ends in a reload, which builds the tabs anew on
// Today. A change's message is a bar over whatever is on screen.
//
// Embedded in a dashboard (`isEmbedded`), it draws no background and no
// title bar, the tabs leading the page; on a page of its own the title bar
// has the title "Schedules & Attendance" and the back arrow, over the
// loading spinner and a failed load too.
class SchedulesScreen : public PageScaffold {
    Q_OBJECT

public:
    enum class View { loading, error, tabs, empty };

    explicit SchedulesScreen(bool isEmbedded, QWidget* parent = nullptr);

    View view() const;
    ScheduleTab currentTab() const;
    void showTab(ScheduleTab tab);
    CardListView* list(ScheduleTab tab) const;
    const ScheduleCard& card(ScheduleTab tab, int row) const;
    int cardCount(ScheduleTab tab) const;
    // Runs the card action `action` (a ScheduleCardDelegate::Action) of `row`, as a click on it would.
    void triggerAction(ScheduleTab tab, int row, int action);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void attach();
    // Reacts to the state the store published: a change's outcome is a bar, anything else is drawn.
    void onStateChanged(const SchedulesState& state);
    void render();
    void buildTabs();
    void updateShimmer();

    // What the card buttons open.
    void openMenu(ScheduleTab tab, int row);
    void markAttendance(const QString& scheduleId);
    void applyForLeave(const QString& scheduleId);
    void showLeaveRequests(const QString& scheduleId);
    void handleLeaveRequest(const QString& scheduleId, const QString& requestId, const QString& status);
    void editClassLink(const QString& batchId, const QString& classLink);
    void showPostponeDialog(const QString& scheduleId);
    void showCancelDialog(const QString& scheduleId);
    void showUploadNoteDialog(const QString& batchId, const QString& sessionDate);
    void launchUrl(const QString& address);
    void showSuccess(const QString& text);
    void showError(const QString& text);

    bool m_attached = false;
    AsyncView* m_view = nullptr;
    ManagementTabBar* m_tabBar;
    QStackedWidget* m_tabPages;
    QList<CardListView*> m_lists;
    QList<ScheduleCardModel*> m_models;
    // Whether each tab's cards have come in since the last load.
    QList<bool> m_entrancePlayed{true, true, true};
    ScheduleCardDelegate* m_delegate;
    QTimer* m_shimmer;
    // Whether the last shimmer frame drew the light.
    bool m_shimmerWasLit = true;
    // The lists the cards were built from: the dialogs open over them.
    SchedulesLoaded m_shown;
};
