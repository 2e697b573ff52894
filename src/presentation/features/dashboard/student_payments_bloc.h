#pragma once

#include "core/state/bloc.h"

#include <variant>

struct FetchStudentPayments {
    bool operator==(const FetchStudentPayments&) const = default;
};
using StudentPaymentsEvent = std::variant<FetchStudentPayments>;

struct StudentPaymentsInitial {
    bool operator==(const StudentPaymentsInitial&) const = default;
};
using StudentPaymentsState = std::variant<StudentPaymentsInitial>;

// The student's fee items. Loading them is not built yet: the store holds its initial state.
class StudentPaymentsBloc : public Bloc<StudentPaymentsEvent, StudentPaymentsState> {
public:
    StudentPaymentsBloc();
};
