#pragma once

#include "domain/records/payment.h"
#include "widgets/page_scaffold.h"

#include <QDateTime>

class AsyncView;
class FeePaymentModel;
class QVBoxLayout;

// The student's fee page: the items due, each with "Pay Now", and the paid
// ones. It loads the list through the root StudentPaymentsBloc each time it
// is created; embedded in the dashboard it has no title bar and no background.
class StudentPaymentsScreen : public PageScaffold {
    Q_OBJECT

public:
    explicit StudentPaymentsScreen(bool isEmbedded, QWidget* parent = nullptr);

    FeePaymentModel& payment() const { return *m_payment; }
    // Sends the pay request for the item, behind a spinner.
    void payNow(const QString& paymentId);

    // "MMM dd, yyyy" in US English, of the date as written (no change of zone).
    static QString dateText(const QDateTime& date);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();
    QWidget* dueCard(const Payment& payment, const QDateTime& now);
    QWidget* historyCard(const Payment& payment);
    QWidget* upToDateCard();

    FeePaymentModel* m_payment;
    AsyncView* m_view;
    QVBoxLayout* m_cards;
    bool m_attached = false;
};
