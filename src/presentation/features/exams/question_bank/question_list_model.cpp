/*
 * Keeps the fetched questions and, in m_rows, the indexes of those passing the chapter and topic
 * filters; questionAt maps a row back through it. setQuestions starts reading every question's
 * filing on a std::async thread, and filings() waits for that result the first time a filter needs
 * it.
 */
#include "presentation/features/exams/question_bank/question_list_model.h"

void QuestionListModel::setQuestions(const QList<CourseQuestion>& questions)
{
    // An equal list keeps the rows as they are, with no reset.
    if (questions == m_questions)
        return;
    // The previous read must end before its future and questions are replaced.
    if (m_pendingFilings.valid())
        m_pendingFilings.wait();
    m_questions = questions;
    m_filings.clear();
    // Reading a field reads the whole record: thousands of them are read on another thread (records read
    // there are read for this thread too).
    m_pendingFilings = std::async(std::launch::async, [questions] {
        QList<Filing> filings;
        filings.reserve(questions.size());
        for (const CourseQuestion& question : questions)
            filings.append({question.chapter(), question.topic()});
        return filings;
    });
    select();
}

const QList<QuestionListModel::Filing>& QuestionListModel::filings()
{
    // get() leaves the future invalid, so the result is taken once and kept in m_filings.
    if (m_pendingFilings.valid())
        m_filings = m_pendingFilings.get();
    return m_filings;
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
    m_rows.reserve(m_questions.size());
    // With no filter every index passes, and no filing is read.
    if (!m_chapter && !m_topic) {
        for (int i = 0; i < m_questions.size(); ++i)
            m_rows.append(i);
    } else {
        const QList<Filing>& all = filings();
        for (int i = 0; i < all.size(); ++i) {
            const Filing& filing = all.at(i);
            // An unset filter matches all; a set one must equal the question's value, so a
            // question with no chapter fails any chapter filter.
            if ((!m_chapter || filing.chapter == m_chapter) && (!m_topic || filing.topic == m_topic))
                m_rows.append(i);
        }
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
