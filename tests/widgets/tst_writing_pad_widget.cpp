/*
 * Each test builds a Pad, which makes a WritingPadWidget at 1100 by 700, shows it and finds its
 * controls by object name through child. Input arrives as QTest mouse clicks, drags and touch
 * events, or as menu actions triggered directly without opening the menu. Results are read back
 * from the widgets (selected, marked, enabled, visible, text, tool tips) and from the controller's
 * lines, tool and scale. Every test declares its TestEnvironment before its Pad, so the pad is
 * destroyed first. The light theme is set once for the whole run, and the one test that switches
 * to dark puts it back.
 */
#include "widgets/writing_pad/writing_pad_widget.h"

#include "widgets/theme/app_theme.h"
#include "widgets/writing_pad/writing_pad_canvas.h"
#include "widgets/writing_pad/writing_pad_controller.h"
#include "widgets/writing_pad/writing_pad_controls.h"
#include "widgets/writing_pad/writing_pad_overlays.h"
#include "widgets/writing_pad/writing_pad_toolbar.h"
#include "support/child.h"
#include "support/test_environment.h"
#include "widgets/icon_button.h"

#include <QMenu>
#include <QDebug>
#include <QTest>

#include <memory>

// The writing pad as a screen element: its toolbar, drawing area and
// overlays, driven offscreen through their controls and real mouse events.
namespace {

// Returns the first action of the QMenu named menuName whose text equals text exactly, including
// any emoji prefix.
QAction* menuItem(const QWidget& parent, const char* menuName, const QString& text)
{
    for (QAction* action : child<QMenu>(&parent, QLatin1String(menuName))->actions()) {
        if (action->text() == text)
            return action;
    }
    // qFatal ends the whole run, so a renamed menu item stops the tests here instead of handing a
    // null action to the caller.
    qFatal("no menu item %s", qPrintable(text));
}

// A shown pad that counts the requests to close it.
struct Pad {
    // Declared before widget so that the counter is initialised before the widget is built with
    // the callback that increments it.
    int closeRequests = 0;
    // The callback captures this, so it is only valid while this Pad lives.
    WritingPadWidget widget{[this] { ++closeRequests; }};

    Pad()
    {
        // Later tests take canvas points up to 480 by 400 and toolbar layouts from this size;
        // everyToolIsInViewAtEveryWidth resizes afterwards.
        widget.resize(1100, 700);
        widget.show();
    }

    WritingPadController& controller() const { return widget.controller(); }
    WritingPadCanvas* canvas() const { return widget.canvas(); }
    IconButton* iconButton(const char* name) const { return child<IconButton>(&widget, QLatin1String(name)); }
    PadTextButton* textButton(const char* name) const { return child<PadTextButton>(&widget, QLatin1String(name)); }
    PadSwatch* swatch(int index) const
    {
        return child<PadSwatch>(&widget, QStringLiteral("swatch%1").arg(index));
    }
    // Indices come in ascending order from swatch0 to swatch7, so comparisons need the exact list;
    // with the eraser tool the list is empty.
    QList<int> markedSwatches() const
    {
        QList<int> marked;
        for (int i = 0; i < 8; ++i) {
            if (swatch(i)->isMarked())
                marked << i;
        }
        return marked;
    }
    // Looks the control up as a QAbstractButton and clicks its centre, which is QTest's default
    // position.
    void click(const char* name) const { QTest::mouseClick(child<QAbstractButton>(&widget, QLatin1String(name)), Qt::LeftButton); }

    // A mouse drag across the drawing area with `button` held.
    void drawLine(QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton) const
    {
        // The press, five moves and release give the controller a line of several points: from
        // (100,100) to (300,100) the moves land at x = 140, 180, 220, 260 and 300.
        QTest::mousePress(canvas(), button, {}, from);
        for (int step = 1; step <= 5; ++step)
            QTest::mouseMove(canvas(), from + (to - from) * step / 5);
        // The last move already reached to, so the release adds no distance.
        QTest::mouseRelease(canvas(), button, {}, to);
    }

    StylusEraserBanner* banner() const { return widget.overlays()->banner(); }
    SelectionBar* selectionBar() const { return widget.overlays()->selectionBar(); }
    CanvasHint* hint() const { return widget.overlays()->hint(); }
};

} // namespace

