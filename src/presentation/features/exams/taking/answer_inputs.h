#pragma once

class AnswerInputContext;
class QWidget;

// The answer area of the question shown by `context`: the input that belongs
// to the question's type. It follows `context` (stateChanged) for as long as
// it lives; the question page builds a new one when the question changes.
QWidget* buildAnswerInputs(AnswerInputContext& context, QWidget* parent = nullptr);
