#include "presentation/features/dashboard/student_performance_bloc.h"

namespace {

// A refusal reads as the fixed text; a report that could not be had otherwise, as what went wrong.
const FailureWording loadingPerformance{.refusal = QStringLiteral("Failed to load performance data"),
                                        .readsMessage = false,
                                        .errorPrefix = QString()};

} // namespace

StudentPerformanceBloc::StudentPerformanceBloc() : Bloc(StudentPerformanceInitial{})
{
    on<FetchStudentPerformance>([this](const auto& event) { onFetchPerformance(event); });
}

void StudentPerformanceBloc::onFetchPerformance(const FetchStudentPerformance&)
{
    emit(StudentPerformanceLoading{});
    latest(QStringLiteral("performance"), m_exams.performance(), [this](const ApiResult<PerformanceReport>& result) {
        if (result.ok())
            emit(StudentPerformanceLoaded{result.value()});
        else
            emit(StudentPerformanceError{loadingPerformance.of(result.error())});
    });
}
