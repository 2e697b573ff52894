#pragma once

#include "widgets/card_list/card_list_view.h"
#include "domain/records/course_question.h"

#include <QAbstractListModel>

// The questions of the last parse, as the preview lists them.
class BulkPreviewModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void setQuestions(const QList<CourseQuestion>& questions);
    const QList<CourseQuestion>& questions() const { return m_questions; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<CourseQuestion> m_questions;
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
