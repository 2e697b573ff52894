/*
 * Builds the root scope. Five stores are registered with provideForSession, so endSession destroys
 * them at sign-out. The sign-in and theme notifiers use provide and last as long as the scope.
 * Nothing is created here; each holder is built on its first lookup.
 */
#include "app/root_scope.h"

#include "core/app_scope.h"
#include "presentation/features/academic/schedules_bloc.h"
#include "presentation/features/chat/chat_bloc.h"
#include "presentation/features/dashboard/student_dashboard_bloc.h"
#include "presentation/features/dashboard/student_payments_bloc.h"
#include "presentation/features/dashboard/student_performance_bloc.h"
#include "providers/auth_provider.h"
#include "providers/theme_provider.h"

std::unique_ptr<AppScope> createRootScope()
{
    auto scope = std::make_unique<AppScope>();
    scope->provideForSession<ChatBloc>();
    scope->provideForSession<StudentDashboardBloc>();
    scope->provideForSession<StudentPerformanceBloc>();
    scope->provideForSession<StudentPaymentsBloc>();
    scope->provideForSession<SchedulesBloc>();
    scope->provide<AuthProvider>();
    scope->provide<ThemeProvider>();
    return scope;
}
