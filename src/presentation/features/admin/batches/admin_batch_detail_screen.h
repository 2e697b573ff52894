#pragma once

#include "domain/records/batch_record.h"
#include "widgets/page_scaffold.h"

class QGridLayout;
class QVBoxLayout;

// The administrator's page of one batch, as the batches page had it: an
// info card (course, category, schedule, lead tutor, mentors), the five
// management actions (sessions, worksheets, notes, exams, tutorials), and
// the enrolled students as chips. It makes no request.
class AdminBatchDetailScreen : public PageScaffold {
    Q_OBJECT

public:
    enum Action { sessions, worksheets, notes, exams, tutorials, actionCount };

    explicit AdminBatchDetailScreen(const BatchRecord& batch, QWidget* parent = nullptr);

    static QString actionLabel(Action action);
    // Columns of the action grid for a window `width` wide: four above 600, else two.
    static int gridColumns(int width) { return width > 600 ? 4 : 2; }
    int columns() const { return m_columns; }
    // Opens the page of `action` over this one.
    void open(Action action);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The tiles of the management actions under their heading.
    void addActions(QVBoxLayout* column);
    // The enrolled students' heading with their count, and their chips.
    void addStudents(QVBoxLayout* column, const QList<UserRecord>& students);
    void layOutGrid();

    BatchRecord m_batch;
    QGridLayout* m_grid;
    QList<QWidget*> m_tiles;
    int m_columns = 0;
};
