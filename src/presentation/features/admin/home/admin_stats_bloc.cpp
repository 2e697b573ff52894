/*
 * Handles the single stats event: moves to loading, asks the stats client for the dashboard
 * figures, and settles in the loaded state or in an error with a prefixed message.
 */
#include "presentation/features/admin/home/admin_stats_bloc.h"

#include "presentation/features/admin/stores/admin_bloc.h"

AdminStatsBloc::AdminStatsBloc() : Bloc(AdminStatsInitial{})
{
    on<FetchAdminStats>([this](const FetchAdminStats&) {
        emit(AdminStatsLoading{});
        latest(QStringLiteral("stats"), m_client.dashboard(), [this](const ApiResult<AdminStats>& result) {
            if (result.ok())
                return emit(AdminStatsLoaded{result.value()});
            emit(AdminStatsError{fetchFailure(result.error(), QStringLiteral("Failed to load stats: "),
                                              QStringLiteral("Error fetching stats: "))});
        });
    });
}
