#include "presentation/features/dashboard/student_dashboard_bloc.h"

namespace {

// A refusal reads as the fixed text whatever the server says; a summary that
// could not be had otherwise, as what went wrong.
const FailureWording loadingSummary{.refusal = QStringLiteral("Exception: Failed to load attendance summary"),
                                    .readsMessage = false,
                                    .errorPrefix = QString()};

} // namespace

StudentDashboardBloc::StudentDashboardBloc() : Bloc(StudentDashboardInitial{})
{
    on<FetchStudentDashboardSummary>([this](const auto& event) { onFetchSummary(event); });
}

void StudentDashboardBloc::onFetchSummary(const FetchStudentDashboardSummary&)
{
    emit(StudentDashboardLoading{});
    latest(QStringLiteral("summary"), m_schedules.myAttendanceSummary(), [this](const ApiResult<AttendanceSummary>& result) {
        if (result.ok())
            emit(StudentDashboardLoaded{result.value()});
        else
            emit(StudentDashboardError{loadingSummary.of(result.error())});
    });
}
