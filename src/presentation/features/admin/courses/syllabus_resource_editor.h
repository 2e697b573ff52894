#pragma once

#include "presentation/features/admin/courses/syllabus_resources.h"
#include "presentation/features/exams/editor/question_editor_model.h"
#include "services/assessment_questions_client.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QTabWidget;
class QVBoxLayout;

// The upload of a slide's picture: while it runs the slide dialog's image
// button is disabled; a reply of 200 with a text `fileUrl` becomes the path,
// anything else leaves the path as it was (errors go to the debug log only).
class SlideImageUpload : public QObject {
    Q_OBJECT

public:
    explicit SlideImageUpload(QString imagePath, QObject* parent = nullptr);

    QString imagePath() const { return m_imagePath; }
    bool isUploading() const { return m_isUploading; }
    void upload(const PickedFile& file);

Q_SIGNALS:
    void changed();

private:
    AssessmentQuestionsClient m_client;
    QString m_imagePath;
    bool m_isUploading = false;
};

// The resources of one syllabus node in three tabs, "Videos", "Slides" and
// "Practice", edited on copies; "Save Resources" accepts the dialog and
// `resources()` then holds the three lists. Videos are previewed on the video
// page and practice questions written in the question editor's practice mode,
// each pushed while the dialog steps aside. Each tab builds its rows as it
// scrolls; "Save Resources" keeps every entry, rows never built included.
class SyllabusResourceEditor : public QDialog {
    Q_OBJECT

public:
    using ImagePicker = std::function<std::optional<PickedFile>(QWidget* parent)>;

    SyllabusResourceEditor(const SyllabusNode& node, int grade, QWidget* parent = nullptr);

    const SyllabusResources& resources() const { return m_resources; }
    QTabWidget* tabs() const { return m_tabs; }
    // Replaces the file dialog (tests).
    void setImagePicker(ImagePicker picker) { m_pickImage = std::move(picker); }

    void editVideo(std::optional<qsizetype> index = std::nullopt);
    void editSlide(std::optional<qsizetype> index = std::nullopt);
    void watchVideo(qsizetype index);
    void editQuestion(std::optional<qsizetype> index = std::nullopt);
    void deleteQuestion(qsizetype index);

private:
    void renderVideos();
    void renderSlides();
    void renderQuestions();
    QWidget* videoRow(qsizetype index);
    QWidget* slideRow(qsizetype index);
    QWidget* questionRow(qsizetype index);
    // The rows of `count` entries in `rows`, built a slice at a time as the
    // tab scrolls (a SliceLoader named `name`), so a node of thousands of
    // resources builds what is seen; the entries stay in m_resources.
    void listRows(QVBoxLayout* rows, const QString& name, int count, std::function<QWidget*(int)> build);

    SyllabusResources m_resources;
    int m_grade;
    QTabWidget* m_tabs;
    QVBoxLayout* m_videoRows;
    QVBoxLayout* m_slideRows;
    QVBoxLayout* m_questionRows;
    ImagePicker m_pickImage;
    // The screen that opened the dialog: the pages are pushed on its navigator.
    QPointer<QWidget> m_opener;
};
