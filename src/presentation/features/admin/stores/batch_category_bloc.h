/*
 * Declares the category store's events and states as structs joined in variants. Every struct has
 * defaulted equality, which the base's publishOutcome needs to tell whether an outcome equals the
 * current state. BatchCategoryBloc wires them to a BatchCategoriesClient.
 */
#pragma once

#include "domain/records/batch_category_record.h"
#include "presentation/features/admin/stores/admin_bloc.h"
#include "services/batch_categories_client.h"

#include <variant>

struct FetchBatchCategories {
    bool operator==(const FetchBatchCategories&) const = default;
};
struct CreateBatchCategory {
    QString name;
    // The counts default to 0, so an event built without them passes 0 members and 0 fees to the
    // client.
    qint64 maxMembers = 0;
    qint64 fees = 0;
    bool operator==(const CreateBatchCategory&) const = default;
};
struct UpdateBatchCategory {
    QString id;
    QString name;
    qint64 maxMembers = 0;
    qint64 fees = 0;
    bool operator==(const UpdateBatchCategory&) const = default;
};
struct DeleteBatchCategory {
    QString id;
    bool operator==(const DeleteBatchCategory&) const = default;
};
using BatchCategoryEvent = std::variant<FetchBatchCategories, CreateBatchCategory, UpdateBatchCategory, DeleteBatchCategory>;

// The starting state, which is also the one published before a repeated outcome when no list has
// ever been loaded.
struct BatchCategoryInitial {
    bool operator==(const BatchCategoryInitial&) const = default;
};
struct BatchCategoryLoading {
    bool operator==(const BatchCategoryLoading&) const = default;
};
struct BatchCategoryLoaded {
    QList<BatchCategoryRecord> categories;
    bool operator==(const BatchCategoryLoaded&) const = default;
};
struct BatchCategoryError {
    QString message;
    bool operator==(const BatchCategoryError&) const = default;
};
struct BatchCategoryOperationSuccess {
    QString message;
    bool operator==(const BatchCategoryOperationSuccess&) const = default;
};
// Carries the worded failure text for the message bar. Two equal failures in a row are both
// published, because the base first passes through the newest list or the initial state.
struct BatchCategoryOperationFailure {
    QString message;
    bool operator==(const BatchCategoryOperationFailure&) const = default;
};
using BatchCategoryState = std::variant<BatchCategoryInitial, BatchCategoryLoading, BatchCategoryLoaded, BatchCategoryError,
                                        BatchCategoryOperationSuccess, BatchCategoryOperationFailure>;

// The batch categories and the changes to them.
class BatchCategoryBloc : public AdminBloc<BatchCategoryEvent, BatchCategoryState, BatchCategoryLoaded,
                                            BatchCategoryOperationSuccess, BatchCategoryOperationFailure> {
public:
    BatchCategoryBloc();

private:
    BatchCategoriesClient m_client;
};
