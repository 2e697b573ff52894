/*
 * Builds one sample AssessmentQuestion per question type for the renderer's screens.
 * sampleQuestion sets the fields every sample shares, then adds the text, options and answers of
 * the requested type, and finally turns the fields into a question with AssessmentQuestion::write.
 * The figure comes from the caller as inline markup and is flagged as SVG. It is used by the
 * choice, geometric and fallback samples, and the choice and fallback samples also carry the
 * labels from triangleLabels().
 */
#include "question_samples.h"

#include "domain/records/assessment_question_rules.h"

namespace {

// Wraps QuestionOption::create with no image and the SVG flag off by default, so most options
// below are plain text or TeX.
QuestionOption option(const QString& text, const QString& imageUrl = {}, bool isSvg = false)
{
    return QuestionOption::create(text, imageUrl, isSvg);
}

QList<FigureLabel> triangleLabels()
{
    // Three labels A, B and C, as bold black text. If the array fails to parse, value_or
    // substitutes an empty array and the figure simply carries no labels.
    return JsonRecord::listOf<FigureLabel>(Json::parseArray(R"([
        {"id":"lbl_1","text":"A","x":13.0,"y":86.0,"color":"#000000","fontSize":18,"fontWeight":"bold","alignment":"right","isVisible":true},
        {"id":"lbl_2","text":"B","x":87.0,"y":86.0,"color":"#000000","fontSize":18,"fontWeight":"bold","alignment":"left","isVisible":true},
        {"id":"lbl_3","text":"C","x":57.5,"y":14.0,"color":"#000000","fontSize":18,"fontWeight":"bold","alignment":"center","isVisible":true}
    ])").value_or(JsonArray()));
}

} // namespace

