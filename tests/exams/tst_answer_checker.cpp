/*
 * Checks the answer-checking layer with Qt Test data tables: text normalisation before evaluation,
 * the expression parser and its evaluation, the per-point variable values used to compare
 * expressions, two-way equivalence with the unreduced-fraction hint, and grading of whole answer
 * lists by question type. Each test slot X has an X_data slot that fills a table. QTest runs X
 * once per row, and QFETCH reads that row's columns by name. Rows carry readable names, so a
 * failure reports which case broke.
 */
#include "domain/checking/answer_equivalence.h"
#include "domain/checking/answer_grading.h"
#include "domain/checking/answer_normalization.h"
#include "domain/checking/math_expression.h"

#include <QTest>

#include <array>
#include <cmath>
#include <string>

using namespace AnswerChecker;

// Registers Grading with the meta-type system so it can be a column type in grading_data and can
// be read back with QFETCH.
Q_DECLARE_METATYPE(AnswerChecker::Grading)

namespace {

// Expected result for an answer that is simply right or wrong; hintPosition -1 is the value
// grading() expects when no entry earns the simplify hint.
Grading graded(bool correct) { return {Grading::Outcome::Graded, correct, -1}; }
// Expected result when the value is right but an entry should be simplified; position is that
// entry's index in the answer list, so 0 for a short answer and 1 for the second blank of an
// equation.
Grading hintAt(int position) { return {Grading::Outcome::SimplifyHint, false, position}; }

} // namespace

