#include "presentation/features/admin/users/user_role_list.h"

#include "presentation/features/admin/stores/user_bloc.h"
#include "presentation/features/admin/users/user_rows.h"
#include "widgets/card_list/card_list_body.h"
#include "widgets/card_list/card_list_view.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <utility>

namespace {

// How far a drag or a touchpad's sideways scroll must go to open or close a row.
constexpr int swipeDistance = 40;
// Room below the last row, so that it scrolls clear of the page's "Add" button.
constexpr int bottomRoom = 100;

} // namespace

UserRoleList::UserRoleList(QString role, int refreshKey, std::function<void(const UserRecord&)> onEdit,
                           std::function<void(const QString&, const QString&)> onDelete, QWidget* parent)
    : QWidget(parent), m_role(std::move(role)), m_refreshKey(refreshKey), m_onEdit(std::move(onEdit)),
      m_onDelete(std::move(onDelete)), m_bloc(std::make_unique<UserBloc>()), m_list(new CardListView),
      m_rows(new UserListModel(this)), m_body(new CardListBody(m_list, QStringLiteral("No users found")))
{
    setObjectName(QStringLiteral("userRoleList"));
    m_list->setObjectName(QStringLiteral("userList"));
    m_list->setModel(m_rows);
    m_list->setCardDelegate(new UserRowDelegate(m_list));
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setContextMenuPolicy(Qt::DefaultContextMenu);
    m_list->setBottomPadding(bottomRoom);
    Look::setSurface(m_list, Surface::clear);
    m_list->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::lg, Spacing::xl, Spacing::lg, 0);
    layout->addWidget(m_body);

    connect(m_list, &CardListView::actionTriggered, this, [this](const QModelIndex& index, int action) {
        if (!m_rows->isUserRow(index.row()))
            return;
        const UserRecord user = m_rows->userAt(index.row());
        m_rows->setRevealedRow(-1);
        if (action == UserRowDelegate::edit && m_onEdit)
            m_onEdit(user);
        else if (action == UserRowDelegate::remove && m_onDelete)
            m_onDelete(user.id().value_or(QString()), user.name().value_or(QString()));
    });
    connect(m_list, &CardListView::cardClicked, this, [this] { m_rows->setRevealedRow(-1); });
    connect(m_list->verticalScrollBar(), &QScrollBar::valueChanged, this, &UserRoleList::onScroll);
    connect(m_list->verticalScrollBar(), &QScrollBar::rangeChanged, this, &UserRoleList::onScroll);
    connect(m_bloc.get(), &UserBloc::stateChanged, this, &UserRoleList::render);

    render();
    m_bloc->add(FetchUsers{.role = m_role, .page = 1, .limit = pageSize, .refresh = false});
}

UserRoleList::~UserRoleList() = default;

void UserRoleList::setRefreshKey(int refreshKey)
{
    if (refreshKey == m_refreshKey)
        return;
    m_refreshKey = refreshKey;
    m_page = 1;
    m_bloc->add(FetchUsers{.role = m_role, .page = 1, .limit = pageSize, .refresh = true});
}

void UserRoleList::revealActions(int row)
{
    m_rows->setRevealedRow(row);
    if (m_rows->revealedRow() < 0)
        return;
    // The uncovered actions scroll clear of the "Add" button over the list's end.
    const QRect rect = m_list->visualRect(m_rows->index(m_rows->revealedRow()));
    const int limit = m_list->viewport()->height() - bottomRoom;
    if (rect.bottom() > limit)
        m_list->verticalScrollBar()->setValue(m_list->verticalScrollBar()->value() + rect.bottom() - limit);
}

