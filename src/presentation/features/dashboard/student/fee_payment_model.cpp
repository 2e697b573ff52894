/*
 * Sends one payment request at a time. It emits `changed` as the paying flag turns on and off,
 * then reports the outcome through `finished`.
 */
#include "presentation/features/dashboard/student/fee_payment_model.h"

namespace {

const FailureWording paying{.refusal = QStringLiteral("Payment Failed. Please try again."), .readsMessage = false};

} // namespace

void FeePaymentModel::pay(const QString& paymentId)
{
    // A second call while a payment is under way is ignored, so a double tap sends one request.
    if (m_paying)
        return;
    m_paying = true;
    Q_EMIT changed();
    m_requests.latest(QStringLiteral("pay"), m_client.pay(paymentId), [this](const ApiResult<Done>& result) {
        m_paying = false;
        Q_EMIT changed();
        if (result.ok())
            Q_EMIT finished(QStringLiteral("Payment Successful!"), true);
        else
            Q_EMIT finished(paying.of(result.error()), false);
    });
}
