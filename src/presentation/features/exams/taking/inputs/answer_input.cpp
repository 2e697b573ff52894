/*
 * Base of the answer inputs: it keeps the shared context, reports an input as locked once its
 * question is submitted, and caps how many items are built.
 */
#include "presentation/features/exams/taking/inputs/answer_input.h"

#include "presentation/features/exams/taking/answer_input_context.h"

#include <QDebug>

AnswerInput::AnswerInput(AnswerInputContext& context, QWidget* parent) : QWidget(parent), m_context(context)
{
}

bool AnswerInput::isLocked() const
{
    return m_context.hasSubmitted();
}

int AnswerInput::shownItems(qsizetype count, QLatin1String what)
{
    // Example: 150 items build 100, and a non-empty name adds a log line about it.
    if (count <= maxShownItems)
        return int(count);
    if (!what.isEmpty())
        qDebug().noquote() << QStringLiteral("The question has %1 %2: the first %3 are shown").arg(count).arg(what).arg(maxShownItems);
    return maxShownItems;
}
