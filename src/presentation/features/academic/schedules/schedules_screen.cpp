/*
 * Shows the schedules screen: a tab bar over a stack of three card lists, each with its own model
 * and one shared card delegate, inside an AsyncView that switches between spinner, error, empty
 * and content. On first show, `attach` subscribes to SchedulesBloc and the auth provider and asks
 * for a fetch. Each state either becomes a message bar or goes through `render`, and a loaded
 * state rebuilds all three tabs from the copy kept in `m_shown`. Card clicks arrive as (tab, row,
 * action) and open dialogs; accepting a dialog adds an event to the bloc. A timer repaints Today's
 * Join Live buttons for the shimmer while any of them can be joined.
 */
#include "presentation/features/academic/schedules/schedules_screen.h"

#include "core/app_scope.h"
#include "presentation/features/academic/schedules/dialogs/attendance_dialog.h"
#include "presentation/features/academic/schedules/dialogs/class_link_dialog.h"
#include "presentation/features/academic/schedules/dialogs/dialog_parts.h"
#include "presentation/features/academic/schedules/dialogs/leave_dialogs.h"
#include "presentation/features/academic/schedules/dialogs/note_upload_dialog.h"
#include "presentation/features/academic/schedules/schedule_card.h"
#include "presentation/features/academic/schedules/schedule_card_delegate.h"
#include "presentation/features/academic/schedules/session_actions.h"
#include "providers/auth_provider.h"
#include "widgets/async_view.h"
#include "widgets/card_list/card_list_body.h"
#include "widgets/card_list/card_list_view.h"
#include "widgets/date_picker/date_picker_dialog.h"
#include "widgets/management_tab_bar.h"
#include "widgets/navigation/dialogs.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/theme/metrics.h"

#include <QMenu>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Roughly 30 frames a second for the shimmer repaint.
constexpr int shimmerFrameMs = 33;
// The order matches the enum values, so `int(tab)` indexes `m_models`, `m_lists` and the stacked
// pages alike.
const ScheduleTab allTabs[] = {ScheduleTab::today, ScheduleTab::upcoming, ScheduleTab::recent};

} // namespace

