#include "presentation/features/exams/taking/inputs/matrix_inputs.h"

#include "widgets/theme/theme_context_extension.h"
#include "presentation/features/exams/taking/answer_input_context.h"
#include "presentation/features/exams/taking/inputs/answer_look.h"
#include "presentation/features/exams/taking/inputs/blank_field.h"
#include "presentation/features/exams/taking/inputs/option_content.h"
#include "domain/records/assessment_question_rules.h"
#include "widgets/latex_rich_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <memory>
#include <vector>

namespace {

// One cell of a table: its grid lines (right and bottom, plus top and left
// on the first row and column) and, on odd rows, a light shade.
class TableCell : public QWidget {
public:
    TableCell(int row, int column, int width, QWidget* content) : m_row(row), m_column(column)
    {
        setFixedWidth(width);
        setMinimumHeight(48);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(8, 6, 8, 6);
        if (content)
            layout->addWidget(content, 1, Qt::AlignCenter);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const ThemeContextExtension theme(this);
        if (m_row % 2 == 1)
            painter.fillRect(rect(), theme.glassBg());
        painter.setPen(QPen(theme.glassBorder(), 1));
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.drawLine(r.topRight(), r.bottomRight());
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        if (m_row == 0)
            painter.drawLine(r.topLeft(), r.topRight());
        if (m_column == 0)
            painter.drawLine(r.topLeft(), r.bottomLeft());
    }

private:
    int m_row;
    int m_column;
};

// A header or item text of a table, centred unless told otherwise.
LatexRichText* tableText(const QString& text, const QWidget* context, bool bold, Qt::Alignment align = Qt::AlignHCenter)
{
    auto* view = new LatexRichText(text, OptionContent::optionText(context, bold ? FontTokens::tableHeader : fontStyleOf(TextRole::body)), align);
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    return view;
}

// The MATRIX_INPUT table, painted: the grid lines, the shading of odd rows,
// the headers and the given cells are drawn by the table itself (their TeX
// from the typesetter's cache); only the typed cells are widgets, children of
// the table from the start and placed by it.
class PaintedTable : public QWidget {
public:
    static constexpr int minimumRowHeight = 48;
    static constexpr int padX = 8;
    static constexpr int padY = 6;

    PaintedTable(int columns, int columnWidth, QWidget* parent) : QWidget(parent), m_columns(columns), m_columnWidth(columnWidth)
    {
        m_rows.emplace_back();
    }

    // A header (row 0) or given cell: its text, drawn by the table.
    void addText(int row, int column, std::unique_ptr<LatexRichText> text)
    {
        rowAt(row).cells.push_back(Cell{column, std::move(text), nullptr});
    }
    // A typed cell: a widget of the table's, centred in its cell.
    void addField(int row, int column, QWidget* field)
    {
        rowAt(row).cells.push_back(Cell{column, nullptr, field});
    }

    // Lays the rows out: each as high as its tallest cell, at least minimumRowHeight.
    void layOut()
    {
        const int inner = m_columnWidth - 2 * padX;
        int y = 0;
        for (Row& row : m_rows) {
            int height = minimumRowHeight;
            for (const Cell& cell : row.cells) {
                const int content = cell.text ? cell.text->heightForWidth(inner) : cell.field->sizeHint().height();
                height = qMax(height, content + 2 * padY);
            }
            row.top = y;
            row.height = height;
            for (const Cell& cell : row.cells) {
                if (!cell.field)
                    continue;
                const QSize size(cell.field->width(), cell.field->sizeHint().height());
                cell.field->setGeometry(cell.column * m_columnWidth + (m_columnWidth - size.width()) / 2,
                                        y + (height - size.height()) / 2, size.width(), size.height());
            }
            y += height;
        }
        setFixedSize(m_columns * m_columnWidth, y);
    }

    QSize sizeHint() const override { return size(); }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        const ThemeContextExtension theme(this);
        const QRect dirty = event->rect();
        const int width = m_columns * m_columnWidth;
        for (size_t r = 0; r < m_rows.size(); ++r) {
            const Row& row = m_rows[r];
            if (row.top > dirty.bottom() || row.top + row.height < dirty.top())
                continue;
            if (r % 2 == 1)
                painter.fillRect(QRect(0, row.top, width, row.height), theme.glassBg());
            for (const Cell& cell : row.cells) {
                if (!cell.text)
                    continue;
                const int inner = m_columnWidth - 2 * padX;
                const int height = cell.text->heightForWidth(inner);
                cell.text->paintInto(painter, QRectF(cell.column * m_columnWidth + padX, row.top + (row.height - height) / 2.0, inner, height),
                                     palette().color(QPalette::WindowText));
            }
        }
        // The grid: every cell's right and bottom edge, the top and left edges of the table.
        painter.setPen(QPen(theme.glassBorder(), 1));
        const qreal right = width - 0.5;
        const qreal bottom = height() - 0.5;
        painter.drawLine(QPointF(0.5, 0.5), QPointF(right, 0.5));
        painter.drawLine(QPointF(0.5, 0.5), QPointF(0.5, bottom));
        for (int c = 1; c <= m_columns; ++c)
            painter.drawLine(QPointF(c * m_columnWidth - 0.5, 0.5), QPointF(c * m_columnWidth - 0.5, bottom));
        for (const Row& row : m_rows)
            painter.drawLine(QPointF(0.5, row.top + row.height - 0.5), QPointF(right, row.top + row.height - 0.5));
    }

private:
    struct Cell {
        int column;
        std::unique_ptr<LatexRichText> text;
        QWidget* field;
    };
    struct Row {
        std::vector<Cell> cells;
        int top = 0;
        int height = minimumRowHeight;
    };

