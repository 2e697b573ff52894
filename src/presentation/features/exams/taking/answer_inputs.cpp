#include "presentation/features/exams/taking/answer_inputs.h"

#include "presentation/features/exams/taking/answer_input_context.h"

#include <QLabel>

// The inputs of each question type are being written; until then the area
// names the type it will hold.
QWidget* buildAnswerInputs(AnswerInputContext& context, QWidget* parent)
{
    auto* area = new QLabel(context.currentQuestion().type(), parent);
    area->setTextFormat(Qt::PlainText);
    return area;
}
