#pragma once

#include "domain/records/batch_category_record.h"
#include "widgets/page_scaffold.h"

#include <optional>

class BatchCategoryBloc;
class BatchCategoryListModel;
class CardListBody;
class CardListView;
class FloatingActionButton;
class QPushButton;

// The page of batch categories, pushed by the batches page with the
// BatchCategoryBloc of the home or console: the list, "New Category", each
// row's edit and delete ("Delete Category?", a plain yes or no). A failed
// load shows its failure with "Retry".
class BatchCategoriesTab : public PageScaffold {
    Q_OBJECT

public:
    explicit BatchCategoriesTab(BatchCategoryBloc& store, QWidget* parent = nullptr);

    CardListView* list() const { return m_list; }
    CardListBody* body() const { return m_body; }
    BatchCategoryListModel* rows() const { return m_rows; }
    QPushButton* addButton() const { return m_add; }

    void showCategoryDialog(const std::optional<BatchCategoryRecord>& category);
    void confirmDelete(const QString& id, const QString& name);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();
    void placeAddButton();

    BatchCategoryBloc& m_store;
    BatchCategoryListModel* m_rows;
    CardListView* m_list;
    CardListBody* m_body;
    QPushButton* m_add;
};