AssessmentQuestion sampleQuestion(QuestionType type, const QString& figure)
{
    using T = QuestionType;
    AssessmentQuestion::Fields f;
    // Every sample shares grade 8 and 2 marks. Only the type code and the fields set in the
    // branches below differ.
    f.grade = 8;
    f.type = QuestionTypes::code(type);
    f.marks = 2;
    if (type == T::mcqSingle || type == T::mcqMulti) {
        f.descriptiveText = QStringLiteral("Use the figure of triangle $ABC$.");
        f.text = QStringLiteral("Which of these equal $\\frac{12}{3}$?");
        f.options = {option(QStringLiteral("$4$")), option(QStringLiteral("$\\sqrt{16}$"), figure, true),
                     option(QStringLiteral("$2^3$")), option(QStringLiteral("$\\frac{8}{2}$"))};
        // Answers are option indices written as strings. $4$, $\sqrt{16}$ and $\frac{8}{2}$ all
        // equal 12/3 = 4, so the multi-answer sample marks indices 0, 1 and 3 and leaves out $2^3
        // = 8$ at index 2. The single-answer sample keeps only 0.
        f.correctAnswers = type == T::mcqSingle ? QStringList{"0"} : QStringList{"0", "1", "3"};
        f.questionImage = figure;
        f.isSvg = true;
        f.svgLabels = triangleLabels();
    } else if (type == T::shortAnswer) {
        f.text = QStringLiteral("A rectangle is $5\\,\\text{cm}$ by $8\\,\\text{cm}$. Find its area.");
        // The stored answer 40 is 5 × 8, the rectangle's area from the text, and the suffix gives
        // its unit.
        f.correctAnswers = {QStringLiteral("40")};
        f.shortAnswerPrefix = QStringLiteral("Area =");
        f.shortAnswerSuffix = QStringLiteral("cm²");
        f.shortAnswerHint = QStringLiteral("Multiply the length by the width");
    } else if (type == T::ordering) {
        f.text = QStringLiteral("Arrange from smallest to largest.");
        f.options = {option(QStringLiteral("$-5$")), option(QStringLiteral("$0$")), option(QStringLiteral("$\\frac{1}{5}$")),
                     option(QStringLiteral("$8$"))};
        // The options are already listed from smallest to largest (−5, 0, 1/5, 8), so the answer
        // is the sequence QuestionStorage::sequenceAnswers gives for four items.
        f.correctAnswers = QuestionStorage::sequenceAnswers(4);
    } else if (type == T::matching) {
        f.text = QStringLiteral("Match each expression with its value.");
        f.options = {option(QStringLiteral("$5^2$")), option(QStringLiteral("$\\sqrt{64}$"), figure, true),
                     option(QStringLiteral("$16 \\div 2$"))};
        f.rightOptions = {option(QStringLiteral("25")), option(QStringLiteral("8")), option(QStringLiteral("8.0"))};
        // Right options line up with the left ones by position: 5² = 25, √64 = 8 and 16 ÷ 2 = 8.0.
        // The answer is therefore the plain sequence, here for three items; the two eights differ
        // only in how they are written.
        f.correctAnswers = QuestionStorage::sequenceAnswers(3);
    } else if (type == T::geometric) {
        f.text = QStringLiteral("Join $A$ to $B$ and $B$ to $C$.");
        f.questionImage = figure;
        f.isSvg = true;
        // Three nodes with ids, the third without a label. Their coordinates (15, 83.3), (85,
        // 83.3) and (57.5, 20) are the base vertices and apex of a 400 by 300 figure read as
        // percentages: for example, 60/400 = 15% and 250/300 = 83.3%.
        f.geometryNodes = {GeometryNode::create(QStringLiteral("n1734000000001"), QStringLiteral("A"), 15.0, 83.3, true),
                           GeometryNode::create(QStringLiteral("n1734000000002"), QStringLiteral("B"), 85.0, 83.3, false),
                           GeometryNode::create(QStringLiteral("n1734000000003"), QString(), 57.5, 20.0, false)};
        f.geometryLinesCount = 2;
        // Each answer joins two node ids with a hyphen, one per line to draw: A to B, then B to C.
        // There are two such answers, matching geometryLinesCount.
        f.correctAnswers = {QStringLiteral("n1734000000001-n1734000000002"), QStringLiteral("n1734000000002-n1734000000003")};
    } else if (type == T::matrixMcq) {
        f.text = QStringLiteral("Mark each number as prime or composite.");
        f.options = {option(QStringLiteral("13")), option(QStringLiteral("16")), option(QStringLiteral("$3^2$"))};
        f.rightOptions = {option(QStringLiteral("Prime")), option(QStringLiteral("Composite"))};
        // Each left option picks a column by index: 13 is prime (0), while 16 and $3^2 = 9$ are
        // composite (1).
        f.correctAnswers = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("1")};
    } else if (type == T::matrixInput) {
        f.text = QStringLiteral("Complete the table for $y = 3x$.");
        const auto row = [](const QString& x, const QString& y, bool input) {
            // Each row becomes option text through QuestionStorage::matrixRowText, from an x cell
            // and a y cell; the flag passed with y marks it as an input.
            return option(QuestionStorage::matrixRowText({MatrixCell::create(x), MatrixCell::create(y, input)}));
        };
        // The first two rows ask for y and the third shows 9 filled in. The answers 3 and 6 follow
        // y = 3x for x = 1 and x = 2.
        f.options = {row("1", "3", true), row("2", "6", true), row("3", "9", false)};
        f.rightOptions = {option(QStringLiteral("$x$")), option(QStringLiteral("$y$"))};
        f.correctAnswers = {QStringLiteral("3"), QStringLiteral("6")};
    } else if (type == T::equation) {
        f.text = QStringLiteral("Solve $3x + 2 = 17$ step by step.");
        // Each [INPUT:n] marker carries its value, and correctAnswers repeats the values in order:
        // 3x = 17 − 2 = 15, then x = 15 ÷ 3 = 5.
        f.options = {option(QStringLiteral("$3x = [INPUT:15]$")), option(QStringLiteral("$x = [INPUT:5]$"))};
        f.correctAnswers = {QStringLiteral("15"), QStringLiteral("5")};
    } else if (type == T::statementDropdown) {
        f.text = QStringLiteral("Complete each statement.");
        // Each SELECT marker lists its choices and, after the last colon, the right one, which
        // correctAnswers repeats in order: −4.4 lies below 1.2, and 3/3 is equal to 1.
        f.options = {option(QStringLiteral("$-4.4$ is [SELECT:above,below:below] $1.2$ on the number line.")),
                     option(QStringLiteral("$\\frac{3}{3}$ is [SELECT:less than,equal to,greater than:equal to] $1$."))};
        f.correctAnswers = {QStringLiteral("below"), QStringLiteral("equal to")};
    } else {
        // Any type not handled above lands here: a dropdown inside the text, over the labelled
        // figure, with the same three choices also given as options and right as the answer.
        f.text = QStringLiteral("The angle at the foot of the height is [SELECT:acute,right,obtuse:right].");
        f.questionImage = figure;
        f.isSvg = true;
        f.svgLabels = triangleLabels();
        f.options = {option(QStringLiteral("acute")), option(QStringLiteral("right")), option(QStringLiteral("obtuse"))};
        f.correctAnswers = {QStringLiteral("right")};
    }
    AssessmentQuestion question = AssessmentQuestion::write(f);
    // The id is render- plus the lowercased type code, so each type's sample gets an id that
    // differs from the others and is the same on every run.
    question.setId(QStringLiteral("render-") + QuestionTypes::code(type).toLower());
    return question;
}
