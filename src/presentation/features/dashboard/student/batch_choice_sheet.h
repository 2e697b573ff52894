#pragma once

#include "core/async/task.h"
#include "domain/records/batch_record.h"

#include <QList>
#include <QWidget>

#include <optional>

// The "Select Batch" sheet: one row per batch, its name over its course's
// name, in the order given. Choosing a row closes the sheet with that batch;
// closing it otherwise chooses nothing. The list scrolls when it is longer
// than the sheet's room.
class BatchChoiceSheet : public QWidget {
    Q_OBJECT

public:
    explicit BatchChoiceSheet(const QList<BatchRecord>& batches, QWidget* parent = nullptr);

    static Task<std::optional<BatchRecord>> choose(const QWidget* context, const QList<BatchRecord>& batches);
};
