/*
 * Builds the two matrix answer inputs and the scroller that holds their tables. For MATRIX_MCQ,
 * TableCell widgets sit in a grid with no spacing, and each ChoiceCircle's tap calls choose, which
 * writes the chosen column as that item's answer entry in the context; sync then reads the answers
 * back and sets every circle's look. For MATRIX_INPUT, the headers, given cells and typed cells
 * are handed to a MatrixInputTable, whose cellEdited is written to the context as entry j. Its
 * sync pushes each entry back into the table, with a mark once submitted, and then locks the
 * table. Both tables sit in a SidewaysScroller, which is exactly as high as its table plus any
 * horizontal scroll bar.
 */
#include "presentation/features/exams/taking/inputs/matrix_inputs.h"

#include "widgets/theme/theme_context_extension.h"
#include "presentation/features/exams/taking/answer_input_context.h"
#include "presentation/features/exams/taking/inputs/answer_look.h"
#include "presentation/features/exams/taking/inputs/matrix_input_table.h"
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
    // The fixed width keeps every cell of a column the same width, so the columns line up. The
    // 48-pixel floor matches MatrixInputTable::minimumRowHeight. A null content leaves the cell
    // empty but still bordered.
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
        // Row 0 is the header row, so the first item row (row 1) is shaded, and the shading then
        // alternates.
        if (m_row % 2 == 1)
            painter.fillRect(rect(), theme.glassBg());
        painter.setPen(QPen(theme.glassBorder(), 1));
        // The half-pixel inset puts the 1-pixel lines on pixel centres. Each cell draws only its
        // right and bottom lines, so neighbouring cells never draw the same line twice. The first
        // row and the first column add the outer top and left edges.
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
    // Bold texts use the strong font and the others use the body font, both in the theme's text
    // colour. The text ignores the mouse, so presses reach the cell under it.
    auto* view = new LatexRichText(text, OptionContent::optionText(context, bold ? FontTokens::strongText : fontStyleOf(TextRole::body)), align);
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    return view;
}

// The grid is handed back through `grid`. Zero spacing makes the TableCell borders meet.
// SetFixedSize sizes the table to its layout's hint, and the scroller reads that size.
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

// The table may be null and given later through setWidget. Because the widget is not resizable, a
// wide table keeps its width and scrolls instead of being squeezed. The vertical bar stays off
// because the height always follows the table.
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
    // The bar's height is added only once the scroller has a width and the table is wider than it.
    // For example, a 600-pixel table in a 400-pixel scroller gets the bar's height added; before
    // the first resize the width is 0, so no bar is counted.
    const bool scrolls = width() > 0 && table.width() > width();
    return {table.width(), table.height() + (scrolls ? horizontalScrollBar()->sizeHint().height() : 0)};
}

QSize SidewaysScroller::minimumSizeHint() const
{
    // A minimum width of 0 lets layouts make the scroller narrower than its table, which is what
    // makes it scroll.
    return {0, sizeHint().height()};
}

void SidewaysScroller::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // A resize can make the scroll bar appear or disappear, so the height is worked out again. It
    // is set only when it has changed.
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
    // Only a left release inside the circle counts as a tap, so pressing and then sliding off
    // cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
}

void ChoiceCircle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(0, 0, size, size);
    // The ellipse is inset by half the pen width so the whole stroke stays inside the 24-pixel
    // box. An invalid fill colour draws no fill.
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
    // A chosen circle is a 6.5-pixel-thick ring with a small hole. After grading, a chosen circle
    // becomes a solid disc: right or wrong-accent colour. An unchosen correct circle becomes a
    // thin right-coloured ring with a 20 % fill.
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
    // Items come from options() and columns from rightOptions(), each cut to what shownItems
    // allows.
    const QList<QuestionOption> rows = question.options().mid(0, shownItems(question.options().size(), QLatin1String("rows")));
    const QList<QuestionOption> columns =
        question.rightOptions().mid(0, shownItems(question.rightOptions().size(), QLatin1String("columns")));
    QGridLayout* grid = nullptr;
    QWidget* table = tableWidget(grid);
    // Grid row 0 and grid column 0 hold the header texts, so circle (r, c) sits at grid cell (r +
    // 1, c + 1). m_circles, however, is indexed by item and column without that offset.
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
    // Sets the circles' looks from any answers already held.
    sync();
}

