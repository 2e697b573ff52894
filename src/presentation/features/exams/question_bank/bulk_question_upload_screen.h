#pragma once

#include "domain/records/course_question.h"
#include "domain/records/course_record.h"
#include "presentation/features/exams/question_bank/bulk_upload_model.h"

#include "widgets/page_scaffold.h"

#include <optional>

class BulkPreviewDelegate;
class BulkPreviewModel;
class CardListView;
class DropdownField;
class QPushButton;
class Spinner;
class TextAreaField;
class ThemedLabel;

// The page on which a tutor pastes many course questions in the bulk text
// format, files them under a chapter and topic of the course, previews the
// parse and adds them all in one request. It closes with true after a
// successful upload; its back arrow closes it with no result.
class BulkQuestionUploadScreen : public PageScaffold {
    Q_OBJECT

public:
    BulkQuestionUploadScreen(const QString& courseId, const std::optional<CourseRecord>& course,
                             QWidget* parent = nullptr);

    const QList<CourseQuestion>& parsedQuestions() const { return m_model.parsedQuestions(); }
    bool isUploading() const { return m_model.isUploading(); }

private:
    void showTopics();
    void parseText();
    void submitQuestions();
    void showUploading(bool uploading);
    void showPreview();

    QString m_courseId;
    std::optional<CourseRecord> m_course;
    std::optional<QString> m_selectedChapter;
    std::optional<QString> m_selectedTopic;
    BulkUploadModel m_model;

    DropdownField* m_chapter = nullptr;
    DropdownField* m_topic = nullptr;
    TextAreaField* m_input;
    QPushButton* m_parse;
    QWidget* m_preview;
    ThemedLabel* m_previewHeading;
    CardListView* m_previewList;
    BulkPreviewModel* m_previewModel;
    BulkPreviewDelegate* m_previewDelegate;
    QPushButton* m_save;
    Spinner* m_saveSpinner;
};