// Run by QTEST_APPLESS_MAIN; every private slot is a test function, and a slot named X_data
// supplies the rows for slot X.
class AnswerCheckerTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // One table of answer pairs: whether they are equivalent (in both
    // orders), and whether the first, as the student's, against the second,
    // as the correct one, is sent back as an unreduced fraction.
    void equivalence_data()
    {
        // Column names must match the QFETCH names in equivalence(); types must match too, or the
        // fetch fails at run time.
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("equivalent");
        QTest::addColumn<bool>("hint");
        // hint defaults to false, so only rows that expect the simplify hint pass a fifth
        // argument; fromUtf8 keeps TeX backslashes and any non-ASCII text as written.
        const auto row = [](const char* name, const char* a, const char* b, bool equivalent, bool hint = false) {
            QTest::newRow(name) << QString::fromUtf8(a) << QString::fromUtf8(b) << equivalent << hint;
        };
        row("same value, other form", "2x+1", "1+2*x", true);
        row("TeX fraction and decimal", "$\\frac{1}{2}$", "0.5", true);
        row("power and product", "x^2", "x*x", true);
        row("power and double differ", "x^2", "2x", false);
        row("letter case", "X+1", "x+1", true);
        // 2/4 has the same value as 1/2, so the pair is equivalent, but as the student's text it
        // is still flagged as unreduced.
        row("2/4 for 1/2 is unreduced", "2/4", "1/2", true, true);
        row("0.5 for 1/2 is unreduced", "0.5", "1/2", true, true);
        // The hint has a direction: a fraction given where a decimal is stored gets none, while
        // the decimal given for the fraction does.
        row("1/2 for 0.5 is right", "1/2", "0.5", true);
        // Normalisation turns sqrt(4) into sqrt*(4), the product of a name and 4, which is not 2
        // at the sampled values.
        row("a function name is cut from its bracket", "sqrt(4)", "2", false);
        row("same words", "Above", "above", true);
        row("integers", "12", "12.0", true);
        row("TeX times", "3\\times 4", "12", true);
        // 6 divided by 4 equals 1.5, and the student's form is also expected to be reported as an
        // unreduced fraction.
        row("TeX division", "6\\div 4", "1.5", true, true);
        row("brackets", "\\left(x+1\\right)^{2}", "(x+1)*(x+1)", true);
        row("three variables", "a(b+c)", "ab+ac", false);  // "ab" is one name
        row("three variables, products written", "a*(b+c)", "a*b+a*c", true);
        row("sum in either order", "x+y+z", "z+y+x", true);
        row("unparsable", "x_1", "x_1 ", true);  // equal once normalised
        row("unparsable differs", "x_1", "x_2", false);
        // 0.1+0.2 is not exactly 0.3 in doubles; a tolerance absorbs that, while a difference of
        // one millionth, as in the next row, is larger than it.
        row("tolerance", "0.1+0.2", "0.3", true);
        row("outside tolerance", "1", "1.000001", false);
        // A text in $ signs is read as its content, TeX or not.
        row("dollars around plain math", "$2x+1$", "2x+1", true);
        row("dollars around a number", "$0.5$", "1/2", true, true);
        // Every variable takes its own value.
        row("two letters differ", "x", "y", false);
        row("shifted by one differ", "x+1", "y+1", false);
        row("two words differ", "above", "below", false);
        row("swapped operands", "x-y", "y-x", false);
        row("quotient of two variables", "x/y", "1/(y/x)", true);
        // \pi is a factor.
        row("two pi", "2\\pi", "6.283185307179586", true);
        row("pi after a variable", "r\\pi", "\\pi r", true);
        row("pi squared", "\\pi^{2}", "9.869604401089358", true);
        // \cdot is a product.
        row("cdot with a variable", "2\\cdot x", "2x", true);
        row("cdot between numbers", "3\\cdot 4", "12", true);
        // Fractions and powers inside each other, as the math keyboard writes them.
        row("power in a fraction", "\\frac{x^{2}}{2}", "x^2/2", true);
        row("fraction in a power", "2^{\\frac{1}{2}}", "2^0.5", true);
        row("power of a power", "2^{3^{2}}", "512", true);
        row("nested fractions", "\\frac{1}{\\frac{1}{x}}", "x", true);
        // Values that are not numbers.
        row("two infinities", "1/0", "2/0", false);
        row("same text of nothing", "0/0", "0/0", true);
        // With variables: a point where neither side has a value is passed
        // over, one where only one side has a value tells them apart, and
        // some point must compare two numbers.
        row("no value anywhere against a number", "0/0x", "5", false);
        row("no value anywhere against an expression", "0/0x", "2x+1", false);
        row("no value anywhere on either side", "0/0x", "0/0y", false);
        // At a sample point with a negative x, the left side has no real value while x has one, so
        // the answers differ; the next row is undefined at the same points on both sides and
        // agrees where both are defined.
        row("no real value at one point on one side", "x^0.5*x^0.5", "x", false);
        row("no real value at the same point on both", "x^{\\frac{1}{2}}", "x^0.5", true);
        row("infinity against a number", "x/0", "x", false);
        row("the same infinity everywhere", "x/0", "2x/0", false);
        // Relations between variables that hold nowhere but on a line.
        row("three sums against a triple", "a+b+c", "3b", false);
        row("box edges", "l+w+h", "3l", false);
        row("a mean", "(a+c)/2", "b", false);
        row("steps of a progression", "x-y", "y-z", false);
        row("pairs of sums", "a+d", "b+c", false);
        row("a product over a progression", "b(a+c)", "2b^2", false);
        row("six in a balance", "a-b+c-d+e-f", "0", false);
        row("six against a multiple", "a+b+c+d+e+f", "6c", false);
        row("three against three others", "u+v+w", "x+y+z", false);
        // Reordering terms or multiplying out a common factor keeps true identities equal across
        // six variables.
        row("six in another order", "a+b+c+d+e+f", "f+e+d+c+b+a", true);
        row("six, a common factor", "2(a+b+c)-(d+e+f)", "2a+2b+2c-d-e-f", true);
        // Decimals too small for a double are 0, not infinity.
        row("underflow", (std::string("0.") + std::string(400, '0') + "1").c_str(), "0", true);
        row("underflow in an expression", (std::string("x+0.") + std::string(400, '0') + "1").c_str(), "x", true);
        // A digit run too long for a whole number gives no hint.
        row("overflow", "10000000000000000000/20000000000000000000", "1/2", true, false);
    }

    void equivalence()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, equivalent);
        QFETCH(bool, hint);
        // Equivalence must be symmetric, so each row is checked in both orders.
        QCOMPARE(areAnswersEquivalent(a, b), equivalent);
        QCOMPARE(areAnswersEquivalent(b, a), equivalent);
        // The hint is asked in one direction only, a as the student's answer against b as the
        // correct one, because 0.5 for 1/2 is hinted while 1/2 for 0.5 is not.
        QCOMPARE(isUnsimplifiedFraction(a, b), hint);
    }

    void normalization_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("normalized");
        // Blanks are dropped, letters lowered, and a * is put between a number, name or closing
        // bracket and whatever term follows it.
        QTest::newRow("blanks, case, products") << " 2 X + 3(Y) " << "2*x+3*(y)";
        QTest::newRow("brackets next to each other") << "(a)(b)c" << "(a)*(b)*c";
        // Function names get no special treatment: sqrt is a name times its bracket, which is why
        // sqrt(4) never equals 2.
        QTest::newRow("function name") << "sqrt(4)" << "sqrt*(4)";
        QTest::newRow("dollars") << "$ 2x $" << "2*x";
        // \frac{a}{b} becomes ((a)/(b)), so a fraction stays one factor inside any product, power
        // or other fraction.
        QTest::newRow("fraction") << "\\frac{1}{2}" << "((1)/(2))";
        QTest::newRow("mixed number is a product") << "2\\frac{1}{2}" << "2*((1)/(2))";
        // \pi becomes a bracketed decimal constant, multiplied into its neighbour like any other
        // factor.
        QTest::newRow("pi") << "2\\pi" << "2*(3.14159265358979323846)";
        QTest::newRow("cdot") << "x \\cdot y" << "x*y";
        // \sqrt has no rewrite: only the command goes, and the braces left behind are text the
        // parser refuses.
        QTest::newRow("square root keeps its braces") << "\\sqrt{x}" << "{x}";
        // A command with no rewrite loses only its backslash, so \, leaves a bare comma that the
        // parser refuses.
        QTest::newRow("left over backslash") << "a\\,b" << "a,b";
        QTest::newRow("nested") << "\\frac{\\left(x+1\\right)^{2}}{2}" << "(((x+1)^(2))/(2))";
        QTest::newRow("powers in powers") << "2^{x^{y^{2}}}" << "2^(x^(y^(2)))";
        QTest::newRow("fractions in fractions") << "\\frac{\\frac{a}{b}}{\\frac{c}{d}}" << "((((a)/(b)))/(((c)/(d))))";
        // Once a root leaves braces inside a \frac, that \frac is no longer rewritten, yet the
        // ^{2} after it still becomes ^(2).
        QTest::newRow("a root's braces stop what is around them") << "\\frac{\\sqrt{x}}{2}^{2}" << "{{x}}{2}^(2)";
        QTest::newRow("an empty group is not rewritten") << "x^{}" << "x^{}";
        // \frac is rewritten only with two braced groups; with one, just the command is removed.
        QTest::newRow("a numerator without its denominator") << "\\frac{1}2" << "{1}2";
    }

    void normalization()
    {
        QFETCH(QString, text);
        QFETCH(QString, normalized);
        // The output is compared as exact text, so every added bracket and * matters.
        QCOMPARE(normalizeAnswerStringForEval(text), normalized);
    }

    void parser_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("parses");
        // value is read only when parses is true; NaN rows are checked with isnan in parser(),
        // because NaN never compares equal.
        QTest::addColumn<double>("value");
        const double nan = std::nan("");
        // -2^2 is -(2^2) = -4: the power binds tighter than the sign.
        QTest::newRow("unary minus looser than power") << "-2^2" << true << -4.0;
        // Powers group to the right: 2^3^2 = 2^(3^2) = 2^9 = 512, whereas grouping to the left
        // gives 64, as the next grouped row shows.
        QTest::newRow("power to the right") << "2^3^2" << true << 512.0;
        QTest::newRow("negative exponent") << "2^-1" << true << 0.5;
        QTest::newRow("grouped power") << "(2^3)^2" << true << 64.0;
        // A minus right after an operator is a sign, so 2*-3 = -6; two signs in a row cancel.
        QTest::newRow("minus after an operator") << "2*-3" << true << -6.0;
        QTest::newRow("double minus") << "--2" << true << 2.0;
        // Division and subtraction group to the left: ((8/4)/2)-1-1 = 1-1-1 = -1.
        QTest::newRow("left to right") << "8/4/2-1-1" << true << -1.0;
        // A point may start or end a number: 1.25 + 0.75 + 2 = 4; a lone point or two points in
        // one number are refused.
        QTest::newRow("decimals") << "1.25+.75+2." << true << 4.0;
        // Division follows IEEE doubles: 1/0 gives infinity and 0/0 gives NaN rather than a parse
        // failure.
        QTest::newRow("division by zero") << "1/0" << true << qInf();
        QTest::newRow("nothing over nothing") << "0/0" << true << nan;
        // 1/3 is not an integer exponent, and a negative base to such a power has no real value,
        // so the result is NaN, not -2.
        QTest::newRow("root of a negative") << "(-8)^(1/3)" << true << nan;
        // The parser reads only normalised text: implicit products, blanks, a leading plus,
        // function calls, commas and non-ASCII letters are refused, which is why normalisation
        // inserts the * first.
        QTest::newRow("implicit product") << "2x" << false << 0.0;
        QTest::newRow("blank") << "2 + 1" << false << 0.0;
        QTest::newRow("unary plus") << "+5" << false << 0.0;
        QTest::newRow("missing operand") << "2+" << false << 0.0;
        QTest::newRow("two points") << "1.2.3" << false << 0.0;
        QTest::newRow("lone point") << "." << false << 0.0;
        QTest::newRow("unclosed bracket") << "(1+2" << false << 0.0;
        QTest::newRow("function call") << "sqrt(4)" << false << 0.0;
        QTest::newRow("comma") << "2,5" << false << 0.0;
        QTest::newRow("other letters") << "2π" << false << 0.0;
        QTest::newRow("empty") << "" << false << 0.0;
        // Length alone is no limit: 100000 terms joined by + parse and sum to 100000, while 5000
        // nested brackets or a 5000-level power tower are refused for their depth.
        QTest::newRow("very long chain") << QStringList(100000, QStringLiteral("1")).join(u'+') << true << 100000.0;
        QTest::newRow("too deep") << QString(5000, u'(') + u'1' + QString(5000, u')') << false << 0.0;
        QTest::newRow("long power tower") << QStringList(5000, QStringLiteral("1")).join(u'^') << false << 0.0;
        // 400 zeros after the point put the value below the smallest double, so it evaluates to 0;
        // 1 with 400 zeros evaluates to infinity.
        QTest::newRow("too small for a double") << QStringLiteral("0.") + QString(400, u'0') + u'5' << true << 0.0;
        QTest::newRow("too large for a double") << QStringLiteral("1") + QString(400, u'0') << true << qInf();
    }

    void parser()
    {
        QFETCH(QString, text);
        QFETCH(bool, parses);
        QFETCH(double, value);
        // Rows with no variables are expected to evaluate with no values, so the result is
        // dereferenced without a check.
        const std::optional<MathExpression> expression = MathExpression::parse(text);
        QCOMPARE(expression.has_value(), parses);
        if (!parses)
            return;
        const double result = *expression->evaluate();
        if (std::isnan(value))
            QVERIFY(std::isnan(result));
        else
            QCOMPARE(result, value);
    }

    void variables()
    {
        // variables() lists each name once, even when repeated or bracketed as (yy); evaluate()
        // takes its values in that same order.
        const std::optional<MathExpression> expression = MathExpression::parse(u"x*yy+x^z-(yy)");
        QVERIFY(expression);
        QCOMPARE(expression->variables(), QStringList({"x", "yy", "z"}));
        QSet<QString> names{QStringLiteral("w")};
        // findVariables adds to the given set without clearing it, so w is kept.
        findVariables(*expression, names);
        QCOMPARE(names, QSet<QString>({"w", "x", "yy", "z"}));
        // Two values for three names give no result rather than a value with z left out.
        QVERIFY(!expression->evaluate(std::array{1.0, 2.0}));  // z unbound
        // With x = 2, yy = 3, z = 2: 2*3 + 2^2 - 3 = 6 + 4 - 3 = 7.
        QCOMPARE(*expression->evaluate(std::array{2.0, 3.0, 2.0}), 2 * 3 + 4 - 3.0);

        // A value for every name at every point, its own, near the point's centre.
        QSet<double> values;
        // 26 letters plus the word area, at each of 3 points, make 81 values; a set of size 81
        // shows that no two coincide, and each lies within 0.4 of its point's centre.
        for (int point = 0; point < 3; ++point) {
            for (char16_t letter = u'a'; letter <= u'z'; ++letter) {
                const double v = variableValue(QString(QChar(letter)), point);
                QVERIFY(std::fabs(v - pointCentres[size_t(point)]) <= 0.4);
                values.insert(v);
            }
            values.insert(variableValue(u"area", point));
        }
        QCOMPARE(values.size(), 81);
    }

    // No relation with small whole coefficients between up to six variables
    // holds at all three points, so no two answers that differ by one are
    // taken for the same.
    void noLinearRelationHoldsAtEveryPoint_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::newRow("a to f") << QStringList{"a", "b", "c", "d", "e", "f"};
        QTest::newRow("x y z l w h") << QStringList{"x", "y", "z", "l", "w", "h"};
        QTest::newRow("words") << QStringList{"area", "base", "height", "r", "pi", "n"};
    }

    // Reads code in base 7, one digit per variable, each digit minus 3 giving a coefficient in
    // -3..3; code 1, for example, has digits 1,0,0,0,0,0 and gives -2,-3,-3,-3,-3,-3.
    void noLinearRelationHoldsAtEveryPoint()
    {
        QFETCH(QStringList, names);
        std::array<double, 6> coefficient{};
        const int range = 3;   // -3 … 3
        int combinations = 0;
        for (int code = 1; code < 7 * 7 * 7 * 7 * 7 * 7; ++code) {
            bool allZero = true;
            for (int k = 0, rest = code; k < 6; ++k, rest /= 7) {
                coefficient[size_t(k)] = rest % 7 - range;
                allZero = allZero && coefficient[size_t(k)] == 0;
            }
            // Only code 58824, whose six digits are all 3, gives the all-zero vector, which holds
            // trivially and is skipped.
            if (allZero)
                continue;
            bool cancelsEverywhere = true;
            // A combination counts as a relation only if it cancels at all three points; the loop
            // stops at the first point where it does not.
            for (int point = 0; point < 3 && cancelsEverywhere; ++point) {
                double sum = 0;
                for (int k = 0; k < 6; ++k)
                    sum += coefficient[size_t(k)] * variableValue(names[k], point);
                // The margin is 100 times the equivalence tolerance, so near-cancellations fail
                // too, not only exact ones.
                cancelsEverywhere = std::fabs(sum) <= 100 * tolerance;
            }
            QVERIFY2(!cancelsEverywhere, qPrintable(QStringLiteral("combination %1").arg(code)));
            ++combinations;
        }
        // Codes run from 1 to 7^6 - 1, less the one all-zero code, so 7^6 - 2 combinations must
        // all be checked.
        QCOMPARE(combinations, 7 * 7 * 7 * 7 * 7 * 7 - 2);
    }

    // Answers nested past what the parser reads are refused, never a hang or
    // a crash (how long they take is measured in bench/answer_checking).
    void deepAnswersAreRefused_data()
    {
        QTest::addColumn<QString>("answer");
        QString powers, fractions;
        // 12000 nested groups, built the way the math keyboard writes them: four characters per
        // power level and nine per fraction level.
        for (int i = 0; i < 12000; ++i) {
            powers += QStringLiteral("x^{");
            fractions += QStringLiteral("\\frac{1}{");
        }
        QTest::newRow("powers") << powers + u'2' + QString(12000, u'}');
        QTest::newRow("fractions") << fractions + u'x' + QString(12000, u'}');
        QTest::newRow("parentheses") << QString(100000, u'(') + u'1' + QString(100000, u')');
    }

    void deepAnswersAreRefused()
    {
        QFETCH(QString, answer);
        // The deep text must be refused at all three entry points: equivalence, the hint and
        // grading as a short answer.
        QVERIFY(!areAnswersEquivalent(answer, u"1"));
        QVERIFY(!isUnsimplifiedFraction(answer, u"1"));
        // gradeAnswer takes the type as an enum here; grading() below reaches it through fromCode
        // with the stored text codes.
        QCOMPARE(gradeAnswer(QuestionType::shortAnswer, {answer}, {QStringLiteral("1")}).correct, false);
    }

    void grading_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("correct");
        QTest::addColumn<Grading>("grading");
        // The expected Grading is passed whole, so Grading{} can stand for the default-built
        // result.
        const auto row = [](const char* name, const char* type, QStringList answers, QStringList correct,
                            Grading grading) {
            QTest::newRow(name) << QString::fromLatin1(type) << answers << correct << grading;
        };
        // No answers at all give the default-built Grading, unlike one empty entry, which is
        // graded wrong in the next rows.
        row("nothing answered", "SHORT_ANSWER", {}, {"5"}, Grading{});
        row("short answer equivalent to the second", "SHORT_ANSWER", {"1+x"}, {"5", "x+1"}, graded(true));
        row("short answer emptied", "SHORT_ANSWER", {""}, {"5"}, graded(false));
        // Entry 0, the only one, earns the simplify hint.
        row("short answer unreduced", "SHORT_ANSWER", {"2/4"}, {"1/2"}, hintAt(0));
        row("short answer as a decimal", "SHORT_ANSWER", {"0.5"}, {"1/2"}, hintAt(0));
        // No hint when the student's text matches another accepted answer exactly.
        row("short answer written as one of the accepted", "SHORT_ANSWER", {"0.5"}, {"1/2", "0.5"}, graded(true));
        row("short answer without correct answers", "SHORT_ANSWER", {"2/4"}, {}, graded(false));
        row("single choice", "MCQ_SINGLE", {"2"}, {"2", "0"}, graded(true));
        // Choice types compare option indices as text, so 02 is not 2.
        row("single choice compares texts", "MCQ_SINGLE", {"02"}, {"2"}, graded(false));
        row("single choice without correct answers", "MCQ_SINGLE", {"0"}, {}, graded(false));
        row("multi choice in another order", "MCQ_MULTI", {"2", "0"}, {"0", "2"}, graded(true));
        // Multi choice compares sets: order and duplicate ticks do not matter, but a missing or
        // extra index fails.
        row("multi choice ticked twice", "MCQ_MULTI", {"0", "2", "0"}, {"0", "2"}, graded(true));
        row("multi choice missing one", "MCQ_MULTI", {"0"}, {"0", "2"}, graded(false));
        row("multi choice with an extra", "MCQ_MULTI", {"0", "2", "3"}, {"0", "2"}, graded(false));
        // Geometric answers also compare as sets of texts, order aside.
        row("geometric as sets", "GEOMETRIC", {"B-C", "A-B"}, {"A-B", "B-C"}, graded(true));
        row("ordering", "ORDERING", {"0", "1", "2"}, {"0", "1", "2"}, graded(true));
        row("ordering out of place", "ORDERING", {"1", "0", "2"}, {"0", "1", "2"}, graded(false));
        row("matching of another length", "MATCHING", {"0", "1"}, {"0", "1", "2"}, graded(false));
        // One unanswered row in a matrix choice fails the whole answer.
        row("matrix choice with a row unanswered", "MATRIX_MCQ", {"1", ""}, {"1", "0"}, graded(false));
        row("matrix input equivalent", "MATRIX_INPUT", {"1/2", "2x"}, {"0.5", "x*2"}, graded(true));
        row("matrix input unreduced", "MATRIX_INPUT", {"2/4", "3"}, {"1/2", "3"}, hintAt(0));
        row("equation with nothing typed", "EQUATION", {"", ""}, {"3", "4"}, graded(false));
        // The second blank, index 1, is the unreduced one, so the hint points there.
        row("equation unreduced in the second blank", "EQUATION", {"3", "6/8"}, {"3", "3/4"}, hintAt(1));
        row("equation of another length", "EQUATION", {"6/8"}, {"3/4", "1"}, graded(false));
        // Statement choices ignore case and leading blanks and never give the hint, even for an
        // unreduced fraction whose value is right.
        row("statement choice in other case", "STATEMENT_DROPDOWN", {" Greater"}, {"greater"}, graded(true));
        row("statement choice never hinted", "STATEMENT_DROPDOWN", {"2/4"}, {"1/2"}, graded(true));
        // Inline choices compare as expressions, so 0.5 matches the TeX fraction one half.
        row("inline choice as a decimal", "INLINE_SELECT", {"0.5"}, {"\\frac{1}{2}"}, graded(true));
        // A type code outside the known set grades wrong even when the texts match.
        row("unknown type", "TRUE_FALSE", {"True"}, {"True"}, graded(false));
    }

    void grading()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, correct);
        QFETCH(Grading, grading);
        const Grading result = gradeAnswer(QuestionTypes::fromCode(type), answers, correct);
        // Each Grading field is compared on its own, so a failure names the field that differs.
        QCOMPARE(int(result.outcome), int(grading.outcome));
        QCOMPARE(result.correct, grading.correct);
        QCOMPARE(result.hintPosition, grading.hintPosition);
    }
};

// Builds no application object; none of these checks creates a widget.
QTEST_APPLESS_MAIN(AnswerCheckerTest)
#include "tst_answer_checker.moc"
