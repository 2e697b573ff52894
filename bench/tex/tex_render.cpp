// Draws every formula of a corpus to a PNG of its own, for the sample sheet.
//
//   tex-render --corpus FILE --out DIR [--size PX]
//
// Writes DIR/NNN.png (display style, black on white, device pixel ratio 1,
// 12 pixels of margin around the box) and DIR/boxes.json, in ems, every
// formula's width, ascent and descent, first as drawn (grown to take in any
// ink past the box) and then of its box alone, as TeX measures one:
// {"NNN": [width, ascent, descent, boxWidth, boxAscent, boxDescent], ...}.
// A formula that fails gets no picture and a line "NNN: message at
// position" on standard error. Exit status 1 when any failed.

#include "corpus_reader.h"

#include "platform/tex/tex_layout.h"
#include "platform/tex/tex_typesetter.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QtMath>

#include <cstdio>

int main(int argc, char* argv[])
{
    // A tool without windows: offscreen unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Draws each corpus formula to DIR/NNN.png."));
    parser.addHelpOption();
    const QCommandLineOption corpusOption(QStringLiteral("corpus"), QStringLiteral("The corpus file."), QStringLiteral("FILE"));
    const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("The folder to write to."), QStringLiteral("DIR"));
    const QCommandLineOption sizeOption(QStringLiteral("size"), QStringLiteral("Font size in pixels (22)."),
                                        QStringLiteral("PX"), QStringLiteral("22"));
    parser.addOptions({corpusOption, outOption, sizeOption});
    parser.process(app);
    if (!parser.isSet(corpusOption) || !parser.isSet(outOption)) {
        std::fprintf(stderr, "tex-render: --corpus and --out are required\n");
        return 2;
    }
    bool sizeOk = false;
    const qreal size = parser.value(sizeOption).toDouble(&sizeOk);
    if (!sizeOk || size <= 0 || size > 1000) {
        std::fprintf(stderr, "tex-render: --size must be a number of pixels\n");
        return 2;
    }

    QList<CorpusFormula> formulas;
    QString error;
    if (!readCorpus(parser.value(corpusOption), formulas, error)) {
        std::fprintf(stderr, "tex-render: %s\n", qPrintable(error));
        return 2;
    }
    const QDir out(parser.value(outOption));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "tex-render: cannot create %s\n", qPrintable(out.path()));
        return 2;
    }

    Tex::FormulaStyle style;
    style.pixelSize = size;
    style.color = Qt::black;
    style.style = Tex::MathStyle::Display;
    const int margin = 12;   // as latex_boxes.py's: room for ink beyond the box

    int failed = 0;
    QJsonObject boxes;
    for (const CorpusFormula& formula : formulas) {
        const Tex::TypesetResult result = Tex::typeset(formula.tex, style);
        if (!result.ok()) {
            ++failed;
            const Tex::ParseError parseError = result.error.value_or(Tex::ParseError{QStringLiteral("no formula"), 0});
            std::fprintf(stderr, "%s: %s at %d\n", qPrintable(formulaNumber(formula.number)),
                         qPrintable(parseError.message), parseError.position);
            continue;
        }
        const Tex::Formula& typeset = *result.formula;
        const Tex::FormulaBox& root = typeset.root();
        const Tex::FormulaBox& content = root.children.empty() ? root : root.children.front();
        boxes.insert(formulaNumber(formula.number),
                     QJsonArray{typeset.width() / size, typeset.ascent() / size, typeset.descent() / size,
                                content.width / size, content.ascent / size, content.descent / size});
        const int ascent = qCeil(typeset.ascent());
        QImage image(qCeil(typeset.width()) + 2 * margin, ascent + qCeil(typeset.descent()) + 2 * margin,
                     QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
            typeset.paint(painter, QPointF(margin, margin + ascent));
        }
        const QString path = out.filePath(formulaNumber(formula.number) + QStringLiteral(".png"));
        if (!image.save(path)) {
            ++failed;
            std::fprintf(stderr, "%s: cannot write %s\n", qPrintable(formulaNumber(formula.number)), qPrintable(path));
        }
    }
    QFile boxesFile(out.filePath(QStringLiteral("boxes.json")));
    if (!boxesFile.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || boxesFile.write(QJsonDocument(boxes).toJson(QJsonDocument::Compact)) < 0) {
        std::fprintf(stderr, "tex-render: cannot write %s\n", qPrintable(boxesFile.fileName()));
        return 2;
    }
    return failed > 0 ? 1 : 0;
}
