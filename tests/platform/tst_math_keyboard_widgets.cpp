/*
 * Tests the math field widget and its keypad against the layout and TeX layers. A formula parsed
 * with fromTex is laid out by MathFieldLayout, compared with the plain typesetter, and checked for
 * its rectangles, carets and hit positions; these checks need no window. The interactive tests
 * build a Window, send real key, mouse and touch events, and then read the TeX and caret held by
 * the field's MathFieldController. Each of them checks w.active first, so a window that never
 * becomes active fails the test instead of silently dropping the input.
 */
#include "widgets/math_keyboard/math_field.h"
#include "platform/math_keyboard/math_field_controller.h"
#include "platform/math_keyboard/math_field_layout.h"
#include "widgets/math_keyboard/math_keypad.h"
#include "platform/math_keyboard/math_tex.h"
#include "platform/tex/tex_typesetter.h"

#include <QApplication>
#include <QPointingDevice>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace MathKeyboard;

namespace {

// Passed to every layout built here; placeholders() looks for the blue one, as an ARGB hex name,
// in the layout's TeX source.
const MathFieldLayout::Colors colors{Qt::black, Qt::gray, Qt::blue};

// The layout and the plain typesetter are given the same 20-pixel style, so their metrics can be
// compared exactly.
Tex::FormulaStyle styleOf(qreal pixelSize)
{
    Tex::FormulaStyle style;
    style.pixelSize = pixelSize;
    style.color = Qt::black;
    return style;
}

// A TeX string that fromTex rejects aborts the whole run with qFatal, because every caller relies
// on the formula existing.
Row rowOf(const char* tex)
{
    TexReadResult read = fromTex(QString::fromUtf8(tex));
    if (!read.ok())
        qFatal("not a formula: %s", tex);
    return *read.row;
}

// A field and a keypad in one shown, active window.
struct Window {
    QWidget window;
    // Created without a parent; adding it to the layout in the constructor reparents it into
    // window, which then owns and deletes it.
    MathField* field = new MathField;
    // Declared after field, so field already exists when this initializer hands it to the keypad.
    MathKeypad* keypad = new MathKeypad(field);

    Window()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(keypad);
        window.resize(640, 420);
        window.show();
        // Key clicks go to the widget with focus, and keypadByMouseAndTouch checks that the field
        // keeps focus, so the window must be active and the field focused.
        QApplication::setActiveWindow(&window);
        field->setFocus();
        // Returns false if the window does not become active in time, which the tests turn into a
        // failure.
        active = QTest::qWaitForWindowActive(&window);
    }

    bool active = false;

    // `point` in the formula's coordinates, in the field's.
    QPoint inField(const QPointF& point) const { return (point + field->formulaOrigin()).toPoint(); }
};

} // namespace

