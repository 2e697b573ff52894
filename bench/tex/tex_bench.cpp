// Times the TeX typesetter over a corpus (README.md):
//
//   tex-bench --corpus FILE [--size PX] [--warmup W] [--passes P]
//
// Per formula, the median over P timed passes (after W warm-up passes) of:
//   - parse plus layout (Tex::typeset, no cache);
//   - painting the laid-out formula through the formula cache into a QImage
//     with the cache's pixmaps emptied first (cold);
//   - the same call with its pixmap in the cache.
// Prints one JSON line with the medians over the corpus and the formulas
// the parser rejects (exit status 1 when there is one).

#include "corpus_reader.h"

#include "platform/tex/formula_cache.h"
#include "common/median.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Reads `option` as an integer. Text that does not parse, or a value below zero, clears `ok`, and
// nothing sets it back, so one bad option fails the check at the call site. Zero passes this test;
// the caller rejects a zero size or zero passes itself.
int positiveOption(const QCommandLineParser& parser, const QCommandLineOption& option, bool& ok)
{
    bool parsed = false;
    const int value = parser.value(option).toInt(&parsed);
    if (!parsed || value < 0)
        ok = false;
    return value;
}

QString number(double value)
{
    return QString::number(value, 'f', 2);
}

} // namespace

int main(int argc, char* argv[])
{
    // A tool without windows: offscreen unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Times parse plus layout and painting of a TeX corpus."));
    parser.addHelpOption();
    const QCommandLineOption corpusOption(QStringLiteral("corpus"), QStringLiteral("The corpus file."), QStringLiteral("FILE"));
    const QCommandLineOption sizeOption(QStringLiteral("size"), QStringLiteral("Font size in pixels (22)."),
                                        QStringLiteral("PX"), QStringLiteral("22"));
    const QCommandLineOption warmupOption(QStringLiteral("warmup"), QStringLiteral("Warm-up passes (3)."),
                                          QStringLiteral("W"), QStringLiteral("3"));
    const QCommandLineOption passesOption(QStringLiteral("passes"), QStringLiteral("Timed passes (10)."),
                                          QStringLiteral("P"), QStringLiteral("10"));
    parser.addOptions({corpusOption, sizeOption, warmupOption, passesOption});
    parser.process(app);

    // `ok` starts as whether --corpus was given, and each positiveOption call below can only lower
    // it.
    bool ok = parser.isSet(corpusOption);
    const int size = positiveOption(parser, sizeOption, ok);
    const int warmup = positiveOption(parser, warmupOption, ok);
    const int passes = positiveOption(parser, passesOption, ok);
    // Zero warm-up passes are allowed, but a zero size or zero passes are not; the per-pass
    // average printed later divides by `passes`.
    if (!ok || size == 0 || passes == 0) {
        std::fprintf(stderr, "tex-bench: usage: tex-bench --corpus FILE [--size PX] [--warmup W] [--passes P]\n");
        return 2;
    }
    QList<CorpusFormula> corpus;
    QString error;
    if (!readCorpus(parser.value(corpusOption), corpus, error)) {
        std::fprintf(stderr, "tex-bench: %s\n", qPrintable(error));
        return 2;
    }

    Tex::FormulaStyle style;
    style.pixelSize = size;
    style.color = Qt::black;
    style.style = Tex::MathStyle::Display;

    // Sort out the formulas that fail; size one canvas for the rest.
    struct Entry {
        Tex::FormulaKey key;
        Tex::Formula formula;
        std::vector<double> layout, cold, cached;
    };
    std::vector<Entry> entries;
    QJsonArray errors;
    // The canvas starts at 1 x 1 and only grows, so the image stays valid even when every formula
    // fails.
    QSize canvas(1, 1);
    for (const CorpusFormula& formula : corpus) {
        const Tex::TypesetResult result = Tex::typeset(formula.tex, style);
        // A rejected formula goes both into the JSON line's errors array and onto stderr, and gets
        // no entry, so it is never timed.
        if (!result.ok()) {
            // When the result is not ok but carries no error, "no formula" at position 0 stands in
            // its place.
            const Tex::ParseError parseError = result.error.value_or(Tex::ParseError{QStringLiteral("no formula"), 0});
            errors.append(QJsonObject{{QStringLiteral("number"), formula.number},
                                      {QStringLiteral("line"), formula.line},
                                      {QStringLiteral("tex"), formula.tex},
                                      {QStringLiteral("message"), parseError.message},
                                      {QStringLiteral("position"), parseError.position}});
            std::fprintf(stderr, "%s (line %d): %s at %d: %s\n", qPrintable(formulaNumber(formula.number)), formula.line,
                         qPrintable(parseError.message), parseError.position, qPrintable(formula.tex));
            continue;
        }
        const int margin = Tex::FormulaCache::inkMargin(style);
        // Each formula needs its rounded-up box plus the ink margin on both sides plus one pixel
        // each side, to match the origin at margin + 1 below. For example, width 40.3 with margin
        // 4 gives 41 + 8 + 2 = 51 pixels. The canvas ends up as the largest of these over the
        // corpus.
        canvas = canvas.expandedTo(QSize(qCeil(result.formula->width()) + 2 * margin + 2,
                                         qCeil(result.formula->ascent() + result.formula->descent()) + 2 * margin + 2));
        // The entry keeps this first pass's formula, and the key pairs the source with the style,
        // so every pass paints the same laid-out object.
        entries.push_back(Entry{Tex::FormulaKey{formula.tex, style}, *result.formula, {}, {}, {}});
    }

    QImage image(canvas, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    Tex::FormulaCache cache;
    QElapsedTimer timer;
    double passLayoutTotal = 0;

    // Warm-up passes do the same work as timed ones, but their times are thrown away.
    for (int pass = 0; pass < warmup + passes; ++pass) {
        const bool timed = pass >= warmup;
        for (Entry& entry : entries) {
            timer.start();
            // The formula is typeset afresh each pass only to time parse plus layout. Its result
            // is only checked for success; painting below uses the stored formula.
            const Tex::TypesetResult result = Tex::typeset(entry.key.source, entry.key.style);
            const double layoutUs = double(timer.nsecsElapsed()) / 1e3;
            if (!result.ok())
                std::fprintf(stderr, "tex-bench: %s failed on a later pass\n", qPrintable(entry.key.source));

            // The baseline sits the rounded-up ascent below the margin plus one pixel, so the ink
            // stays inside the canvas sized above.
            const QPointF origin(Tex::FormulaCache::inkMargin(style) + 1,
                                 Tex::FormulaCache::inkMargin(style) + 1 + qCeil(entry.formula.ascent()));
            // Emptying the pixmaps makes the first paint cold; the second call with the same key
            // and formula is the cached case.
            cache.clearPixmaps();
            timer.start();
            cache.paint(painter, entry.key, entry.formula, origin);
            const double coldUs = double(timer.nsecsElapsed()) / 1e3;
            timer.start();
            cache.paint(painter, entry.key, entry.formula, origin);
            const double cachedUs = double(timer.nsecsElapsed()) / 1e3;

            if (timed) {
                entry.layout.push_back(layoutUs);
                entry.cold.push_back(coldUs);
                entry.cached.push_back(cachedUs);
                // Only timed passes add to this total of every formula's layout time, so dividing
                // it by `passes` gives one whole pass.
                passLayoutTotal += layoutUs;
            }
        }
    }
    painter.end();

    // Each formula is first reduced to its median over the passes; the JSON line then reports the
    // median of those medians over the corpus.
    std::vector<double> layout, cold, cached;
    for (const Entry& entry : entries) {
        layout.push_back(median(entry.layout));
        cold.push_back(median(entry.cold));
        cached.push_back(median(entry.cached));
    }
    // Dividing by 1e3 turns the microseconds into milliseconds.
    std::fprintf(stderr, "tex-bench: %zu formulas, %d passes, parse+layout of one whole pass: %.1f ms on average\n",
                 entries.size(), passes, passLayoutTotal / passes / 1e3);

    // The line is written by hand, so the keys keep this order and the figures keep two decimals;
    // the errors go in as a compact JSON array.
    const QString line = QStringLiteral("{\"count\": %1, \"parseLayoutMedianMicroseconds\": %2, "
                                        "\"paintColdMedianMicroseconds\": %3, \"paintCachedMedianMicroseconds\": %4, "
                                        "\"errors\": %5}")
                             .arg(int(entries.size()))
                             .arg(number(median(layout)), number(median(cold)), number(median(cached)),
                                  QString::fromUtf8(QJsonDocument(errors).toJson(QJsonDocument::Compact)));
    std::printf("%s\n", line.toUtf8().constData());
    // The exit status is 1 only when the first typeset rejected a formula; a failure on a later
    // pass only prints a warning.
    return errors.isEmpty() ? 0 : 1;
}