    Row& rowAt(int row)
    {
        while (int(m_rows.size()) <= row)
            m_rows.emplace_back();
        return m_rows[size_t(row)];
    }

    int m_columns;
    int m_columnWidth;
    std::vector<Row> m_rows;
};

QWidget* tableWidget(QGridLayout*& grid)
{
    auto* table = new QWidget;
    grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    return table;
}

} // namespace

SidewaysScroller::SidewaysScroller(QWidget* table, QWidget* parent) : QScrollArea(parent)
{
    if (table) {
        setWidget(table);
        table->setAutoFillBackground(false);
    }
    setWidgetResizable(false);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    viewport()->setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize SidewaysScroller::sizeHint() const
{
    const QSize table = widget() ? widget()->sizeHint() : QSize();
    const bool scrolls = width() > 0 && table.width() > width();
    return {table.width(), table.height() + (scrolls ? horizontalScrollBar()->sizeHint().height() : 0)};
}

QSize SidewaysScroller::minimumSizeHint() const
{
    return {0, sizeHint().height()};
}

void SidewaysScroller::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    const int height = sizeHint().height();
    if (minimumHeight() != height)
        setFixedHeight(height);
}

ChoiceCircle::ChoiceCircle(QWidget* parent) : QWidget(parent)
{
    setFixedSize(size, size);
    setCursor(Qt::PointingHandCursor);
}

void ChoiceCircle::setLook(Look look)
{
    if (look != m_look) {
        m_look = look;
        update();
    }
}

void ChoiceCircle::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
}

void ChoiceCircle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0, 0, size, size);
    const auto ring = [&](const QColor& color, qreal width, const QColor& fill) {
        painter.setPen(QPen(color, width));
        painter.setBrush(fill.isValid() ? QBrush(fill) : Qt::NoBrush);
        painter.drawEllipse(box.adjusted(width / 2, width / 2, -width / 2, -width / 2));
    };
    const auto disc = [&](const QColor& color) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(box);
    };
    switch (m_look) {
    case Look::empty: ring(AnswerLook::neutralBorder(this), 2, {}); break;
    case Look::chosen: ring(AnswerLook::chosen, 6.5, {}); break;
    case Look::chosenRight: disc(AnswerLook::right); break;
    case Look::chosenWrong: disc(AnswerLook::wrongAccent); break;
    case Look::missedRight: ring(AnswerLook::right, 2, withOpacity(AnswerLook::right, 0.20)); break;
    }
}

MatrixChoiceInput::MatrixChoiceInput(AnswerInputContext& context, QWidget* parent) : AnswerInput(context, parent)
{
    setObjectName(QStringLiteral("matrixChoices"));
    const AssessmentQuestion& question = context.currentQuestion();
    const QList<QuestionOption> rows = question.options().mid(0, shownItems(question.options().size(), QLatin1String("rows")));
    const QList<QuestionOption> columns =
        question.rightOptions().mid(0, shownItems(question.rightOptions().size(), QLatin1String("columns")));
    QGridLayout* grid = nullptr;
    QWidget* table = tableWidget(grid);
    grid->addWidget(new TableCell(0, 0, columnWidth, tableText(QStringLiteral("Items"), this, true)), 0, 0);
    for (int c = 0; c < columns.size(); ++c)
        grid->addWidget(new TableCell(0, c + 1, columnWidth, tableText(columns.at(c).text(), this, true)), 0, c + 1);
    for (int r = 0; r < rows.size(); ++r) {
        grid->addWidget(new TableCell(r + 1, 0, columnWidth, tableText(rows.at(r).text(), this, false, Qt::AlignLeft)), r + 1,
                        0);
        QList<ChoiceCircle*> circles;
        for (int c = 0; c < columns.size(); ++c) {
            auto* circle = new ChoiceCircle;
            circle->setObjectName(QStringLiteral("circle%1_%2").arg(r).arg(c));
            connect(circle, &ChoiceCircle::tapped, this, [this, r, c] { choose(r, c); });
            grid->addWidget(new TableCell(r + 1, c + 1, columnWidth, circle), r + 1, c + 1);
            circles.append(circle);
        }
        m_circles.append(circles);
    }
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new SidewaysScroller(table));
    sync();
}

