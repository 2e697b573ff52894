#include "presentation/features/dashboard/student_payments_bloc.h"

namespace {

// A refusal reads as the fixed text; a list that could not be had otherwise, as what went wrong.
const FailureWording loadingPayments{.refusal = QStringLiteral("Failed to load payments"),
                                     .readsMessage = false,
                                     .errorPrefix = QString()};

} // namespace

StudentPaymentsBloc::StudentPaymentsBloc() : Bloc(StudentPaymentsInitial{})
{
    on<FetchStudentPayments>([this](const auto& event) { onFetchPayments(event); });
}

void StudentPaymentsBloc::onFetchPayments(const FetchStudentPayments&)
{
    emit(StudentPaymentsLoading{});
    latest(QStringLiteral("payments"), m_payments.myPayments(), [this](const ApiResult<QList<Payment>>& result) {
        if (result.ok())
            emit(StudentPaymentsLoaded{result.value()});
        else
            emit(StudentPaymentsError{loadingPayments.of(result.error())});
    });
}
