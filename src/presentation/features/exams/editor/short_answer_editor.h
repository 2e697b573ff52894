#pragma once

#include <QWidget>

class QuestionEditorModel;
class TextField;

// The correct answer of a SHORT_ANSWER question, its optional prefix and
// suffix around the student's box, and its optional hint.
class ShortAnswerEditor : public QWidget {
    Q_OBJECT

public:
    explicit ShortAnswerEditor(QuestionEditorModel& model, QWidget* parent = nullptr);

    TextField* answerField() const { return m_answer; }

private:
    TextField* m_answer;
};
