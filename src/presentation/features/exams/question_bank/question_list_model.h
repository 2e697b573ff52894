#pragma once

#include "domain/records/course_question.h"

#include <QAbstractListModel>

#include <future>
#include <optional>

// The bank's questions that pass the chapter and topic filters, in reply
// order. Changing the filters only re-selects rows: each question's chapter
// and topic are read once, when the questions arrive, on a thread of their
// own while no filter is set (the list shows every row meanwhile, and reads
// only the questions it draws), and before the first filter applies.
class QuestionListModel : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void setQuestions(const QList<CourseQuestion>& questions);
    void setFilters(const std::optional<QString>& chapter, const std::optional<QString>& topic);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const CourseQuestion& questionAt(int row) const { return m_questions.at(m_rows.at(row)); }

private:
    struct Filing {
        std::optional<QString> chapter;
        std::optional<QString> topic;
    };

    void select();
    // The chapter and topic of every question, once read.
    const QList<Filing>& filings();

    QList<CourseQuestion> m_questions;
    QList<Filing> m_filings;
    std::future<QList<Filing>> m_pendingFilings;   // while they are read on another thread
    QList<int> m_rows;
    std::optional<QString> m_chapter;
    std::optional<QString> m_topic;
};
