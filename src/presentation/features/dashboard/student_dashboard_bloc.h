/*
 * Declares the events and states of the student dashboard's attendance summary. The bloc starts in
 * Initial, and each fetch emits Loading, then either Loaded with the summary from the schedules
 * client or Error with the failure's wording.
 */
#pragma once

#include "core/state/bloc.h"

#include "domain/records/attendance_summary.h"
#include "services/schedules_client.h"

#include <QString>

#include <variant>

struct FetchStudentDashboardSummary {
    // Carries no data, so under the defaulted operator any two fetch events compare equal.
    bool operator==(const FetchStudentDashboardSummary&) const = default;
};
using StudentDashboardEvent = std::variant<FetchStudentDashboardSummary>;

struct StudentDashboardInitial {
    bool operator==(const StudentDashboardInitial&) const = default;
};
struct StudentDashboardLoading {
    bool operator==(const StudentDashboardLoading&) const = default;
};
struct StudentDashboardLoaded {
    AttendanceSummary summary;
    bool operator==(const StudentDashboardLoaded&) const = default;
};
struct StudentDashboardError {
    // Text for the screen, made from the client's error by the wording in the .cpp file rather
    // than taken straight from it.
    QString message;
    bool operator==(const StudentDashboardError&) const = default;
};
using StudentDashboardState =
    std::variant<StudentDashboardInitial, StudentDashboardLoading, StudentDashboardLoaded, StudentDashboardError>;

// The signed-in student's attendance summary.
class StudentDashboardBloc : public Bloc<StudentDashboardEvent, StudentDashboardState> {
public:
    StudentDashboardBloc();

private:
    void onFetchSummary(const FetchStudentDashboardSummary& event);

    SchedulesClient m_schedules;
};