SchedulesScreen::SchedulesScreen(bool isEmbedded, QWidget* parent)
    : PageScaffold({.title = isEmbedded ? QString() : QStringLiteral("Schedules & Attendance"),
                    .isEmbedded = isEmbedded,
                    .maxWidth = 860,
                    .sideMargin = isEmbedded ? 12 : 24},
                   parent),
      m_tabBar(new ManagementTabBar), m_tabPages(new QStackedWidget), m_delegate(new ScheduleCardDelegate(this)),
      m_shimmer(new QTimer(this))
{
    setObjectName(QStringLiteral("schedulesScreen"));
    // Embedded, the tabs lead the page: no title, no back arrow.
    titleBar()->setVisible(!isEmbedded);

    // The tabs.
    m_tabBar->setObjectName(QStringLiteral("tabs"));
    m_tabBar->addTab(AppIcon::today, QStringLiteral("Today"));
    m_tabBar->addTab(AppIcon::event, QStringLiteral("Upcoming"));
    m_tabBar->addTab(AppIcon::history, QStringLiteral("Recent"));
    // The bar drives the stack by index; both were filled in `allTabs` order.
    connect(m_tabBar, &QTabBar::currentChanged, this, [this](int index) {
        m_tabPages->setCurrentIndex(index);
        // A tab's cards come in the first time it is shown after a load.
        if (index >= 0 && index < m_entrancePlayed.size() && !m_entrancePlayed.at(index)) {
            m_entrancePlayed[index] = true;
            m_lists.at(index)->playEntrance(100, 400);
        }
        // The shimmer runs only while Today is current, so every switch checks it again.
        updateShimmer();
    });
    for (const ScheduleTab tab : allTabs) {
        // The model belongs to the screen. The list is handed to its body, and the body to the
        // stack.
        auto* model = new ScheduleCardModel(tab, this);
        auto* list = new CardListView;
        list->setObjectName(QStringLiteral("scheduleList%1").arg(int(tab)));
        list->setModel(model);
        list->setCardDelegate(m_delegate);
        // A card's height follows the width (its buttons wrap). A year of
        // sessions is laid out a batch at a time, the first batch before the
        // first frame.
        list->setResizeMode(QListView::Adjust);
        list->setLayoutMode(QListView::Batched);
        list->setBatchSize(40);
        // The tab is captured by value so the click reaches the right model; only the row is taken
        // from the index.
        connect(list, &CardListView::actionTriggered, this,
                [this, tab](const QModelIndex& index, int action) { triggerAction(tab, index.row(), action); });
        connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this, &SchedulesScreen::updateShimmer);
        auto* body = new CardListBody(list, QStringLiteral("No schedules found"));
        m_models.append(model);
        m_lists.append(list);
        m_tabPages->addWidget(body);
    }
    auto* tabsContent = new QWidget;
    auto* tabsColumn = new QVBoxLayout(tabsContent);
    tabsColumn->setContentsMargins(0, 0, 0, 0);
    tabsColumn->setSpacing(Spacing::xs);
    tabsColumn->addWidget(m_tabBar);
    tabsColumn->addWidget(m_tabPages, 1);

    // Loading: the spinner; a failed load: its message and "Retry"; a
    // change's message found as the store's state: nothing.
    m_view = new AsyncView(tabsContent);
    m_view->setObjectName(QStringLiteral("schedulesView"));
    m_view->setErrorIcon(AppIcon::errorOutline);
    // Retry only asks for a fetch; the states that follow come back through `onStateChanged`.
    m_view->setOnRetry([this] { AppScope::read<SchedulesBloc>(this).add(FetchSchedules{}); });
    setBody(m_view);

    m_shimmer->setInterval(shimmerFrameMs);
    connect(m_shimmer, &QTimer::timeout, this, [this] {
        // Between two sweeps the buttons stay as they are: one frame after
        // the light has left them clears it, and they are drawn again when
        // it comes back.
        const bool lit = m_delegate->isShimmerLit();
        if (!lit && !m_shimmerWasLit)
            return;
        // Remembered so the first tick after the light leaves still repaints once, clearing it.
        m_shimmerWasLit = lit;
        CardListView* today = m_lists.at(int(ScheduleTab::today));
        const int rows = m_models.at(int(ScheduleTab::today))->rowCount();
        for (int row = 0; row < rows; ++row) {
            // Only Join Live rects that are laid out and inside the visible viewport are
            // repainted, so a tick costs one rect check per Today row rather than a full repaint.
            const QRect place = today->actionRect(row, ScheduleCardDelegate::joinLive);
            if (!place.isEmpty() && place.intersects(today->viewport()->rect()))
                today->viewport()->update(place);
        }
    });
}

void SchedulesScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // `attach` runs on the first show only. Later shows neither subscribe again nor fetch again.
    if (!m_attached)
        attach();
}

// The screen reads the root holders once it is on the window: it may be
// built before it is placed there.
void SchedulesScreen::attach()
{
    m_attached = true;
    auto& bloc = AppScope::read<SchedulesBloc>(this);
    // Every state the bloc publishes from now on comes through `onStateChanged`.
    bloc.listen(this, [this](const SchedulesState& state) { onStateChanged(state); });
    connect(&AppScope::read<AuthProvider>(this), &ChangeNotifier::changed, this, &SchedulesScreen::render);
    // The reload starts (and says SchedulesLoading) within this call, before
    // anything is drawn: the lists the store still holds from before would be
    // built only to give way to the spinner in the same turn.
    bloc.add(FetchSchedules{});
    // Draws from the bloc's current state straight away rather than waiting for the first
    // notification.
    render();
}

void SchedulesScreen::onStateChanged(const SchedulesState& state)
{
    // A change's outcome is a bar; the lists stay as they are until the reload.
    if (const auto* success = std::get_if<SchedulesActionSuccess>(&state))
        return showSuccess(success->message);
    if (const auto* failure = std::get_if<SchedulesActionError>(&state))
        return showError(failure->message);
    // Loading, loaded, initial and load-error states all go through `render`, which reads the
    // state from the bloc rather than from the argument.
    render();
}

