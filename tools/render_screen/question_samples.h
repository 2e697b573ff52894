#pragma once

#include "domain/records/assessment_question.h"

#include <QString>

// Assessment questions of every type for the renderer, one per type,
// with TeX, pictures and an inline figure where the type uses them.
AssessmentQuestion sampleQuestion(QuestionType type, const QString& inlineFigure);
