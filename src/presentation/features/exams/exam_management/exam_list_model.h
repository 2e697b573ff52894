#pragma once

#include "presentation/features/exams/exam_management/exam_card.h"

#include <QAbstractListModel>
#include <QHash>

#include <optional>

// The exams of a batch in reply order, each with its card for the role in
// effect when the list was last shown. A card is made when its row is first
// read (painted, measured), so a list of a hundred thousand exams costs what
// is seen.
class ExamListModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    // Changes nothing when the exams, the batch and the role are those shown.
    void setExams(const QList<Exam>& exams, const BatchRecord& batch, const std::optional<UserRole>& role);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const Exam& examAt(int row) const { return m_exams.at(row); }
    const ExamCard& cardAt(int row) const;

private:
    QList<Exam> m_exams;
    BatchRecord m_batch;
    std::optional<UserRole> m_role;
    bool m_hasRows = false;
    mutable QHash<int, ExamCard> m_cards;   // by row, made when first read
};
