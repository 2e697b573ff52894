/*
 * Turns user events into store states. Fetches go through `fetch`, which keeps at most one page
 * request under way and either replaces or extends the loaded list. Create, update and delete each
 * pass the client's call to `change`, together with a success message and a failure built by
 * `changeFailure`.
 */
#include "presentation/features/admin/stores/user_bloc.h"

#include <utility>

UserBloc::UserBloc() : AdminBloc(UserInitial{})
{
    on<FetchUsers>([this](const FetchUsers& event) { fetch(event); });
    on<CreateUser>([this](const CreateUser& event) {
        change(m_client.create(event.name, event.email, event.role, event.phone),
               QStringLiteral("User created successfully. Credentials logged in backend!"),
               changeFailure(QStringLiteral("Error creating user"), true));
    });
    on<UpdateUser>([this](const UpdateUser& event) {
        change(m_client.update(event.id, event.name, event.email, event.phone), QStringLiteral("User updated successfully!"),
               changeFailure(QStringLiteral("Error updating user"), true));
    });
    on<DeleteUser>([this](const DeleteUser& event) {
        change(m_client.remove(event.id), QStringLiteral("User deleted successfully"),
               changeFailure(QStringLiteral("Failed to delete user"), false));
    });
}

void UserBloc::fetch(const FetchUsers& event)
{
    // While a page is on its way, a plain page request is dropped. A refresh overwrites any
    // earlier pending one, so several refreshes asked for meanwhile run once.
    if (m_isFetching) {
        if (event.refresh)
            m_pendingRefresh = event;
        return;
    }
    m_isFetching = true;
    QList<UserRecord> previous;
    // Rows already loaded are kept only for a non-refresh fetch, so there is something to append
    // to.
    if (const auto* loaded = std::get_if<UserLoaded>(&state()); loaded && !event.refresh)
        previous = loaded->users;
    m_currentPage = event.refresh ? 1 : event.page;
    // Example: page 3 without refresh gives replaces false and appends; page 1 or any refresh
    // replaces.
    const bool replaces = event.refresh || m_currentPage == 1;
    emit(UserLoading{event.refresh ? QList<UserRecord>() : previous, replaces});

    latest(QStringLiteral("users"), m_client.page(event.role, m_currentPage, event.limit),
           [this, previous, replaces](const ApiResult<UserPage>& result) {
               // Cleared first so that the pending refresh started below is not itself dropped as
               // overlapping.
               m_isFetching = false;
               if (!result.ok()) {
                   emit(UserError{fetchFailure(result.error(), QStringLiteral("Failed to fetch users: "),
                                               QStringLiteral("Error fetching users: "))});
               } else {
                   const UserPage& page = result.value();
                   // With 20 users kept and a page of 20 appended, the new state lists 40.
                   emit(UserLoaded{replaces ? page.users : previous + page.users, page.hasMore});
               }
               // The slot is emptied before the call, so the fetch it starts never finds itself
               // pending.
               if (const std::optional<FetchUsers> refresh = std::exchange(m_pendingRefresh, std::nullopt))
                   fetch(*refresh);
           });
}
