#pragma once

#include "presentation/features/academic/assignments/assignment_card_facts.h"

#include <QAbstractListModel>

// The rows of an assignment list: each record with what its card says,
// worked out once when the list is set.
class AssignmentListModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void setAssignments(const QList<Assignment>& assignments, const QDateTime& now);
    const Assignment& assignmentAt(int row) const { return m_assignments.at(row); }
    const AssignmentCardFacts& factsAt(int row) const { return m_facts.at(row); }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_facts.size()); }
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<Assignment> m_assignments;
    QList<AssignmentCardFacts> m_facts;
};
