#pragma once

#include "domain/records/user_record.h"
#include "services/api_client.h"

// One page of the user list: its users and whether more follow.
struct UserPage {
    QList<UserRecord> users;
    bool hasMore = false;

    bool operator==(const UserPage&) const = default;
};

// The "/users" resource: the accounts, page by page or all at once, and
// creating, editing and deleting one. Creation sends no password: the server
// makes one.
class UsersClient : public ApiClient {
    Q_OBJECT

public:
    using ApiClient::ApiClient;

    // GET "/users?page=…&limit=…" and "&role=…" unless `role` is empty. The
    // reply is an object with `data` (the users; none when absent) and
    // `hasMore` (false unless true).
    Task<ApiResult<UserPage>> page(const QString& role, int page, int limit);
    // GET "/users" without a query: every account, as one list. The reply is
    // the list itself, or a page object whose `data` holds it.
    Task<ApiResult<QList<UserRecord>>> all();
    // POST "/users" (201). A refusal carries the server's message, if any.
    Task<ApiResult<Done>> create(const QString& name, const QString& email, const QString& role, const QString& phone);
    // PUT "/users/<id>" (200); the role never changes.
    Task<ApiResult<Done>> update(const QString& id, const QString& name, const QString& email, const QString& phone);
    // DELETE "/users/<id>" (200 only).
    Task<ApiResult<Done>> remove(const QString& id);

    // The page of users in a reply body.
    static ApiResult<UserPage> readPage(const ApiResponse& response);
};
