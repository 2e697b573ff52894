#pragma once

class QWidget;

// Temporary, until the learning path lists its practice questions: fetches
// the assessment questions of the signed-in student's grade (8 when the
// profile names none) and opens them as a practice run.
void openPracticeRun(QWidget* context);
