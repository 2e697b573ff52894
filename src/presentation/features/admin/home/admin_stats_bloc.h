#pragma once

#include "core/state/bloc.h"
#include "domain/records/admin_stats.h"
#include "services/stats_client.h"

#include <variant>

struct FetchAdminStats {
    bool operator==(const FetchAdminStats&) const = default;
};
using AdminStatsEvent = std::variant<FetchAdminStats>;

struct AdminStatsInitial {
    bool operator==(const AdminStatsInitial&) const = default;
};
struct AdminStatsLoading {
    bool operator==(const AdminStatsLoading&) const = default;
};
struct AdminStatsLoaded {
    AdminStats stats;
    bool operator==(const AdminStatsLoaded&) const = default;
};
struct AdminStatsError {
    QString message;
    bool operator==(const AdminStatsError&) const = default;
};
using AdminStatsState = std::variant<AdminStatsInitial, AdminStatsLoading, AdminStatsLoaded, AdminStatsError>;

// The platform's figures on the administration home: loaded when the home
// first reads the store, and again only when asked (the "Retry" after a
// failure).
class AdminStatsBloc : public Bloc<AdminStatsEvent, AdminStatsState> {
public:
    AdminStatsBloc();

private:
    StatsClient m_client;
};
