/*
 * Checks how LatexRichText splits text into plain and math pieces, falls back to plain text when
 * the typesetter rejects a formula, styles both kinds and lays runs out in wrapped, aligned lines.
 * Table-driven slots compare a compact text form of pieces or runs built by the describe
 * overloads. Layout slots read placements, each run's rectangle at a given width, together with
 * heightForWidth. Drawing slots render the widget into an image and look for ink or a colour
 * inside those rectangles. The last slot counts the work done by the shared Tex::FormulaCache.
 */
#include "widgets/latex_rich_text.h"

#include "support/test_environment.h"

#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

namespace {

using Kind = LatexRichText::Kind;

// "plain:Find |math:x" -> the pieces, for compact tables.
QString describe(const QList<LatexRichText::Piece>& pieces)
{
    QStringList parts;
    for (const auto& piece : pieces)
        parts << (piece.kind == Kind::plain ? QStringLiteral("plain:") : QStringLiteral("math:")) + piece.text;
    // An empty list joins to an empty string, so rows expecting no pieces, such as a blank
    // formula, compare against "".
    return parts.join(u'|');
}

QString describe(const QList<LatexRichText::Run>& runs)
{
    QStringList parts;
    for (const auto& run : runs) {
        // A math run without a typeset formula yields a sentence no row holds, so the comparison
        // fails and shows why.
        if (run.kind == Kind::math && !run.formula)
            return QStringLiteral("math run without a formula");
        parts << (run.kind == Kind::plain ? QStringLiteral("plain:") : QStringLiteral("math:")) + run.text;
    }
    return parts.join(u'|');
}

// The widget drawn at `width` (its height for that width) on `background`.
QImage render(LatexRichText& view, int width, QColor background = Qt::black)
{
    // Sizing to heightForWidth first keeps every wrapped line in the image. DrawWindowBackground
    // is left out of the flags, so the widget's own background is not painted and the fill stays
    // the colour that pixel checks compare against.
    view.resize(width, view.heightForWidth(width));
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The columns holding a pixel that differs from the background.
std::pair<int, int> inkColumns(const QImage& image, QColor background)
{
    // An image with no ink returns right below left, which callers reject.
    int left = image.width();
    int right = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != background) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
        }
    }
    return {left, right};
}

// Whether some pixel inside `rect` is close to `color`.
bool hasPixelNear(const QImage& image, const QRectF& rect, QColor color)
{
    // The rect is widened to whole pixels and clipped to the image, so a placement past the edge
    // reads nothing outside it. The 40-per-channel tolerance accepts antialiased pixels.
    const QRect area = rect.toAlignedRect().intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (qAbs(pixel.red() - color.red()) < 40 && qAbs(pixel.green() - color.green()) < 40
                && qAbs(pixel.blue() - color.blue()) < 40)
                return true;
        }
    }
    return false;
}

// Its three formulas give seven alternating runs, and run 4 is the long plain piece starting "
// kilometres", which wrapsAtNarrowWidths relies on.
const QString longSentence = QStringLiteral(
    "A train leaves the station at $t_0$ and travels at $v = \\frac{d}{t}$ kilometres per hour until it "
    "reaches the next town, where it waits for $\\sqrt{x^2 + 1}$ minutes before it goes on.");

} // namespace

class LatexRichTextTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void splitRuns_data()
    {
        // Without dollars, the whole text is math in these rows when it holds ^ or _, and plain
        // otherwise. With dollars, pieces alternate, keep their blanks, and text after an unpaired
        // dollar is math. A formula of blanks only is dropped, while plain blanks stay. Splitting
        // never consults the typesetter, so a piece it would reject is still listed as math.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("pieces");
        QTest::newRow("TeX without dollars is all math") << "x^2" << "math:x^2";
        QTest::newRow("a whole sentence with an underscore is math") << "Use a_1 here" << "math:Use a_1 here";
        QTest::newRow("two formulas in a sentence")
            << "Find $x$ if $x+1=3$" << "plain:Find |math:x|plain: if |math:x+1=3";
        QTest::newRow("doubled dollars read as single") << "$$\\frac{1}{2}$$" << "math:\\frac{1}{2}";
        QTest::newRow("an unpaired dollar") << "costs $5" << "plain:costs |math:5";
        QTest::newRow("a blank formula shows nothing") << "$ $" << "";
        QTest::newRow("pieces stay untrimmed") << "  $ x $  " << "plain:  |math: x |plain:  ";
        QTest::newRow("adjacent formulas") << "$x$$y$" << "math:x|plain:y";
        QTest::newRow("a brace with dollars is not wrapped") << "The set {1} $x$" << "plain:The set {1} |math:x";
        QTest::newRow("a rejected piece is still a math piece") << "a $\\frac{1}{$ b" << "plain:a |math:\\frac{1}{|plain: b";
        QTest::newRow("plain words") << "Find the area" << "plain:Find the area";
        QTest::newRow("blanks alone are shown") << "  " << "plain:  ";
        QTest::newRow("empty") << "" << "";
    }

    void splitRuns()
    {
        QFETCH(QString, text);
        QFETCH(QString, pieces);
        QCOMPARE(describe(LatexRichText::splitRuns(text)), pieces);
    }

    void mathStyle()
    {
        // Math is one pixel larger than the text size, so unset gives 17 and 20 gives 21. Unset
        // colour gives white and unset weight 400, and formulas use display style.
        const Tex::FormulaStyle plain = LatexRichText::mathStyle(TextStyle{});
        QCOMPARE(plain.color, QColor(Qt::white));
        QCOMPARE(plain.pixelSize, 17.0);
        QCOMPARE(plain.weight, 400);
        QCOMPARE(plain.style, Tex::MathStyle::Display);

        const Tex::FormulaStyle styled = LatexRichText::mathStyle(TextStyle{QColor(Qt::red), 20.0, 700});
        QCOMPARE(styled.color, QColor(Qt::red));
        QCOMPARE(styled.pixelSize, 21.0);
        QCOMPARE(styled.weight, 700);
    }

    // Pieces the typesetter rejects are shown as plain text between dollar signs.
    void rejectedPieceFallsBack_data()
    {
        // The fallback puts dollar signs back around the untrimmed piece, even around whole text
        // that had none.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("runs");
        QTest::newRow("missing close brace") << "a $\\frac{1}{$ b" << "plain:a |plain:$\\frac{1}{$|plain: b";
        QTest::newRow("unknown command") << "$\\nosuchcommand$" << "plain:$\\nosuchcommand$";
        QTest::newRow("left without right, untrimmed") << "$ \\left( x $ and $y$"
                                                       << "plain:$ \\left( x $|plain: and |math:y";
        QTest::newRow("whole-text math rejected") << "x^" << "plain:$x^$";
    }

    void rejectedPieceFallsBack()
    {
        QFETCH(QString, text);
        QFETCH(QString, runs);
        LatexRichText view(text, TextStyle{});
        QCOMPARE(describe(view.runs()), runs);
    }

    // Unset colour and size: math in white at 17, plain text in the inherited
    // colour and size; a set colour and size reach both.
    void colourAndSize()
    {
        // When the style leaves colour and size unset, plain runs take the palette colour and
        // font. Math ignores both and stays white at 17, so red may show only in run 0 and white
        // only in run 1.
        LatexRichText view(QStringLiteral("Speed $v$ here"), TextStyle{});
        QPalette palette = view.palette();
        palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
        view.setPalette(palette);
        QFont font = view.font();
        font.setPixelSize(13);
        view.setFont(font);

        const QImage image = render(view, 400);
        const auto placed = view.placements(400);
        QCOMPARE(placed.size(), 3);
        QCOMPARE(view.runs()[placed[1].run].kind, Kind::math);
        QVERIFY(hasPixelNear(image, placed[1].rect, Qt::white));
        QVERIFY(!hasPixelNear(image, placed[1].rect, Qt::red));
        QVERIFY(hasPixelNear(image, placed[0].rect, Qt::red));
        QVERIFY(!hasPixelNear(image, placed[0].rect, Qt::white));
        QVERIFY(qAbs(placed[0].rect.height() - QFontMetricsF(font).height()) <= 1);

        // A set colour and size override both the palette and math's defaults, so blue must appear
        // in both runs and white no longer in the formula.
        LatexRichText blue(QStringLiteral("Speed $v$ here"), TextStyle{QColor(0, 0, 255), 30.0, std::nullopt});
        blue.setPalette(palette);
        const QImage blueImage = render(blue, 400);
        const auto bluePlaced = blue.placements(400);
        QVERIFY(hasPixelNear(blueImage, bluePlaced[0].rect, Qt::blue));
        QVERIFY(hasPixelNear(blueImage, bluePlaced[1].rect, Qt::blue));
        QVERIFY(!hasPixelNear(blueImage, bluePlaced[1].rect, Qt::white));
        QVERIFY(bluePlaced[0].rect.height() > placed[0].rect.height() * 2);  // 30 pixels against 13
        QVERIFY(bluePlaced[1].rect.height() > placed[1].rect.height() * 1.4); // 31 against 17
    }

    // A fractional size is kept for plain runs: at 8.4 pixels a plain run is
    // half as wide and tall as at 16.8, and wider than at 8; math is one
    // pixel larger, 9.4.
    void plainRunsKeepFractionalSizes()
    {
        // Twenty wide letters magnify the difference between sizes: 8.4 against 8 is 5 % wider,
        // and the test checks above 3 %. A width of 100000 keeps one line, so the first placement
        // is the whole plain run.
        const QString text = QStringLiteral("mmmmmmmmmmmmmmmmmmmm $x$");
        auto plainRun = [&](qreal size) {
            LatexRichText view(text, TextStyle{std::nullopt, size, std::nullopt});
            const auto placed = view.placements(100000);
            return placed.isEmpty() ? QRectF() : placed.front().rect;
        };
        const QRectF small = plainRun(8.4);
        const QRectF twice = plainRun(16.8);
        const QRectF whole = plainRun(8);
        QVERIFY2(qAbs(small.width() / twice.width() - 0.5) < 0.01,
                 qPrintable(QStringLiteral("%1 against %2").arg(small.width()).arg(twice.width())));
        QVERIFY2(qAbs(small.height() / twice.height() - 0.5) < 0.03,
                 qPrintable(QStringLiteral("%1 against %2").arg(small.height()).arg(twice.height())));
        QVERIFY2(small.width() > whole.width() * 1.03,
                 qPrintable(QStringLiteral("%1 against %2").arg(small.width()).arg(whole.width())));
        QCOMPARE(LatexRichText::mathStyle(TextStyle{std::nullopt, 8.4, std::nullopt}).pixelSize, 9.4);
    }

    // Runs follow one another without spacing; a formula has 2 pixels on each side.
    void runsFlowInOrder()
    {
        LatexRichText view(QStringLiteral("Find $x$ if $x+1=3$"), TextStyle{});
        // Nothing wraps at 1000, so there is one placement per run, in run order, each starting
        // where the previous one ends.
        const auto placed = view.placements(1000);
        QCOMPARE(placed.size(), 4);
        QCOMPARE(placed[0].rect.x(), 0.0);
        for (int i = 1; i < placed.size(); ++i) {
            QCOMPARE(placed[i].run, i);
            QCOMPARE(placed[i].rect.x(), placed[i - 1].rect.right());
        }
        const LatexRichText::Run& x = view.runs()[1];
        QCOMPARE(placed[1].rect.width(), x.formula->width() + 2 * LatexRichText::mathMargin);
        // "Find " keeps its blank: wider than "Find".
        QVERIFY(placed[0].rect.width() > QFontMetricsF(view.font()).horizontalAdvance(QStringLiteral("Find")) + 1);
        // One line, every run centred on it.
        const qreal centre = placed[0].rect.center().y();
        for (const auto& placement : placed)
            QVERIFY(qAbs(placement.rect.center().y() - centre) < 0.01);
        // The tallest run is rounded up after subtracting 0.01, so a height such as 20.004 gives
        // 20, not 21.
        QCOMPARE(view.heightForWidth(1000), qCeil(std::max({placed[0].rect.height(), placed[1].rect.height(),
                                                             placed[3].rect.height()}) - 0.01));
    }

    // A narrower width wraps: more lines, a greater height, nothing past the edge,
    // and a long plain piece broken into words across lines.
    void wrapsAtNarrowWidths()
    {
        // sizeHint is the one-line layout, so its width reproduces its height. Each narrower width
        // must give a strictly greater height, with no placement ending more than half a pixel
        // past the width.
        LatexRichText view(longSentence, TextStyle{});
        const int wide = view.sizeHint().width();
        QCOMPARE(view.heightForWidth(wide), view.sizeHint().height());
        int previous = view.heightForWidth(wide);
        for (int width : {wide / 2, wide / 4, 160}) {
            const int height = view.heightForWidth(width);
            QVERIFY2(height > previous, qPrintable(QStringLiteral("width %1").arg(width)));
            previous = height;
            for (const auto& placement : view.placements(width))
                QVERIFY(placement.rect.right() <= width + 0.5);
        }
        // The long plain piece is spread over several lines.
        QCOMPARE(view.runs()[4].kind, Kind::plain);
        QVERIFY(view.runs()[4].text.startsWith(QLatin1String(" kilometres")));
        // At a narrow width a plain run yields several placements; three distinct tops for run 4
        // mean it crossed at least two line breaks.
        QSet<qreal> tops;
        for (const auto& placement : view.placements(160)) {
            if (placement.run == 4)
                tops.insert(placement.rect.top());
        }
        QVERIFY(tops.size() >= 3);
    }

    void alignment_data()
    {
        // Right alignment is honoured only for all-plain text. Text holding a formula, whether
        // split or whole, falls back to the start for right alignment but still centres.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("align");
        QTest::addColumn<QString>("expected");  // where the ink of the first line sits
        const QString words = QStringLiteral("Two short words");
        QTest::newRow("plain text right") << words << int(Qt::AlignRight) << "right";
        QTest::newRow("plain text centre") << words << int(Qt::AlignHCenter) << "centre";
        QTest::newRow("plain text start") << words << int(Qt::AlignLeft) << "start";
        QTest::newRow("split text right is start") << QStringLiteral("Two $x$ words") << int(Qt::AlignRight) << "start";
        QTest::newRow("split text centre") << QStringLiteral("Two $x$ words") << int(Qt::AlignHCenter) << "centre";
        QTest::newRow("whole-text math centre") << QStringLiteral("x^2 + 1") << int(Qt::AlignHCenter) << "centre";
        QTest::newRow("whole-text math right is start") << QStringLiteral("x^2 + 1") << int(Qt::AlignRight) << "start";
    }

    void alignment()
    {
        QFETCH(QString, text);
        QFETCH(int, align);
        QFETCH(QString, expected);
        // White text on the black render background makes every non-black pixel ink.
        LatexRichText view(text, TextStyle{QColor(Qt::white), std::nullopt, std::nullopt}, Qt::Alignment(align));
        const int width = 400;
        const QImage image = render(view, width);
        const auto [left, right] = inkColumns(image, Qt::black);
        QVERIFY(right > left);
        const int leftGap = left;
        const int rightGap = width - 1 - right;
        // On 400 pixels, start means ink within 6 of the left and over 200 free on the right, and
        // right is the mirror of that. Centre means the two gaps differ by at most 6.
        if (expected == QLatin1String("start")) {
            QVERIFY2(leftGap < 6 && rightGap > 200, qPrintable(QStringLiteral("%1 %2").arg(leftGap).arg(rightGap)));
        } else if (expected == QLatin1String("right")) {
            QVERIFY2(rightGap < 6 && leftGap > 200, qPrintable(QStringLiteral("%1 %2").arg(leftGap).arg(rightGap)));
        } else {
            QVERIFY2(qAbs(leftGap - rightGap) <= 6, qPrintable(QStringLiteral("%1 %2").arg(leftGap).arg(rightGap)));
        }
    }

    // Justified plain text fills its wrapped lines to the edge; start-aligned does not.
    void plainTextKeepsJustify()
    {
        const QString text = QStringLiteral("one two three four five six seven eight nine ten eleven twelve thirteen");
        const TextStyle white{QColor(Qt::white), std::nullopt, std::nullopt};
        LatexRichText justified(text, white, Qt::AlignJustify);
        LatexRichText start(text, white, Qt::AlignLeft);
        const int width = 150;
        // The top 14 rows hold only the first wrapped line, whose right ink edge shows whether it
        // was stretched.
        const QImage justifiedImage = render(justified, width).copy(0, 0, width, 14);
        const QImage startImage = render(start, width).copy(0, 0, width, 14);
        QVERIFY(justified.heightForWidth(width) > QFontMetrics(justified.font()).height() * 2);
        QVERIFY(inkColumns(justifiedImage, Qt::black).second >= width - 3);
        QVERIFY(inkColumns(startImage, Qt::black).second < width - 6);
    }

    // Centred lines of a wrapped row each sit in the middle of the width.
    void centredLinesOfAWrappedRow()
    {
        LatexRichText view(longSentence, TextStyle{}, Qt::AlignHCenter);
        const int width = 220;
        QMap<qreal, std::pair<qreal, qreal>> lines;  // line top -> (left, right)
        qreal y = -1;
        qreal bottom = 0;
        // Placements come in reading order, so the last item's right edge is the line's right.
        // bottom tracks the lowest edge so far, and an item starting at or below it opens a new
        // line.
        for (const auto& placement : view.placements(width)) {
            // Items of one line overlap vertically; a new line starts below the last.
            if (placement.rect.top() >= bottom - 0.01) {
                y = placement.rect.top();
                lines[y] = {placement.rect.left(), placement.rect.right()};
            } else {
                lines[y].second = placement.rect.right();
            }
            bottom = qMax(bottom, placement.rect.bottom());
        }
        QVERIFY(lines.size() >= 4);
        for (const auto& [left, right] : lines)
            QVERIFY2(qAbs(left - (width - right)) < 0.01, qPrintable(QStringLiteral("%1..%2").arg(left).arg(right)));
    }

    // Placed in a layout, the view gets the height it needs at its width.
    void heightInALayout()
    {
        // The stretch leaves the view its own height, so the layout must use heightForWidth at
        // 200. A height over three times the one-line hint shows the wrapped height was used.
        QWidget page;
        auto* layout = new QVBoxLayout(&page);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* view = new LatexRichText(longSentence, TextStyle{});
        layout->addWidget(view);
        layout->addStretch();
        page.resize(200, 600);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(view->width(), 200);
        QCOMPARE(view->height(), view->heightForWidth(200));
        QVERIFY(view->height() > view->sizeHint().height() * 3);
    }

    // A formula shown in many views is typeset once and drawn once.
    void formulasAreShared()
    {
        // Every view shares the cache, so it is cleared first to keep an earlier typeset from
        // counting. The counters are then compared as differences.
        Tex::FormulaCache& cache = Tex::FormulaCache::instance();
        cache.clear();
        const int typesetBefore = cache.typesetCalls();
        const int drawsBefore = cache.pixmapDraws();
        const QString text = QStringLiteral("Solve $\\frac{a}{b} = \\sqrt{c}$ now");
        for (int i = 0; i < 50; ++i) {
            LatexRichText view(text, TextStyle{});
            render(view, 300);
        }
        QCOMPARE(cache.typesetCalls() - typesetBefore, 1);
        QCOMPARE(cache.pixmapDraws() - drawsBefore, 1);
    }
};

QTEST_MAIN(LatexRichTextTest)
#include "tst_latex_rich_text.moc"
