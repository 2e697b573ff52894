/*
 * Converts a saved CourseQuestion into the editable draft the question form works on, and back.
 * open fills in defaults or the existing values, pads the options to minimumOptionRows and derives
 * the ticks from the correct answers. setTick enforces the single-choice rule, and toQuestion
 * rebuilds the options and correct answers according to the type.
 */
#include "presentation/features/exams/question_bank/course_question_draft.h"

CourseQuestionDraft CourseQuestionDraft::open(const std::optional<CourseQuestion>& existing, const QString& courseId)
{
    CourseQuestionDraft draft;
    const QString single = CourseQuestionTypes::code(CourseQuestionType::singleChoice);
    // An existing question with no type code falls back to single choice.
    draft.type = existing ? existing->typeCode().value_or(single) : single;
    draft.text = existing ? existing->text() : QString();
    draft.marks = existing ? existing->marksText() : QStringLiteral("1");
    const QStringList answers = existing ? existing->correctAnswers() : QStringList();
    if (draft.kind() == CourseQuestionType::shortAnswer && !answers.isEmpty())
        draft.shortAnswer = answers.first();

    // Options are read only for choice types. For example, two saved options give four rows, with
    // the last two empty and unticked; six saved options give six rows.
    const QStringList options = existing && draft.isChoice() ? existing->options() : QStringList();
    const qsizetype rows = qMax<qsizetype>(minimumOptionRows, options.size());
    for (qsizetype i = 0; i < rows; ++i) {
        draft.options.append(i < options.size() ? options.at(i) : QString());
        draft.ticks.append(i < options.size() && answers.contains(options.at(i)));
    }

    if (draft.kind() == CourseQuestionType::trueFalse)
        draft.trueIsCorrect = !answers.isEmpty() && answers.first() == QLatin1String("True");
    draft.courseId = existing ? existing->course().value_or(courseId) : courseId;
    draft.chapter = existing ? existing->chapter() : std::nullopt;
    draft.topic = existing ? existing->topic() : std::nullopt;
    return draft;
}

const QList<std::pair<QString, QString>>& CourseQuestionDraft::types()
{
    // Built once on the first call and then returned by reference.
    static const QList<std::pair<QString, QString>> types = {
        {QStringLiteral("Single Choice MCQ"), CourseQuestionTypes::code(CourseQuestionType::singleChoice)},
        {QStringLiteral("Multi Choice MCQ"), CourseQuestionTypes::code(CourseQuestionType::multiChoice)},
        {QStringLiteral("True / False"), CourseQuestionTypes::code(CourseQuestionType::trueFalse)},
        {QStringLiteral("Short Answer"), CourseQuestionTypes::code(CourseQuestionType::shortAnswer)},
    };
    return types;
}

void CourseQuestionDraft::setTick(int row, bool ticked)
{
    if (row < 0 || row >= ticks.size())
        return;
    if (kind() == CourseQuestionType::singleChoice)
        ticks.fill(false);
    ticks[row] = ticked;
}

CourseQuestion CourseQuestionDraft::toQuestion() const
{
    QStringList savedOptions;
    QStringList correct;
    if (isChoice()) {
        for (qsizetype i = 0; i < options.size(); ++i) {
            // Empty rows are dropped, so a saved option's position can differ from its row; ticks
            // are still read by row.
            if (options.at(i).isEmpty())
                continue;
            savedOptions.append(options.at(i));
            if (i < ticks.size() && ticks.at(i))
                correct.append(options.at(i));
        }
    } else if (kind() == CourseQuestionType::trueFalse) {
        savedOptions = {QStringLiteral("True"), QStringLiteral("False")};
        correct = {trueIsCorrect ? QStringLiteral("True") : QStringLiteral("False")};
    } else if (kind() == CourseQuestionType::shortAnswer && !shortAnswer.isEmpty()) {
        correct = {shortAnswer.trimmed()};
    }
    return CourseQuestion::fromForm(courseId, chapter, topic, type, text, savedOptions, correct,
                                    wholeNumberFromText(marks).value_or(1));
}