void SchedulesScreen::render()
{
    const SchedulesState& state = AppScope::read<SchedulesBloc>(this).state();
    // Initial counts as loading, so nothing empty flashes before the first fetch begins.
    if (std::holds_alternative<SchedulesInitial>(state) || std::holds_alternative<SchedulesLoading>(state))
        m_view->showLoading();
    else if (const auto* failure = std::get_if<SchedulesError>(&state))
        m_view->showError(failure->message);
    else if (const auto* loaded = std::get_if<SchedulesLoaded>(&state)) {
        // A copy is kept so that dialogs opened later work on the same lists the cards were built
        // from, even after the bloc has moved on to an action's state.
        m_shown = *loaded;
        buildTabs();
        m_view->showContent();
    } else {
        // A change's message that was the store's state when the screen was first built.
        m_view->showEmpty();
    }
    // Runs after every render, so leaving the tabs view (spinner, error, empty) stops the timer.
    updateShimmer();
}

void SchedulesScreen::buildTabs()
{
    // The role may be absent; the card rules treat that as a student.
    const std::optional<UserRole> role = AppScope::read<AuthProvider>(this).userRole();
    // Today is the system date and `split` defaults to the system zone, so day boundaries follow
    // the local clock.
    const ScheduleTabs tabs = ScheduleTabs::split(m_shown.schedules, QDate::currentDate());
    // Built once per rebuild and shared by all cards of all tabs.
    const ScheduleLookups lookups(m_shown.leaveRequests, m_shown.noteSubmissions);
    for (const ScheduleTab tab : allTabs) {
        QList<ScheduleCard> cards;
        const QList<ScheduleRecord>& sessions = tabs.of(tab);
        const QList<QDateTime>& times = tabs.timesOf(tab);
        cards.reserve(sessions.size());
        for (qsizetype i = 0; i < sessions.size(); ++i)
            cards.append(ScheduleCard::of(sessions.at(i), times.at(i), role, tab, lookups));
        m_models.at(int(tab))->setCards(std::move(cards));
        static_cast<CardListBody*>(m_tabPages->widget(int(tab)))->showState(false);
    }
    // Built anew: on Today, its cards coming in one after another; the
    // other tabs' cards come in when those tabs are first shown.
    m_entrancePlayed = {true, false, false};
    // `QTabBar` emits `currentChanged` only when the index actually changes. When Today was
    // already current the handler does not run, so the stack is set directly on the next line.
    m_tabBar->setCurrentIndex(int(ScheduleTab::today));
    m_tabPages->setCurrentIndex(int(ScheduleTab::today));
    // Every list returns to its top, so a rebuilt tab never opens scrolled to where an old row
    // sat.
    for (CardListView* list : std::as_const(m_lists))
        list->scrollToTop();
    m_lists.at(int(ScheduleTab::today))->playEntrance(100, 400);
}

SchedulesScreen::View SchedulesScreen::view() const
{
    // Maps AsyncView's page to the screen's own view enum one to one.
    switch (m_view->shown()) {
    case AsyncView::Shown::loading:
        return View::loading;
    case AsyncView::Shown::error:
        return View::error;
    case AsyncView::Shown::empty:
        return View::empty;
    case AsyncView::Shown::content:
        return View::tabs;
    }
    return View::loading;
}

void SchedulesScreen::updateShimmer()
{
    bool joinable = false;
    // Looks at Today's cards only, and only while content is shown; the loop stops at the first
    // card that can be joined.
    if (view() == View::tabs && currentTab() == ScheduleTab::today) {
        const ScheduleCardModel* today = m_models.at(int(ScheduleTab::today));
        for (int row = 0; row < today->rowCount() && !joinable; ++row)
            joinable = today->cardAt(row).controls.joinLive;
    }
    // Starting only when the timer is idle keeps a running sweep from being reset. Any case with
    // nothing to join stops it.
    if (joinable && !m_shimmer->isActive())
        m_shimmer->start();
    else if (!joinable)
        m_shimmer->stop();
}

// With no current tab, -1 is clamped to 0, which is Today.
ScheduleTab SchedulesScreen::currentTab() const { return ScheduleTab(qMax(0, m_tabBar->currentIndex())); }

void SchedulesScreen::showTab(ScheduleTab tab) { m_tabBar->setCurrentIndex(int(tab)); }

CardListView* SchedulesScreen::list(ScheduleTab tab) const { return m_lists.at(int(tab)); }

const ScheduleCard& SchedulesScreen::card(ScheduleTab tab, int row) const { return m_models.at(int(tab))->cardAt(row); }

