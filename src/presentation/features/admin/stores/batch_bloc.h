/*
 * Declares the batch store's events and states as plain structs joined in variants. Each has
 * defaulted equality, so the base can compare an outcome with the current state before publishing
 * it. BatchBloc wires them to a BatchesClient.
 */
#pragma once

#include "domain/records/batch_record.h"
#include "presentation/features/admin/stores/admin_bloc.h"
#include "services/batches_client.h"

#include <variant>

struct FetchBatches {
    bool operator==(const FetchBatches&) const = default;
};
// `batchData` is sent unchanged as the request body.
struct CreateBatch {
    JsonObject batchData;
    bool operator==(const CreateBatch&) const = default;
};
struct DeleteBatch {
    QString id;
    bool operator==(const DeleteBatch&) const = default;
};
using BatchEvent = std::variant<FetchBatches, CreateBatch, DeleteBatch>;

// The state the store starts in, and the one the shared base publishes before a repeated outcome
// when no list has ever been loaded.
struct BatchInitial {
    bool operator==(const BatchInitial&) const = default;
};
struct BatchLoading {
    bool operator==(const BatchLoading&) const = default;
};
// The only state the base keeps as the newest list and puts back after a change.
struct BatchLoaded {
    QList<BatchRecord> batches;
    bool operator==(const BatchLoaded&) const = default;
};
struct BatchError {
    QString message;
    bool operator==(const BatchError&) const = default;
};
struct BatchOperationSuccess {
    QString message;
    bool operator==(const BatchOperationSuccess&) const = default;
};
struct BatchOperationFailure {
    QString message;
    bool operator==(const BatchOperationFailure&) const = default;
};
using BatchState = std::variant<BatchInitial, BatchLoading, BatchLoaded, BatchError, BatchOperationSuccess, BatchOperationFailure>;

// The batches and their creation and deletion (the batch pages make their
// other changes themselves).
class BatchBloc : public AdminBloc<BatchEvent, BatchState, BatchLoaded, BatchOperationSuccess, BatchOperationFailure> {
public:
    BatchBloc();

private:
    BatchesClient m_client;
};
