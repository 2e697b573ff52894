#pragma once

#include "presentation/features/exams/question_management/management_cards.h"
#include "widgets/card_list/record_list_model.h"

#include <QAbstractListModel>
#include <QSet>

#include <optional>

// The questions of one grade in reply order, each card collapsed or
// expanded. A card stays expanded across a new list while a question with
// its `_id` is in it. A card's words are worked out when it is first shown.
class AssessmentQuestionListModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void setQuestions(const QList<AssessmentQuestion>& questions);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const AssessmentQuestion& questionAt(int row) const { return m_questions.at(row); }
    const QuestionCardText::Content& contentAt(int row) const;
    bool isExpanded(int row) const;
    // Expands a collapsed card and collapses an expanded one.
    void toggleExpanded(int row);

private:
    QString keyOf(int row) const;

    QList<AssessmentQuestion> m_questions;
    mutable QList<std::optional<QuestionCardText::Content>> m_contents;
    QSet<QString> m_expanded;
};

// The finished placement tests, in reply order.
class SubmissionListModel : public RecordListModel<AssessmentSubmission> {
    Q_OBJECT

public:
    using RecordListModel::RecordListModel;

    // Changes nothing when the submissions are those shown.
    void setSubmissions(const QList<AssessmentSubmission>& submissions);
    const AssessmentSubmission& submissionAt(int row) const { return record(row); }

protected:
    QVariant dataOf(const AssessmentSubmission& submission, int role) const override;
};
