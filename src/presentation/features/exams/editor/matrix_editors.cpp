/*
 * Builds the two matrix question editors. The choice grid editor shows row cards, column cards and
 * a table of radios whose clicks pick each row's correct column. The input editor shows column
 * cards and a table of value cells, each with an Input? box, plus a delete icon per row. Both pad
 * the model's answers or cells before drawing, then read and write the editor model by index. They
 * share the card builder and the fixed-height, click-reporting table defined here.
 */
#include "presentation/features/exams/editor/matrix_editors.h"

#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "presentation/features/exams/editor/editor_widgets.h"
#include "presentation/features/exams/editor/matrix_tables.h"
#include "presentation/features/exams/editor/question_editor_model.h"
#include "widgets/slice_loader.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// A row or column card: its badge, its text and, while more than one is left, a delete icon.
QWidget* lineCard(const QString& badge, const QString& text, const QString& hint, bool removable, QWidget* owner,
                  const std::function<void(const QString&)>& store, const std::function<void()>& remove)
{
    // store and remove are copied into the lambdas, so each card keeps its own callbacks; owner is
    // the connection context, so the callbacks stop being called once owner is destroyed.
    auto* card = new EditorCard;
    card->setObjectName(QStringLiteral("lineCard"));
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(EditorLook::badge(badge, AppColors::primary, 26));
    auto* edit = EditorLook::lineEdit(text, hint);
    edit->setObjectName(QStringLiteral("lineText"));
    QObject::connect(edit, &QLineEdit::textEdited, owner, [store](const QString& value) { store(value); });
    row->addWidget(edit, 1);
    if (removable) {
        auto* button = EditorLook::iconButton(AppIcon::bin, AppColors::danger, QStringLiteral("Delete"));
        button->setObjectName(QStringLiteral("removeLine"));
        QObject::connect(button, &QToolButton::clicked, owner, [remove] { remove(); });
        row->addWidget(button);
    }
    card->body()->addLayout(row);
    return card;
}

// Column letters counted from A: index 0 gives "A" and index 2 gives "C".
QString columnLetter(int index) { return QString(QChar(65 + index)); }

// A table view that reports where in a cell a click landed.
class ClickTable : public QTableView {
public:
    std::function<void(const QModelIndex&, const QPoint&)> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The base handler runs first, so the view finishes its own release handling before the
        // callback. Only left-button releases on a valid cell are reported, with the point in
        // viewport coordinates.
        QTableView::mouseReleaseEvent(event);
        const QModelIndex index = indexAt(event->position().toPoint());
        if (event->button() == Qt::LeftButton && index.isValid() && onClick)
            onClick(index, event->position().toPoint());
    }
};

// A table that shows all its rows (the page scrolls) and scrolls sideways when wider than the form.
ClickTable* tableView(QAbstractItemModel* model, int columnWidth, int rowHeight, QWidget* owner)
{
    auto* view = new ClickTable;
    // Parented to owner, so the view is deleted together with the editor.
    view->setParent(owner);
    view->setModel(model);
    // The delegate is parented to the view, so it lives exactly as long as the view.
    view->setItemDelegate(new MatrixCellDelegate(view));
    view->verticalHeader()->hide();
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->horizontalHeader()->setDefaultSectionSize(columnWidth);
    view->horizontalHeader()->setTextElideMode(Qt::ElideRight);
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(rowHeight);
    // Vertical scrolling is off because the fixed height set below fits every row; only sideways
    // scrolling remains.
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // No selection, focus or edit triggers: clicks reach the editor only through onClick, which
    // opens a cell's editor itself when needed.
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setFocusPolicy(Qt::NoFocus);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setWordWrap(false);
    Look::setSurface(view, Surface::table);
    view->ensurePolished();   // the header's height below is the one the theme gives it
    const int header = view->horizontalHeader()->sizeHint().height();
    const int scrollBar = view->horizontalScrollBar()->sizeHint().height();
    // Height = header + rows × row height + the frame on both sides + room for the scroll bar,
    // using the row count when the table is built. Example: a 30 px header, 3 rows of 44, a 1 px
    // frame and a 12 px bar give 30 + 132 + 2 + 12 = 176.
    view->setFixedHeight(header + model->rowCount() * rowHeight + 2 * view->frameWidth() + scrollBar);
    return view;
}

} // namespace