int SchedulesScreen::cardCount(ScheduleTab tab) const { return m_models.at(int(tab))->rowCount(); }

void SchedulesScreen::triggerAction(ScheduleTab tab, int row, int action)
{
    // Rows outside the model are ignored, so a click or call naming a row that no longer exists
    // does nothing.
    if (row < 0 || row >= cardCount(tab))
        return;
    const ScheduleCard& card = this->card(tab, row);
    const ScheduleRecord& session = card.session;
    switch (action) {
    case ScheduleCardDelegate::menu:
        return openMenu(tab, row);
    case ScheduleCardDelegate::joinLive:
        return launchUrl(card.classLink());
    case ScheduleCardDelegate::uploadNote:
        // The note is tied to the batch and the session's date text, which
        // `ScheduleLookups::hasNoteFor` later matches against.
        return showUploadNoteDialog(session.batch().id(), session.dateText());
    case ScheduleCardDelegate::applyForLeave:
        return applyForLeave(session.id());
    case ScheduleCardDelegate::markAttendance:
        return markAttendance(session.id());
    case ScheduleCardDelegate::leaveRequests:
        return showLeaveRequests(session.id());
    case ScheduleCardDelegate::editLink:
        return editClassLink(session.batch().id(), card.classLink());
    default:
        return;
    }
}

void SchedulesScreen::openMenu(ScheduleTab tab, int row)
{
    // The id is copied now: a reload while the menu is open replaces the models, and the row could
    // then point to another session.
    const QString scheduleId = card(tab, row).session.id();
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("sessionMenu"));
    // The menu deletes itself when closed, so opening it again and again leaves no menus behind.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* cancel = menu->addAction(QStringLiteral("Cancel Session"));
    cancel->setData(QStringLiteral("cancel"));
    QAction* postpone = menu->addAction(QStringLiteral("Postpone"));
    postpone->setData(QStringLiteral("postpone"));
    connect(cancel, &QAction::triggered, this, [this, scheduleId] { showCancelDialog(scheduleId); });
    connect(postpone, &QAction::triggered, this, [this, scheduleId] { showPostponeDialog(scheduleId); });
    CardListView* view = list(tab);
    const QRect place = view->actionRect(row, ScheduleCardDelegate::menu);
    // Under the dots, its right edge at theirs.
    const QPoint corner = place.isEmpty() ? QPoint() : QPoint(place.right() + 1 - menu->sizeHint().width(), place.bottom() + 1);
    menu->popup(view->viewport()->mapToGlobal(corner));
}

void SchedulesScreen::markAttendance(const QString& scheduleId)
{
    // Only this session's attendance records are used; `forSession` leaves out leave records and
    // merges duplicate students.
    AttendanceSheet sheet = AttendanceSheet::forSession(scheduleId, m_shown.attendances.of(scheduleId));
    if (sheet.isEmpty())
        return showError(SessionActions::noStudentsText());
    auto* dialog = new AttendanceDialog(std::move(sheet));
    // The height is capped at the window height minus 48, so a long sheet scrolls inside the
    // dialog rather than running past the window.
    dialog->resize(DialogParts::widthIn(this, 520), qMin(dialog->sizeHint().height(), window()->height() - 48));
    Dialogs::show(this, dialog);
    connect(dialog, &QDialog::accepted, this, [this, dialog, scheduleId] {
        // The entries are read when the dialog is accepted, so they include every change made in
        // the dialog.
        AppScope::read<SchedulesBloc>(this).add(MarkAttendance{scheduleId, dialog->sheet().entries()});
    });
}

void SchedulesScreen::applyForLeave(const QString& scheduleId)
{
    auto* dialog = new LeaveRequestDialog;
    dialog->resize(DialogParts::widthIn(this), dialog->sizeHint().height());
    Dialogs::show(this, dialog);
    connect(dialog, &QDialog::accepted, this, [this, dialog, scheduleId] {
        // Nothing is sent for a blank reason, and nothing said.
        if (const std::optional<QString> reason = dialog->reason())
            AppScope::read<SchedulesBloc>(this).add(SubmitLeaveRequest{scheduleId, *reason});
    });
}

