#pragma once

#include "core/state/latest_requests.h"
#include "services/payments_client.h"

#include <QObject>

// Recording one fee item as paid: the request, whether one is under way,
// and the outcome as the message bar words it. Only 200 is success.
class FeePaymentModel : public QObject {
    Q_OBJECT

public:
    explicit FeePaymentModel(QObject* parent = nullptr) : QObject(parent) {}

    bool isPaying() const { return m_paying; }
    // Asks the server to record `paymentId` as paid; does nothing while a payment is under way.
    void pay(const QString& paymentId);

Q_SIGNALS:
    void changed();
    // The outcome: "Payment Successful!" (the list is then to be loaded
    // again), "Payment Failed. Please try again." or "Error: " and what went wrong.
    void finished(const QString& text, bool isSuccess);

private:
    PaymentsClient m_client;
    LatestRequests m_requests;
    bool m_paying = false;
};
