/*
 * Tallies a syllabus of nested nodes, chapters, their topics and the topics' sub-topics, adding
 * each node's videos, slides and practice questions on the way, and reads a grade number out of
 * free text.
 */
#include "presentation/features/admin/courses/syllabus_counts.h"

namespace {

void addResources(SyllabusCounts& counts, const SyllabusNode& node)
{
    counts.videos += node.videoCount();
    counts.slides += node.slideCount();
    counts.practiceQuestions += node.practiceQuestionCount();
}

} // namespace

SyllabusCounts SyllabusCounts::of(const QList<SyllabusNode>& syllabus)
{
    SyllabusCounts counts;
    counts.chapters = syllabus.size();
    for (const SyllabusNode& chapter : syllabus) {
        addResources(counts, chapter);
        const QList<SyllabusNode> topics = chapter.topics();
        counts.topics += topics.size();
        for (const SyllabusNode& topic : topics) {
            addResources(counts, topic);
            const QList<SyllabusNode> subTopics = topic.subTopics();
            counts.subTopics += subTopics.size();
            for (const SyllabusNode& subTopic : subTopics)
                addResources(counts, subTopic);
        }
    }
    return counts;
}

// Takes the first run of ASCII digits: "Grade 7A" gives 7 and "12th" gives 12. With no digits the
// empty text fails toInt, and so does a run too large for int; both give 10.
int practiceGradeOf(const QString& gradeText)
{
    qsizetype start = 0;
    while (start < gradeText.size() && !(gradeText[start] >= u'0' && gradeText[start] <= u'9'))
        ++start;
    qsizetype end = start;
    while (end < gradeText.size() && gradeText[end] >= u'0' && gradeText[end] <= u'9')
        ++end;
    bool ok = false;
    const int grade = gradeText.mid(start, end - start).toInt(&ok);
    return ok ? grade : 10;
}
