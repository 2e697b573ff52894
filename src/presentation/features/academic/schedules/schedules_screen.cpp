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
#include "presentation/features/exams/question_management/management_tab_bar.h"
#include "providers/auth_provider.h"
#include "widgets/backdrop.h"
#include "widgets/card_list/card_list_body.h"
#include "widgets/card_list/card_list_view.h"
#include "widgets/date_picker/date_picker_dialog.h"
#include "widgets/icon_view.h"
#include "widgets/navigation/dialogs.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/primary_button.h"
#include "widgets/screen_title_bar.h"
#include "widgets/spinner.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/themed_label.h"

#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int maxContentWidth = 860;
constexpr int shimmerFrameMs = 33;
const ScheduleTab allTabs[] = {ScheduleTab::today, ScheduleTab::upcoming, ScheduleTab::recent};

QWidget* centred(QWidget* child)
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->addStretch();
    column->addWidget(child, 0, Qt::AlignHCenter);
    column->addStretch();
    return page;
}

} // namespace

SchedulesScreen::SchedulesScreen(bool isEmbedded, QWidget* parent)
    : QWidget(parent), m_isEmbedded(isEmbedded), m_pages(new QStackedWidget), m_errorText(new ThemedLabel(QString(), TextTone::text70)),
      m_titleBar(new ScreenTitleBar(isEmbedded ? QString() : QStringLiteral("Schedules & Attendance"))),
      m_tabBar(new ManagementTabBar), m_tabPages(new QStackedWidget), m_delegate(new ScheduleCardDelegate(this)),
      m_shimmer(new QTimer(this))
{
    setObjectName(QStringLiteral("schedulesScreen"));

    // Loading: only the spinner.
    auto* spinner = new Spinner(40);
    spinner->setObjectName(QStringLiteral("loading"));
    spinner->setColor(AppColors::primary);
    m_loadingPage = centred(spinner);

    // A failed load: the message and "Retry".
    auto* failure = new QWidget;
    auto* failureColumn = new QVBoxLayout(failure);
    failureColumn->setSpacing(16);
    auto* icon = new IconView(AppIcon::errorOutline, 56);
    icon->setIconColor(AppColors::error);
    failureColumn->addWidget(icon, 0, Qt::AlignHCenter);
    m_errorText->setObjectName(QStringLiteral("errorMessage"));
    m_errorText->setFont(AppFonts::font(FontTokens::statusMessage));
    m_errorText->setAlignment(Qt::AlignCenter);
    m_errorText->setWordWrap(true);
    failureColumn->addWidget(m_errorText);
    failure->setMinimumWidth(360);
    failure->setMaximumWidth(520);
    auto* retry = new PrimaryButton(QStringLiteral("Retry"));
    retry->setObjectName(QStringLiteral("retry"));
    retry->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    retry->setMinimumWidth(140);
    connect(retry, &QPushButton::clicked, this, [this] { AppScope::read<SchedulesBloc>(this).add(FetchSchedules{}); });
    failureColumn->addWidget(retry, 0, Qt::AlignHCenter);
    // On a page of its own a failed load keeps a way back: the arrow alone, no title.
    m_errorPage = new QWidget;
    auto* errorColumn = new QVBoxLayout(m_errorPage);
    errorColumn->setContentsMargins(0, 0, 0, 0);
    if (!m_isEmbedded) {
        auto* errorBar = new ScreenTitleBar(QString());
        errorBar->setObjectName(QStringLiteral("errorBar"));
        errorBar->setBackOf(this, false, {});
        errorColumn->addWidget(errorBar);
    }
    errorColumn->addWidget(centred(failure), 1);

    // The tabs.
    if (!m_isEmbedded)
        m_titleBar->setBackOf(this, false, {});
    m_tabBar->setObjectName(QStringLiteral("tabs"));
    m_tabBar->addTab(AppIcon::today, QStringLiteral("Today"));
    m_tabBar->addTab(AppIcon::event, QStringLiteral("Upcoming"));
    m_tabBar->addTab(AppIcon::history, QStringLiteral("Recent"));
    connect(m_tabBar, &QTabBar::currentChanged, this, [this](int index) {
        m_tabPages->setCurrentIndex(index);
        // A tab's cards come in the first time it is shown after a load.
        if (index >= 0 && index < m_entrancePlayed.size() && !m_entrancePlayed.at(index)) {
            m_entrancePlayed[index] = true;
            m_lists.at(index)->playEntrance(100, 400);
        }
        updateShimmer();
    });
    for (const ScheduleTab tab : allTabs) {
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
    tabsColumn->setSpacing(8);
    tabsColumn->addWidget(m_tabBar);
    tabsColumn->addWidget(m_tabPages, 1);
    m_tabsPage = new QWidget;
    ScreenTitleBar::layOutPage(m_tabsPage, m_titleBar, tabsContent, maxContentWidth, m_isEmbedded ? 12 : 24);
    m_titleBar->setVisible(!m_isEmbedded);

    m_emptyPage = new QWidget;
    m_pages->addWidget(m_loadingPage);
    m_pages->addWidget(m_errorPage);
    m_pages->addWidget(m_tabsPage);
    m_pages->addWidget(m_emptyPage);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);

    m_shimmer->setInterval(shimmerFrameMs);
    connect(m_shimmer, &QTimer::timeout, this, [this] {
        CardListView* today = m_lists.at(int(ScheduleTab::today));
        const int rows = m_models.at(int(ScheduleTab::today))->rowCount();
        for (int row = 0; row < rows; ++row) {
            const QRect place = today->actionRect(row, ScheduleCardDelegate::joinLive);
            if (!place.isEmpty() && place.intersects(today->viewport()->rect()))
                today->viewport()->update(place);
        }
    });
}

void SchedulesScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_attached)
        attach();
}

// The screen reads the root holders once it is on the window: it may be
// built before it is placed there.
void SchedulesScreen::attach()
{
    m_attached = true;
    auto& bloc = AppScope::read<SchedulesBloc>(this);
    connect(&bloc, &BlocBase::stateChanged, this, &SchedulesScreen::onStateChanged);
    connect(&AppScope::read<AuthProvider>(this), &ChangeNotifier::changed, this, &SchedulesScreen::render);
    render();
    bloc.add(FetchSchedules{});
}

void SchedulesScreen::onStateChanged()
{
    const SchedulesState& state = AppScope::read<SchedulesBloc>(this).state();
    // A change's outcome is a bar; the lists stay as they are until the reload.
    if (const auto* success = std::get_if<SchedulesActionSuccess>(&state))
        return showSuccess(success->message);
    if (const auto* failure = std::get_if<SchedulesActionError>(&state))
        return showError(failure->message);
    render();
}

void SchedulesScreen::render()
{
    const SchedulesState& state = AppScope::read<SchedulesBloc>(this).state();
    if (std::holds_alternative<SchedulesInitial>(state) || std::holds_alternative<SchedulesLoading>(state))
        return setView(View::loading);
    if (const auto* failure = std::get_if<SchedulesError>(&state)) {
        m_errorText->setText(failure->message);
        return setView(View::error);
    }
    if (const auto* loaded = std::get_if<SchedulesLoaded>(&state)) {
        m_shown = *loaded;
        buildTabs();
        return setView(View::tabs);
    }
    // A change's message that was the store's state when the screen was first built.
    setView(View::empty);
}

void SchedulesScreen::buildTabs()
{
    const std::optional<UserRole> role = AppScope::read<AuthProvider>(this).userRole();
    const ScheduleTabs tabs = ScheduleTabs::split(m_shown.schedules, QDate::currentDate());
    const ScheduleLookups lookups(m_shown.leaveRequests, m_shown.noteSubmissions);
    const QTimeZone zone = QTimeZone::systemTimeZone();
    for (const ScheduleTab tab : allTabs) {
        QList<ScheduleCard> cards;
        const QList<ScheduleRecord>& sessions = tabs.of(tab);
        cards.reserve(sessions.size());
        for (const ScheduleRecord& session : sessions)
            cards.append(ScheduleCard::of(session, role, tab, lookups, zone));
        m_models.at(int(tab))->setCards(std::move(cards));
        static_cast<CardListBody*>(m_tabPages->widget(int(tab)))->showState(false);
    }
    // Built anew: on Today, its cards coming in one after another; the
    // other tabs' cards come in when those tabs are first shown.
    m_entrancePlayed = {true, false, false};
    m_tabBar->setCurrentIndex(int(ScheduleTab::today));
    m_tabPages->setCurrentIndex(int(ScheduleTab::today));
    for (CardListView* list : std::as_const(m_lists))
        list->scrollToTop();
    m_lists.at(int(ScheduleTab::today))->playEntrance(100, 400);
}

void SchedulesScreen::setView(View view)
{
    m_view = view;
    QWidget* pages[] = {m_loadingPage, m_errorPage, m_tabsPage, m_emptyPage};
    m_pages->setCurrentWidget(pages[int(view)]);
    updateShimmer();
    update();
}

