#pragma once

#include "domain/records/course_question.h"
#include "services/course_questions_client.h"

#include <QObject>

#include <optional>

// The saving of the course question form, without widgets: a new question
// is created, an existing one updated; one save at a time.
class QuestionFormModel : public QObject {
    Q_OBJECT

public:
    explicit QuestionFormModel(const std::optional<CourseQuestion>& existing, QObject* parent = nullptr);

    const std::optional<CourseQuestion>& existing() const { return m_existing; }
    bool isSaving() const { return m_isSaving; }

    // Sends `question`; nothing while a save is under way.
    void save(const CourseQuestion& question);

Q_SIGNALS:
    // What the getters return changed (whether a save runs).
    void changed();
    void saved();
    // The text to show when the server did not save the question.
    void saveFailed(const QString& message);

private:
    void setSaving(bool saving);

    std::optional<CourseQuestion> m_existing;
    bool m_isSaving = false;
    CourseQuestionsClient m_client;
};
