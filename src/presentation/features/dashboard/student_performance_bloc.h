/*
 * Declares the events and states of the student's performance report. The bloc starts in Initial,
 * and each fetch emits Loading. It then emits either Loaded with the report from the exams client
 * or Error with the failure's wording.
 */
#pragma once

#include "core/state/bloc.h"

#include "domain/records/performance_report.h"
#include "services/exams_client.h"

#include <QString>

#include <variant>

struct FetchStudentPerformance {
    // Has no fields, so any two fetch requests compare equal.
    bool operator==(const FetchStudentPerformance&) const = default;
};
using StudentPerformanceEvent = std::variant<FetchStudentPerformance>;

struct StudentPerformanceInitial {
    bool operator==(const StudentPerformanceInitial&) const = default;
};
struct StudentPerformanceLoading {
    bool operator==(const StudentPerformanceLoading&) const = default;
};
struct StudentPerformanceLoaded {
    PerformanceReport report;
    bool operator==(const StudentPerformanceLoaded&) const = default;
};
struct StudentPerformanceError {
    // Text for the screen, made from the client's error by the failure wording in the .cpp file.
    QString message;
    bool operator==(const StudentPerformanceError&) const = default;
};
using StudentPerformanceState = std::variant<StudentPerformanceInitial, StudentPerformanceLoading,
                                             StudentPerformanceLoaded, StudentPerformanceError>;

// The signed-in student's performance report.
class StudentPerformanceBloc : public Bloc<StudentPerformanceEvent, StudentPerformanceState> {
public:
    StudentPerformanceBloc();

private:
    // Emits Loading, then passes the exams client's performance reply to latest under the key
    // "performance".
    void onFetchPerformance(const FetchStudentPerformance& event);

    ExamsClient m_exams;
};
