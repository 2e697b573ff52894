/*
 * Builds the administrator's accounts page: a tab bar whose four tabs map by index to the role
 * values and add-button words, an area holding the current tab's list, and an add button placed by
 * hand over the bottom-right corner. Switching tab replaces the list. The add, edit and delete
 * actions open dialogs that send CreateUser, UpdateUser or DeleteUser to the UserBloc read from
 * the app scope. The store listener, attached on first show, turns each success into a message and
 * a new refresh key, which the visible list is given.
 */
#include "presentation/features/admin/users/users_tab.h"

#include "core/app_scope.h"
#include "presentation/features/admin/stores/user_bloc.h"
#include "presentation/features/admin/users/user_dialog.h"
#include "presentation/features/admin/users/user_role_list.h"
#include "widgets/entry_effect.h"
#include "widgets/icons.h"
#include "widgets/management_tab_bar.h"
#include "widgets/navigation/dialogs.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/typed_name_delete_dialog.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Indexed by tab, in the same order as roles() and addWords; the constructor's icons array has one
// entry per label, so all four lists grow together.
const QStringList tabLabels{QStringLiteral("Students"), QStringLiteral("Tutors"), QStringLiteral("Mentors"),
                            QStringLiteral("Admins")};
const QStringList addWords{QStringLiteral("Student"), QStringLiteral("Tutor"), QStringLiteral("Mentor"),
                           QStringLiteral("Admin")};
// How long the add button waits before its 300 ms fade starts.
constexpr int addButtonDelayMs = 500;

} // namespace

// A function-local static, built on first call; these are the role strings passed to UserRoleList
// and CreateUser.
const QStringList& UsersTab::roles()
{
    static const QStringList values{QStringLiteral("STUDENT"), QStringLiteral("TUTOR"), QStringLiteral("MENTOR"),
                                    QStringLiteral("ADMIN")};
    return values;
}

QString UsersTab::addLabel(int tab)
{
    // QStringList::value gives an empty string for an index out of range, so tab 1 gives "Add
    // Tutor" and tab -1 gives just "Add ".
    return QStringLiteral("Add ") + addWords.value(tab);
}

UsersTab::UsersTab(QWidget* parent)
    : QWidget(parent), m_tabs(new ManagementTabBar), m_area(new QWidget), m_add(new QPushButton(this))
{
    setObjectName(QStringLiteral("usersPage"));
    m_tabs->setObjectName(QStringLiteral("roleTabs"));
    // One icon per tab label, indexed together with tabLabels in the loop below.
    const AppIcon icons[] = {AppIcon::person, AppIcon::people, AppIcon::group, AppIcon::adminPanel};
    for (int i = 0; i < tabLabels.size(); ++i)
        m_tabs->addTab(icons[i], tabLabels.at(i));
    auto* areaLayout = new QVBoxLayout(m_area);
    areaLayout->setContentsMargins(0, 0, 0, 0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_tabs);
    layout->addWidget(m_area, 1);

    m_add->setObjectName(QStringLiteral("addUser"));
    m_add->setIcon(QIcon(Icons::pixmap(AppIcon::personAdd, 20, AppColors::onAccent, devicePixelRatioF())));
    m_add->setCursor(Qt::PointingHandCursor);
    Look::setButton(m_add, ButtonVariant::filled, ButtonShape::stadium);
    // The role is read at click time from whichever tab is current then.
    connect(m_add, &QPushButton::clicked, this, [this] { showAddUserDialog(roles().value(currentTab())); });
    // The button fades into view a moment after the page.
    EntryEffect::play(m_add, {.ms = 300, .delayMs = addButtonDelayMs});

    // Connected once the tabs exist; the first list is then built by the explicit call below.
    connect(m_tabs, &QTabBar::currentChanged, this, &UsersTab::showList);
    showList(0);
}

int UsersTab::currentTab() const
{
    return m_tabs->currentIndex();
}