MatrixMcqEditor::MatrixMcqEditor(QuestionEditorModel& model, QWidget* parent) : QWidget(parent)
{
    // Every row gets an answer before the grid is drawn.
    model.padMatrixAnswers();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    auto* addRow = EditorLook::textButton(AppIcon::add, QStringLiteral("Add Row"));
    addRow->setObjectName(QStringLiteral("addRow"));
    connect(addRow, &QPushButton::clicked, this, [&model] { model.addEmptyRow(); });
    layout->addWidget(EditorLook::headingRow(QStringLiteral("Grid Rows (Matrix Items):"), addRow));
    // The row and column cards come in slices as the page scrolls.
    const int rows = int(model.entries().size());
    // rows is the count when the editor is built; when only one row exists, its card gets no
    // delete icon.
    auto* rowCards = new SliceLoader(layout, rows, [this, &model, rows](int i) {
        return lineCard(QString::number(i + 1), model.entries()[i].option.text(), QStringLiteral("Row label (e.g. 5)"),
                        rows > 1, this, [&model, i](const QString& text) { model.setOptionText(i, text); },
                        [&model, i] { model.removeRow(i); });
    });
    rowCards->setObjectName(QStringLiteral("entryRows"));

    auto* addColumn = EditorLook::textButton(AppIcon::add, QStringLiteral("Add Column"));
    addColumn->setObjectName(QStringLiteral("addColumn"));
    connect(addColumn, &QPushButton::clicked, this, [&model] { model.addEmptyColumn(); });
    layout->addSpacing(6);
    layout->addWidget(EditorLook::headingRow(QStringLiteral("Grid Columns (Matrix Headers):"), addColumn));
    const int columns = int(model.rightEntries().size());
    auto* columnCards = new SliceLoader(layout, columns, [this, &model, columns](int c) {
        return lineCard(columnLetter(c), model.rightEntries()[c].option.text(), QStringLiteral("Column label (e.g. Prime)"),
                        columns > 1, this, [&model, c](const QString& text) { model.setRightOptionText(c, text); },
                        [&model, c] { model.removeColumn(c); });
    });
    columnCards->setObjectName(QStringLiteral("columnRows"));

    layout->addSpacing(6);
    layout->addWidget(EditorLook::heading(QStringLiteral("Select Matrix Correct Answers:")));
    layout->addWidget(EditorLook::note(QStringLiteral("Select the correct radio button connection for each row.")));
    // Rows are 44 px high; the table model reads the editor model directly, so the table shows
    // what the model holds.
    auto* table = tableView(new GridAnswerTableModel(model, this), columnWidth, 44, this);
    table->setObjectName(QStringLiteral("gridAnswers"));
    // Column 0 holds the row labels, so table column c picks grid column c − 1. For example,
    // clicking table column 2 chooses the second grid column, index 1.
    table->onClick = [&model](const QModelIndex& index, const QPoint&) {
        if (index.column() >= 1)
            model.chooseMatrixAnswer(index.row(), index.column() - 1);
    };
    m_table = table;
    layout->addWidget(m_table);
}

MatrixInputEditor::MatrixInputEditor(QuestionEditorModel& model, QWidget* parent) : QWidget(parent)
{
    // Every shown row has its cells before the table is drawn.
    model.padMatrixCells();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    auto* addColumn = EditorLook::textButton(AppIcon::add, QStringLiteral("Add Column"));
    addColumn->setObjectName(QStringLiteral("addColumn"));
    connect(addColumn, &QPushButton::clicked, this, [&model] { model.addEmptyColumnForInput(); });
    layout->addWidget(EditorLook::headingRow(QStringLiteral("Table Columns (Headers):"), addColumn));
    // The column cards come in slices as the page scrolls.
    const int columns = int(model.rightEntries().size());
    auto* columnCards = new SliceLoader(layout, columns, [this, &model, columns](int c) {
        return lineCard(columnLetter(c), model.rightEntries()[c].option.text(),
                        QStringLiteral("Column header (e.g. Hours of sleep)"), columns > 1, this,
                        [&model, c](const QString& text) { model.setRightOptionText(c, text); },
                        [&model, c] { model.removeColumnForInput(c); });
    });
    columnCards->setObjectName(QStringLiteral("columnRows"));

    auto* addRow = EditorLook::textButton(AppIcon::add, QStringLiteral("Add Row"));
    addRow->setObjectName(QStringLiteral("addRow"));
    connect(addRow, &QPushButton::clicked, this, [&model] { model.addEmptyRowForInput(); });
    layout->addSpacing(6);
    layout->addWidget(EditorLook::headingRow(QStringLiteral("Table Rows & Cells:"), addRow));
    layout->addWidget(EditorLook::note(QStringLiteral(
        "Specify values for each cell. Check the \"Input?\" checkbox if students should fill in that cell during the test.")));

    auto* cells = new InputCellTableModel(model, this);
    auto* table = tableView(cells, columnWidth, rowHeight, this);
    table->setObjectName(QStringLiteral("inputCells"));
    // A click is handled by where it lands. The delete column removes the row. A cell's Input? box
    // flips that cell's input flag. Anywhere else in a cell opens its line edit. The label column
    // does nothing.
    table->onClick = [table, cells, &model](const QModelIndex& index, const QPoint& at) {
        if (cells->isDelete(index)) {
            model.removeRowForInput(index.row());
            return;
        }
        if (!cells->isCell(index))
            return;
        // Both the click point and visualRect are in viewport coordinates, so the hit test matches
        // where the delegate drew the box.
        if (MatrixCellDelegate::checkRect(table->visualRect(index)).contains(at))
            model.setCellInput(index.row(), index.column() - 1, !index.data(IsInputRole).toBool());
        else
            table->edit(index);
    };
    m_table = table;
    layout->addWidget(m_table);
}