// Each slot is one test case; each _data slot fills the rows that QFETCH reads in the slot of the
// same name.
class MathKeyboardWidgetsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The field's formula is laid out exactly as the same TeX in a question.
    void looksLikeTypesetText_data()
    {
        QTest::addColumn<QString>("tex");
        QTest::newRow("fraction") << "\\frac{x^{2}-1}{x-1}";
        QTest::newRow("parentheses and product") << "\\left(x+1\\right)^{2}-2\\cdot x";
        QTest::newRow("root and scripts") << "\\sqrt{\\frac{\\pi}{2}}+y_{1}^{3}";
        QTest::newRow("leading minus") << "-3.5z";
    }

    void looksLikeTypesetText()
    {
        QFETCH(QString, tex);
        // Passing no RowPath lets a plain formula be compared with Tex::typeset of the same string
        // at the same style.
        const MathFieldLayout layout(rowOf(tex.toUtf8().constData()), styleOf(20), colors, std::nullopt);
        const Tex::TypesetResult plain = Tex::typeset(tex, styleOf(20));
        QVERIFY(layout.ok() && plain.ok());
        QCOMPARE(layout.width(), plain.formula->width());
        QCOMPARE(layout.ascent(), plain.formula->ascent());
        QCOMPARE(layout.descent(), plain.formula->descent());
    }

    void geometry()
    {
        const Row formula = rowOf("\\frac{12}{3}+x");
        const MathFieldLayout layout(formula, styleOf(20), colors, std::nullopt);
        QVERIFY(layout.ok());
        // A RowPath steps from the root by (atom, child row): {0, 0} is the fraction's numerator
        // and {0, 1} its denominator.
        const QRectF numerator = layout.rowRect({{0, 0}});
        const QRectF denominator = layout.rowRect({{0, 1}});
        QVERIFY(numerator.bottom() <= denominator.top());
        // Widened by 0.01 on each side so that rounding at the shared edges does not make
        // contains() fail.
        const QRectF fraction = layout.atomRect({}, 0).adjusted(-0.01, -0.01, 0.01, 0.01);
        QVERIFY(fraction.contains(numerator) && fraction.contains(denominator));
        QVERIFY(layout.atomRect({}, 0).right() < layout.atomRect({}, 1).left());
        QVERIFY(layout.atomRect({}, 1).right() < layout.atomRect({}, 2).left());

        // Carets run left to right along a row, and are as tall as the fraction in the root.
        qreal previous = -1;
        // The root row holds three atoms (the fraction, + and x), so offsets 0 to 3 are every
        // caret position in it.
        for (int offset = 0; offset <= 3; ++offset) {
            const MathFieldLayout::Caret caret = layout.caretAt({{}, offset});
            QVERIFY(caret.x > previous);
            previous = caret.x;
            // The 0.5 tolerance lets the caret span the whole fraction, from the numerator's top
            // to the denominator's bottom, despite rounding.
            QVERIFY(caret.top <= numerator.top() + 0.5 && caret.bottom >= denominator.bottom() - 0.5);
        }
        // Inside the numerator "12", offset 1 lies between the digits and offset 2 lies after
        // them.
        QVERIFY(layout.caretAt({{{0, 0}}, 1}).x < layout.caretAt({{{0, 0}}, 2}).x);

        // Points find their nearest caret position, inside structures too.
        QCOMPARE(layout.positionAt(denominator.center() + QPointF(1, 0)), (Position{{{0, 1}}, 1}));
        QCOMPARE(layout.positionAt(layout.atomRect({{0, 0}}, 1).center() + QPointF(2, 0)), (Position{{{0, 0}}, 2}));
        // Points beyond either end of the formula clamp to the root's last and first offsets.
        QCOMPARE(layout.positionAt({layout.width() + 50, 0}), (Position{{}, 3}));
        QCOMPARE(layout.positionAt({-30, 0}), (Position{{}, 0}));
    }

    void placeholders()
    {
        const Row formula = rowOf("\\frac{}{}");
        const MathFieldLayout layout(formula, styleOf(20), colors, RowPath{{0, 1}});
        QVERIFY(layout.ok());
        const QRectF numerator = layout.rowRect({{0, 0}});
        const QRectF denominator = layout.rowRect({{0, 1}});
        // Empty rows still get a box more than 5 pixels each way, so a caret and a click target
        // exist in them.
        QVERIFY(numerator.width() > 5 && numerator.height() > 5);
        QVERIFY(numerator.bottom() < denominator.top());
        // The source draws one \square for each of the two empty rows.
        QVERIFY(layout.key().source.count(QStringLiteral("\\square")) == 2);
        QVERIFY(layout.key().source.contains(QColor(Qt::blue).name(QColor::HexArgb)));
        QCOMPARE(layout.positionAt(denominator.center()), (Position{{{0, 1}}, 0}));
    }

    void typingAndShortcuts()
    {
        Window w;
        QVERIFY(w.active);
        MathFieldController& c = w.field->controller();
        // After "x^2" the caret is in the exponent; Right leaves it, so "+1/2" goes on the base
        // line and "/" makes a fraction of the 1 with the 2 after it.
        QTest::keyClicks(w.field, QStringLiteral("x^2"));
        QTest::keyClick(w.field, Qt::Key_Right);
        QTest::keyClicks(w.field, QStringLiteral("+1/2"));
        QCOMPARE(c.tex(), QStringLiteral("x^{2}+\\frac{1}{2}"));
        // Up moves from the denominator into the numerator, where Backspace removes the 1; Ctrl+Z
        // then restores it.
        QTest::keyClick(w.field, Qt::Key_Up);
        QTest::keyClick(w.field, Qt::Key_Backspace);
        QCOMPARE(c.tex(), QStringLiteral("x^{2}+\\frac{}{2}"));
        QTest::keyClick(w.field, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(c.tex(), QStringLiteral("x^{2}+\\frac{1}{2}"));
        QTest::keyClick(w.field, Qt::Key_End);
        // The formula must end up fully selected, and so empty after Delete, whatever row End left
        // the caret in.
        QTest::keyClick(w.field, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClick(w.field, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClick(w.field, Qt::Key_Delete);
        QVERIFY(c.isEmpty());
        QTest::keyClicks(w.field, QStringLiteral("#"));  // not a key of the math keyboard
        QVERIFY(c.isEmpty());
    }

    void clickPlacesTheCaret()
    {
        Window w;
        QVERIFY(w.active);
        MathFieldController& c = w.field->controller();
        c.setTex(u"\\frac{12}{3}+4");
        // Taken after setTex so it is the new formula's layout; its rectangles are in formula
        // coordinates, which inField shifts into the field.
        const MathFieldLayout& layout = w.field->currentLayout();
        // Two pixels left of the centre of the digit 1 is nearer its left edge, so the caret lands
        // at offset 0 of the numerator.
        QTest::mouseClick(w.field, Qt::LeftButton, {}, w.inField(layout.atomRect({{0, 0}}, 0).center() - QPointF(2, 0)));
        QCOMPARE(c.caret(), (Position{{{0, 0}}, 0}));
        // Just right of the centre of atom 2, the 4, is nearer its right edge: offset 3 of the
        // root.
        QTest::mouseClick(w.field, Qt::LeftButton, {}, w.inField(layout.atomRect({}, 2).center() + QPointF(2, 0)));
        QCOMPARE(c.caret(), (Position{{}, 3}));
        // The anchor stays at root offset 3, so a shift-click in the denominator extends the
        // selection back over the whole fraction.
        QTest::mouseClick(w.field, Qt::LeftButton, Qt::ShiftModifier, w.inField(layout.rowRect({{0, 1}}).center()));
        QCOMPARE(c.selectedTex(), QStringLiteral("\\frac{12}{3}+4"));
    }

    void growsWithItsFormula()
    {
        MathField field;
        // The field is never shown; sizeHint alone must follow the formula's height.
        const int plain = field.sizeHint().height();
        field.controller().setTex(u"\\frac{\\frac{1}{2}}{\\frac{3}{4}}");
        QVERIFY(field.sizeHint().height() > plain);
        QCOMPARE(plain, MathField::minimumHeight);
    }

    // The formula is painted where the layout puts it; the hint only while empty.
    void paints()
    {
        Window w;
        QVERIFY(w.active);
        w.field->setHintText(QStringLiteral("Use math keyboard..."));
        // Counts pixels in area that differ from the background colour, sampled at the field's
        // horizontal centre 4 pixels from its top; area bounds are truncated to whole pixels.
        const auto inkIn = [&](const QRectF& area) {
            const QImage image = w.field->grab().toImage();
            const QRgb background = image.pixelColor(image.width() / 2, 4).rgb();
            int ink = 0;
            for (int y = int(area.top()); y < int(area.bottom()); ++y) {
                for (int x = int(area.left()); x < int(area.right()); ++x)
                    ink += image.pixel(x, y) != background;
            }
            return ink;
        };
        // Starts past the horizontal padding, where the hint text begins.
        const QRectF hintArea(MathField::horizontalPadding + 10, 10, 120, w.field->height() - 20);
        QVERIFY(inkIn(hintArea) > 50);
        w.field->controller().setTex(u"\\frac{1}{2}");
        // The root row's rectangle, moved by formulaOrigin into field coordinates, bounds where
        // the fraction must be painted.
        const QRectF formula = w.field->currentLayout().rowRect({}).translated(w.field->formulaOrigin());
        QVERIFY(inkIn(formula) > 50);
        // A strip 10 pixels right of the formula, inside where the hint was drawn, must now be
        // blank, so the hint disappears once there is a formula.
        QCOMPARE(inkIn(QRectF(formula.right() + 10, 10, 100, w.field->height() - 20)), 0);
    }

    void keypadByMouseAndTouch()
    {
        Window w;
        QVERIFY(w.active);
        MathFieldController& c = w.field->controller();
        const auto key = [&](const char* name) { return w.keypad->findChild<QAbstractButton*>(QString::fromLatin1(name)); };
        QVERIFY(key("key-frac") && key("key-times") && key("key-backspace"));
        QTest::mouseClick(key("key-2"), Qt::LeftButton);
        // After the 2, the fraction key puts the 2 in the numerator and the caret in the
        // denominator, where x goes.
        QTest::mouseClick(key("key-frac"), Qt::LeftButton);
        QTest::mouseClick(key("key-x"), Qt::LeftButton);
        QCOMPARE(c.tex(), QStringLiteral("\\frac{2}{x}"));
        QVERIFY(w.field->hasFocus());  // keys never take the focus

        const std::unique_ptr<QPointingDevice> touchscreen(QTest::createTouchDevice());
        QAbstractButton* seven = key("key-7");
        // Touch points are in window coordinates, so the key's centre is mapped from the button to
        // the window.
        const QPoint centre = seven->mapTo(&w.window, seven->rect().center());
        // A press and release of touch point 0 at one spot is a tap; the 7 follows x in the
        // denominator, as a click would place it.
        QTest::touchEvent(&w.window, touchscreen.get()).press(0, centre);
        QTest::touchEvent(&w.window, touchscreen.get()).release(0, centre);
        QCOMPARE(c.tex(), QStringLiteral("\\frac{2}{x7}"));
        // key-right leaves the denominator, so the times and pi keys add after the fraction in the
        // root.
        QTest::mouseClick(key("key-right"), Qt::LeftButton);
        QTest::mouseClick(key("key-times"), Qt::LeftButton);
        QTest::mouseClick(key("key-pi"), Qt::LeftButton);
        QCOMPARE(c.tex(), QStringLiteral("\\frac{2}{x7}\\cdot\\pi"));
    }
};

QTEST_MAIN(MathKeyboardWidgetsTest)
#include "tst_math_keyboard_widgets.moc"
