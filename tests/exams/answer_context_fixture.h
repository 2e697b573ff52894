#pragma once

#include "domain/checking/answer_grading.h"
#include "presentation/features/exams/taking/answer_input_context.h"
#include "presentation/features/exams/taking/inputs/geometry_canvas_model.h"
#include "domain/records/assessment_question_rules.h"

#include <QList>
#include <QStringList>

#include <numeric>

// The run's side of the answer inputs, in memory: one question, its answer
// list prepared as the run prepares it when the question is shown (the
// items of ORDERING and MATCHING in a given shown order instead of a
// shuffle), every change stored and announced as the contract says, and
// changes refused once the question is graded. It counts the changes it
// stored (each of which the run would save) and those it refused.
class TestAnswerContext : public AnswerInputContext {
public:
    // `shownOrder`: positions of the ORDERING options or MATCHING right-hand
    // items in the order shown; the stored order when empty.
    explicit TestAnswerContext(const AssessmentQuestion& question, const QList<int>& shownOrder = {}, int index = 0)
        : m_question(question), m_index(index)
    {
        const QuestionType type = question.type();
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
            m_answers = positionTexts();
        } else if (type == QuestionType::matching) {
            m_matching = shown(question.rightOptions());
            m_answers = positionTexts();
        } else if (type == QuestionType::geometric) {
            m_lines = GeometryCanvasModel::startingLines(int(question.geometryLinesCount()));
        } else if (type == QuestionType::matrixMcq) {
            m_answers = emptyTexts(question.options().size());
        } else if (type == QuestionType::matrixInput) {
            qsizetype cells = 0;
            for (const QuestionOption& row : question.options()) {
                for (const MatrixCell& cell : QuestionStorage::matrixRowCells(row.text()))
                    cells += cell.isInput() ? 1 : 0;
            }
            m_answers = emptyTexts(cells);
        } else if (type == QuestionType::equation || type == QuestionType::statementDropdown) {
            qsizetype tags = 0;
            for (const QuestionOption& option : question.options())
                tags += type == QuestionType::equation ? InlineTags::inputTags(option.text()).size()
                                                       : InlineTags::dropdownTags(option.text()).size();
            m_answers = emptyTexts(tags);
        } else if (type == QuestionType::inlineSelect) {
            m_answers = emptyTexts(InlineTags::dropdownTags(question.questionText()).size());
        }
    }

    const AssessmentQuestion& currentQuestion() const override { return m_question; }
    int currentIndex() const override { return m_index; }
    QStringList currentAnswers() const override { return m_answers; }
    bool hasSubmitted() const override { return m_submitted; }
    std::optional<bool> currentFeedback() const override { return m_feedback; }
    const QList<QuestionOption>& orderingOptions() const override { return m_ordering; }
    const QList<QuestionOption>& matchingRightOptions() const override { return m_matching; }
    const QList<LineState>& geometryLines() const override { return m_lines; }

    void setCurrentAnswers(const QStringList& answers) override
    {
        if (refused())
            return;
        m_answers = answers;
        changed();
    }
    void setCurrentAnswerEntry(int j, const QString& text) override
    {
        if (refused() || j < 0)
            return;
        while (m_answers.size() <= j)
            m_answers.append(QString());
        m_answers[j] = text;
        changed();
    }
    void moveOrderingOption(int from, int to) override { move(m_ordering, from, to); }
    void moveMatchingRightOption(int from, int to) override { move(m_matching, from, to); }
    void setGeometryLines(const QList<LineState>& lines, const QStringList& answers) override
    {
        if (refused())
            return;
        m_lines = lines;
        m_answers = answers;
        changed();
    }

    // Grades the answers as "Submit Answer" does and locks the question.
    void grade()
    {
        const auto grading = AnswerChecker::gradeAnswer(m_question.type(), m_answers, m_question.correctAnswers());
        m_feedback = grading.correct;
        m_submitted = true;
        Q_EMIT stateChanged();
    }
    // Puts an answer list in place as a restored run would, without counting a change.
    void restoreAnswers(const QStringList& answers)
    {
        m_answers = answers;
        Q_EMIT stateChanged();
    }

    int changes() const { return m_changes; }
    int refusals() const { return m_refusals; }

private:
    bool refused()
    {
        if (m_submitted)
            ++m_refusals;
        return m_submitted;
    }
    void changed()
    {
        ++m_changes;
        Q_EMIT stateChanged();
    }
    QStringList positionTexts() const
    {
        QStringList texts;
        for (int position : m_positions)
            texts.append(QString::number(position));
        return texts;
    }
    void move(QList<QuestionOption>& shown, int from, int to)
    {
        if (refused() || from < 0 || to < 0 || from >= shown.size() || to >= shown.size())
            return;
        shown.move(from, to);
        m_positions.move(from, to);
        m_answers = positionTexts();
        changed();
    }

    AssessmentQuestion m_question;
    int m_index;
    QStringList m_answers;
    QList<int> m_positions;
    QList<QuestionOption> m_ordering;
    QList<QuestionOption> m_matching;
    QList<LineState> m_lines;
    bool m_submitted = false;
    std::optional<bool> m_feedback;
    int m_changes = 0;
    int m_refusals = 0;
};