void UsersTab::showTab(int tab)
{
    m_tabs->setCurrentIndex(tab);
}

void UsersTab::showList(int tab)
{
    // A tab shown again makes its list anew, which loads page 1 again.
    delete m_list;
    // The new list starts from the current refresh key; its edit and delete callbacks come back to
    // this page's dialogs.
    m_list = new UserRoleList(
        roles().value(tab), m_refreshKey, [this](const UserRecord& user) { showEditUserDialog(user); },
        [this](const QString& id, const QString& name) { confirmDelete(id, name); });
    // The layout reparents the list to m_area; deleting it above also takes it out of that layout.
    m_area->layout()->addWidget(m_list);
    m_add->setText(addLabel(tab));
    // The new text changes the button's size hint, so it is resized and placed again.
    m_add->adjustSize();
    placeAddButton();
}

void UsersTab::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Runs on every show; the m_listening flag keeps this to a single listener.
    listenToStore();
    // The page's final size may only be known once it is shown.
    placeAddButton();
}

void UsersTab::listenToStore()
{
    // The store is the one provided above the page, reachable once the page is in its tree.
    if (m_listening)
        return;
    m_listening = true;
    UserBloc& store = AppScope::read<UserBloc>(this);
    // Only success and failure states are handled; any other state leaves the page as it is.
    store.listen(this, [this](const UserState& state) {
        if (const auto* success = std::get_if<UserOperationSuccess>(&state)) {
            MessageBar::showSuccess(this, success->message);
            triggerRefresh();
        } else if (const auto* failure = std::get_if<UserOperationFailure>(&state)) {
            MessageBar::show(this, failure->message, AppColors::error);
        }
    });
}

void UsersTab::triggerRefresh()
{
    // The list compares this with the key it holds: after two successes the key is 2, and a list
    // built later by showList also starts at 2.
    ++m_refreshKey;
    if (m_list)
        m_list->setRefreshKey(m_refreshKey);
}

void UsersTab::showAddUserDialog(const QString& role)
{
    // The role is captured by value, so switching tab while the dialog is open does not change the
    // role of the new user.
    UserDialog* dialog = UserDialog::forAdding(role);
    connect(dialog, &UserDialog::submitted, this, [this, role](const UserFormValues& values) {
        AppScope::read<UserBloc>(this).add(CreateUser{values.name, values.email, role, values.phone});
    });
    Dialogs::show(this, dialog);
}

void UsersTab::showEditUserDialog(const UserRecord& user)
{
    UserDialog* dialog = UserDialog::forEditing(user);
    // A record without an id yields an empty id, which UpdateUser then carries.
    const QString id = user.id().value_or(QString());
    connect(dialog, &UserDialog::submitted, this, [this, id](const UserFormValues& values) {
        AppScope::read<UserBloc>(this).add(UpdateUser{id, values.name, values.email, values.phone});
    });
    Dialogs::show(this, dialog);
}

void UsersTab::confirmDelete(const QString& id, const QString& name)
{
    // Only a confirmed answer sends DeleteUser; the page is the continuation's context.
    TypedNameDeleteDialog::ask(this, name).then(this, [this, id](bool confirmed) {
        if (confirmed)
            AppScope::read<UserBloc>(this).add(DeleteUser{id});
    });
}

void UsersTab::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeAddButton();
}

void UsersTab::placeAddButton()
{
    // At least 150 by 48: a hint of 120 by 40 becomes 150 by 48, placed Spacing::lg in from the
    // right and bottom edges.
    const QSize size = m_add->sizeHint().expandedTo({150, 48});
    m_add->setGeometry(width() - size.width() - Spacing::lg, height() - size.height() - Spacing::lg, size.width(),
                       size.height());
    // The tabs and area were given to the page after the button was created, so they stack above
    // it; raise brings the button back to the top.
    m_add->raise();
}
