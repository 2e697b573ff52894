/*
 * Wires the category store's four events. A fetch publishes loading, then the categories or an
 * error worded with the status or the failure detail. Create, update and delete are sent through
 * the shared change path, each with its own success text.
 */
#include "presentation/features/admin/stores/batch_category_bloc.h"

BatchCategoryBloc::BatchCategoryBloc() : AdminBloc(BatchCategoryInitial{})
{
    on<FetchBatchCategories>([this](const FetchBatchCategories&) {
        emit(BatchCategoryLoading{});
        latest(QStringLiteral("categories"), m_client.categories(), [this](const ApiResult<QList<BatchCategoryRecord>>& result) {
            result.ok() ? emit(BatchCategoryLoaded{result.value()})
                        : emit(BatchCategoryError{fetchFailure(result.error(), QStringLiteral("Failed to load categories: "),
                                                               QStringLiteral("Error fetching categories: "))});
        });
    });
    on<CreateBatchCategory>([this](const CreateBatchCategory& event) {
        // Creation and update read the server's message on failure; deletion falls back to its
        // fixed refusal text.
        change(m_client.create(event.name, event.maxMembers, event.fees), QStringLiteral("Category created successfully"),
               changeFailure(QStringLiteral("Error creating category"), true));
    });
    on<UpdateBatchCategory>([this](const UpdateBatchCategory& event) {
        // The update hands every field of the event to the client together with the id.
        change(m_client.update(event.id, event.name, event.maxMembers, event.fees), QStringLiteral("Category updated successfully"),
               changeFailure(QStringLiteral("Error updating category"), true));
    });
    on<DeleteBatchCategory>([this](const DeleteBatchCategory& event) {
        change(m_client.remove(event.id), QStringLiteral("Category deleted successfully"),
               changeFailure(QStringLiteral("Failed to delete category"), false));
    });
}
