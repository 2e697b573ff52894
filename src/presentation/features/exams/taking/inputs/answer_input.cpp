#include "presentation/features/exams/taking/inputs/answer_input.h"

#include "presentation/features/exams/taking/answer_input_context.h"

AnswerInput::AnswerInput(AnswerInputContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
}

bool AnswerInput::isLocked() const
{
    return m_context.hasSubmitted();
}
