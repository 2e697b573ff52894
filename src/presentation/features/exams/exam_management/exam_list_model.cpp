#include "presentation/features/exams/exam_management/exam_list_model.h"

void ExamListModel::setExams(const QList<Exam>& exams, const BatchRecord& batch, const std::optional<UserRole>& role)
{
    QList<ExamCard> cards;
    cards.reserve(exams.size());
    for (const Exam& exam : exams)
        cards.append(ExamCard::of(exam, batch, role));
    if (exams == m_exams && cards == m_cards)
        return;
    beginResetModel();
    m_exams = exams;
    m_cards = cards;
    endResetModel();
}

int ExamListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_exams.size()); }

QVariant ExamListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_cards.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return m_cards.at(index.row()).title;
    return {};
}
