#pragma once

#include "domain/records/course_record.h"

// The figures of a course's overview, counted from its syllabus: chapters,
// their topics, the topics' sub-topics, and the videos, slides and practice
// questions on all three levels. Sub-topics placed directly on a chapter, and
// anything below a sub-topic, are not counted.
struct SyllabusCounts {
    qsizetype chapters = 0;
    qsizetype topics = 0;
    qsizetype subTopics = 0;
    qsizetype videos = 0;
    qsizetype slides = 0;
    qsizetype practiceQuestions = 0;

    static SyllabusCounts of(const QList<SyllabusNode>& syllabus);
    bool operator==(const SyllabusCounts&) const = default;
};

// The school grade given to new practice questions of a course: the first run
// of decimal digits in its grade text, 10 when there is none.
int practiceGradeOf(const QString& gradeText);
