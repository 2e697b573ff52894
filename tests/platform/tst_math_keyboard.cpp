/*
 * Tests MathFieldController's editing of a formula from typed characters, arrow and edit keys, and
 * keypad presses, checked through the TeX it writes. play() drives a controller from a compact key
 * string, and texOf runs it on a fresh controller. Further tests cover reading TeX back with
 * fromTex, the bound on nesting, and a seeded random walk over the keypad in which every
 * intermediate formula must read back equal and rewrite identically. The last test feeds keypad
 * output to AnswerChecker.
 */
#include "platform/math_keyboard/math_field_controller.h"
#include "widgets/math_keyboard/math_keypad.h"
#include "platform/math_keyboard/math_tex.h"
#include "platform/tex/tex_parser.h"
#include "domain/checking/answer_equivalence.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

using namespace MathKeyboard;

namespace {

// Plays a key sequence on `c`. Characters are typed; "[name]" presses the
// keypad key of that name; these stand for the other keys:
//   ‹ › ↑ ↓ ⇤ ⇥   Left, Right, Up, Down, Home, End
//   « »           Shift+Left, Shift+Right
//   ⌫ ⌦           Backspace, Delete
//   ↶ ↷           undo, redo
void play(MathFieldController& c, const QString& keys)
{
    // Walks the string one UTF-16 unit at a time; every special key is a single BMP character, so
    // one unit is one key.
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QChar k = keys[i];
        if (k == u'[') {
            const qsizetype close = keys.indexOf(u']', i);
            const QString name = keys.mid(i + 1, close - i - 1);
            // Finds the keypad entry with this exact name. A failed QVERIFY2 here returns from
            // play only, but the test is still recorded as failed.
            const auto& all = MathKeypad::keys();
            const auto key = std::find_if(all.begin(), all.end(), [&](const auto& entry) { return entry.name == name; });
            QVERIFY2(key != all.end(), qPrintable(name));
            key->press(c);
            // Jumps to the closing bracket; the loop's increment then moves past it.
            i = close;
            continue;
        }
        switch (k.unicode()) {
        case u'‹': c.moveLeft(); break;
        case u'›': c.moveRight(); break;
        case u'↑': c.moveUp(); break;
        case u'↓': c.moveDown(); break;
        case u'⇤': c.moveHome(); break;
        case u'⇥': c.moveEnd(); break;
        case u'«': c.moveLeft(true); break;
        case u'»': c.moveRight(true); break;
        case u'⌫': c.backspace(); break;
        case u'⌦': c.deleteForward(); break;
        case u'↶': c.undo(); break;
        case u'↷': c.redo(); break;
        // Any other character is typed. typeCharacter returns false for a character it refuses,
        // and that fails the test.
        default: QVERIFY2(c.typeCharacter(k), qPrintable(QString(k)));
        }
    }
}

// Uses a new controller each time so no content or undo history carries over between rows.
QString texOf(const QString& keys)
{
    MathFieldController c;
    play(c, keys);
    return c.tex();
}

} // namespace

class MathKeyboardTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Worked cases: in "x^2+1" the +1 stays in the exponent, while "x^2›+1" leaves the exponent
    // first. In "1/2›⌫⌫⌫" the first backspace re-enters the fraction, the second deletes the 2,
    // and the third removes the now empty fraction, giving "1". In "12↶↶3↶↷" both digits are
    // undone, the 3 is typed, undone and redone, giving "3".
    void keySequences_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("tex");
        const auto row = [](const char* name, const char* keys, const char* tex) {
            QTest::newRow(name) << QString::fromUtf8(keys) << QString::fromUtf8(tex);
        };
        row("slash makes a fraction of what precedes", "1/2", "\\frac{1}{2}");
        row("slash alone", "/", "\\frac{}{}");
        row("slash stops at an operator", "1+2/3", "1+\\frac{2}{3}");
        row("slash takes powers and products along", "2x^2›/4", "\\frac{2x^{2}}{4}");
        row("slash takes parentheses whole", "(x+1)/2", "\\frac{\\left(x+1\\right)}{2}");
        row("caret opens an exponent", "x^2+1", "x^{2+1}");
        row("right arrow leaves the exponent", "x^2›+1", "x^{2}+1");
        row("a second power gets its own base", "x^2›^3", "x^{2}{}^{3}");
        row("power with nothing before it", "^2", "{}^{2}");
        row("subscript then power", "x_1›^2", "x_{1}^{2}");
        row("star is a product", "2*x", "2\\cdot x");
        row("parentheses", "(x+1)^2", "\\left(x+1\\right)^{2}");
        row("open parenthesis", "(x", "\\left(x\\right)");
        row("closing without opening", "x)", "x");
        row("decimals and minus", "-3.5", "-3.5");
        row("backspace steps into a fraction", "1/2›⌫", "\\frac{1}{2}");
        row("backspace inside the denominator", "1/2›⌫⌫", "\\frac{1}{}");
        row("backspace on an empty denominator undoes the slash", "1/2›⌫⌫⌫", "1");
        row("backspace at the numerator's start takes the fraction apart", "1/2‹‹‹⌫", "12");
        row("delete forward", "12‹‹⌦", "2");
        row("delete at the end of a numerator", "1/2‹‹⌦", "12");
        row("backspace on an empty root", "[key-sqrt]⌫", "");
        row("up to the numerator", "1/2↑3", "\\frac{13}{2}");
        row("down to the denominator", "/1↓2", "\\frac{1}{2}");
        row("home and end", "23⇤1⇥4", "1234");
        row("selection replaced", "abc⇤»»9", "9c");
        row("selection wrapped in parentheses", "x+1⇤»»»(", "\\left(x+1\\right)");
        row("selection becomes a numerator", "x+1⇤»»»/", "\\frac{x+1}{}");
        row("shift at a row's end takes the structure", "1+x^2«««7", "1+7");
        row("undo and redo", "12↶↶3↶↷", "3");
        row("keypad root", "[key-sqrt]x›+1", "\\sqrt{x}+1");
        row("keypad square", "x[key-squared]", "x^{2}");
        row("keypad power", "2[key-power]n", "2^{n}");
        row("keypad fraction", "[key-frac]1›x", "\\frac{1}{x}");
        row("keypad times writes cdot", "3[key-times]x", "3\\cdot x");
        row("keypad pi before a letter", "[key-pi]r[key-squared]", "\\pi r^{2}");
        row("keypad divide", "6[key-divide]4", "6\\div 4");
        row("keypad arrows and backspace", "12[key-left][key-backspace][key-right]3", "23");
        row("keypad parentheses", "[key-open]x[key-plus]1[key-close][key-squared]", "\\left(x+1\\right)^{2}");
    }

    // Compares the full TeX, so a change in spacing or bracing fails it too.
    void keySequences()
    {
        QFETCH(QString, keys);
        QFETCH(QString, tex);
        QCOMPARE(texOf(keys), tex);
    }

    void selectionCoversWholeStructures()
    {
        MathFieldController c;
        play(c, QStringLiteral("1+2/3"));  // caret in the denominator
        c.moveLeft(true);                   // selects the 3
        QCOMPARE(c.selectedTex(), QStringLiteral("3"));
        c.moveLeft(true);                   // at the row's start: the whole fraction
        QCOMPARE(c.selectedTex(), QStringLiteral("\\frac{2}{3}"));
        c.moveLeft(true);
        QCOMPARE(c.selectedTex(), QStringLiteral("+\\frac{2}{3}"));
        c.deleteSelection();
        QCOMPARE(c.tex(), QStringLiteral("1"));
    }

    void reportsTexAfterEveryChange()
    {
        MathFieldController c;
        // Each emission carries the new TeX as its first argument.
        QSignalSpy reported(&c, &MathFieldController::texChanged);
        play(c, QStringLiteral("1/2‹"));
        QCOMPARE(reported.size(), 3);  // two characters and the slash; the arrow changes nothing
        QCOMPARE(reported.last().first().toString(), QStringLiteral("\\frac{1}{2}"));
        c.backspace();  // at the denominator's start: the fraction comes apart
        QCOMPARE(reported.last().first().toString(), QStringLiteral("12"));
    }

    // Each unit adds one level of nesting when played once.
    void nestingIsBounded_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::newRow("parentheses") << "(";
        QTest::newRow("powers") << "x^";
        QTest::newRow("subscripted powers") << "x_y^";
        QTest::newRow("fractions") << "/";
        QTest::newRow("roots") << "[key-sqrt]";
    }

    // However deep a student nests, the TeX stays within what the typesetter reads.
    void nestingIsBounded()
    {
        // play fails on any character that typeCharacter refuses. So after 60 units, these keys
        // must still be accepted at the limit, only without nesting the formula any deeper.
        QFETCH(QString, unit);
        MathFieldController c;
        for (int i = 0; i < 60; ++i)
            play(c, unit);
        QCOMPARE(nestingDepth(c.formula()), maxNesting);
        // The typesetter's parser and fromTex must both accept what the capped formula writes.
        QVERIFY2(Tex::parse(c.tex()).ok(), qPrintable(Tex::parse(c.tex()).error->message));
        QVERIFY(fromTex(c.tex()).ok());
    }

    // Row names are the input TeX. "a^2_1" is rewritten with the subscript first, and the thin
    // space in "2 \, x" is dropped. "{x}^{2}" is read but "{ab}^2" is refused, because its braced
    // base holds more than one item.
    void readingTex_data()
    {
        QTest::addColumn<QString>("tex");
        QTest::addColumn<QString>("written");  // empty: not readable
        const auto row = [](const char* tex, const char* written) {
            QTest::newRow(tex) << QString::fromUtf8(tex) << QString::fromUtf8(written);
        };
        row("\\frac12", "\\frac{1}{2}");
        row("\\dfrac{a}{b}", "\\frac{a}{b}");
        row("x^2", "x^{2}");
        row("{x}^{2}", "x^{2}");
        row("(x+1)^2", "\\left(x+1\\right)^{2}");
        row("((a))", "\\left(\\left(a\\right)\\right)");
        row("2*x", "2\\cdot x");
        row("2 \\times 3 \\div 4", "2\\times 3\\div 4");
        row("2 \\, x", "2x");
        row("a_1^2", "a_{1}^{2}");
        row("a^2_1", "a_{1}^{2}");
        row("\\sqrt{\\frac{x}{2}}", "\\sqrt{\\frac{x}{2}}");
        row("x=-1, y<2 > 0", "x=-1,y<2>0");
        row("\\pi", "\\pi");
        row("\\sin x", "");
        row("\\sqrt[3]{x}", "");
        row("[x]", "");
        row("\\left[x\\right]", "");
        row("(x", "");
        row("x)", "");
        row("\\frac{1}{", "");
        row("{ab}^2", "");
        row("\\text{hi}", "");
        row("x'", "");
        row("\\alpha", "");
        row("\\mathrm{x}", "");
        row("\\binom{n}{k}", "");
        row("\\color{red}x", "");
    }

    // A refused text must come with an error message, not just a false ok().
    void readingTex()
    {
        QFETCH(QString, tex);
        QFETCH(QString, written);
        const TexReadResult read = fromTex(tex);
        QCOMPARE(read.ok(), !written.isEmpty());
        if (read.ok())
            QCOMPARE(toTex(*read.row), written);
        else
            QVERIFY(!read.error.isEmpty());
    }

    // Text nested past the limit, however deep (a paste), is refused with
    // the limit's message; at the limit it is read.
    void readingStopsAtTheNestingLimit_data()
    {
        // nested(open, close, depth) wraps a 1 in depth copies of each; for example nested("(",
        // ")", 2) gives "((1))".
        QTest::addColumn<QString>("tex");
        QTest::addColumn<bool>("read");
        const auto nested = [](const QString& open, const QString& close, int depth) {
            QString tex;
            for (int i = 0; i < depth; ++i)
                tex += open;
            tex += u'1';
            for (int i = 0; i < depth; ++i)
                tex += close;
            return tex;
        };
        QTest::newRow("parentheses at the limit") << nested(QStringLiteral("("), QStringLiteral(")"), maxNesting) << true;
        QTest::newRow("parentheses past it") << nested(QStringLiteral("("), QStringLiteral(")"), maxNesting + 1) << false;
        // Input far deeper than the limit, or never closed, must still end with an error and no
        // formula.
        QTest::newRow("parentheses 100,000 deep") << nested(QStringLiteral("("), QStringLiteral(")"), 100000) << false;
        QTest::newRow("parentheses never closed") << nested(QStringLiteral("("), QString(), 100000) << false;
        // Each unit adds a parenthesis and a fraction, two levels, so maxNesting / 2 + 1 units go
        // past the limit. The paired power row uses maxNesting / 2 two-level units and is expected
        // to land exactly on it.
        QTest::newRow("fractions in parentheses past it")
            << nested(QStringLiteral("(\\frac{1}{"), QStringLiteral("})"), maxNesting / 2 + 1) << false;
        QTest::newRow("powers and parentheses at the limit") << nested(QStringLiteral("x^{("), QStringLiteral(")}"), maxNesting / 2) << true;
    }

    void readingStopsAtTheNestingLimit()
    {
        QFETCH(QString, tex);
        QFETCH(bool, read);
        const TexReadResult result = fromTex(tex);
        QCOMPARE(result.ok(), read);
        if (read)
            QCOMPARE(nestingDepth(*result.row), maxNesting);
        else
            QVERIFY(!result.error.isEmpty());
    }

    // A refused text empties the controller even after a successful setTex, and leaves nothing to
    // undo.
    void unreadableTexOpensEmpty()
    {
        MathFieldController c;
        QVERIFY(c.setTex(u"x+1"));
        QVERIFY(!c.setTex(u"\\int_0^1 x\\,dx"));
        QVERIFY(c.isEmpty());
        QCOMPARE(c.tex(), QString());
        QVERIFY(!c.canUndo());
    }

    // Every formula the keypad can build is written as TeX that the
    // typesetter parses and that reads back as the same formula.
    void keypadFormulasRoundTrip()
    {
        // A fixed seed makes every run press the same key sequence. bounded(30) gives 0 to 29, so
        // each run presses 1 to 30 keys, about 6200 in total on average; the final check makes
        // sure most of them were actually made.
        QRandomGenerator random(20240611);
        const auto& keys = MathKeypad::keys();
        int checked = 0;
        for (int run = 0; run < 400; ++run) {
            MathFieldController c;
            const int length = 1 + int(random.bounded(30));
            for (int k = 0; k < length; ++k) {
                // bounded(n) gives an index from 0 to n - 1, so every keypad key can be chosen.
                keys[size_t(random.bounded(int(keys.size())))].press(c);
                const TexReadResult read = fromTex(c.tex());
                QVERIFY2(read.ok(), qPrintable(c.tex() + u' ' + read.error));
                // The read formula must equal the controller's own, and writing it again must give
                // the same TeX.
                QVERIFY2(*read.row == c.formula(), qPrintable(c.tex()));
                QCOMPARE(toTex(*read.row), c.tex());
                ++checked;
            }
        }
        QVERIFY(checked > 4000);
    }

    // The checker reads what the keypad writes as the formula means.
    void checkerReadsKeypadFormulas_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("equivalent");
        const auto row = [](const char* keys, const char* answer, bool equivalent) {
            QTest::newRow(keys) << QString::fromUtf8(keys) << QString::fromUtf8(answer) << equivalent;
        };
        // Each row pairs a keypad sequence with a plain answer. Power keys nest to the right: 2,
        // power, 3, power, 2 builds 2^{3^{2}}, which is 2^9 = 512. After 1, the fraction key takes
        // the 1 as its numerator, so that row means 0.5.
        row("[key-1][key-frac][key-2]", "0.5", true);
        row("[key-2][key-times][key-x]", "2x", true);
        row("[key-x][key-squared][key-right][key-plus][key-1]", "1+x*x", true);
        row("[key-open][key-x][key-plus][key-1][key-close][key-squared]", "x^2+2x+1", true);
        row("[key-pi][key-x][key-squared]", "x^2\\pi", true);
        row("[key-x][key-squared][key-frac][key-2]", "x^2/2", true);
        row("[key-6][key-divide][key-4]", "1.5", true);
        row("[key-frac][key-1][key-right][key-y]", "1/y", true);
        row("[key-2][key-power][key-3][key-power][key-2]", "512", true);
        row("[key-3][key-point][key-5][key-minus][key-z]", "7/2-z", true);
        row("[key-x][key-times][key-y]", "y*x", true);
        row("[key-x][key-plus][key-1]", "y+1", false);
        row("[key-sqrt][key-4]", "2", false);  // roots are not read, as with any TeX answer
    }

    void checkerReadsKeypadFormulas()
    {
        QFETCH(QString, keys);
        QFETCH(QString, answer);
        QFETCH(bool, equivalent);
        const QString tex = texOf(keys);
        // The TeX from the keypad is the first argument and the plain answer the second.
        QCOMPARE(AnswerChecker::areAnswersEquivalent(tex, answer), equivalent);
    }
};

// Builds no application object; nothing here needs an event loop, and the signal spy records
// direct emissions.
QTEST_APPLESS_MAIN(MathKeyboardTest)
#include "tst_math_keyboard.moc"
