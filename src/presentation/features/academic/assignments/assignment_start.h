#pragma once

#include "domain/records/assignment.h"

// What "Start" on a student's assignment opens, decided from the record alone.
struct AssignmentStart {
    enum class Kind {
        nothing,            // the resource is missing, the link gives no video, no question is left, or a topic
        needsLearningPath,  // a record made before it carried its node: say so (needsLearningPathText)
        video,              // the first video of the node, on the video page
        slides,             // the node's slides, in the slide viewer that completes the assignment
        practice,           // an assignment run over the questions
    };

    Kind kind = Kind::nothing;
    QString videoId;                      // video
    QString title;                        // video: its title, else the assignment's; slides: the assignment's
    QList<SyllabusSlide> slides;          // slides
    QList<AssessmentQuestion> questions;  // practice

    static const QString needsLearningPathText;

    // `practiceStaff`: the user sees classwork questions too.
    static AssignmentStart of(const Assignment& assignment, bool practiceStaff);
};
