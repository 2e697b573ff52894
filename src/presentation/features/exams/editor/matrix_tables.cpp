/*
 * Provides two table models over the editor model and a delegate that paints their cells. Each
 * model works out its shape and contents on every call from the editor model's entries, right
 * entries, and answers or cells. Each cell is tagged with a kind through KindRole, and the
 * delegate switches on that kind to draw a label, a radio, a value field with its Input? box, or a
 * delete icon. Only input cells are editable; the delegate's line edit commits on every keystroke
 * through setData into the editor model.
 */
#include "presentation/features/exams/editor/matrix_tables.h"

#include "domain/records/assessment_question_rules.h"
#include "presentation/features/exams/editor/editor_widgets.h"
#include "presentation/features/exams/editor/question_editor_model.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/theme/theme_tokens.h"

#include <QLineEdit>
#include <QPainter>

GridAnswerTableModel::GridAnswerTableModel(QuestionEditorModel& model, QObject* parent)
    : QAbstractTableModel(parent), m_model(model)
{
}

int GridAnswerTableModel::rowCount(const QModelIndex& parent) const
{
    // One table row per entry; a valid parent asks for a child level, which this flat table does
    // not have.
    return parent.isValid() ? 0 : int(m_model.entries().size());
}

int GridAnswerTableModel::columnCount(const QModelIndex& parent) const
{
    // One extra column holds the row labels: three grid columns give four table columns.
    return parent.isValid() ? 0 : 1 + int(m_model.rightEntries().size());
}

QVariant GridAnswerTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row();
    if (index.column() == 0) {
        if (role == Qt::DisplayRole) {
            const QString label = m_model.entries()[row].option.text();
            // An empty label is shown as "Row n", counting from 1.
            return label.isEmpty() ? QStringLiteral("Row ") + QString::number(row + 1) : label;
        }
        if (role == KindRole)
            return int(MatrixCellKind::label);
        return {};
    }
    if (role == KindRole)
        return int(MatrixCellKind::radio);
    if (role == ChosenRole) {
        // The answer read as a column index; one outside the columns chooses nothing.
        return QuestionStorage::matrixAnswerIndex(m_model.matrixAnswers().value(row)) == index.column() - 1;
    }
    return {};
}

QVariant GridAnswerTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section == 0)
        return QStringLiteral("Row / Col");
    // value(section - 1) returns an empty option past the last column, which then shows as "Col
    // n". Column 0 is the labels, so section 2 reads "Col 2".
    const QString label = m_model.rightEntries().value(section - 1).option.text();
    return label.isEmpty() ? QStringLiteral("Col ") + QString::number(section) : label;
}

InputCellTableModel::InputCellTableModel(QuestionEditorModel& model, QObject* parent)
    : QAbstractTableModel(parent), m_model(model)
{
}

int InputCellTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_model.entries().size());
}

int InputCellTableModel::columnCount(const QModelIndex& parent) const
{
    // The label column, plus one per grid column, plus the delete column: two grid columns give
    // four table columns, indices 0 to 3.
    return parent.isValid() ? 0 : 2 + int(m_model.rightEntries().size());
}

bool InputCellTableModel::isCell(const QModelIndex& index) const
{
    // Cell columns are 1 through rightEntries().size(). With two grid columns these are 1 and 2,
    // leaving 0 for the label and 3 for delete.
    return index.isValid() && index.column() >= 1 && index.column() <= m_model.rightEntries().size();
}

bool InputCellTableModel::isDelete(const QModelIndex& index) const
{
    return index.isValid() && index.column() == columnCount() - 1;
}

QVariant InputCellTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row();
    if (index.column() == 0) {
        if (role == Qt::DisplayRole)
            return QStringLiteral("Row ") + QString::number(row + 1);
        if (role == KindRole)
            return int(MatrixCellKind::label);
        return {};
    }
    // The delete column is handled before cells are read, so it never looks up a cell past the
    // row's last column.
    if (isDelete(index))
        return role == KindRole ? QVariant(int(MatrixCellKind::remove)) : QVariant();
    // Both value() calls return a default cell when the row or column has none, so a short row is
    // drawn as empty cells.
    const MatrixCell cell = m_model.matrixCells().value(row).value(index.column() - 1);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return cell.value();
    case IsInputRole:
        return cell.isInput();
    case KindRole:
        return int(MatrixCellKind::cell);
    default:
        return {};
    }
}

bool InputCellTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Edits are accepted only for cell columns and only with EditRole.
    if (!isCell(index) || role != Qt::EditRole)
        return false;
    // Table column c is grid column c − 1.
    m_model.setCellValue(index.row(), index.column() - 1, value.toString());
    // Only the edited cell is reported as changed, so the view repaints just that cell.
    Q_EMIT dataChanged(index, index);
    return true;
}

Qt::ItemFlags InputCellTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    if (isCell(index))
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant InputCellTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section == 0)
        return QStringLiteral("Row Index");
    if (section == columnCount() - 1)
        return QStringLiteral("Actions");
    const QString header = m_model.rightEntries().value(section - 1).option.text();
    return header.isEmpty() ? QStringLiteral("Col ") + QString::number(section) : header;
}

