#pragma once

#include "domain/records/payment.h"
#include "services/api_client.h"

// The "/payments" resource: the signed-in student's fee items, and recording one as paid.
class PaymentsClient : public ApiClient {
    Q_OBJECT

public:
    using ApiClient::ApiClient;

    // GET "/payments/me": the fee items in the server's order.
    Task<ApiResult<QList<Payment>>> myPayments();
    // POST "/payments/<id>/pay" with an empty object; only 200 is success.
    Task<ApiResult<Done>> pay(const QString& paymentId);
};
