#pragma once

#include "presentation/features/exams/exam_management/exam_draft.h"
#include "widgets/card_list/card_list_view.h"
#include "domain/records/course_question.h"

#include <QAbstractListModel>

// The course questions of an exam dialog, in reply order, each ticked when
// the draft holds its identifier. Toggling a row ticks or unticks it in the
// draft.
class QuestionChecklistModel : public QAbstractListModel {
    Q_OBJECT

public:
    QuestionChecklistModel(const QList<CourseQuestion>& questions, ExamDraft* draft, QObject* parent = nullptr);

    void toggle(int row);
    bool isTicked(int row) const;
    const CourseQuestion& questionAt(int row) const { return m_questions.at(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<CourseQuestion> m_questions;
    ExamDraft* m_draft;
};

// A row of the checklist: a tick box, the question's text in full as it is
// written (TeX is not typeset here) and "TYPE • N marks" below. A row is
// `rowHeight` high, or taller when the text needs it.
class QuestionChecklistDelegate : public CardDelegate {
    Q_OBJECT

public:
    using CardDelegate::CardDelegate;

    static constexpr int rowHeight = 62;

    QRect cardRect(const QRect& row) const override { return row.adjusted(0, 2, -4, -2); }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    int cardHeight(const QModelIndex& index, int width) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
