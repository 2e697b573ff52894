/*
 * A test answer context that keeps a question's current answers, its ordering or matching items in
 * the order shown, and its geometry lines, while counting changes and refusals. Once grade() marks
 * it submitted, every setter and move is refused and each refusal is counted. restoreAnswers skips
 * both that check and the change count. Every accepted change, every restore and every grading
 * emits stateChanged.
 */
#include "support/test_answer_context.h"

#include "domain/checking/answer_grading.h"
#include "domain/records/assessment_question_rules.h"
#include "presentation/features/exams/taking/inputs/geometry_canvas_model.h"

#include <numeric>

TestAnswerContext::TestAnswerContext(const AssessmentQuestion& question, const QList<int>& shownOrder, int index)
    : m_question(question), m_index(index)
{
    const QuestionType type = question.type();
    // With no shown order, items keep their own order, so three items give 0,1,2. The order
    // becomes m_positions, and each item is picked by its position.
    const auto shown = [&](const QList<QuestionOption>& items) {
        QList<int> order = shownOrder;
        if (order.isEmpty()) {
            order.resize(items.size());
            std::iota(order.begin(), order.end(), 0);
        }
        m_positions = order;
        QList<QuestionOption> result;
        for (int position : order)
            result.append(items.value(position));
        return result;
    };
    const auto emptyTexts = [](qsizetype count) { return QStringList(count, QString()); };
    if (type == QuestionType::ordering) {
        m_ordering = shown(question.options());
        // Ordering and matching answers are the shown positions as text, for example "2","0","1".
        m_answers = positionTexts();
    } else if (type == QuestionType::matching) {
        m_matching = shown(question.rightOptions());
        m_answers = positionTexts();
    } else if (type == QuestionType::geometric) {
        m_lines = GeometryCanvasModel::startingLines(int(question.geometryLinesCount()));
    } else if (type == QuestionType::matrixMcq) {
        m_answers = emptyTexts(question.options().size());
    } else if (type == QuestionType::matrixInput) {
        // Matrix input takes one empty answer for each input cell across all rows.
        qsizetype cells = 0;
        for (const QuestionOption& row : question.options()) {
            for (const MatrixCell& cell : QuestionStorage::matrixRowCells(row.text()))
                cells += cell.isInput() ? 1 : 0;
        }
        m_answers = emptyTexts(cells);
    } else if (type == QuestionType::equation || type == QuestionType::statementDropdown) {
        // Equation questions count input tags and statement-dropdown questions count dropdown tags
        // over every option, with one empty answer for each tag.
        qsizetype tags = 0;
        for (const QuestionOption& option : question.options())
            tags += type == QuestionType::equation ? InlineTags::inputTags(option.text()).size()
                                                   : InlineTags::dropdownTags(option.text()).size();
        m_answers = emptyTexts(tags);
    } else if (type == QuestionType::inlineSelect) {
        m_answers = emptyTexts(InlineTags::dropdownTags(question.questionText()).size());
    }
}

void TestAnswerContext::setCurrentAnswers(const QStringList& answers)
{
    if (refused())
        return;
    m_answers = answers;
    changed();
}

void TestAnswerContext::setCurrentAnswerEntry(int j, const QString& text)
{
    if (refused() || j < 0)
        return;
    // Pads with empty answers until entry j exists, so j = 3 on two answers adds two.
    while (m_answers.size() <= j)
        m_answers.append(QString());
    m_answers[j] = text;
    changed();
}

void TestAnswerContext::setGeometryLines(const QList<LineState>& lines, const QStringList& answers)
{
    if (refused())
        return;
    m_lines = lines;
    m_answers = answers;
    changed();
}

void TestAnswerContext::grade()
{
    // The grading's verdict becomes the feedback, and marking the context submitted makes every
    // later edit refused.
    const auto grading = AnswerChecker::gradeAnswer(m_question.type(), m_answers, m_question.correctAnswers());
    m_feedback = grading.correct;
    m_submitted = true;
    Q_EMIT stateChanged();
}

void TestAnswerContext::restoreAnswers(const QStringList& answers)
{
    m_answers = answers;
    Q_EMIT stateChanged();
}

bool TestAnswerContext::refused()
{
    // Each refused call after submission adds one to the refusal count.
    if (m_submitted)
        ++m_refusals;
    return m_submitted;
}

void TestAnswerContext::changed()
{
    ++m_changes;
    Q_EMIT stateChanged();
}

QStringList TestAnswerContext::positionTexts() const
{
    QStringList texts;
    for (int position : m_positions)
        texts.append(QString::number(position));
    return texts;
}

void TestAnswerContext::move(QList<QuestionOption>& shown, int from, int to)
{
    // A submitted context or an out-of-range index leaves everything unchanged. Otherwise the
    // shown items and their positions move together, and the answers are rebuilt from the new
    // positions.
    if (refused() || from < 0 || to < 0 || from >= shown.size() || to >= shown.size())
        return;
    shown.move(from, to);
    m_positions.move(from, to);
    m_answers = positionTexts();
    changed();
}
