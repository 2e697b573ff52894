#pragma once

#include "core/async/task.h"
#include "domain/records/batch_record.h"
#include "widgets/card_list/card_list_view.h"

#include <QAbstractListModel>
#include <QList>
#include <QWidget>

#include <optional>

// The batches of the "Select Batch" sheet as rows of a CardListView: each
// batch's name ("Batch" when it has none) and its course's name, cut to a
// line where they enter.
class BatchChoiceListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { courseRole = Qt::UserRole + 1 };

    explicit BatchChoiceListModel(const QList<BatchRecord>& batches, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QStringList m_names;
    QStringList m_courses;
};

// A batch's row: a glass card with its name over its course's name and a
// chevron.
class BatchChoiceDelegate : public CardDelegate {
    Q_OBJECT

public:
    using CardDelegate::CardDelegate;

    QRect cardRect(const QRect& row) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A row's height, its gap below included.
    static int rowHeight();
};

// The "Select Batch" sheet: one row per batch, its name over its course's
// name, in the order given. Choosing a row closes the sheet with that batch;
// closing it otherwise chooses nothing. The list scrolls when it is longer
// than the sheet's room; only the rows in view are painted.
class BatchChoiceSheet : public QWidget {
    Q_OBJECT

public:
    explicit BatchChoiceSheet(const QList<BatchRecord>& batches, QWidget* parent = nullptr);

    CardListView* list() const { return m_list; }

    static Task<std::optional<BatchRecord>> choose(const QWidget* context, const QList<BatchRecord>& batches);

private:
    CardListView* m_list;
};
