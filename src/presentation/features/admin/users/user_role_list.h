#pragma once

#include "domain/records/user_record.h"

#include <QWidget>

#include <functional>
#include <memory>

class CardListBody;
class CardListView;
class UserBloc;
class UserListModel;

// The accounts of one role, page after page: page 1 when the list is made
// and whenever its refresh key changes, and the next page of 20 once the
// view is scrolled within 200 pixels of its end while more follow. It pages
// through a UserBloc of its own, made and closed with the list. A row opens
// its "Edit" and "Delete" when dragged towards its start (mouse or
// touchpad), and offers both in its context menu.
class UserRoleList : public QWidget {
    Q_OBJECT

public:
    static constexpr int pageSize = 20;
    // How near the end of the view the next page is asked for.
    static constexpr int prefetchDistance = 200;

    UserRoleList(QString role, int refreshKey, std::function<void(const UserRecord&)> onEdit,
                 std::function<void(const QString& id, const QString& name)> onDelete, QWidget* parent = nullptr);
    ~UserRoleList() override;

    const QString& role() const { return m_role; }
    int refreshKey() const { return m_refreshKey; }
    // A key other than the list's own reloads it from page 1.
    void setRefreshKey(int refreshKey);

    UserBloc& bloc() const { return *m_bloc; }
    CardListView* list() const { return m_list; }
    UserListModel* rows() const { return m_rows; }
    // The number of the last page asked for.
    int page() const { return m_page; }

    // Opens the actions of `row` (as a sideways swipe does), scrolled clear
    // of the page's "Add" button; -1 closes them.
    void revealActions(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void render();
    void onScroll();
    void showMenu(const QPoint& position);

    QString m_role;
    int m_refreshKey;
    std::function<void(const UserRecord&)> m_onEdit;
    std::function<void(const QString&, const QString&)> m_onDelete;
    std::unique_ptr<UserBloc> m_bloc;
    int m_page = 1;
    CardListView* m_list;
    UserListModel* m_rows;
    CardListBody* m_body;
    // Where a drag on a row began.
    std::optional<QPoint> m_dragStart;
    int m_dragRow = -1;
    // Whether the drag under way has opened or closed a row's actions.
    bool m_swiped = false;
};
