#include "presentation/features/exams/taking/inputs/matrix_input_table.h"

#include "presentation/features/exams/taking/inputs/answer_look.h"
#include "presentation/features/exams/taking/inputs/blank_field.h"
#include "widgets/latex_rich_text.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QScrollArea>

namespace {

constexpr int padX = 8;
constexpr int padY = 6;
// A typed cell's box is this much narrower than its column.
constexpr int fieldInset = 24;
// The corner radius and inner padding of a typed cell, as the theme's rule for the editor has them.
constexpr qreal fieldRadius = 8;
constexpr int fieldPadX = 8;
// What an empty cell shows before grading.
constexpr QLatin1StringView emptyHint("?");

// A typed cell's rounded box, drawn once for each look and size and kept in
// the pixmap cache: a table draws dozens of them at every frame.
QPixmap fieldBox(QSize size, qreal dpr, const QColor& fill, const QColor& border, qreal borderWidth)
{
    const QString key = QStringLiteral("matrixCellBox:%1x%2@%3:%4:%5:%6")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(dpr)
                            .arg(fill.rgba())
                            .arg(border.rgba())
                            .arg(borderWidth);
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    pixmap = QPixmap((QSizeF(size) * dpr).toSize());
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(border, borderWidth));
    painter.setBrush(fill);
    const qreal half = borderWidth / 2;
    painter.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)).adjusted(half, half, -half, -half), fieldRadius - half, fieldRadius - half);
    painter.end();
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

} // namespace

MatrixInputTable::MatrixInputTable(int columns, int columnWidth, QWidget* parent)
    : QWidget(parent), m_columns(columns), m_columnWidth(columnWidth)
{
    m_rows.emplace_back();
    setMouseTracking(true);
    updateFocusPolicy();
}

MatrixInputTable::~MatrixInputTable() = default;

BlankField* MatrixInputTable::ensureEditor()
{
    if (m_editor)
        return m_editor;
    // The one editor, made when a cell is first edited (a table opened and
    // never typed into costs no line edit), placed right after the table in
    // the focus chain.
    m_editor = new BlankField(emptyHint, this);
    m_editor->setObjectName(QStringLiteral("cellEditor"));
    m_editor->setAlignment(Qt::AlignCenter);
    m_editor->setFixedWidth(m_columnWidth - fieldInset);
    m_editor->installEventFilter(this);
    QWidget::setTabOrder(this, m_editor);
    connect(m_editor, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_edited < 0)
            return;
        m_fields[size_t(m_edited)].text = text;
        Q_EMIT cellEdited(m_edited, text);
    });
    return m_editor;
}

MatrixInputTable::Row& MatrixInputTable::rowAt(int row)
{
    while (int(m_rows.size()) <= row)
        m_rows.emplace_back();
    return m_rows[size_t(row)];
}

void MatrixInputTable::addText(int row, int column, std::unique_ptr<LatexRichText> text)
{
    rowAt(row).cells.push_back(Cell{column, std::move(text)});
}

void MatrixInputTable::addField(int row, int column)
{
    rowAt(row);
    m_fields.push_back(Field{row, column, {}, {}, std::nullopt});
    updateFocusPolicy();
}

void MatrixInputTable::layOut()
{
    const int inner = m_columnWidth - 2 * padX;
    const int fieldWidth = m_columnWidth - fieldInset;
    int y = 0;
    for (Row& row : m_rows) {
        int height = qMax(minimumRowHeight, fieldHeight + 2 * padY);
        for (const Cell& cell : row.cells)
            height = qMax(height, cell.text->heightForWidth(inner) + 2 * padY);
        row.top = y;
        row.height = height;
        y += height;
    }
    for (Field& field : m_fields) {
        const Row& row = m_rows[size_t(field.row)];
        field.box = QRect(field.column * m_columnWidth + (m_columnWidth - fieldWidth) / 2, row.top + (row.height - fieldHeight) / 2,
                          fieldWidth, fieldHeight);
    }
    if (m_edited >= 0 && m_editor)
        m_editor->setGeometry(m_fields[size_t(m_edited)].box);
    setFixedSize(m_columns * m_columnWidth, y);
}

QRect MatrixInputTable::cellRect(int j) const
{
    return j >= 0 && j < cellCount() ? m_fields[size_t(j)].box : QRect();
}

