#pragma once

#include "widgets/card_list/card_list_view.h"
#include "widgets/card_list/record_list_model.h"
#include "domain/records/course_question.h"

// The questions of the last parse, as the preview lists them.
class BulkPreviewModel : public RecordListModel<CourseQuestion> {
    Q_OBJECT

public:
    using RecordListModel::RecordListModel;

    void setQuestions(const QList<CourseQuestion>& questions) { setRecords(questions); }
    const QList<CourseQuestion>& questions() const { return records(); }

protected:
    QVariant dataOf(const CourseQuestion& question, int role) const override;
};

// The preview card of a parsed question: "TYPE • N marks" in violet with the
// chapter at the far end, the question, each option after a ring, and the
// answers in green.
class BulkPreviewDelegate : public CardDelegate {
    Q_OBJECT

public:
    using CardDelegate::CardDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
