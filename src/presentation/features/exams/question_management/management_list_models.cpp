/*
 * Backs the two card lists of the assessments manager. The question model keeps three things
 * together: the listed questions, a per-row cache of card text filled on first read, and the keys
 * of expanded cards. setQuestions resets all three at once, contentAt fills a row's cache, and
 * toggleExpanded flips one key and reports that row changed. The submission model feeds names to
 * its record base and ignores a list equal to the one shown.
 */
#include "presentation/features/exams/question_management/management_list_models.h"

void AssessmentQuestionListModel::setQuestions(const QList<AssessmentQuestion>& questions)
{
    // An equal list returns early, so the views see no reset and the cached card texts survive.
    if (questions == m_questions)
        return;
    beginResetModel();
    m_questions = questions;
    // Every row starts uncached, sized to the new list so contentAt can index it by row.
    m_contents = QList<std::optional<QuestionCardText::Content>>(questions.size());
    // Only the expanded cards whose question is still listed stay so (no question is read when none is open).
    if (!m_expanded.isEmpty()) {
        QSet<QString> still;
        for (int row = 0; row < m_questions.size(); ++row) {
            if (m_expanded.contains(keyOf(row)))
                still.insert(keyOf(row));
        }
        m_expanded = still;
    }
    endResetModel();
}

int AssessmentQuestionListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_questions.size());
}

QVariant AssessmentQuestionListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_questions.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return contentAt(index.row()).text;
    return {};
}

const QuestionCardText::Content& AssessmentQuestionListModel::contentAt(int row) const
{
    // m_contents is mutable so this const read can fill the cache; each row's Content is built at
    // most once per setQuestions.
    std::optional<QuestionCardText::Content>& content = m_contents[row];
    if (!content)
        content = QuestionCardText::of(m_questions.at(row));
    return *content;
}

QString AssessmentQuestionListModel::keyOf(int row) const
{
    const QString id = m_questions.at(row).id();
    // A question without an id is keyed by its row, "#3" for row 3, so its expanded state follows
    // the position rather than the question.
    return id.isEmpty() ? QStringLiteral("#") + QString::number(row) : id;
}

bool AssessmentQuestionListModel::isExpanded(int row) const
{
    // Asked for every row at each layout: most lists have no card open.
    return !m_expanded.isEmpty() && m_expanded.contains(keyOf(row));
}

void AssessmentQuestionListModel::toggleExpanded(int row)
{
    if (row < 0 || row >= m_questions.size())
        return;
    const QString key = keyOf(row);
    // remove returns false when the key was absent, so the same call collapses an open card or,
    // failing that, expands it.
    if (!m_expanded.remove(key))
        m_expanded.insert(key);
    const QModelIndex changed = index(row);
    // Only this one row is reported changed.
    Q_EMIT dataChanged(changed, changed);
}

void SubmissionListModel::setSubmissions(const QList<AssessmentSubmission>& submissions)
{
    // Comparing with records() first keeps an identical list from resetting the base model.
    if (submissions != records())
        setRecords(submissions);
}

QVariant SubmissionListModel::dataOf(const AssessmentSubmission& submission, int role) const
{
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return submission.name();
    return {};
}
