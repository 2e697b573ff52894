#pragma once

#include "records/assessment_question.h"

#include <QWidget>

// Until the assessment screen runs a single question: "Try" opens this page,
// the question's text (as typed) under a title bar with a way back.
class QuestionPreviewPage : public QWidget {
    Q_OBJECT

public:
    explicit QuestionPreviewPage(const AssessmentQuestion& question, QWidget* parent = nullptr);
};
