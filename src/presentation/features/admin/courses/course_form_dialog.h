#pragma once

#include "core/async/task.h"

#include <QString>

#include <optional>

class QWidget;

// The four facts of a course that the add and edit dialogs write.
struct CourseFacts {
    QString name, description, grade, subject;
    bool operator==(const CourseFacts&) const = default;
};

// The add and edit dialogs of a course: "Course Name (e.g. Class 10 Math)",
// "Grade/Class" and "Subject" side by side, and "Description". Only the name
// is checked, when the confirm button is pressed ("Required" for an empty
// field, as typed); the answer holds the four texts trimmed, or nothing when
// the dialog was cancelled.
namespace CourseFormDialog {

Task<std::optional<CourseFacts>> ask(const QWidget* context, const QString& title, const QString& confirmLabel,
                                     const CourseFacts& initial = {});

} // namespace CourseFormDialog
