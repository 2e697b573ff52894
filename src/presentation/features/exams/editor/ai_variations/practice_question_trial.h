#pragma once

#include "domain/records/assessment_question.h"

#include <QList>
#include <QString>

class QWidget;

// TEMPORARY: the way to the question editor's practice mode until the
// syllabus editor of the admin console opens it. Pushes the editor in
// practice mode for a new question and, when it closes with questions, shows
// them in a dialog instead of storing them in a syllabus node.
void openPracticeQuestionTrial(QWidget* from);

// The dialog's text: one block per returned question (position, type, the
// classwork mark, the text and the answers).
QString practiceListSummary(const QList<AssessmentQuestion>& questions);
