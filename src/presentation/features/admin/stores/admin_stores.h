#pragma once

class AppScope;

namespace AdminStores {

// Provides the four administration stores in `scope`, in the order the
// pages below read them: UserBloc, CourseBloc, BatchCategoryBloc, BatchBloc.
// Each is created on its first read and closed with the scope.
void provide(AppScope& scope);

} // namespace AdminStores
