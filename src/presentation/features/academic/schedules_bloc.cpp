#include "presentation/features/academic/schedules_bloc.h"

SchedulesBloc::SchedulesBloc() : Bloc(SchedulesInitial{}) {}