void SchedulesScreen::showLeaveRequests(const QString& scheduleId)
{
    // Only this session's pending requests are listed. If there are none, a success bar is shown
    // rather than an empty dialog.
    const QList<LeaveRequest> pending = SessionActions::pendingLeaveRequests(scheduleId, m_shown.leaveRequests);
    if (pending.isEmpty())
        return showSuccess(SessionActions::noPendingText());
    auto* dialog = new LeaveDecisionsDialog(pending);
    dialog->resize(DialogParts::widthIn(this, 520), qMin(dialog->sizeHint().height(), window()->height() - 48));
    Dialogs::show(this, dialog);
    connect(dialog, &QDialog::accepted, this, [this, dialog, scheduleId] {
        // No event is sent when the dialog gives no decision.
        if (const auto decision = dialog->decision())
            handleLeaveRequest(scheduleId, decision->requestId, decision->status);
    });
}

void SchedulesScreen::handleLeaveRequest(const QString& scheduleId, const QString& requestId, const QString& status)
{
    // The bloc receives the session, the request and the chosen status together.
    AppScope::read<SchedulesBloc>(this).add(UpdateLeaveRequestStatus{scheduleId, requestId, status});
}

void SchedulesScreen::editClassLink(const QString& batchId, const QString& classLink)
{
    auto* dialog = new ClassLinkDialog(classLink);
    dialog->resize(DialogParts::widthIn(this), dialog->sizeHint().height());
    Dialogs::show(this, dialog);
    connect(dialog, &QDialog::accepted, this,
            [this, dialog, batchId] { AppScope::read<SchedulesBloc>(this).add(UpdateClassLink{batchId, dialog->link()}); });
}

void SchedulesScreen::showPostponeDialog(const QString& scheduleId)
{
    // The range is taken from the clock each time the picker opens.
    const SessionActions::PostponeRange range = SessionActions::PostponeRange::from(QDateTime::currentDateTime());
    const DatePickerOptions options{.first = range.first, .last = range.last, .initial = range.initial, .alwaysDark = true};
    DatePickerDialog::pick(this, options).then(this, [this, scheduleId](const std::optional<QDate>& day) {
        // A closed picker gives no day, and nothing is sent.
        if (day)
            AppScope::read<SchedulesBloc>(this).add(PostponeSchedule{scheduleId, SessionActions::postponeDateText(*day)});
    });
}

void SchedulesScreen::showCancelDialog(const QString& scheduleId)
{
    Dialogs::Confirmation confirmation;
    confirmation.title = QStringLiteral("Cancel Session");
    confirmation.message = QStringLiteral("Are you sure you want to cancel this session? This action cannot be undone.");
    confirmation.cancelLabel = QStringLiteral("No");
    confirmation.confirmLabel = QStringLiteral("Yes, Cancel");
    confirmation.destructive = true;
    Dialogs::confirm(this, confirmation).then(this, [this, scheduleId](bool confirmed) {
        // Only "Yes, Cancel" sends the event; "No" or dismissing the dialog does nothing.
        if (confirmed)
            AppScope::read<SchedulesBloc>(this).add(CancelSchedule{scheduleId});
    });
}

void SchedulesScreen::showUploadNoteDialog(const QString& batchId, const QString& sessionDate)
{
    auto* dialog = new NoteUploadDialog;
    dialog->resize(DialogParts::widthIn(this, 500), dialog->sizeHint().height());
    // Complaints from the dialog appear on the same error bar as any other failure.
    connect(dialog, &NoteUploadDialog::complaint, this, &SchedulesScreen::showError);
    Dialogs::show(this, dialog);
    connect(dialog, &QDialog::accepted, this, [this, dialog, batchId, sessionDate] {
        // The title, description, file bytes and name are all read from the dialog when it is
        // accepted.
        AppScope::read<SchedulesBloc>(this).add(SubmitNoteUpload{batchId, sessionDate, dialog->title(), dialog->description(),
                                                                 dialog->file().bytes, dialog->file().name});
    });
}

void SchedulesScreen::launchUrl(const QString& address)
{
    // `openClassLink` returns text only when the link could not be opened, and that text becomes
    // the error bar.
    if (const std::optional<QString> complaint = SessionActions::openClassLink(address))
        showError(*complaint);
}

void SchedulesScreen::showSuccess(const QString& text) { MessageBar::showSuccess(this, text); }

void SchedulesScreen::showError(const QString& text) { MessageBar::showError(this, text); }