int MatrixInputTable::cellAt(const QPoint& point) const
{
    for (size_t j = 0; j < m_fields.size(); ++j) {
        if (m_fields[j].box.contains(point))
            return int(j);
    }
    return -1;
}

QString MatrixInputTable::cellText(int j) const
{
    return j >= 0 && j < cellCount() ? m_fields[size_t(j)].text : QString();
}

std::optional<bool> MatrixInputTable::cellMark(int j) const
{
    return j >= 0 && j < cellCount() ? m_fields[size_t(j)].mark : std::nullopt;
}

void MatrixInputTable::setCell(int j, const QString& text, std::optional<bool> mark)
{
    if (j < 0 || j >= cellCount())
        return;
    Field& field = m_fields[size_t(j)];
    if (j == m_edited && m_editor)
        m_editor->showText(text);
    if (field.text == text && field.mark == mark)
        return;
    field.text = text;
    field.mark = mark;
    update(field.box);
}

void MatrixInputTable::setLocked(bool locked)
{
    if (locked == m_locked)
        return;
    m_locked = locked;
    if (locked)
        closeEditor();
    updateFocusPolicy();
    update();
}

void MatrixInputTable::updateFocusPolicy()
{
    // The table itself is a stop of the focus chain only while the editor is
    // closed: Tab into it opens the first cell, Backtab the last; while the
    // editor is open, Backtab from the first cell passes the table by.
    setFocusPolicy(!m_locked && !m_fields.empty() && m_edited < 0 ? Qt::TabFocus : Qt::NoFocus);
}

void MatrixInputTable::editCell(int j, Qt::FocusReason reason)
{
    if (m_locked || j < 0 || j >= cellCount())
        return;
    ensureEditor();
    if (j != m_edited) {
        if (m_edited >= 0)
            update(m_fields[size_t(m_edited)].box);
        m_edited = j;
        m_lastEdited = j;
        const Field& field = m_fields[size_t(j)];
        m_editor->setGeometry(field.box);
        // A new text: the caret at its end and no undo history of another cell.
        m_editor->setText(field.text);
        update(field.box);
    }
    updateFocusPolicy();
    m_editor->show();
    m_editor->setFocus(reason);
    // As a line edit reached by the keyboard does: its text selected.
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
        m_editor->selectAll();
    // Reached by the keyboard: every scroll area it is in brings it into
    // view, as they do for a widget that Tab reaches.
    if (reason != Qt::MouseFocusReason) {
        for (QWidget* ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
            if (auto* area = qobject_cast<QScrollArea*>(ancestor))
                area->ensureWidgetVisible(m_editor);
        }
    }
}

void MatrixInputTable::closeEditor()
{
    if (m_edited < 0)
        return;
    const QRect box = m_fields[size_t(m_edited)].box;
    // Closed before it hides: a focused editor hands the focus on as it
    // hides, and that must leave the table rather than open the next cell.
    m_edited = -1;
    m_editor->hide();
    updateFocusPolicy();
    update(box);
}

int MatrixInputTable::verticalNeighbour(int j, int step) const
{
    const Field& from = m_fields[size_t(j)];
    for (int k = j + step; k >= 0 && k < cellCount(); k += step) {
        if (m_fields[size_t(k)].column == from.column)
            return k;
    }
    return -1;
}