ChoiceCircle* MatrixChoiceInput::circle(int row, int column) const
{
    // QList::value gives a default (null) for a row or column out of range, so bad indices return
    // null instead of failing.
    return m_circles.value(row).value(column);
}

void MatrixChoiceInput::choose(int row, int column)
{
    if (isLocked())
        return;
    // An answer is rewritten only when it changes, so tapping the circle already chosen does
    // nothing and never unchooses it. The entry is the column number as text: column 2 becomes
    // "2".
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
            // A row past the end of the correct answers has no correct circle. Example, when
            // graded: answer "1" with correct "2" gives circle 1 chosenWrong, circle 2
            // missedRight, and every other circle empty.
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
            // After grading, the pointing cursor is dropped because choose ignores taps on a
            // locked input.
            m_circles.at(r).at(c)->setCursor(graded ? Qt::ArrowCursor : Qt::PointingHandCursor);
        }
    }
}

QList<QList<MatrixCell>> MatrixInputInput::shownCells(const QList<QuestionOption>& rows, int columns)
{
    QList<QList<MatrixCell>> shown;
    for (const QuestionOption& row : rows) {
        // Each row is cut at `columns` and then padded with MatrixCell::create(). With 3 columns,
        // a row of 5 records keeps its first 3, and a row of 1 record gets 2 more added.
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
    // The scroller starts empty; the table is built as a child of its viewport and handed over
    // through setWidget once it is laid out.
    auto* scroller = new SidewaysScroller(nullptr, this);
    // No stop of its own in the focus chain: the table brings the cell being
    // edited into view.
    scroller->setFocusPolicy(Qt::NoFocus);
    m_table = new MatrixInputTable(int(columns.size()), columnWidth, scroller->viewport());
    // The texts are drawn by the table: made without a parent, never shown.
    auto cellText = [this](const QString& value, bool bold) {
        auto view = std::make_unique<LatexRichText>(
            value, OptionContent::optionText(this, bold ? FontTokens::strongText : fontStyleOf(TextRole::body)), Qt::AlignHCenter);
        view->setFont(font());
        return view;
    };
    // Headers go in table row 0, starting at column 0; there is no item column as in the choice
    // grid. The data rows start at row 1.
    for (int c = 0; c < columns.size(); ++c)
        m_table->addText(0, c, cellText(columns.at(c).text(), true));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows.at(r).size(); ++c) {
            const MatrixCell& record = rows.at(r).at(c);
            // Typed cells are numbered in the order they are added, which is row by row and left
            // to right. That number j is the answer entry index used by cellEdited and sync. Given
            // cells with an empty value are not added at all.
            if (record.isInput())
                m_table->addField(r + 1, c);
            else if (!record.value().isEmpty())
                m_table->addText(r + 1, c, cellText(record.value(), false));
        }
    }
    // Runs only after every cell is added, because each row's height depends on its tallest cell.
    m_table->layOut();
    connect(m_table, &MatrixInputTable::cellEdited, this, [this](int j, const QString& text) {
        // Edits that arrive while the input is locked are dropped, so graded answers stay as they
        // were.
        if (!isLocked())
            this->context().setCurrentAnswerEntry(j, text);
    });
    scroller->setWidget(m_table);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroller);
    sync();
}

int MatrixInputInput::cellCount() const
{
    return m_table->cellCount();
}

void MatrixInputInput::sync()
{
    const QStringList answers = context().currentAnswers();
    const QStringList correct = context().currentQuestion().correctAnswers();
    const bool graded = context().hasSubmitted();
    for (int j = 0; j < m_table->cellCount(); ++j) {
        const QString entry = AnswerMarks::entry(answers, j);
        // Each typed cell shows answer entry j. Its mark is set only after submission; before that
        // it is nullopt.
        m_table->setCell(j, entry, graded ? std::optional(AnswerMarks::textEntryIsRight(correct, j, entry)) : std::nullopt);
    }
    // Locking follows grading, so a submitted table closes its editor and takes no more typing.
    m_table->setLocked(graded);
}
