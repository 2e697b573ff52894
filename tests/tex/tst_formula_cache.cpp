/*
 * Tests that the formula cache keeps typeset results, parse errors included, keyed by source,
 * colour and pixel size, evicting the least recently used one. It also tests that the cache keeps
 * drawn pixmaps per device pixel ratio under a byte budget. Small helpers build keys, make
 * transparent images and count pixels. Each test drives the cache through typeset and paint, then
 * reads its counters (typesetCalls, formulaCount, pixmapDraws, pixmapCount, pixmapBytes) to see
 * what was computed and what was kept. Pixel checks compare a cached drawing with a direct one
 * under a per-channel tolerance rather than exactly.
 */
#include "platform/tex/formula_cache.h"

#include <QPainter>
#include <QTest>

using namespace Tex;

namespace {

// Only colour and pixel size are set on the style, so two keys differ only where a test passes
// different values; black at 22 is the default look.
FormulaKey keyOf(const QString& source, QColor color = Qt::black, qreal size = 22)
{
    FormulaStyle style;
    style.color = color;
    style.pixelSize = size;
    return FormulaKey{source, style};
}

// The image holds size times dpr device pixels but reports the logical size, so painting in
// logical coordinates covers it at any ratio; e.g. 100x50 at dpr 2 is 200x100 pixels. The
// transparent fill makes every untouched pixel count as no ink.
QImage blank(QSize size, qreal dpr = 1)
{
    QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    return image;
}

// Pixels whose channels differ by more than `tolerance`.
int differingPixels(const QImage& a, const QImage& b, int tolerance = 8)
{
    // Walks a's dimensions and reads b at the same coordinates, so b must be at least as large;
    // every caller passes two images from blank with the same size and ratio.
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (qAbs(qRed(p) - qRed(q)) > tolerance || qAbs(qGreen(p) - qGreen(q)) > tolerance
                || qAbs(qBlue(p) - qBlue(q)) > tolerance || qAbs(qAlpha(p) - qAlpha(q)) > tolerance)
                ++count;
        }
    }
    return count;
}

// Counts pixels with any alpha, which are those painted over the transparent fill from blank; the
// tests use it to prove something was drawn.
int inkPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}

} // namespace

class FormulaCacheTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Results, errors included, are kept per look; the oldest goes first.
    void typesetResultsByKey()
    {
        // Room for three formulas, with the default byte budget, so only the formula count limits
        // this test.
        FormulaCache cache(3, FormulaCache::defaultMaxPixmapBytes);
        QVERIFY(cache.typeset(keyOf(QStringLiteral("x^2"))).ok());
        // An equal key is answered from the cache, so the count of real typesetting stays at 1.
        QVERIFY(cache.typeset(keyOf(QStringLiteral("x^2"))).ok());
        QCOMPARE(cache.typesetCalls(), 1);

        // Colour and size are part of the key.
        cache.typeset(keyOf(QStringLiteral("x^2"), Qt::red));
        cache.typeset(keyOf(QStringLiteral("x^2"), Qt::black, 30));
        QCOMPARE(cache.typesetCalls(), 3);
        QCOMPARE(cache.formulaCount(), 3);

        // A parse error is a result too.
        const TypesetResult bad = cache.typeset(keyOf(QStringLiteral("\\frac{1}{")));
        QVERIFY(!bad.ok());
        QVERIFY(bad.error.has_value());
        QCOMPARE(cache.typesetCalls(), 4);
        // The failed result is cached too, so asking again adds no call. The count stays at 3
        // because storing it pushed out the oldest entry.
        QVERIFY(!cache.typeset(keyOf(QStringLiteral("\\frac{1}{"))).ok());
        QCOMPARE(cache.typesetCalls(), 4);
        QCOMPARE(cache.formulaCount(), 3);

        // The black x^2 at 22 was the least recently used: gone.
        cache.typeset(keyOf(QStringLiteral("x^2")));
        // Typesetting it again costs a fifth call, which shows it had been evicted rather than
        // kept.
        QCOMPARE(cache.typesetCalls(), 5);
    }

    // A drawing from the cache matches drawing the formula directly, at each
    // device pixel ratio, and is drawn once per ratio.
    void paintsFromPixmaps()
    {
        FormulaCache cache;
        const FormulaKey key = keyOf(QStringLiteral("\\frac{a+b}{\\sqrt{x}} \\int_0^1 f"));
        const Formula formula = *cache.typeset(key).formula;
        // The canvas is the formula plus a 20 px margin on each side; rounding up keeps fractional
        // extents from being clipped.
        const QSize size(qCeil(formula.width()) + 40, qCeil(formula.ascent() + formula.descent()) + 40);
        // The origin is on the baseline: the 20 px margin plus the rounded-up ascent, measured
        // down from the top.
        const QPointF origin(20, 20 + qCeil(formula.ascent()));

        // The direct drawing is the reference for each ratio, and the cached drawing must match it
        // at that same ratio.
        for (qreal dpr : {1.0, 2.0}) {
            QImage direct = blank(size, dpr);
            {
                QPainter painter(&direct);
                painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
                formula.paint(painter, origin);
            }
            // Two passes per ratio: the first should draw and store a pixmap, the second should
            // reuse it.
            for (int pass = 0; pass < 2; ++pass) {
                QImage cached = blank(size, dpr);
                {
                    QPainter painter(&cached);
                    cache.paint(painter, key, formula, origin);
                }
                // More than 50 ink pixels shows that the cached path painted something real.
                QVERIFY(inkPixels(cached) > 50);
                // Allows up to one in fifty of the direct drawing's ink pixels to differ beyond
                // the tolerance; e.g. 3000 ink pixels allow 60 differing ones.
                QVERIFY2(differingPixels(direct, cached) <= inkPixels(direct) / 50,
                         qPrintable(QStringLiteral("dpr %1: %2 of %3 ink pixels differ")
                                        .arg(dpr).arg(differingPixels(direct, cached)).arg(inkPixels(direct))));
            }
        }
        // Four paint calls across two ratios lead to only two draws, one per ratio, and one stored
        // pixmap per ratio.
        QCOMPARE(cache.pixmapDraws(), 2);
        QCOMPARE(cache.pixmapCount(), 2);
    }

    // Pixmaps are bounded by bytes; one too big for the budget is not kept but still drawn.
    void pixmapBudget()
    {
        const FormulaKey small = keyOf(QStringLiteral("x"), Qt::black, 20);
        // A separate cache measures the bytes of one small pixmap, so the budget below is
        // expressed in units of that cost rather than as a fixed number.
        FormulaCache probe;
        const Formula x = *probe.typeset(small).formula;
        QImage image = blank(QSize(400, 400));
        QPainter painter(&image);
        probe.paint(painter, small, x, QPointF(100, 100));
        const qint64 one = probe.pixmapBytes();
        QVERIFY(one > 0);

        // Room for three small drawings (each at most a quarter of the budget).
        FormulaCache cache(100, one * 4);
        for (const QString& source : {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"),
                                      QStringLiteral("w"), QStringLiteral("v"), QStringLiteral("u")}) {
            const FormulaKey key = keyOf(source, Qt::black, 20);
            // Six letters are painted one after another, and the byte total must stay within the
            // budget after every paint.
            cache.paint(painter, key, *cache.typeset(key).formula, QPointF(100, 100));
            QVERIFY(cache.pixmapBytes() <= one * 4);
        }
        // At least three fit but not all six, so older pixmaps were evicted to stay under the
        // budget.
        QVERIFY(cache.pixmapCount() >= 3);
        QVERIFY(cache.pixmapCount() < 6);

        // A long formula at the same size, whose pixmap is larger than the whole budget.
        const FormulaKey big = keyOf(QStringLiteral("\\sum_{k=1}^{n} k^2 = \\frac{n(n+1)(2n+1)}{6}"), Qt::black, 20);
        const int before = cache.pixmapCount();
        QImage bigImage = blank(QSize(600, 200));
        {
            QPainter bigPainter(&bigImage);
            // Painting still happens although the pixmap cannot be kept.
            cache.paint(bigPainter, big, *cache.typeset(big).formula, QPointF(20, 100));
        }
        // Ink on the image shows the oversize formula was drawn.
        QVERIFY(inkPixels(bigImage) > 100);
        // The oversize pixmap was not added, so the count does not grow and the bytes stay within
        // the budget.
        QVERIFY(cache.pixmapCount() <= before);
        QVERIFY(cache.pixmapBytes() <= one * 4);
    }
};

QTEST_MAIN(FormulaCacheTest)
#include "tst_formula_cache.moc"
