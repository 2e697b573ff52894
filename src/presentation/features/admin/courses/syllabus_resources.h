#pragma once

#include "domain/records/course_record.h"

// The working copies of one node's videos, slides and practice questions
// while its resource editor is open. Items are never changed in place: an
// edit puts a new item at the position. Nothing reaches the node until the
// editor is saved.
class SyllabusResources {
public:
    explicit SyllabusResources(const SyllabusNode& node)
        : m_videos(node.videos()), m_slides(node.slides()), m_practiceQuestions(node.practiceQuestions())
    {
    }

    const QList<SyllabusVideo>& videos() const { return m_videos; }
    const QList<SyllabusSlide>& slides() const { return m_slides; }
    const QList<AssessmentQuestion>& practiceQuestions() const { return m_practiceQuestions; }

    // Stores a video (appended without `index`, else in its place); false,
    // and nothing stored, when the title or the link is blank.
    bool submitVideo(const QString& title, const QString& url, std::optional<qsizetype> index = std::nullopt);
    // The same for a slide; only the title is required.
    bool submitSlide(const QString& title, const QString& content, const QString& image,
                     std::optional<qsizetype> index = std::nullopt);
    void removeVideo(qsizetype index);
    void removeSlide(qsizetype index);
    void removePracticeQuestion(qsizetype index);
    // What the question editor answered: without `index` every question is
    // appended in order; with it, the first replaces the edited question and
    // the others follow it. An empty answer changes nothing.
    void takePracticeAnswer(const QList<AssessmentQuestion>& answer, std::optional<qsizetype> index = std::nullopt);

    // A question reserved for the teacher's classwork.
    static bool isClasswork(const AssessmentQuestion& question);

private:
    QList<SyllabusVideo> m_videos;
    QList<SyllabusSlide> m_slides;
    QList<AssessmentQuestion> m_practiceQuestions;
};
