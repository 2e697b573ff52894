/*
 * Sends the student's payment requests: a GET read as a list of Payment records, and a pay call
 * read as Done.
 */
#include "services/payments_client.h"

Task<ApiResult<QList<Payment>>> PaymentsClient::myPayments()
{
    return readList<Payment>(ApiService::get(QStringLiteral("/payments/me")), ReplyRules::expecting({200}));
}

Task<ApiResult<Done>> PaymentsClient::pay(const QString& paymentId)
{
    // The pay call carries an empty JSON object as its body; only 200 counts as success.
    return readDone(ApiService::post(QStringLiteral("/payments/") + ApiService::segment(paymentId) + QStringLiteral("/pay"),
                                     JsonObject{}),
                    ReplyRules::expecting({200}));
}
