#pragma once

#include "domain/records/user_record.h"
#include "presentation/features/admin/stores/admin_bloc.h"
#include "services/users_client.h"

#include <variant>

// Events. `role` empty asks for every role; `page` counts from 1.
struct FetchUsers {
    QString role;
    int page = 1;
    int limit = 20;
    bool refresh = false;
    bool operator==(const FetchUsers&) const = default;
};
struct CreateUser {
    QString name, email, role, phone;
    bool operator==(const CreateUser&) const = default;
};
struct UpdateUser {
    QString id, name, email, phone;
    bool operator==(const UpdateUser&) const = default;
};
struct DeleteUser {
    QString id;
    bool operator==(const DeleteUser&) const = default;
};
using UserEvent = std::variant<FetchUsers, CreateUser, UpdateUser, DeleteUser>;

// States.
struct UserInitial {
    bool operator==(const UserInitial&) const = default;
};
// A page is on its way; `users` stay on screen meanwhile, and `isFirstFetch`
// says the page replaces them (page 1 or a refresh).
struct UserLoading {
    QList<UserRecord> users;
    bool isFirstFetch = true;
    bool operator==(const UserLoading&) const = default;
};
// Every page fetched so far.
struct UserLoaded {
    QList<UserRecord> users;
    bool hasMore = false;
    bool operator==(const UserLoaded&) const = default;
};
struct UserError {
    QString message;
    bool operator==(const UserError&) const = default;
};
struct UserOperationSuccess {
    QString message;
    bool operator==(const UserOperationSuccess&) const = default;
};
struct UserOperationFailure {
    QString message;
    bool operator==(const UserOperationFailure&) const = default;
};
using UserState = std::variant<UserInitial, UserLoading, UserLoaded, UserError, UserOperationSuccess, UserOperationFailure>;

// The accounts, one page after another, and the changes to them. One page
// is fetched at a time: a page asked for while one is on its way is dropped
// (scrolling asks again), but a refresh asked for meanwhile is kept and runs
// as soon as the page on its way has landed, so a list never stays stale
// after a change. Several refreshes asked for meanwhile run once.
class UserBloc : public AdminBloc<UserEvent, UserState, UserLoaded, UserOperationSuccess, UserOperationFailure> {
public:
    UserBloc();

    // The page of the last fetch (1 at first).
    int currentPage() const { return m_currentPage; }

private:
    void fetch(const FetchUsers& event);

    UsersClient m_client;
    int m_currentPage = 1;
    // Whether a page is on its way.
    bool m_isFetching = false;
    // The refresh asked for while a page was on its way (the latest one).
    std::optional<FetchUsers> m_pendingRefresh;
};
