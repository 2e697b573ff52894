#pragma once

#include "domain/records/assignment.h"

#include <QDateTime>

// The rules of the learning path that need no widgets: which actions a node
// offers and what they read, the assign sheet's choices, and the due date
// it starts from.
namespace LearningPath {

// The actions of a node, in the order they are shown.
enum class NodeAction { videos, slides, practice, assign };

// The tooltip of an action's icon button: "Watch Videos", "View Slides",
// "Practice Quiz", "Assign Resource".
QString actionText(NodeAction action);
// A resource list's row: "Videos (2)", "Learning Slides (3)",
// "Practice Quiz (5 Qs)" (counts before any filtering), "Assign Resource".
QString listText(NodeAction action, const SyllabusNode& node);

// The actions a node offers: each kind of resource it has (practice when it
// has any question, classwork included), and assigning for assigning staff.
QList<NodeAction> actionsOf(const SyllabusNode& node, bool assigningStaff);

// One choice of the assign sheet's "Resource Type".
struct AssignChoice {
    AssignmentItemType type;
    QString label;   // "Video", "Slides", "Practice Questions", "Whole Topic"
    bool operator==(const AssignChoice&) const = default;
};
// The node's kinds of resource, then always "Whole Topic".
QList<AssignChoice> assignChoicesOf(const SyllabusNode& node);

// Seven days after `now`, at the same time of day.
QDateTime defaultDueDate(const QDateTime& now);
// The due date as the sheet shows it: day/month/year without leading zeros.
QString dueDateShown(const QDateTime& due);

// The texts of the learning path.
inline const QString noSyllabusText = QStringLiteral("No syllabus structured for this course yet.");
inline const QString noVideosText = QStringLiteral("No videos added for this topic yet.");
inline const QString noSlidesText = QStringLiteral("No learning slides added for this topic yet.");
inline const QString noPracticeText = QStringLiteral("No public practice questions available for this topic.");
inline const QString invalidVideoText = QStringLiteral("Invalid YouTube URL");

} // namespace LearningPath
