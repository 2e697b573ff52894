#pragma once

class QWidget;

// Temporary, for the first-version home screens until the dashboards lead
// to these screens: the learning path of the first batch in the signed-in
// user's profile (or a message that there is none) and the tutor's
// assignment management on a page of its own.
namespace CourseworkEntries {

void openFirstBatchLearningPath(QWidget* context);
void openManagedAssignments(QWidget* context);

} // namespace CourseworkEntries
