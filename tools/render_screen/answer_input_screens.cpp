/*
 * Builds the renderer's answer-input entries: a partly answered page for each question type, with
 * a graded twin, plus math-keyboard, hint and table variants that bring questions of their own.
 * showAnswerInputs builds the question, wraps it in a TestAnswerContext holding the shown order
 * and the answers, and grades it when asked. It then lays the question text out above the widgets
 * buildAnswerInputs makes from that context. The context is a child of the page, which is pushed
 * on the window's navigator. Focus or cell edits a variant needs are applied only after a first
 * settle.
 */
#include "answer_input_screens.h"

#include "app/learning_platform_app.h"
#include "domain/records/assessment_question_rules.h"
#include "presentation/features/exams/taking/answer_inputs.h"
#include "presentation/features/exams/taking/inputs/geometry_canvas_model.h"
#include "presentation/features/exams/taking/inputs/matrix_input_table.h"
#include "question_samples.h"
#include "screen_driver.h"
#include "support/test_answer_context.h"
#include "widgets/latex_rich_text.h"
#include "widgets/navigation/navigator.h"
#include "widgets/theme/theme_context_extension.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

using T = QuestionType;

// The shown order of the reorderable items: two swapped, so that grading shows both colours.
QList<int> shownOrder(QuestionType type)
{
    // Ordering shows item 1 before item 0. Matching swaps positions 1 and 2, and every other type
    // gets an empty order.
    if (type == T::ordering)
        return {1, 0, 2, 3};
    if (type == T::matching)
        return {0, 2, 1};
    return {};
}

// A partly right answer of each sample.
void answer(TestAnswerContext& context, QuestionType type)
{
    // Each list follows the order in which the sample's inputs are read. The empty string in the
    // matrixMcq list leaves its third entry unanswered.
    if (type == T::mcqSingle)
        context.setCurrentAnswers({"1"});
    else if (type == T::mcqMulti)
        context.setCurrentAnswers({"0", "2"});
    else if (type == T::shortAnswer)
        context.setCurrentAnswers({"40"});
    else if (type == T::matrixMcq)
        context.setCurrentAnswers({"0", "0", ""});
    else if (type == T::matrixInput)
        context.setCurrentAnswers({"3", "7"});
    else if (type == T::equation)
        context.setCurrentAnswers({"15", "6"});
    else if (type == T::statementDropdown)
        context.setCurrentAnswers({"below", "less than"});
    else if (type == T::inlineSelect)
        context.setCurrentAnswers({"right"});
    else if (type == T::geometric) {
        // Two starting lines. The first is snapped to the question's first two nodes, their
        // coordinates divided by 100, so a node at (50, 30) becomes (0.5, 0.3). The second keeps
        // its starting point and only its end moves, with no node id set there.
        QList<LineState> lines = GeometryCanvasModel::startingLines(2);
        const auto nodes = context.currentQuestion().geometryNodes();
        lines[0].start = QPointF(nodes.at(0).x() / 100, nodes.at(0).y() / 100);
        lines[0].startNodeId = nodes.at(0).id();
        lines[0].end = QPointF(nodes.at(1).x() / 100, nodes.at(1).y() / 100);
        lines[0].endNodeId = nodes.at(1).id();
        lines[1].end = QPointF(0.62, 0.3);
        // The connections are derived from the lines just set, so both stay in step.
        context.setGeometryLines(lines, GeometryCanvasModel::connections(lines));
    }
}

