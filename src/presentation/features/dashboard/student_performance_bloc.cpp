#include "presentation/features/dashboard/student_performance_bloc.h"

StudentPerformanceBloc::StudentPerformanceBloc() : Bloc(StudentPerformanceInitial{}) {}
