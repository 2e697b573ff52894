#pragma once

#include "domain/records/batch_record.h"

#include <QPersistentModelIndex>
#include <QPointer>
#include <QWidget>

class AsyncView;
class BatchesTabModel;
class BatchListModel;
class CardListView;
class QLineEdit;
class QTimer;

// The administrator's page of batches: a card a batch, filtered by the
// search in the bar floating at the bottom (with the categories button
// before it and the add button after it). A click on a card opens its
// details sheet, a long press its management screen, and its menu "Edit
// Details", "Add Students" and "Delete Batch". It reads the BatchBloc and the
// BatchCategoryBloc provided above it; a failed load shows with "Retry".
class BatchesTab : public QWidget {
    Q_OBJECT

public:
    static constexpr int longPressMs = 600;

    explicit BatchesTab(QWidget* parent = nullptr);

    // Null until the page is first shown (it reads its stores then).
    BatchesTabModel* model() const { return m_model; }
    CardListView* list() const { return m_list; }
    BatchListModel* rows() const { return m_rows; }
    AsyncView* body() const { return m_body; }
    QLineEdit* searchField() const { return m_search; }

    void showAddBatchDialog();
    void showEditBatchDetailsDialog(const BatchRecord& batch);
    void showAddStudentsDialog(const BatchRecord& batch);
    void showChangeBatchDialog(const BatchRecord& batch, const UserRecord& student);
    void showBatchDetails(const BatchRecord& batch);
    void confirmDelete(const BatchRecord& batch);
    void openCategories();
    void openBatchScreen(const BatchRecord& batch);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void render();
    void showCardMenu(const QModelIndex& index, const QPoint& at);
    void placeBar();
    void warn(const QString& text);
    void closeSheets();

    BatchesTabModel* m_model = nullptr;
    BatchListModel* m_rows;
    CardListView* m_list;
    AsyncView* m_body;
    QWidget* m_bar;
    QLineEdit* m_search;
    QTimer* m_longPress;
    QPersistentModelIndex m_pressed;
    bool m_longPressed = false;
    bool m_barEntered = false;
    bool m_cardsEntered = false;
    QPointer<QWidget> m_sheet;   // the details sheet on show
};
