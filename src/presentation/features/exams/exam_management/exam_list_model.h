#pragma once

#include "presentation/features/exams/exam_management/exam_card.h"

#include <QAbstractListModel>

// The exams of a batch in reply order, each with its card for the role in
// effect when the list was last shown.
class ExamListModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void setExams(const QList<Exam>& exams, const BatchRecord& batch, const std::optional<UserRole>& role);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const Exam& examAt(int row) const { return m_exams.at(row); }
    const ExamCard& cardAt(int row) const { return m_cards.at(row); }

private:
    QList<Exam> m_exams;
    QList<ExamCard> m_cards;
};