// The field spans the cell's width less 8 px on each side and is 40 px tall, starting 8 px down.
// For a 140 px cell at x 0, the field covers x 8 to 131.
QRect MatrixCellDelegate::fieldRect(const QRect& cell) { return QRect(cell.left() + 8, cell.top() + 8, cell.width() - 16, 40); }

// The Input? row starts 56 px down and is 26 px tall, ending at 82, so a 92 px input row leaves 10
// px below it.
QRect MatrixCellDelegate::checkRect(const QRect& cell) { return QRect(cell.left() + 8, cell.top() + 56, cell.width() - 16, 26); }

void MatrixCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const ThemeContextExtension theme(option.widget);
    const auto kind = MatrixCellKind(index.data(KindRole).toInt());
    const QRect cell = option.rect;
    // Painter state is saved and restored around the switch, so pen, brush and font changes do not
    // carry into the view's other painting.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QFont font = option.font;
    switch (kind) {
    case MatrixCellKind::label: {
        painter->setPen(theme.textColor());
        font.setBold(true);
        painter->setFont(font);
        const QRect text = cell.adjusted(10, 0, -6, 0);
        painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                          QFontMetrics(font).elidedText(index.data().toString(), Qt::ElideRight, text.width()));
        break;
    }
    case MatrixCellKind::radio: {
        const bool chosen = index.data(ChosenRole).toBool();
        // The radio is centered in the cell: a ring of radius 9, plus a filled dot of radius 5
        // when chosen.
        const QPointF centre = QRectF(cell).center();
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(chosen ? AppColors::primary : theme.textColor54(), 2));
        painter->drawEllipse(centre, 9, 9);
        if (chosen) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(AppColors::primary);
            painter->drawEllipse(centre, 5, 5);
        }
        break;
    }
    case MatrixCellKind::cell: {
        const bool isInput = index.data(IsInputRole).toBool();
        const QRect field = fieldRect(cell);
        painter->setPen(QPen(withOpacity(theme.textColor(), 0.2), 1));
        painter->setBrush(ThemeTokens::inputCellFill(theme));
        // The half-pixel inset keeps the 1 px antialiased border inside the field and sharp.
        painter->drawRoundedRect(QRectF(field).adjusted(0.5, 0.5, -0.5, -0.5), Radius::sm, Radius::sm);
        const QString value = index.data().toString();
        const QRect text = field.adjusted(10, 0, -10, 0);
        painter->setFont(font);
        // An empty value shows a placeholder chosen by the Input? flag, the same text the line
        // edit uses.
        if (value.isEmpty()) {
            painter->setPen(theme.textColor54());
            painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                              isInput ? QStringLiteral("Correct value") : QStringLiteral("Label value"));
        } else {
            painter->setPen(theme.textColor());
            painter->drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                              QFontMetrics(font).elidedText(value, Qt::ElideRight, text.width()));
        }
        const QRect check = checkRect(cell);
        // The 18 px box sits at the right end of the Input? row, centered vertically; the label
        // ends 24 px from the right, leaving room for the box and a gap.
        const QRectF box(check.right() - 18, check.center().y() - 9, 18, 18);
        painter->setPen(QPen(isInput ? AppColors::primary : theme.textColor54(), 2));
        painter->setBrush(isInput ? AppColors::primary : QColor(Qt::transparent));
        painter->drawRoundedRect(box.adjusted(1, 1, -1, -1), 3, 3);
        if (isInput) {
            painter->setPen(QPen(AppColors::onAccent, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter->drawPolyline(QPolygonF({box.topLeft() + QPointF(4.5, 9.5), box.topLeft() + QPointF(7.5, 12.5),
                                             box.topLeft() + QPointF(13.5, 5.5)}));
        }
        painter->setPen(theme.textColor70());
        painter->setFont(AppFonts::font(FontTokens::detail));
        painter->drawText(check.adjusted(0, 0, -24, 0), Qt::AlignVCenter | Qt::AlignRight, QStringLiteral("Input?"));
        break;
    }
    case MatrixCellKind::remove: {
        // A 20 px icon centered in the cell.
        const QRect icon(cell.center() - QPoint(10, 10), QSize(20, 20));
        EditorLook::icon(AppIcon::bin, AppColors::danger, 20).paint(painter, icon);
        break;
    }
    }
    painter->restore();
}

QWidget* MatrixCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("cellEditor"));
    edit->setPlaceholderText(index.data(IsInputRole).toBool() ? QStringLiteral("Correct value") : QStringLiteral("Label value"));
    Look::setSurface(edit, Surface::cell);
    // Typing stores the value at once; the table redraws, nothing is rebuilt.
    connect(edit, &QLineEdit::textEdited, this, [this, edit] { Q_EMIT const_cast<MatrixCellDelegate*>(this)->commitData(edit); });
    return edit;
}

void MatrixCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* edit = static_cast<QLineEdit*>(editor);
    // The text is replaced only when it differs, so the repaint after each commit does not reset
    // the field and move the cursor while typing.
    if (edit->text() != index.data(Qt::EditRole).toString())
        edit->setText(index.data(Qt::EditRole).toString());
}

void MatrixCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
}

void MatrixCellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // The editor covers only the field rectangle, so the Input? box stays visible and clickable
    // below it.
    editor->setGeometry(fieldRect(option.rect));
}