void UserRoleList::render()
{
    const UserState& state = m_bloc->state();
    if (const auto* loaded = std::get_if<UserLoaded>(&state)) {
        // The page the store has reached: a refresh dropped meanwhile leaves
        // the list where its rows are.
        m_page = m_bloc->currentPage();
        m_rows->setUsers(loaded->users, loaded->hasMore);
        if (m_page == 1)   // a first page, or a refreshed one, starts at the top
            m_list->scrollToTop();
        m_body->showState(false, std::nullopt);
        onScroll();   // a first page shorter than the view asks for the next
    } else if (const auto* loading = std::get_if<UserLoading>(&state)) {
        if (loading->isFirstFetch) {
            m_body->showState(true, std::nullopt);
        } else {
            m_rows->setUsers(loading->users, true);
            m_body->showState(false, std::nullopt);
        }
    } else if (const auto* error = std::get_if<UserError>(&state)) {
        m_body->showState(false, error->message);
    } else if (std::holds_alternative<UserInitial>(state)) {
        m_body->showState(true, std::nullopt);
    }
}

void UserRoleList::onScroll()
{
    // The rows' heights are fixed, so the end is known without waiting for
    // the view's layout (its scroll range lags behind a page just added).
    const int contentHeight = int(m_rows->users().size()) * UserRowDelegate::rowHeight;
    const int end = std::max(m_list->verticalScrollBar()->maximum(), contentHeight - m_list->viewport()->height());
    if (m_list->verticalScrollBar()->value() < end - prefetchDistance)
        return;
    const auto* loaded = std::get_if<UserLoaded>(&m_bloc->state());
    if (!loaded || !loaded->hasMore || !m_list->isVisible())
        return;
    ++m_page;
    m_bloc->add(FetchUsers{.role = m_role, .page = m_page, .limit = pageSize, .refresh = false});
}

void UserRoleList::showMenu(const QPoint& position)
{
    const QModelIndex index = m_list->indexAt(position);
    if (!index.isValid() || !m_rows->isUserRow(index.row()))
        return;
    const UserRecord user = m_rows->userAt(index.row());
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("userMenu"));
    menu->addAction(QStringLiteral("Edit"), this, [this, user] {
        if (m_onEdit)
            m_onEdit(user);
    });
    menu->addAction(QStringLiteral("Delete"), this, [this, user] {
        if (m_onDelete)
            m_onDelete(user.id().value_or(QString()), user.name().value_or(QString()));
    });
    menu->popup(m_list->viewport()->mapToGlobal(position));
}

bool UserRoleList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_list->viewport())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            m_dragStart = mouse->position().toPoint();
            m_dragRow = m_list->indexAt(*m_dragStart).row();
            m_swiped = false;
            // Pressing another row, or the list beside the rows, closes the open one.
            if (m_rows->revealedRow() >= 0 && m_dragRow != m_rows->revealedRow())
                m_rows->setRevealedRow(-1);
        }
        break;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!m_dragStart || !(mouse->buttons() & Qt::LeftButton))
            break;
        const QPoint moved = mouse->position().toPoint() - *m_dragStart;
        if (std::abs(moved.x()) < swipeDistance || std::abs(moved.x()) < 2 * std::abs(moved.y()))
            break;
        // Towards the start opens the row's actions; back towards the end closes them.
        revealActions(moved.x() < 0 ? m_dragRow : -1);
        m_dragStart.reset();
        m_swiped = true;
        return true;
    }
    case QEvent::MouseButtonRelease:
        m_dragStart.reset();
        // The release that ends a swipe is no click on the card (which would close it again).
        if (std::exchange(m_swiped, false) && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            return true;
        break;
    case QEvent::Wheel: {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const QPoint delta = wheel->pixelDelta().isNull() ? wheel->angleDelta() / 4 : wheel->pixelDelta();
        if (std::abs(delta.x()) <= std::abs(delta.y()) || std::abs(delta.x()) < swipeDistance / 4)
            break;
        const int row = m_list->indexAt(wheel->position().toPoint()).row();
        // A touchpad's content moves with the fingers: a swipe to the left scrolls to the right.
        revealActions(delta.x() < 0 ? row : -1);
        return true;
    }
    case QEvent::ContextMenu:
        showMenu(static_cast<QContextMenuEvent*>(event)->pos());
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}
