#pragma once

#include "core/async/task.h"
#include "domain/records/course_record.h"
#include "presentation/features/admin/courses/syllabus_counts.h"

class QWidget;

// A course's overview: its grade label, name and description, six figures
// counted from its syllabus, the outline of chapters, topics and sub-topics
// with their resource badges, and "Manage Syllabus", "Explore Syllabus" and
// "Edit Info". `wide` (the window wider than 900) lays the figures in three
// columns and the buttons in a row.
namespace CourseDetailsDialog {

enum class Choice { none, manageSyllabus, exploreSyllabus, editInfo };

Task<Choice> show(const QWidget* context, const CourseRecord& course, bool wide);

// One line of the outline: a node's title (cut to a line), its depth (0 a
// chapter, 1 a topic, 2 a sub-topic) and its resource counts, which it shows
// as badges (each count above 0, videos, slides, practice questions in that
// order, as an icon in its kind's colour and the number).
struct OutlineLine {
    int depth = 0;
    QString title;
    qsizetype videos = 0, slides = 0, practiceQuestions = 0;
    bool operator==(const OutlineLine&) const = default;
};

// The outline of a syllabus, chapter by chapter with their topics and the
// topics' sub-topics (nothing else is followed).
QList<OutlineLine> outlineOf(const QList<SyllabusNode>& syllabus);

// What the dialog shows of a course's syllabus: its figures and its outline,
// the same as SyllabusCounts::of and outlineOf give for course.syllabus(),
// read in one pass over the course's JSON text without building its nodes.
struct Overview {
    SyllabusCounts counts;
    QList<OutlineLine> outline;
};
Overview overviewOf(const CourseRecord& course);

} // namespace CourseDetailsDialog
