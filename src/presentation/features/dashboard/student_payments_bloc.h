/*
 * Declares the events and states of the student's payments list. The bloc starts in Initial, and
 * each fetch emits Loading. It then emits either Loaded with the list from the payments client or
 * Error with the failure's wording.
 */
#pragma once

#include "core/state/bloc.h"

#include "domain/records/payment.h"
#include "services/payments_client.h"

#include <QList>
#include <QString>

#include <variant>

struct FetchStudentPayments {
    // Has no fields, so any two fetch requests compare equal.
    bool operator==(const FetchStudentPayments&) const = default;
};
using StudentPaymentsEvent = std::variant<FetchStudentPayments>;

struct StudentPaymentsInitial {
    bool operator==(const StudentPaymentsInitial&) const = default;
};
struct StudentPaymentsLoading {
    bool operator==(const StudentPaymentsLoading&) const = default;
};
struct StudentPaymentsLoaded {
    QList<Payment> payments;   // in the server's order
    bool operator==(const StudentPaymentsLoaded&) const = default;
};
struct StudentPaymentsError {
    // Text for the screen, made from the client's error by the failure wording in the .cpp file.
    QString message;
    bool operator==(const StudentPaymentsError&) const = default;
};
using StudentPaymentsState =
    std::variant<StudentPaymentsInitial, StudentPaymentsLoading, StudentPaymentsLoaded, StudentPaymentsError>;

// The signed-in student's fee items.
class StudentPaymentsBloc : public Bloc<StudentPaymentsEvent, StudentPaymentsState> {
public:
    StudentPaymentsBloc();

private:
    // Emits Loading, then hands the payments client's reply to the bloc's latest under the key
    // "payments".
    void onFetchPayments(const FetchStudentPayments& event);

    PaymentsClient m_payments;
};
