#include "presentation/features/exams/question_bank/question_list_model.h"

void QuestionListModel::setQuestions(const QList<CourseQuestion>& questions)
{
    if (questions == m_questions)
        return;
    m_questions = questions;
    m_filings.clear();
    m_filings.reserve(questions.size());
    for (const CourseQuestion& question : questions)
        m_filings.append({question.chapter(), question.topic()});
    select();
}

void QuestionListModel::setFilters(const std::optional<QString>& chapter, const std::optional<QString>& topic)
{
    if (chapter == m_chapter && topic == m_topic)
        return;
    m_chapter = chapter;
    m_topic = topic;
    select();
}

void QuestionListModel::select()
{
    beginResetModel();
    m_rows.clear();
    m_rows.reserve(m_filings.size());
    for (int i = 0; i < m_filings.size(); ++i) {
        const Filing& filing = m_filings.at(i);
        if ((!m_chapter || filing.chapter == m_chapter) && (!m_topic || filing.topic == m_topic))
            m_rows.append(i);
    }
    endResetModel();
}

int QuestionListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant QuestionListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole || role == Qt::AccessibleTextRole)
        return questionAt(index.row()).text();
    return {};
}
