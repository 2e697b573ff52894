#include "presentation/features/exams/taking/answer_inputs.h"

#include "presentation/features/exams/taking/answer_input_context.h"
#include "presentation/features/exams/taking/inputs/geometry_canvas.h"
#include "presentation/features/exams/taking/inputs/matrix_inputs.h"
#include "presentation/features/exams/taking/inputs/option_list_input.h"
#include "presentation/features/exams/taking/inputs/sequence_inputs.h"
#include "presentation/features/exams/taking/inputs/short_answer_input.h"
#include "presentation/features/exams/taking/inputs/tagged_text_input.h"
#include "domain/records/assessment_question_rules.h"

#include <QPointer>
#include <QVBoxLayout>

namespace {

// The input of the shown question's type; MCQ_SINGLE, MCQ_MULTI and a type
// of no known kind get the option list.
AnswerInput* inputFor(AnswerInputContext& context)
{
    switch (context.currentQuestion().type()) {
    case QuestionType::inlineSelect:
    case QuestionType::equation:
    case QuestionType::statementDropdown:
        return new TaggedTextInput(context);
    case QuestionType::shortAnswer:
        return new ShortAnswerInput(context);
    case QuestionType::geometric:
        return new GeometryCanvasInput(context);
    case QuestionType::matrixInput:
        return new MatrixInputInput(context);
    case QuestionType::matrixMcq:
        return new MatrixChoiceInput(context);
    case QuestionType::matching:
        return new MatchingInput(context);
    case QuestionType::ordering:
        return new OrderingInput(context);
    case QuestionType::mcqSingle:
    case QuestionType::mcqMulti:
    case QuestionType::unknown:
        return new OptionListInput(context);
    }
    return new OptionListInput(context);
}

// The answer area: the input of the shown question, brought up to date
// after every state change of the context, and built anew should the context
// move on to another question while the area still stands.
class AnswerArea : public QWidget {
public:
    AnswerArea(AnswerInputContext& context, QWidget* parent) : QWidget(parent), m_context(&context)
    {
        setObjectName(QStringLiteral("answerInputs"));
        // As high as its input needs, never more: the page's extra room is not the input's.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        m_layout = new QVBoxLayout(this);
        m_layout->setContentsMargins(0, 0, 0, 0);
        build();
        connect(&context, &AnswerInputContext::stateChanged, this, &AnswerArea::follow);
    }

private:
    void build()
    {
        m_building = true;
        if (m_input) {
            m_input->hide();
            m_input->deleteLater();
        }
        m_index = m_context->currentIndex();
        m_typeCode = m_context->currentQuestion().typeText();
        m_input = inputFor(*m_context);
        m_layout->addWidget(m_input);
        m_building = false;
    }

    void follow()
    {
        // An input may change the answers while it is being built (lengthening them).
        if (m_building || !m_context)
            return;
        if (m_context->currentIndex() != m_index || m_context->currentQuestion().typeText() != m_typeCode)
            build();
        else if (m_input)
            m_input->sync();
    }

    QPointer<AnswerInputContext> m_context;
    QVBoxLayout* m_layout;
    QPointer<AnswerInput> m_input;
    int m_index = -1;
    QString m_typeCode;
    bool m_building = false;
};

} // namespace

QWidget* buildAnswerInputs(AnswerInputContext& context, QWidget* parent)
{
    return new AnswerArea(context, parent);
}
