#include "presentation/features/dashboard/student_payments_bloc.h"

StudentPaymentsBloc::StudentPaymentsBloc() : Bloc(StudentPaymentsInitial{}) {}
