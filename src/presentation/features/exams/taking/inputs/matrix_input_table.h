#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class BlankField;
class LatexRichText;
class ThemeContextExtension;

// The MATRIX_INPUT table, painted: the grid lines, the shading of odd rows,
// the headers, the given cells (their TeX from the typesetter's cache) and
// every typed cell's box and text are drawn by the table itself. One editor,
// a BlankField, stands on the cell being edited and moves from cell to cell,
// as an item view's editor does: a click opens the cell under it, Tab and
// Backtab step through the typed cells row by row and then leave the table,
// Up and Down move to the typed cell above or below in the same column.
class MatrixInputTable : public QWidget {
    Q_OBJECT

public:
    static constexpr int minimumRowHeight = 48;
    static constexpr int fieldHeight = 36;

    // `parent` is the table's final parent (the scroller's viewport).
    MatrixInputTable(int columns, int columnWidth, QWidget* parent);
    ~MatrixInputTable() override;

    // A header (row 0) or given cell: its text, drawn by the table.
    void addText(int row, int column, std::unique_ptr<LatexRichText> text);
    // A typed cell; the typed cells are numbered in the order they are added.
    void addField(int row, int column);
    // Lays the rows out: each as high as its tallest cell, at least minimumRowHeight.
    void layOut();

    int cellCount() const { return int(m_fields.size()); }
    // Typed cell j's box, in the table's coordinates.
    QRect cellRect(int j) const;
    // The typed cell whose box holds `point`, or -1.
    int cellAt(const QPoint& point) const;
    QString cellText(int j) const;
    // Right or wrong once graded; none before.
    std::optional<bool> cellMark(int j) const;

    // Shows `text` in typed cell j, and its mark (none before grading).
    void setCell(int j, const QString& text, std::optional<bool> mark);
    // A locked table (graded) closes its editor and takes no edits.
    void setLocked(bool locked);
    bool isLocked() const { return m_locked; }

    // Opens the editor on typed cell j and gives it the focus.
    void editCell(int j, Qt::FocusReason reason = Qt::OtherFocusReason);
    // The cell the editor stands on, or -1 while it is closed.
    int editedCell() const { return m_edited; }
    // The editor; none before the first cell is edited.
    BlankField* editor() const { return m_editor; }

    QSize sizeHint() const override { return size(); }

Q_SIGNALS:
    // The student typed into cell j.
    void cellEdited(int j, const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Cell {
        int column;
        std::unique_ptr<LatexRichText> text;
    };
    struct Row {
        std::vector<Cell> cells;
        int top = 0;
        int height = minimumRowHeight;
    };
    struct Field {
        int row;
        int column;
        QRect box;
        QString text;
        std::optional<bool> mark;
    };

    Row& rowAt(int row);
    BlankField* ensureEditor();
    void paintField(QPainter& painter, const Field& field, const ThemeContextExtension& theme) const;
    void closeEditor();
    // The typed cell nearest above (step -1) or below (+1) cell j in its column, or -1.
    int verticalNeighbour(int j, int step) const;
    void updateFocusPolicy();

    int m_columns;
    int m_columnWidth;
    std::vector<Row> m_rows;
    std::vector<Field> m_fields;
    BlankField* m_editor = nullptr;
    int m_edited = -1;
    int m_lastEdited = -1;
    bool m_locked = false;
};
