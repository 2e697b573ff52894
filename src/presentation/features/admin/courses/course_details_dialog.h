#pragma once

#include "core/async/task.h"
#include "domain/records/course_record.h"

class QWidget;

// A course's overview: its grade label, name and description, six figures
// counted from its syllabus, the outline of chapters, topics and sub-topics
// with their resource badges, and "Manage Syllabus", "Explore Syllabus" and
// "Edit Info". `wide` (the window wider than 900) lays the figures in three
// columns and the buttons in a row.
namespace CourseDetailsDialog {

enum class Choice { none, manageSyllabus, exploreSyllabus, editInfo };

Task<Choice> show(const QWidget* context, const CourseRecord& course, bool wide);

// A node's badges: each resource count above 0 (videos, slides, practice
// questions, in that order) as an icon in its kind's colour and the number;
// nullptr when the node has none.
QWidget* inlineResourceBadges(const SyllabusNode& node);

} // namespace CourseDetailsDialog
