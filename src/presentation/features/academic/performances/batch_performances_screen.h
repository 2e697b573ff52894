#pragma once

#include "domain/records/batch_record.h"
#include "widgets/page_scaffold.h"

class AsyncView;
class BatchPerformancesModel;
class DropdownField;
class IconButton;
class PerformanceTableModel;
class PerformanceTableView;
class QPushButton;
class QStackedWidget;
class TextField;
class ThemedLabel;

// A batch's students against the tasks assigned in it: the grid, its search
// by name or e-mail address and its filter by content type, a refresh
// button, and "Download CSV", which only says that exporting is a mock.
class BatchPerformancesScreen : public PageScaffold {
    Q_OBJECT

public:
    explicit BatchPerformancesScreen(const BatchRecord& batch, QWidget* parent = nullptr);

    BatchPerformancesModel& model() const { return *m_model; }
    PerformanceTableView* grid() const { return m_grid; }
    PerformanceTableModel* gridModel() const { return m_rows; }
    AsyncView* view() const { return m_view; }
    TextField* searchField() const { return m_search; }
    DropdownField* contentFilter() const { return m_filter; }
    // "No students found.", shown in place of the grid when no student passes.
    ThemedLabel* noStudentsLabel() const { return m_noStudents; }
    bool isGridShown() const;

private:
    void render();
    void showRows();

    BatchPerformancesModel* m_model;
    PerformanceTableModel* m_rows;
    PerformanceTableView* m_grid;
    AsyncView* m_view;
    QStackedWidget* m_gridArea;
    ThemedLabel* m_noStudents;
    TextField* m_search;
    DropdownField* m_filter;
    IconButton* m_refresh;
    QPushButton* m_download;
    bool m_wasLoading = false;
};