bool MatrixInputTable::focusNextPrevChild(bool next)
{
    // Tab and Backtab in the editor step through the cells, then leave.
    if (m_edited >= 0) {
        const int to = m_edited + (next ? 1 : -1);
        if (to >= 0 && to < cellCount()) {
            editCell(to, next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return QWidget::focusNextPrevChild(next);
}

void MatrixInputTable::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (m_locked || m_fields.empty())
        return;
    // Reached by Tab or Backtab, or given the focus: the editor takes it.
    int j = qMax(m_lastEdited, 0);
    if (event->reason() == Qt::TabFocusReason)
        j = 0;
    else if (event->reason() == Qt::BacktabFocusReason)
        j = cellCount() - 1;
    editCell(j, event->reason());
}

bool MatrixInputTable::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_editor)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusOut) {
        // A context menu or another window taking the focus leaves the editor
        // where it is; the focus going elsewhere in the window closes it.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            closeEditor();
    } else if (event->type() == QEvent::KeyPress && m_edited >= 0) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) && key->modifiers() == Qt::NoModifier) {
            const int to = verticalNeighbour(m_edited, key->key() == Qt::Key_Up ? -1 : 1);
            if (to >= 0) {
                editCell(to, Qt::OtherFocusReason);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MatrixInputTable::mousePressEvent(QMouseEvent* event)
{
    const int j = event->button() == Qt::LeftButton && !m_locked ? cellAt(event->position().toPoint()) : -1;
    if (j < 0) {
        QWidget::mousePressEvent(event);
        return;
    }
    editCell(j, Qt::MouseFocusReason);
    // The caret where the cell was clicked.
    m_editor->setCursorPosition(m_editor->cursorPositionAt(m_editor->mapFrom(this, event->position().toPoint())));
}

void MatrixInputTable::mouseMoveEvent(QMouseEvent* event)
{
    const bool overCell = !m_locked && cellAt(event->position().toPoint()) >= 0;
    const Qt::CursorShape shape = overCell ? Qt::IBeamCursor : Qt::ArrowCursor;
    if (cursor().shape() != shape)
        setCursor(shape);
    QWidget::mouseMoveEvent(event);
}

void MatrixInputTable::paintField(QPainter& painter, const Field& field, const ThemeContextExtension& theme) const
{
    // The look of the theme's rule for a typed blank: a thin neutral border
    // on the faint fill; green or red, on the colour at 10 %, once graded.
    QColor fill = theme.glassBg();
    QColor border = withOpacity(theme.textColor(), 0.22);
    qreal borderWidth = 1;
    if (field.mark) {
        fill = withOpacity(*field.mark ? AnswerLook::right : AnswerLook::wrong, 0.10);
        border = *field.mark ? AnswerLook::right : AnswerLook::wrongAccent;
        borderWidth = 1.5;
    }
    painter.drawPixmap(field.box.topLeft(), fieldBox(field.box.size(), painter.device()->devicePixelRatio(), fill, border, borderWidth));

    const bool placeholder = field.text.isEmpty();
    if (placeholder && field.mark)
        return;   // a graded cell shows no hint
    const QRect inner = field.box.adjusted(int(borderWidth) + fieldPadX, 0, -int(borderWidth) - fieldPadX, 0);
    painter.setPen(placeholder ? palette().color(QPalette::PlaceholderText) : theme.textColor());
    const QString text = placeholder ? QString(emptyHint) : field.text;
    painter.drawText(inner, Qt::AlignCenter, painter.fontMetrics().elidedText(text, Qt::ElideRight, inner.width()));
}

void MatrixInputTable::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const ThemeContextExtension theme(this);
    const QRect dirty = event->rect();
    const int width = m_columns * m_columnWidth;
    const int inner = m_columnWidth - 2 * padX;
    painter.setFont(font());   // the typed cells' texts, in the editor's font
    for (size_t r = 0; r < m_rows.size(); ++r) {
        const Row& row = m_rows[r];
        if (row.top > dirty.bottom() || row.top + row.height < dirty.top())
            continue;
        if (r % 2 == 1)
            painter.fillRect(QRect(0, row.top, width, row.height), theme.glassBg());
        for (const Cell& cell : row.cells) {
            const int height = cell.text->heightForWidth(inner);
            cell.text->paintInto(painter, QRectF(cell.column * m_columnWidth + padX, row.top + (row.height - height) / 2.0, inner, height),
                                 palette().color(QPalette::WindowText));
        }
    }
    for (size_t j = 0; j < m_fields.size(); ++j) {
        if (int(j) != m_edited && m_fields[j].box.intersects(dirty))
            paintField(painter, m_fields[j], theme);
    }
    // The grid, one pixel wide: every cell's right and bottom edge, the top
    // and left edges of the table (filled spans: far cheaper than stroked lines).
    const QColor line = theme.glassBorder();
    painter.fillRect(QRect(0, 0, width, 1), line);
    painter.fillRect(QRect(0, 1, 1, height() - 1), line);
    for (int c = 1; c <= m_columns; ++c)
        painter.fillRect(QRect(c * m_columnWidth - 1, 1, 1, height() - 1), line);
    for (const Row& row : m_rows)
        painter.fillRect(QRect(1, row.top + row.height - 1, width - 1, 1), line);
}
