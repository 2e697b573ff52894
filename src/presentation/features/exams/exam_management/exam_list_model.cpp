/*
 * Keeps the exams, batch and role from the last setExams call, and builds each row's card only
 * when cardAt first reads it, caching it by row. setExams resets the model and empties the cache
 * only when one of the three has changed. data serves the card's title for both display and
 * accessibility.
 */
#include "presentation/features/exams/exam_management/exam_list_model.h"

void ExamListModel::setExams(const QList<Exam>& exams, const BatchRecord& batch, const std::optional<UserRole>& role)
{
    // The same list again (a render without a new reply) is found at once.
    if (m_hasRows && role == m_role && batch == m_batch && exams == m_exams)
        return;
    beginResetModel();
    m_exams = exams;
    m_batch = batch;
    m_role = role;
    m_hasRows = true;
    // The cached cards were built from the old exams, batch and role, so they are dropped inside
    // the reset, before any view can read a row again.
    m_cards.clear();
    endResetModel();
}

const ExamCard& ExamListModel::cardAt(int row) const
{
    auto card = m_cards.find(row);
    // Built from the stored batch and role, so a card always matches the last setExams call.
    if (card == m_cards.end())
        card = m_cards.insert(row, ExamCard::of(m_exams.at(row), m_batch, m_role));
    return *card;
}

int ExamListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_exams.size()); }

QVariant ExamListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_exams.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return cardAt(index.row()).title;
    return {};
}