// The variants beside the samples: a short answer written as math, and an
// equation whose last blank is a math box.
AssessmentQuestion variantQuestion(const QString& variant)
{
    // Every variant is grade 8. The last branch also takes "equation-math" and any other name.
    AssessmentQuestion::Fields f;
    f.grade = 8;
    if (variant == QLatin1String("short-answer-math")) {
        f.type = QuestionTypes::code(T::shortAnswer);
        // The answer is stored as TeX without dollar signs, while the prefix is written as inline
        // math.
        f.text = QStringLiteral("Simplify $\\frac{6}{8}$.");
        f.correctAnswers = {QStringLiteral("\\frac{3}{4}")};
        f.shortAnswerPrefix = QStringLiteral("$\\frac{6}{8} =$");
    } else if (variant == QLatin1String("short-answer-hint")) {
        f.type = QuestionTypes::code(T::shortAnswer);
        f.text = QStringLiteral("A rectangle is $5\\,\\text{cm}$ by $8\\,\\text{cm}$. Find its area.");
        f.correctAnswers = {QStringLiteral("40")};
        f.shortAnswerPrefix = QStringLiteral("Area =");
        f.shortAnswerSuffix = QStringLiteral("cm²");
        f.shortAnswerHint = QStringLiteral("Multiply the length by the width: $A = l \\times w$");
    } else if (variant == QLatin1String("matrix-input-table")) {
        f.type = QuestionTypes::code(T::matrixInput);
        f.text = QStringLiteral("Complete the table.");
        f.rightOptions = {QuestionOption::create(QStringLiteral("$x$")), QuestionOption::create(QStringLiteral("$x^2$")),
                          QuestionOption::create(QStringLiteral("$\\frac{1}{x}$")), QuestionOption::create(QStringLiteral("$\\sqrt{x}$")),
                          QuestionOption::create(QStringLiteral("$2^x$"))};
        // roots holds the square root of x for x = 1 to 4, looked up with x - 1.
        const QStringList roots{QStringLiteral("1"), QStringLiteral("$\\sqrt{2}$"), QStringLiteral("$\\sqrt{3}$"), QStringLiteral("2")};
        for (int x = 1; x <= 4; ++x) {
            const QString n = QString::number(x);
            // Each row is one value of x, and the cells created with true are exactly the ones
            // correctAnswers lists, in row order. 2^x (1 << x, so x = 3 gives 8) is always marked,
            // x² only on even rows, and 1/x and the root only after row 1. That gives 1, 4, 3 and
            // 4 cells, twelve in all.
            f.options.append(QuestionOption::create(QuestionStorage::matrixRowText(
                {MatrixCell::create(n), MatrixCell::create(QString::number(x * x), x % 2 == 0),
                 MatrixCell::create(QStringLiteral("$\\frac{1}{%1}$").arg(n), x != 1), MatrixCell::create(roots.at(x - 1), x > 1),
                 MatrixCell::create(QString::number(1 << x), true)})));
        }
        // Row 1 gives 2. Row 2 gives 4, 1/2, √2 and 4. Row 3 gives 1/3, √3 and 8. Row 4 gives 16,
        // 1/4, 2 and 16.
        f.correctAnswers = {"2", "4", "\\frac{1}{2}", "\\sqrt{2}", "4", "\\frac{1}{3}", "\\sqrt{3}", "8", "16", "\\frac{1}{4}", "2", "16"};
    } else {
        f.type = QuestionTypes::code(T::equation);
        f.text = QStringLiteral("Solve $\\frac{x}{3} + 2 = 4$ step by step.");
        // Three [INPUT:...] blanks across two lines, the last holding TeX. correctAnswers repeats
        // their contents in order.
        f.options = {QuestionOption::create(QStringLiteral("$\\frac{x}{3} = [INPUT:2]$")),
                     QuestionOption::create(QStringLiteral("$x =$ [INPUT:6], so $\\frac{1}{x} =$ [INPUT:\\frac{1}{6}]"))};
        f.correctAnswers = {QStringLiteral("2"), QStringLiteral("6"), QStringLiteral("\\frac{1}{6}")};
    }
    return AssessmentQuestion::write(f);
}

// short-answer-hint gets no answer here. For equation-math, the middle answer 5 differs from the
// stored 6.
void variantAnswer(TestAnswerContext& context, const QString& variant)
{
    if (variant == QLatin1String("short-answer-math"))
        context.setCurrentAnswers({QStringLiteral("\\frac{3}{4}")});
    else if (variant == QLatin1String("matrix-input-table"))
        // Cells in row order; two left empty and one a decimal that does not fit.
        context.setCurrentAnswers({"2", "4", "\\frac{1}{2}", "\\sqrt{2}", "", "\\frac{1}{3}", "1.7320508075688772", "8", "16", "", "",
                                   "\\sqrt{4}"});
    else if (variant == QLatin1String("equation-math"))
        context.setCurrentAnswers({QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("\\frac{1}{6}")});
}

