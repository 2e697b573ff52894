#pragma once

#include "domain/records/worksheet.h"
#include "widgets/card_list/card_list_view.h"
#include "widgets/card_list/record_list_model.h"

// The submissions of a worksheet as rows of a CardListView.
class WorksheetSubmissionListModel : public RecordListModel<WorksheetSubmission> {
    Q_OBJECT

public:
    enum Role { scoreLineRole = Qt::UserRole + 1, gradedRole };

    using RecordListModel::RecordListModel;

    void setSubmissions(const QList<WorksheetSubmission>& submissions) { setRecords(submissions); }
    const WorksheetSubmission& submissionAt(int row) const { return record(row); }

protected:
    QVariant dataOf(const WorksheetSubmission& submission, int role) const override;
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