class TestWritingPadWidget : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test, not before each one.
    void initTestCase() { AppTheme::applyToApplication(AppTheme::lightTheme()); }

    void opensWithTheStartState()
    {
        TestEnvironment environment;
        Pad pad;

        QCOMPARE(pad.iconButton("penTool")->isSelected(), true);
        for (const char* other : {"eraserTool", "tapSelectTool", "lassoTool", "panTool"})
            QVERIFY2(!pad.iconButton(other)->isSelected(), other);
        // Only swatch 0 is marked at start; the pen is selected, so a swatch mark is shown.
        QCOMPARE(pad.markedSwatches(), QList<int>{0});
        QCOMPARE(pad.textButton("strokeWidth")->text(), QStringLiteral("3px"));
        QCOMPARE(pad.textButton("background")->padIcon(), AppIcon::gridPage);
        // The checked menu item and the gridPage icon on the background button must agree for the
        // start mode.
        QVERIFY(menuItem(pad.widget, "backgroundMenu", QStringLiteral("\U0001F4D0 Math Grid"))->isChecked());
        QCOMPARE(pad.textButton("zoomLabel")->text(), QStringLiteral("100%"));
        QVERIFY(!pad.iconButton("undo")->isEnabled());
        QVERIFY(!pad.iconButton("redo")->isEnabled());

        QVERIFY(pad.hint()->isVisible());
        // The first line carries the zoom percentage, which zoomLabelFollowsTheScale also checks
        // after a zoom.
        QCOMPARE(pad.hint()->text().split(QLatin1Char('\n')),
                 QStringList({QStringLiteral("Infinite Canvas \u2022 100%"),
                              QStringLiteral("(Butter-smooth 360\u00B0 2-Finger / Trackpad Pan)")}));
        QVERIFY(!pad.banner()->isVisible());
        QVERIFY(!pad.selectionBar()->isVisible());

        // deselect is looked up by name while the selection bar is hidden, so this table expects
        // lookup not to depend on visibility.
        const std::pair<const char*, const char*> toolTips[] = {
            {"penTool", "Pen Mode (Swipe 2 Fingers/Trackpad to Pan)"},
            {"eraserTool", "Stroke Eraser"},
            {"tapSelectTool", "Tap Line to Select, Move & Duplicate"},
            {"lassoTool", "Lasso Select, Move & Duplicate Area"},
            {"panTool", "Pan Canvas (Hand Tool)"},
            {"strokeWidth", "Stroke Thickness"},
            {"background", "Background Pattern"},
            {"zoomOut", "Zoom Out"},
            {"zoomLabel", "Reset Center & 100% Zoom"},
            {"zoomIn", "Zoom In"},
            {"undo", "Undo"},
            {"redo", "Redo"},
            {"clearCanvas", "Clear Canvas"},
            {"closePad", "Close Writing Screen"},
            {"deselect", "Deselect"},
        };
        for (const auto& [name, toolTip] : toolTips)
            QCOMPARE(child<QWidget>(&pad.widget, QLatin1String(name))->toolTip(), QString::fromUtf8(toolTip));
    }

    // Every control is within the toolbar's view, with no scrolling, from a pad beside a question to a wide one;
    // a narrower pad puts its groups of controls on more lines.
    void everyToolIsInViewAtEveryWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("lines");
        // Each row pairs a pad width with how many lines the toolbar must wrap its groups onto:
        // 430 gives 4, 760 and 800 give 2, 1400 gives 1.
        QTest::newRow("beside a question in a narrow window") << 430 << 4;
        QTest::newRow("beside a question at 1600") << 760 << 2;
        QTest::newRow("a sheet of 800") << 800 << 2;
        QTest::newRow("wide") << 1400 << 1;
    }
    void everyToolIsInViewAtEveryWidth()
    {
        QFETCH(int, width);
        QFETCH(int, lines);
        TestEnvironment environment;
        Pad pad;
        pad.widget.resize(width, 700);
        // The pad is already shown, so the resize is handled through events; processing them lets
        // the toolbar lay out the new width before lineCount is read.
        QCoreApplication::processEvents();
        WritingPadToolbar* toolbar = pad.widget.toolbar();
        QCOMPARE(toolbar->lineCount(), lines);
        // Only the first and last swatches are listed, which bounds the swatch row on both sides.
        const QStringList names{"penTool", "eraserTool", "tapSelectTool", "lassoTool", "panTool", "swatch0", "swatch7",
                                "strokeWidth", "background", "zoomOut", "zoomLabel", "zoomIn", "undo", "redo",
                                "clearCanvas", "closePad"};
        for (const QString& name : names) {
            auto* control = child<QWidget>(toolbar, name);
            // The control's rectangle mapped into toolbar coordinates must lie wholly inside the
            // toolbar.
            const QRect shown(control->mapTo(toolbar, QPoint()), control->size());
            QVERIFY2(control->isVisible() && toolbar->rect().contains(shown),
                     qPrintable(name + QStringLiteral(" at ") + QDebug::toString(shown)));
            // A visible region equal to the whole rect means no sibling or clipping parent hides
            // any part of the control.
            QVERIFY2(control->visibleRegion().boundingRect() == control->rect(), qPrintable(name));
        }
    }

    void widthMenuSetsTheWidthOfNewLinesOnly()
    {
        TestEnvironment environment;
        Pad pad;
        // Drawn before the menu change, so it keeps the starting 3px width.
        pad.drawLine({100, 100}, {300, 100});

        menuItem(pad.widget, "strokeWidthMenu", QStringLiteral("Thick (8px)"))->trigger();
        QCOMPARE(pad.textButton("strokeWidth")->text(), QStringLiteral("8px"));
        pad.drawLine({100, 200}, {300, 200});
        QCOMPARE(pad.controller().lines().size(), 2);
        // Width is stored per line, so changing the menu leaves the first line at 3.0 while the
        // new one gets 8.0.
        QCOMPARE(pad.controller().lines()[0]->strokeWidth, 3.0);
        QCOMPARE(pad.controller().lines()[1]->strokeWidth, 8.0);

        menuItem(pad.widget, "backgroundMenu", QStringLiteral("\U0001F4DD Ruled Lines"))->trigger();
        QCOMPARE(pad.textButton("background")->padIcon(), AppIcon::ruledPage);
    }

    void swatchesAreMarkedOnlyWithThePen()
    {
        TestEnvironment environment;
        Pad pad;
        pad.click("eraserTool");
        QVERIFY(pad.iconButton("eraserTool")->isSelected());
        QVERIFY(!pad.iconButton("penTool")->isSelected());
        // With the eraser tool no swatch is marked at all.
        QCOMPARE(pad.markedSwatches(), QList<int>{});

        // Clicking a swatch switches back to the pen as well as picking the colour, so the next
        // drag draws, not erases.
        QTest::mouseClick(pad.swatch(3), Qt::LeftButton);
        QVERIFY(pad.iconButton("penTool")->isSelected());
        QCOMPARE(pad.markedSwatches(), QList<int>{3});
        pad.drawLine({100, 100}, {300, 100});
        QCOMPARE(pad.controller().lines().constLast()->color, PadColors::palette[3]);
        QVERIFY(!pad.controller().lines().constLast()->isEraser);
    }

    void zoomLabelFollowsTheScale_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("label");
        QTest::newRow("zoom out") << "zoomOut" << "83%";
        QTest::newRow("zoom in") << "zoomIn" << "120%";
    }

    void zoomLabelFollowsTheScale()
    {
        QFETCH(QString, button);
        QFETCH(QString, label);
        TestEnvironment environment;
        Pad pad;
        // The column holds a QString, while click takes a const char* object name.
        pad.click(button.toLatin1().constData());
        QCOMPARE(pad.textButton("zoomLabel")->text(), label);
        // The hint's first line must follow the same percentage as the zoom label.
        QVERIFY(pad.hint()->text().startsWith(QStringLiteral("Infinite Canvas \u2022 ") + label + QLatin1Char('\n')));

        // The zoom label acts as a reset, bringing the scale back to exactly 1.0.
        pad.click("zoomLabel");
        QCOMPARE(pad.textButton("zoomLabel")->text(), QStringLiteral("100%"));
        QCOMPARE(pad.controller().scale(), 1.0);
    }

    void undoAndRedoFollowTheHistory()
    {
        TestEnvironment environment;
        Pad pad;
        pad.drawLine({100, 100}, {300, 120});
        QCOMPARE(pad.controller().lines().size(), 1);
        QVERIFY(pad.iconButton("undo")->isEnabled());
        QVERIFY(!pad.iconButton("redo")->isEnabled());

        // With only one line in the history, undo leaves nothing more to undo.
        pad.click("undo");
        QVERIFY(!pad.iconButton("undo")->isEnabled());
        QVERIFY(pad.iconButton("redo")->isEnabled());

        // Drawing after an undo drops the redo step.
        pad.drawLine({100, 200}, {300, 220});
        QVERIFY(pad.iconButton("undo")->isEnabled());
        QVERIFY(!pad.iconButton("redo")->isEnabled());

        pad.click("clearCanvas");
        QVERIFY(pad.controller().lines().isEmpty());
        // After clearing, undo stays disabled.
        QVERIFY(!pad.iconButton("undo")->isEnabled());
    }

    void selectionBarReplacesTheHint()
    {
        TestEnvironment environment;
        Pad pad;
        for (int y : {100, 200, 300})
            pad.drawLine({100, y}, {300, y});
        pad.click("tapSelectTool");
        // The taps at x = 180 hit the second move of each drawLine drag from x = 100 to 300.
        for (int y : {100, 200, 300})
            QTest::mouseClick(pad.canvas(), Qt::LeftButton, {}, QPoint(180, y)); // on a point of the line

        QVERIFY(pad.selectionBar()->isVisible());
        QCOMPARE(pad.selectionBar()->text(), QStringLiteral("3 selected \u2022 Drag box to move"));
        QVERIFY(!pad.hint()->isVisible());

        // A right-button press inside the selection drags it, with the banner over the bar.
        QTest::mousePress(pad.canvas(), Qt::RightButton, {}, QPoint(200, 200));
        // The right-button press shows the eraser banner while the selection bar also stays
        // visible.
        QVERIFY(pad.banner()->isVisible());
        QVERIFY(pad.selectionBar()->isVisible());
        QTest::mouseRelease(pad.canvas(), Qt::RightButton, {}, QPoint(200, 200));

        pad.click("duplicateSelection");
        QCOMPARE(pad.controller().lines().size(), 6);
        // Duplicating doubles the lines from 3 to 6 while the bar still counts 3 selected.
        QCOMPARE(pad.selectionBar()->text(), QStringLiteral("3 selected \u2022 Drag box to move"));

        pad.click("deselect");
        QVERIFY(!pad.selectionBar()->isVisible());
        QVERIFY(pad.hint()->isVisible());
        // The tool is still tap select after deselecting, so the hint returns with that tool's
        // text and icon rather than the start text.
        QCOMPARE(pad.hint()->text(), QStringLiteral("Tap any line to select & move/duplicate"));
        QCOMPARE(pad.hint()->padIcon(), AppIcon::pointingHand);
    }

    void rightButtonDragShowsTheEraserBannerWhileDown()
    {
        TestEnvironment environment;
        Pad pad;
        QTest::mousePress(pad.canvas(), Qt::RightButton, {}, QPoint(100, 300));
        QTest::mouseMove(pad.canvas(), QPoint(200, 300));
        QVERIFY(pad.banner()->isVisible());
        QVERIFY(!pad.hint()->isVisible());
        // The banner is centred across the canvas; the one-pixel slack allows for integer halving
        // of odd widths.
        QVERIFY(qAbs(pad.banner()->geometry().center().x() - pad.canvas()->width() / 2) <= 1);

        QTest::mouseRelease(pad.canvas(), Qt::RightButton, {}, QPoint(200, 300));
        QVERIFY(!pad.banner()->isVisible());
        QVERIFY(pad.hint()->isVisible());
        // A right-button drag with the pen tool still records a line, flagged as eraser.
        QVERIFY(pad.controller().lines().constLast()->isEraser);
    }

    void overlaysKeepThePointerToThemselves()
    {
        TestEnvironment environment;
        Pad pad;
        CanvasHint* hint = pad.hint();
        // A mouse drag that starts on the hint must not reach the canvas as a line.
        QTest::mousePress(hint, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseMove(hint, QPoint(30, 12));
        QTest::mouseRelease(hint, Qt::LeftButton, {}, QPoint(30, 12));
        QVERIFY(pad.controller().lines().isEmpty());

        // The touch device is owned here and outlives every touch event sent with it below.
        const std::unique_ptr<QPointingDevice> touchScreen(QTest::createTouchDevice());
        QTest::touchEvent(&pad.widget, touchScreen.get()).press(0, hint->mapTo(&pad.widget, QPoint(10, 10)));
        QTest::touchEvent(&pad.widget, touchScreen.get()).release(0, hint->mapTo(&pad.widget, QPoint(10, 10)));
        QVERIFY(pad.controller().lines().isEmpty());
        // A single touch tap on the canvas, unlike the taps on the hint, adds one line.
        QTest::touchEvent(&pad.widget, touchScreen.get()).press(0, pad.canvas()->mapTo(&pad.widget, QPoint(100, 100)));
        QTest::touchEvent(&pad.widget, touchScreen.get()).release(0, pad.canvas()->mapTo(&pad.widget, QPoint(100, 100)));
        QCOMPARE(pad.controller().lines().size(), 1);
    }

    void closeButtonAsksTheHostOnly()
    {
        TestEnvironment environment;
        Pad pad;
        pad.drawLine({100, 100}, {300, 100});
        pad.click("closePad");
        QCOMPARE(pad.closeRequests, 1);
        // Closing only asks the host through the callback; the drawn line is still in the
        // controller.
        QCOMPARE(pad.controller().lines().size(), 1);
    }

    void reopeningStartsFresh()
    {
        TestEnvironment environment;
        {
            Pad pad;
            pad.drawLine({100, 100}, {300, 100});
            QTest::mouseClick(pad.swatch(5), Qt::LeftButton);
            menuItem(pad.widget, "strokeWidthMenu", QStringLiteral("Marker (14px)"))->trigger();
            menuItem(pad.widget, "backgroundMenu", QStringLiteral("\U0001F4C4 Blank Canvas"))->trigger();
            pad.click("zoomIn");
            // Closed in the middle of a pen hold.
            QTest::mousePress(pad.canvas(), Qt::LeftButton, {}, QPoint(400, 400));
            for (int step = 1; step <= 8; ++step)
                QTest::mouseMove(pad.canvas(), QPoint(400 + 10 * step, 400));
            QTest::mouseMove(pad.canvas(), QPoint(480, 400));
        }
        // Waits past the hold delay so any hold timer left from the destroyed pad has had time to
        // fire before the second pad is built.
        QTest::qWait(WritingPadController::holdDelayMs + 50);

        Pad pad;
        const WritingPadController& reopened = pad.controller();
        // Nothing from the first pad carries over: no lines, default tool, colour, width,
        // background, zoom and history.
        QVERIFY(reopened.lines().isEmpty());
        QCOMPARE(reopened.toolMode(), CanvasToolMode::pen);
        QCOMPARE(reopened.penColor(), PadColors::accent);
        QCOMPARE(reopened.strokeWidth(), 3.0);
        QCOMPARE(reopened.bgMode(), CanvasBgMode::grid);
        QCOMPARE(pad.textButton("zoomLabel")->text(), QStringLiteral("100%"));
        QCOMPARE(pad.markedSwatches(), QList<int>{0});
        QVERIFY(!pad.iconButton("undo")->isEnabled());
    }

    void canvasPaintsThePaperOfTheTheme()
    {
        TestEnvironment environment;
        Pad pad;
        for (const bool dark : {false, true}) {
            AppTheme::applyToApplication(dark ? AppTheme::darkTheme() : AppTheme::lightTheme());
            // Between the grid lines, which lie 28 units apart.
            const QImage picture = pad.canvas()->grab().toImage();
            // Reading the grabbed pixel after each theme change checks that the canvas follows the
            // applied theme.
            QCOMPARE(QColor(picture.pixel(14, 14)), WritingPadCanvas::paperColor(dark));
        }
        // initTestCase sets the light theme only once, so it is restored here for the tests that
        // run after this one.
        AppTheme::applyToApplication(AppTheme::lightTheme());
    }
};

// QTEST_MAIN builds the application and runs the private slots in declaration order; the moc
// include is needed because the Q_OBJECT class lives in this source file.
QTEST_MAIN(TestWritingPadWidget)
#include "tst_writing_pad_widget.moc"
