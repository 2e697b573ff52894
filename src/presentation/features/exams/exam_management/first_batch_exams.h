#pragma once

class QWidget;

// Temporary, for the first-version home screens: pushes the exam list of the
// first batch in the signed-in user's profile, or says there is none yet.
void openFirstBatchExams(QWidget* context);
