#include "presentation/features/admin/home/admin_stats_bloc.h"

AdminStatsBloc::AdminStatsBloc() : Bloc(AdminStatsInitial{})
{
    on<FetchAdminStats>([this](const FetchAdminStats&) {
        emit(AdminStatsLoading{});
        latest(QStringLiteral("stats"), m_client.dashboard(), [this](const ApiResult<AdminStats>& result) {
            if (result.ok())
                return emit(AdminStatsLoaded{result.value()});
            const ApiError& error = result.error();
            emit(AdminStatsError{error.isRefused() ? QStringLiteral("Failed to load stats: ") + QString::number(error.status)
                                                   : QStringLiteral("Error fetching stats: ") + error.detail});
        });
    });
}