ChoiceCircle* MatrixChoiceInput::circle(int row, int column) const
{
    return m_circles.value(row).value(column);
}

void MatrixChoiceInput::choose(int row, int column)
{
    if (isLocked())
        return;
    if (AnswerMarks::chosenColumn(context().currentAnswers(), row) != column)
        context().setCurrentAnswerEntry(row, QString::number(column));
}

void MatrixChoiceInput::sync()
{
    const QStringList answers = context().currentAnswers();
    const QStringList correct = context().currentQuestion().correctAnswers();
    const bool graded = context().hasSubmitted();
    for (int r = 0; r < m_circles.size(); ++r) {
        const std::optional<int> chosen = AnswerMarks::chosenColumn(answers, r);
        for (int c = 0; c < m_circles.at(r).size(); ++c) {
            const bool isChosen = chosen == c;
            const bool isCorrect = r < correct.size() && correct.at(r) == QString::number(c);
            using Look = ChoiceCircle::Look;
            Look look = isChosen ? Look::chosen : Look::empty;
            if (graded) {
                if (isChosen)
                    look = isCorrect ? Look::chosenRight : Look::chosenWrong;
                else if (isCorrect)
                    look = Look::missedRight;
            }
            m_circles.at(r).at(c)->setLook(look);
            m_circles.at(r).at(c)->setCursor(graded ? Qt::ArrowCursor : Qt::PointingHandCursor);
        }
    }
}

QList<QList<MatrixCell>> MatrixInputInput::shownCells(const QList<QuestionOption>& rows, int columns)
{
    QList<QList<MatrixCell>> shown;
    for (const QuestionOption& row : rows) {
        QList<MatrixCell> cells = QuestionStorage::matrixRowCells(row.text()).mid(0, columns);
        while (cells.size() < columns)
            cells.append(MatrixCell::create());
        shown.append(cells);
    }
    return shown;
}

MatrixInputInput::MatrixInputInput(AnswerInputContext& context, QWidget* parent) : AnswerInput(context, parent)
{
    setObjectName(QStringLiteral("matrixInputs"));
    const AssessmentQuestion& question = context.currentQuestion();
    const QList<QuestionOption> columns =
        question.rightOptions().mid(0, shownItems(question.rightOptions().size(), QLatin1String("columns")));
    const QList<QList<MatrixCell>> rows =
        shownCells(question.options().mid(0, shownItems(question.options().size(), QLatin1String("rows"))), int(columns.size()));
    auto* scroller = new SidewaysScroller(nullptr, this);
    auto* table = new PaintedTable(int(columns.size()), columnWidth, scroller->viewport());
    // The texts are drawn by the table: made without a parent, never shown.
    auto cellText = [this](const QString& value, bool bold) {
        auto view = std::make_unique<LatexRichText>(
            value, OptionContent::optionText(this, bold ? FontTokens::tableHeader : fontStyleOf(TextRole::body)), Qt::AlignHCenter);
        view->setFont(font());
        return view;
    };
    for (int c = 0; c < columns.size(); ++c)
        table->addText(0, c, cellText(columns.at(c).text(), true));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows.at(r).size(); ++c) {
            const MatrixCell& record = rows.at(r).at(c);
            if (record.isInput()) {
                const int j = int(m_cells.size());
                auto* field = new BlankField(QStringLiteral("?"), table);
                field->setObjectName(QStringLiteral("cell%1").arg(j));
                field->setAlignment(Qt::AlignCenter);
                field->setFixedWidth(columnWidth - 24);
                connect(field, &QLineEdit::textEdited, this, [this, j](const QString& text) {
                    if (!isLocked())
                        this->context().setCurrentAnswerEntry(j, text);
                });
                m_cells.append(field);
                table->addField(r + 1, c, field);
            } else if (!record.value().isEmpty()) {
                table->addText(r + 1, c, cellText(record.value(), false));
            }
        }
    }
    table->layOut();
    scroller->setWidget(table);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroller);
    sync();
}

void MatrixInputInput::sync()
{
    const QStringList answers = context().currentAnswers();
    const QStringList correct = context().currentQuestion().correctAnswers();
    const bool graded = context().hasSubmitted();
    for (int j = 0; j < m_cells.size(); ++j) {
        const QString entry = AnswerMarks::entry(answers, j);
        m_cells.at(j)->showText(entry);
        m_cells.at(j)->setGraded(graded ? std::optional(AnswerMarks::textEntryIsRight(correct, j, entry)) : std::nullopt);
    }
}
