#pragma once

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

class QuestionEditorModel;

// The table models and drawing behind the matrix editors: the editor state
// read in place, nothing copied.

// MATRIX_MCQ answers: column 0 the row's label, then one radio per column.
class GridAnswerTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit GridAnswerTableModel(QuestionEditorModel& model, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QuestionEditorModel& m_model;
};

// MATRIX_INPUT cells: column 0 "Row n", then one cell per column, then the delete icon.
class InputCellTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit InputCellTableModel(QuestionEditorModel& model, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    bool isCell(const QModelIndex& index) const;
    bool isDelete(const QModelIndex& index) const;

private:
    QuestionEditorModel& m_model;
};

// Roles of the cells: whether a radio is chosen, whether a cell is an input cell.
enum MatrixRole { ChosenRole = Qt::UserRole + 1, IsInputRole, KindRole };
enum class MatrixCellKind { label, radio, cell, remove };

// Draws the tables' cells: labels, radios, value fields with their "Input?"
// box, and the delete icon; gives a cell's field its line edit for typing.
class MatrixCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Where, inside a cell's rectangle, its field and its "Input?" box are.
    static QRect fieldRect(const QRect& cell);
    static QRect checkRect(const QRect& cell);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
