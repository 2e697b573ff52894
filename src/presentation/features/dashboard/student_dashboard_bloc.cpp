#include "presentation/features/dashboard/student_dashboard_bloc.h"

#include "services/api_service.h"

StudentDashboardBloc::StudentDashboardBloc() : Bloc(StudentDashboardInitial{})
{
    on<FetchStudentDashboardSummary>([this](const auto& event) { onFetchSummary(event); });
}

void StudentDashboardBloc::onFetchSummary(const FetchStudentDashboardSummary&)
{
    emit(StudentDashboardLoading{});
    latest(QStringLiteral("summary"), ApiService::fetchMyAttendanceSummary(),
           [this](const Result<AttendanceSummary>& result) {
               if (result.ok())
                   emit(StudentDashboardLoaded{result.value()});
               else
                   emit(StudentDashboardError{result.error()});
           });
}
