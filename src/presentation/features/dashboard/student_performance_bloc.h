#pragma once

#include "core/state/bloc.h"

#include <variant>

struct FetchStudentPerformance {
    bool operator==(const FetchStudentPerformance&) const = default;
};
using StudentPerformanceEvent = std::variant<FetchStudentPerformance>;

struct StudentPerformanceInitial {
    bool operator==(const StudentPerformanceInitial&) const = default;
};
using StudentPerformanceState = std::variant<StudentPerformanceInitial>;

// The student's performance report. Loading it is not built yet: the store holds its initial state.
class StudentPerformanceBloc : public Bloc<StudentPerformanceEvent, StudentPerformanceState> {
public:
    StudentPerformanceBloc();
};