void SchedulesScreen::updateShimmer()
{
    bool joinable = false;
    if (m_view == View::tabs && currentTab() == ScheduleTab::today) {
        const ScheduleCardModel* today = m_models.at(int(ScheduleTab::today));
        for (int row = 0; row < today->rowCount() && !joinable; ++row)
            joinable = today->cardAt(row).controls.joinLive;
    }
    if (joinable && !m_shimmer->isActive())
        m_shimmer->start();
    else if (!joinable)
        m_shimmer->stop();
}

void SchedulesScreen::paintEvent(QPaintEvent*)
{
    // Embedded, the dashboard's background shows through.
    if (m_isEmbedded)
        return;
    if (m_view == View::tabs) {
        paintBackdrop(this);
        return;
    }
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
}

ScheduleTab SchedulesScreen::currentTab() const { return ScheduleTab(qMax(0, m_tabBar->currentIndex())); }

void SchedulesScreen::showTab(ScheduleTab tab) { m_tabBar->setCurrentIndex(int(tab)); }

CardListView* SchedulesScreen::list(ScheduleTab tab) const { return m_lists.at(int(tab)); }

const ScheduleCard& SchedulesScreen::card(ScheduleTab tab, int row) const { return m_models.at(int(tab))->cardAt(row); }

int SchedulesScreen::cardCount(ScheduleTab tab) const { return m_models.at(int(tab))->rowCount(); }

void SchedulesScreen::triggerAction(ScheduleTab tab, int row, int action)
{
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
    const QString scheduleId = card(tab, row).session.id();
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("sessionMenu"));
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
    AttendanceSheet sheet = AttendanceSheet::forSession(scheduleId, m_shown.attendances.of(scheduleId));
    if (sheet.isEmpty())
        return showError(SessionActions::noStudentsText());
    auto* dialog = new AttendanceDialog(std::move(sheet));
    dialog->resize(DialogParts::widthIn(this, 520), qMin(dialog->sizeHint().height(), window()->height() - 48));
    Dialogs::show(this, dialog);
    connect(dialog, &QDialog::accepted, this, [this, dialog, scheduleId] {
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
    const QList<LeaveRequest> pending = SessionActions::pendingLeaveRequests(scheduleId, m_shown.leaveRequests);
    if (pending.isEmpty())
        return showSuccess(SessionActions::noPendingText());
    auto* dialog = new LeaveDecisionsDialog(pending);
    dialog->resize(DialogParts::widthIn(this, 520), qMin(dialog->sizeHint().height(), window()->height() - 48));
    Dialogs::show(this, dialog);
    connect(dialog, &QDialog::accepted, this, [this, dialog, scheduleId] {
        if (const auto decision = dialog->decision())
            handleLeaveRequest(scheduleId, decision->requestId, decision->status);
    });
}

void SchedulesScreen::handleLeaveRequest(const QString& scheduleId, const QString& requestId, const QString& status)
{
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
    const SessionActions::PostponeRange range = SessionActions::PostponeRange::from(QDateTime::currentDateTime());
    const DatePickerOptions options{.first = range.first, .last = range.last, .initial = range.initial, .alwaysDark = true};
    DatePickerDialog::pick(this, options).then(this, [this, scheduleId](const std::optional<QDate>& day) {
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
        if (confirmed)
            AppScope::read<SchedulesBloc>(this).add(CancelSchedule{scheduleId});
    });
}

void SchedulesScreen::showUploadNoteDialog(const QString& batchId, const QString& sessionDate)
{
    auto* dialog = new NoteUploadDialog;
    dialog->resize(DialogParts::widthIn(this, 500), dialog->sizeHint().height());
    connect(dialog, &NoteUploadDialog::complaint, this, &SchedulesScreen::showError);
    Dialogs::show(this, dialog);
    connect(dialog, &QDialog::accepted, this, [this, dialog, batchId, sessionDate] {
        AppScope::read<SchedulesBloc>(this).add(SubmitNoteUpload{batchId, sessionDate, dialog->title(), dialog->description(),
                                                                 dialog->file().bytes, dialog->file().name});
    });
}

void SchedulesScreen::launchUrl(const QString& address)
{
    if (const std::optional<QString> complaint = SessionActions::openClassLink(address))
        showError(*complaint);
}

void SchedulesScreen::showSuccess(const QString& text) { MessageBar::showSuccess(this, text); }

void SchedulesScreen::showError(const QString& text) { MessageBar::showError(this, text); }
