#pragma once

#include "domain/records/worksheet.h"
#include "widgets/card_list/card_list_view.h"

#include <QAbstractListModel>

// The submissions of a worksheet as rows of a CardListView.
class WorksheetSubmissionListModel : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { scoreLineRole = Qt::UserRole + 1, gradedRole };

    using QAbstractListModel::QAbstractListModel;

    void setSubmissions(const QList<WorksheetSubmission>& submissions);
    const WorksheetSubmission& submissionAt(int row) const { return m_submissions.at(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<WorksheetSubmission> m_submissions;
};

// The card of one submission: the student's name in bold, "Score: <score>"
// in green once graded or "Needs Grading" in orange, and a grading icon.
class WorksheetSubmissionDelegate : public CardDelegate {
    Q_OBJECT

public:
    using CardDelegate::CardDelegate;

    static constexpr int rowHeight = 84;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
