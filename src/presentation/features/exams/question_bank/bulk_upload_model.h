#pragma once

#include "domain/records/course_question.h"
#include "presentation/features/exams/question_bank/bulk_question_parser.h"
#include "services/course_questions_client.h"

#include <QObject>

// The bulk upload of course questions, without widgets: the questions parsed
// from the pasted text, and their upload in one request (one at a time).
class BulkUploadModel : public QObject {
    Q_OBJECT

public:
    explicit BulkUploadModel(QObject* parent = nullptr);

    const QList<CourseQuestion>& parsedQuestions() const { return m_parsedQuestions; }
    bool isUploading() const { return m_isUploading; }

    // Replaces the parsed questions with those of `text`, filed under `filing`.
    void parse(const QString& text, const BulkQuestionText::Filing& filing);
    // Sends the parsed questions; nothing while an upload is under way or
    // when there are none.
    void upload();

Q_SIGNALS:
    // What the getters return changed (whether an upload runs).
    void changed();
    void uploaded();
    // The text to show when the server did not take the questions.
    void uploadFailed(const QString& message);

private:
    void setUploading(bool uploading);

    QList<CourseQuestion> m_parsedQuestions;
    bool m_isUploading = false;
    CourseQuestionsClient m_client;
};
