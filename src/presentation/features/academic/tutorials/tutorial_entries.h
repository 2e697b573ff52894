#pragma once

class QWidget;

// Temporary, for the first-version home screens until the dashboards lead
// to these screens: the tutorials (the student's or the tutor's screen) and
// the performance grid of the first batch in the signed-in user's profile,
// or a message that there is none.
namespace TutorialEntries {

void openFirstBatchStudentTutorials(QWidget* context);
void openFirstBatchTutorTutorials(QWidget* context);
void openFirstBatchPerformances(QWidget* context);

} // namespace TutorialEntries
