/*
 * Wires the batch store's three events. A fetch publishes loading, then the list or a worded
 * error. Creation and deletion go through the shared change path, which publishes success or
 * failure and then puts the newest list back.
 */
#include "presentation/features/admin/stores/batch_bloc.h"

BatchBloc::BatchBloc() : AdminBloc(BatchInitial{})
{
    on<FetchBatches>([this](const FetchBatches&) {
        emit(BatchLoading{});
        latest(QStringLiteral("batches"), m_client.batches(), [this](const ApiResult<QList<BatchRecord>>& result) {
            result.ok() ? emit(BatchLoaded{result.value()})
                        : emit(BatchError{fetchFailure(result.error(), QStringLiteral("Failed to load batches: "),
                                                       QStringLiteral("Error fetching batches: "))});
        });
    });
    on<CreateBatch>([this](const CreateBatch& event) {
        // Creation reads the server's message on failure (the true flag); deletion does not.
        change(m_client.create(event.batchData), QStringLiteral("Batch created successfully"),
               changeFailure(QStringLiteral("Error creating batch"), true));
    });
    on<DeleteBatch>([this](const DeleteBatch& event) {
        change(m_client.remove(event.id), QStringLiteral("Batch deleted successfully"),
               changeFailure(QStringLiteral("Failed to delete batch"), false));
    });
}
