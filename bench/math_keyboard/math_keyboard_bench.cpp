// Speed of the math keyboard: keystrokes on a long formula, and TeX in and out.
//
//   math-keyboard-bench [--corpus FILE] [--runs N]
//
// Keystrokes: a formula field 1200 x 200 pixels on an offscreen window holds
// a formula of about 200 atoms (fractions, powers, parentheses, roots), with
// the caret in its middle. Each timed step sends one key press to the field
// and repaints it at once, so the time runs from the key to the painted
// frame; typing a digit, Backspace, the right arrow and "/" (a new fraction)
// are timed N times each (default 200), alternating with the key that undoes
// them so the formula keeps its size. Prints the median and the 99th
// percentile, and the same for laying the formula out alone.
//
// TeX: every formula of the TeX corpus (bench/tex/corpus.txt) that the
// keyboard can hold is read into a formula and written back; prints how many
// it holds, the median time to read and to write one, and checks that each
// reads back to the same formula.
//
// Deep TeX: parentheses nested 1,000, 3,000 and 10,000 deep, as a pasted
// text may be, read into a formula (refused past the nesting limit); prints
// the median of 5 readings in ms. Target: the refusal costs no more than
// reading the text once (within 5 ms at 10,000 levels).

#include "../tex/corpus_reader.h"

#include "widgets/math_keyboard/math_field.h"
#include "platform/math_keyboard/math_field_controller.h"
#include "platform/math_keyboard/math_tex.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace MathKeyboard;

namespace {

struct Figures {
    double median = 0;
    double p99 = 0;
};

Figures summarise(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times[std::min(times.size() - 1, times.size() * 99 / 100)]};
}

double microseconds(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1000.0;
}

void press(QWidget* target, int key, const QString& text)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &up);
}

// A formula of at least `atoms` atoms.
QString longFormula(int atoms)
{
    const QString piece = QStringLiteral("\\frac{x^{2}+1}{2y}-\\left(z+3\\right)\\cdot \\sqrt{x}+4.5");
    QString tex;
    while (!fromTex(tex).ok() || atomCount(*fromTex(tex).row) < atoms)
        tex += (tex.isEmpty() ? QString() : QStringLiteral("+")) + piece;
    return tex;
}

void keystrokes(int runs)
{
    QWidget window;
    auto* field = new MathField;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(field);
    window.resize(1200, 200);
    window.show();
    field->setFocus();
    QApplication::processEvents();

    MathFieldController& c = field->controller();
    c.setTex(longFormula(200));
    const std::vector<Position> positions = positionsOf(c.formula());
    c.setCaret(positions[positions.size() / 2]);
    QApplication::processEvents();
    field->repaint();
    std::printf("keystrokes on a formula of %d atoms, key to painted frame (field %dx%d):\n",
                atomCount(c.formula()), field->width(), field->height());

    struct Step {
        const char* name;
        std::function<void()> timed;
        std::function<void()> undo;
    };
    const std::vector<Step> steps = {
        {"digit", [&] { press(field, Qt::Key_7, QStringLiteral("7")); }, [&] { press(field, Qt::Key_Backspace, {}); }},
        {"backspace", [&] { press(field, Qt::Key_Backspace, {}); }, [&] { press(field, Qt::Key_7, QStringLiteral("7")); }},
        {"arrow", [&] { press(field, Qt::Key_Right, {}); }, [&] { press(field, Qt::Key_Left, {}); }},
        {"fraction", [&] { press(field, Qt::Key_Slash, QStringLiteral("/")); }, [&] { c.undo(); }},
    };
    for (const Step& step : steps) {
        std::vector<double> times;
        for (int i = 0; i < runs; ++i) {
            times.push_back(microseconds([&] {
                step.timed();
                field->repaint();
            }));
            step.undo();
            field->repaint();
        }
        const Figures f = summarise(times);
        std::printf("  %-10s median %7.0f us   p99 %7.0f us\n", step.name, f.median, f.p99);
    }

    Tex::FormulaStyle style;
    style.pixelSize = field->mathPixelSize();
    std::vector<double> layouts;
    for (int i = 0; i < runs; ++i) {
        Tex::FormulaCache::instance().clear();
        layouts.push_back(microseconds([&] {
            const MathFieldLayout laidOut(c.formula(), style, {Qt::white, Qt::gray, Qt::blue}, c.caret().path);
            (void)laidOut;
        }));
    }
    const Figures f = summarise(layouts);
    std::printf("  %-10s median %7.0f us   p99 %7.0f us   (layout alone, both typesettings)\n", "layout", f.median,
                f.p99);
    std::printf("  target: a keystroke within 2000 us\n");
}

int texInAndOut(const QString& corpusPath, int passes)
{
    QList<CorpusFormula> corpus;
    QString error;
    if (!readCorpus(corpusPath, corpus, error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    std::vector<double> reads, writes;
    int held = 0, mismatches = 0;
    for (const CorpusFormula& formula : corpus) {
        const TexReadResult read = fromTex(formula.tex);
        if (!read.ok())
            continue;
        ++held;
        const QString written = toTex(*read.row);
        const TexReadResult again = fromTex(written);
        if (!again.ok() || !(*again.row == *read.row)) {
            ++mismatches;
            std::fprintf(stderr, "round trip differs: %s -> %s\n", qPrintable(formula.tex), qPrintable(written));
        }
        std::vector<double> in, out;
        for (int p = 0; p < passes; ++p) {
            in.push_back(microseconds([&] { (void)fromTex(formula.tex); }));
            out.push_back(microseconds([&] { (void)toTex(*read.row); }));
        }
        reads.push_back(summarise(in).median);
        writes.push_back(summarise(out).median);
    }
    std::printf("TeX of the corpus: %d of %d formulas held by the keyboard, %d round trips differ\n", held,
                int(corpus.size()), mismatches);
    if (held > 0) {
        std::printf("  %-10s median %7.2f us\n", "read", summarise(reads).median);
        std::printf("  %-10s median %7.2f us\n", "write", summarise(writes).median);
    }
    return mismatches == 0 ? 0 : 1;
}

void deepTex()
{
    std::printf("deep TeX, median of 5 readings\n");
    for (const int depth : {1000, 3000, 10000}) {
        const QString tex = QString(depth, u'(') + u'1' + QString(depth, u')');
        std::vector<double> times;
        bool read = false;
        for (int run = 0; run < 5; ++run)
            times.push_back(microseconds([&] { read = fromTex(tex).ok(); }) / 1000.0);
        std::printf("  parentheses %6d deep   %9.2f ms   %s\n", depth, summarise(times).median,
                    read ? "read" : "refused");
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QString corpus = QStringLiteral(KORVANI_TEX_CORPUS);
    int runs = 200;
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == u"--corpus")
            corpus = args[i + 1];
        else if (args[i] == u"--runs")
            runs = std::max(1, args[i + 1].toInt());
    }
    keystrokes(runs);
    const int result = texInAndOut(corpus, 10);
    deepTex();
    return result;
}
