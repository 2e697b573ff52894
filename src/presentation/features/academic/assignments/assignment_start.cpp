/*
 * Decides from the record alone what Start opens. A record without its syllabus node gets
 * needsLearningPath; otherwise the item type picks video, slides or practice. Any case that finds
 * nothing to open returns the default kind, nothing, with the other fields empty.
 */
#include "presentation/features/academic/assignments/assignment_start.h"

#include "domain/youtube_links.h"
#include "presentation/features/academic/coursework/coursework_rules.h"

const QString AssignmentStart::needsLearningPathText = QStringLiteral(
    "This resource was assigned before instant-start was available. Please navigate to Learning Path.");

AssignmentStart AssignmentStart::of(const Assignment& assignment, bool practiceStaff)
{
    AssignmentStart start;
    const std::optional<SyllabusNode> node = assignment.itemData();
    if (!node) {
        start.kind = Kind::needsLearningPath;
        return start;
    }
    switch (assignment.itemType()) {
    case AssignmentItemType::video: {
        const QList<SyllabusVideo> videos = node->videos();
        // No video on the node, or (below) a URL that yields no video id, opens nothing.
        if (videos.isEmpty())
            return start;
        // Only the first video is played; watching it completes the assignment.
        const SyllabusVideo& video = videos.first();
        const std::optional<QString> id = YoutubeLinks::syllabusVideoId(video.url());
        if (!id)
            return start;
        start.kind = Kind::video;
        start.videoId = *id;
        // A video without a title falls back to the assignment's item title, or to an empty
        // string.
        start.title = video.title().isEmpty() ? assignment.itemTitle().value_or(QString()) : video.title();
        return start;
    }
    case AssignmentItemType::slide:
        start.slides = node->slides();
        if (!start.slides.isEmpty()) {
            start.kind = Kind::slides;
            start.title = assignment.itemTitle().value_or(QString());
        }
        return start;
    case AssignmentItemType::practiceQuestion:
        // practiceStaff widens which of the node's questions are kept; if none are left, Start
        // opens nothing.
        start.questions = Coursework::practiceQuestionsFor(node->practiceQuestions(), practiceStaff);
        if (!start.questions.isEmpty())
            start.kind = Kind::practice;
        return start;
    case AssignmentItemType::topic:
    case AssignmentItemType::unknown:
        // A whole topic (or a type this client does not know) opens nothing.
        return start;
    }
    return start;
}
