/*
 * Keeps the records and their card facts in two lists with the same row order. The delegate reads
 * the facts through factsAt, and callers read the record through assignmentAt.
 */
#include "presentation/features/academic/assignments/assignment_list_model.h"

void AssignmentListModel::setAssignments(const QList<Assignment>& assignments, const QDateTime& now)
{
    QList<AssignmentCardFacts> facts;
    facts.reserve(assignments.size());
    for (const Assignment& assignment : assignments)
        facts.append(AssignmentCardFacts::of(assignment, now));
    // Facts are worked out before this check because they depend on `now`. An unchanged list still
    // resets once an assignment turns overdue, while unchanged records with unchanged facts cause
    // no reset.
    if (assignments == m_assignments && facts == m_facts)
        return;
    beginResetModel();
    m_assignments = assignments;
    m_facts = std::move(facts);
    endResetModel();
}

QVariant AssignmentListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_facts.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return m_facts.at(index.row()).title;
    return {};
}
