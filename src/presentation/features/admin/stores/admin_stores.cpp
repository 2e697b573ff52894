/*
 * Registers the user, course, batch category and batch stores with the application scope, with one
 * provide call each.
 */
#include "presentation/features/admin/stores/admin_stores.h"

#include "core/app_scope.h"
#include "presentation/features/admin/stores/batch_bloc.h"
#include "presentation/features/admin/stores/batch_category_bloc.h"
#include "presentation/features/admin/stores/course_bloc.h"
#include "presentation/features/admin/stores/user_bloc.h"

namespace AdminStores {

void provide(AppScope& scope)
{
    scope.provide<UserBloc>();
    scope.provide<CourseBloc>();
    scope.provide<BatchCategoryBloc>();
    scope.provide<BatchBloc>();
}

} // namespace AdminStores