void showAnswerInputs(ScreenDriver& d, QuestionType type, const QString& figure, bool graded, const QString& variant = {})
{
    d.finishStartUp();
    // Callers of a variant pass QuestionType::unknown, which shownOrder maps to an empty order.
    const AssessmentQuestion question = variant.isEmpty() ? sampleQuestion(type, figure) : variantQuestion(variant);
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    // The context lives with the page.
    auto* context = new TestAnswerContext(question, shownOrder(type));
    context->setParent(page);
    if (variant.isEmpty())
        answer(*context, type);
    else
        variantAnswer(*context, variant);
    // Grading happens before buildAnswerInputs, so the widgets are built from the graded context.
    if (graded)
        context->grade();

    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(32, 24, 32, 24);
    layout->setSpacing(20);
    const ThemeContextExtension theme(&d.window());
    // Inline-select questions get no heading here. All others show their text at size 18,
    // demi-bold, in the theme's text colour.
    if (question.type() != T::inlineSelect)
        layout->addWidget(new LatexRichText(question.questionText(), {theme.textColor(), 18, QFont::DemiBold}));
    layout->addWidget(buildAnswerInputs(*context));
    layout->addStretch();
    scroll->setWidget(body);
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    // The page is pushed only after it is fully built.
    d.window().navigator().push(page);
    d.settle(100);
    // The hint shows while the empty field has the focus.
    if (variant == QLatin1String("short-answer-hint")) {
        if (auto* field = page->findChild<QLineEdit*>(QStringLiteral("shortAnswerField")))
            field->setFocus();
    }
    // A cell of the table being typed into.
    if (variant == QLatin1String("matrix-input-table") && !graded) {
        // Only the open table gets a cell put into editing. The graded table is rendered as it
        // stands.
        if (auto* table = page->findChild<MatrixInputTable*>())
            table->editCell(3);
    }
    d.settle(300);
}

} // namespace

std::vector<ScreenEntry> answerInputEntries(const QString& figure)
{
    std::vector<ScreenEntry> entries;
    // Two entries per type from QuestionTypes::all(), named from its code. MCQ_SINGLE becomes
    // answer-inputs-mcq-single and answer-inputs-mcq-single-graded.
    for (const auto& type : QuestionTypes::all()) {
        const QString code = type.code;
        const QuestionType kind = type.type;
        const QString name = QStringLiteral("answer-inputs-") + code.toLower().replace(QLatin1Char('_'), QLatin1Char('-'));
        // The lambdas copy kind and figure, since they run after this function has returned.
        entries.push_back({name, QStringLiteral("the answer input of a ") + type.label + QStringLiteral(" question, answered in part"),
                           [kind, figure](ScreenDriver& d) { showAnswerInputs(d, kind, figure, false); }});
        entries.push_back({name + QStringLiteral("-graded"),
                           QStringLiteral("the answer input of a ") + type.label + QStringLiteral(" question after grading"),
                           [kind, figure](ScreenDriver& d) { showAnswerInputs(d, kind, figure, true); }});
    }
    // Each math-keyboard variant gets an open entry and a graded one.
    for (const QString& variant : {QStringLiteral("short-answer-math"), QStringLiteral("equation-math")}) {
        entries.push_back({QStringLiteral("answer-inputs-") + variant, QStringLiteral("answers written with the math keyboard"),
                           [variant, figure](ScreenDriver& d) { showAnswerInputs(d, QuestionType::unknown, figure, false, variant); }});
        entries.push_back({QStringLiteral("answer-inputs-") + variant + QStringLiteral("-graded"),
                           QStringLiteral("answers written with the math keyboard, graded"),
                           [variant, figure](ScreenDriver& d) { showAnswerInputs(d, QuestionType::unknown, figure, true, variant); }});
    }
    const QString table = QStringLiteral("matrix-input-table");
    entries.push_back({QStringLiteral("answer-inputs-") + table,
                       QStringLiteral("a MATRIX_INPUT table of 4 x 5 with TeX typed into its cells, one cell being edited"),
                       [table, figure](ScreenDriver& d) { showAnswerInputs(d, QuestionType::unknown, figure, false, table); }});
    entries.push_back({QStringLiteral("answer-inputs-") + table + QStringLiteral("-graded"),
                       QStringLiteral("that table, graded"),
                       [table, figure](ScreenDriver& d) { showAnswerInputs(d, QuestionType::unknown, figure, true, table); }});
    // The hint variant has only an open entry.
    entries.push_back({QStringLiteral("answer-inputs-short-answer-hint"), QStringLiteral("a short answer's hint over its empty field"),
                       [figure](ScreenDriver& d) { showAnswerInputs(d, QuestionType::unknown, figure, false, QStringLiteral("short-answer-hint")); }});
    return entries;
}
