/*
 * Tests SvgLabelEditorDialog, an editor pushed on a navigator for placing text labels over an SVG
 * figure, and the LabelPlacement helpers that turn taps and drags into positions in percent of the
 * figure box. The pure conversions are checked with data tables. The other tests build a Fixture
 * that opens a 1000 by 700 window on a TestApp with an unreachable backend, pushes the editor and
 * keeps the Task the push returns, then drive the editor with mouse, key and button clicks.
 * Results are read back through the editor's accessors, through child widgets found by object name
 * and through each label's stored JSON, so a test sees exactly which keys a change wrote.
 */
#include "support/test_app.h"

#include "widgets/navigation/navigator.h"
#include "domain/records/figure_label.h"
#include "widgets/svg_label_editor_dialog.h"
#include "widgets/text_field.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>

namespace {

// A plain filled rectangle with a 40 by 30 view box, which is enough for the editor to lay out a
// figure.
const QString figure = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 40 30\">"
                                      "<rect width=\"40\" height=\"30\" fill=\"#1E293B\"/></svg>");

QList<FigureLabel> twoLabels()
{
    // The first label sets every field. The second has no fontSize, fontWeight or alignment, uses
    // a lower-case colour and is hidden; later tests rely on each of these differences.
    return JsonRecord::listOf<FigureLabel>(Json::parseArray(R"([
        {"id":"lbl_1","text":"$A$","x":20.0,"y":30.0,"color":"#FFFFFF","fontSize":14,"fontWeight":"normal","alignment":"center","isVisible":true},
        {"id":"lbl_2","text":"hidden","x":70.5,"y":60.0,"color":"#ef4444","isVisible":false}
    ])").value());
}

// A field of a label as stored.
JsonValue stored(const FigureLabel& label, const char* key) { return label.json().value(QLatin1String(key)); }

// The editor pushed on a navigator in a landscape window.
struct Fixture {
    TestApp app{TestApp::Backend::unreachable};
    SvgLabelEditorDialog* editor;
    Task<QVariant> result;

    explicit Fixture(const QList<FigureLabel>& labels)
    {
        // A 1000 by 700 page host is landscape, which bodyFollowsTheWindowShape relies on before
        // it resizes the window to portrait.
        if (!app.openPageHost({1000, 700}))
            qFatal("the window did not show");
        // The 4.0/3 argument matches the 4:3 figure box shape that bodyFollowsTheWindowShape
        // checks.
        editor = new SvgLabelEditorDialog(figure, true, labels, 4.0 / 3);
        // The task finishes when the editor closes; done, back and Escape each finish it.
        result = app.push(editor);
    }

    QString heading() const
    {
        // Returns an empty string when no heading label exists, so a comparison fails instead of
        // dereferencing null.
        auto* label = editor->findChild<QLabel*>(QStringLiteral("heading"));
        return label ? label->text() : QString();
    }
    bool showsEmptyHint() const { return editor->findChild<QLabel*>(QStringLiteral("emptyHint")) != nullptr; }
    QPoint anchorOf(int index) const
    {
        return editor->figureBox().topLeft() + editor->labels().at(index).anchorIn(editor->figureBox().size()).toPoint();
    }
};

// The palette circles marked as the label's colour.
QStringList chosenSwatches(const QWidget* editor)
{
    QStringList chosen;
    const auto swatches = editor->findChildren<QAbstractButton*>();
    for (const QAbstractButton* button : swatches) {
        // A swatch counts only when its name has the swatch_ prefix and its "chosen" property is
        // true.
        if (button->objectName().startsWith(QLatin1String("swatch_")) && button->property("chosen").toBool())
            chosen.append(button->objectName());
    }
    return chosen;
}

} // namespace

class TestSvgLabelEditorDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void tapPosition_data();
    void tapPosition();
    void dragPosition_data();
    void dragPosition();
    void opensWithTheFirstLabelSelected();
    void tapAddsAndSelects();
    void tapOnALabelSelectsIt();
    void positionsShowAsStored();
    void dragMovesAndClamps();
    void deletion();
    void sidePanelWritesTheSelectedLabel();
    void doneReturnsCopiesAndBackDiscards();
    void bodyFollowsTheWindowShape();
};

void TestSvgLabelEditorDialog::tapPosition_data()
{
    QTest::addColumn<QPointF>("tap");
    QTest::addColumn<QSizeF>("box");
    QTest::addColumn<QPointF>("percent");
    QTest::newRow("centre") << QPointF(200, 150) << QSizeF(400, 300) << QPointF(50.0, 50.0);
    // 100 / 301 is 33.22%, which becomes 33.2 at one decimal.
    QTest::newRow("100 of 301") << QPointF(100, 0) << QSizeF(301, 226) << QPointF(33.2, 0.0);
    QTest::newRow("corner") << QPointF(400, 300) << QSizeF(400, 300) << QPointF(100.0, 100.0);
    // 1 / 400 is 0.25% and 3 / 400 is 0.75%; rounding halves up gives 0.3 and 0.8.
    QTest::newRow("rounds half up") << QPointF(1, 3) << QSizeF(400, 400) << QPointF(0.3, 0.8);
}

void TestSvgLabelEditorDialog::tapPosition()
{
    QFETCH(QPointF, tap);
    QFETCH(QSizeF, box);
    QFETCH(QPointF, percent);
    QCOMPARE(LabelPlacement::tapToPercent(tap, box), percent);
}

void TestSvgLabelEditorDialog::dragPosition_data()
{
    QTest::addColumn<QPointF>("start");
    QTest::addColumn<QPointF>("delta");
    QTest::addColumn<QPointF>("percent");
    const QSizeF box(400, 300);
    // The start is in percent and the delta is in pixels of the 400 by 300 box: 40 / 400 adds 10%
    // to give 60, and -30 / 300 takes away 10% to give 40.
    QTest::newRow("within") << QPointF(50, 50) << QPointF(40, -30) << QPointF(60.0, 40.0);
    // Results below zero clamp to 0; the next row clamps values above 100 to 100.
    QTest::newRow("past the left and top") << QPointF(10, 10) << QPointF(-100, -100) << QPointF(0.0, 0.0);
    QTest::newRow("past the right and bottom") << QPointF(90, 90) << QPointF(100, 100) << QPointF(100.0, 100.0);
    // 33.2 + 1/400 × 100 = 33.45, which rounds to 33.5; 12.5 + 1/300 × 100 is about 12.83, which
    // gives 12.8.
    QTest::newRow("one decimal") << QPointF(33.2, 12.5) << QPointF(1, 1) << QPointF(33.5, 12.8);
    QTest::newRow("no movement") << QPointF(37.5, 62.5) << QPointF(0, 0) << QPointF(37.5, 62.5);
}

void TestSvgLabelEditorDialog::dragPosition()
{
    QFETCH(QPointF, start);
    QFETCH(QPointF, delta);
    QFETCH(QPointF, percent);
    QCOMPARE(LabelPlacement::dragToPercent(start, delta, QSizeF(400, 300)), percent);
}

void TestSvgLabelEditorDialog::opensWithTheFirstLabelSelected()
{
    {
        // With no labels, nothing is selected and both the empty hint and the hint label are
        // shown.
        Fixture f({});
        QCOMPARE(f.editor->selectedIndex(), std::nullopt);
        QVERIFY(f.showsEmptyHint());
        QVERIFY(f.editor->findChild<QLabel*>(QStringLiteral("hint")));
    }
    Fixture f(twoLabels());
    QCOMPARE(f.editor->selectedIndex(), 0);
    QCOMPARE(f.heading(), QStringLiteral("Edit Label (1)"));
    // A hidden label still gets a frame on the figure, so it can be selected.
    QCOMPARE(f.editor->labelFrames().size(), 2);   // the hidden label is shown too
    QCOMPARE(f.editor->findChild<TextField*>(QStringLiteral("text_key_0"))->text(), QStringLiteral("$A$"));
    QCOMPARE(f.editor->findChild<QLabel*>(QStringLiteral("xPos"))->text(), QStringLiteral("X Pos: 20.0%"));
    QCOMPARE(f.editor->findChild<QLabel*>(QStringLiteral("yPos"))->text(), QStringLiteral("Y Pos: 30.0%"));
    QVERIFY(f.editor->findChild<QLabel*>(QStringLiteral("fontSize"))->text().contains(QStringLiteral(">14pt<")));
    // The size in the accent indigo.
    QVERIFY(f.editor->findChild<QLabel*>(QStringLiteral("fontSize"))->text().contains(QStringLiteral("color:#6366f1")));
    QCOMPARE(f.editor->findChild<QPushButton*>(QStringLiteral("fontWeight"))->text(), QStringLiteral("Normal"));
    // The stored colour #FFFFFF marks exactly the swatch of the same name.
    QCOMPARE(chosenSwatches(f.editor), QStringList{QStringLiteral("swatch_FFFFFF")});
}

void TestSvgLabelEditorDialog::tapAddsAndSelects()
{
    Fixture f(twoLabels());
    const QRect box = f.editor->figureBox();
    // A tap 10 pixels inside the bottom-right corner of the figure box, on no label.
    const QPoint tap = box.topLeft() + QPoint(box.width() - 10, box.height() - 10);
    QTest::mouseClick(f.editor->figurePanel(), Qt::LeftButton, {}, tap);

    QCOMPARE(f.editor->labels().size(), 3);
    QCOMPARE(f.editor->selectedIndex(), 2);
    QCOMPARE(f.heading(), QStringLiteral("Edit Label (3)"));
    const FigureLabel added = f.editor->labels().at(2);
    // The expected position comes from the same helper, given the tap relative to the box's
    // top-left corner.
    const QPointF expected = LabelPlacement::tapToPercent(tap - box.topLeft(), box.size());
    QCOMPARE(stored(added, "x").toDouble(), expected.x());
    QCOMPARE(stored(added, "y").toDouble(), expected.y());
    QVERIFY(stored(added, "id").toString().startsWith(QLatin1String("lbl_")));
    // A new label stores 9 keys, as many as the fully specified first label.
    QCOMPARE(added.json().size(), 9);
    QCOMPARE(stored(added, "text").toString(), QStringLiteral("Label Text"));

    // A tap outside the figure box adds nothing.
    QTest::mouseClick(f.editor->figurePanel(), Qt::LeftButton, {}, box.topLeft() - QPoint(10, 10));
    QCOMPARE(f.editor->labels().size(), 3);

    // Pressing on the empty box, dragging and releasing is no tap: nothing is added.
    const QPoint press = box.topLeft() + QPoint(20, 20);
    QTest::mousePress(f.editor->figurePanel(), Qt::LeftButton, {}, press);
    QTest::mouseMove(f.editor->figurePanel(), press + QPoint(40, 30));
    QTest::mouseRelease(f.editor->figurePanel(), Qt::LeftButton, {}, press + QPoint(40, 30));
    QCOMPARE(f.editor->labels().size(), 3);
}

void TestSvgLabelEditorDialog::positionsShowAsStored()
{
    // Integer 30 shows as "30%", while 37.5 keeps its decimal: the side panel prints the stored
    // number as it is.
    Fixture f(JsonRecord::listOf<FigureLabel>(Json::parseArray(R"([{"x":30,"y":37.5}])").value()));
    QCOMPARE(f.editor->findChild<QLabel*>(QStringLiteral("xPos"))->text(), QStringLiteral("X Pos: 30%"));
    QCOMPARE(f.editor->findChild<QLabel*>(QStringLiteral("yPos"))->text(), QStringLiteral("Y Pos: 37.5%"));
}

void TestSvgLabelEditorDialog::tapOnALabelSelectsIt()
{
    Fixture f(twoLabels());
    // Tapping an existing label's frame selects it without adding a label. The side panel is
    // rebuilt for index 1, so the field for index 0 is gone.
    QTest::mouseClick(f.editor->figurePanel(), Qt::LeftButton, {}, f.editor->labelFrames().at(1).center());
    QCOMPARE(f.editor->labels().size(), 2);
    QCOMPARE(f.editor->selectedIndex(), 1);
    QCOMPARE(f.heading(), QStringLiteral("Edit Label (2)"));
    QCOMPARE(f.editor->findChild<TextField*>(QStringLiteral("text_key_1"))->text(), QStringLiteral("hidden"));
    QVERIFY(!f.editor->findChild<TextField*>(QStringLiteral("text_key_0")));
}

void TestSvgLabelEditorDialog::dragMovesAndClamps()
{
    Fixture f(twoLabels());
    QWidget* panel = f.editor->figurePanel();
    const QRect box = f.editor->figureBox();
    const QPoint start = f.editor->labelFrames().at(1).center();
    // The press alone selects the label under it, before any movement.
    QTest::mousePress(panel, Qt::LeftButton, {}, start);
    QCOMPARE(f.editor->selectedIndex(), 1);

    QTest::mouseMove(panel, start + QPoint(box.width() / 10, 0));
    const FigureLabel moved = f.editor->labels().at(1);
    // The first move is by a tenth of the box width, so x is expected where dragToPercent puts it
    // when starting from the stored (70.5, 60). With no vertical motion, y stays at 60.
    QCOMPARE(stored(moved, "x").toDouble(), LabelPlacement::dragToPercent({70.5, 60}, {qreal(box.width() / 10), 0}, box.size()).x());
    QCOMPARE(stored(moved, "y").toDouble(), 60.0);
    QCOMPARE(f.editor->findChild<QLabel*>(QStringLiteral("xPos"))->text(),
             QStringLiteral("X Pos: %1%").arg(Json::numberText(stored(moved, "x").toDouble())));

    // Dragging far past the top-left corner clamps both coordinates to 0, which the panel shows as
    // "0.0%".
    QTest::mouseMove(panel, start - QPoint(box.width() * 2, box.height() * 2));
    QCOMPARE(stored(f.editor->labels().at(1), "x").toDouble(), 0.0);
    QCOMPARE(stored(f.editor->labels().at(1), "y").toDouble(), 0.0);
    QCOMPARE(f.editor->findChild<QLabel*>(QStringLiteral("xPos"))->text(), QStringLiteral("X Pos: 0.0%"));
    QTest::mouseMove(panel, start + QPoint(box.width() * 2, box.height() * 2));
    QCOMPARE(stored(f.editor->labels().at(1), "x").toDouble(), 100.0);
    QCOMPARE(stored(f.editor->labels().at(1), "y").toDouble(), 100.0);
    QTest::mouseRelease(panel, Qt::LeftButton, {}, start + QPoint(box.width() * 2, box.height() * 2));

    // After the drag ends, movements change nothing, and the drag added no label.
    QTest::mouseMove(panel, start);
    QCOMPARE(stored(f.editor->labels().at(1), "x").toDouble(), 100.0);
    QCOMPARE(f.editor->labels().size(), 2);
    // The label keeps all its keys and values but the position.
    FigureLabel expected = twoLabels().at(1);
    expected.setPosition(100.0, 100.0);
    QCOMPARE(f.editor->labels().at(1).toJson(), expected.toJson());
}

void TestSvgLabelEditorDialog::deletion()
{
    Fixture f(twoLabels());
    f.editor->selectLabel(1);
    // Label 1's lower-case "#ef4444" marks no swatch.
    QCOMPARE(chosenSwatches(f.editor), QStringList());
    f.editor->findChild<QAbstractButton*>(QStringLiteral("deleteLabel"))->click();
    QCOMPARE(f.editor->labels().size(), 1);
    QCOMPARE(stored(f.editor->labels().at(0), "id").toString(), QStringLiteral("lbl_1"));
    // Deleting the last label moves the selection to the one before it.
    QCOMPARE(f.editor->selectedIndex(), 0);

    f.editor->findChild<QAbstractButton*>(QStringLiteral("deleteLabel"))->click();
    QVERIFY(f.editor->labels().isEmpty());
    QCOMPARE(f.editor->selectedIndex(), std::nullopt);
    QVERIFY(f.showsEmptyHint());
    f.editor->deleteSelectedLabel();   // nothing selected: nothing happens
    QVERIFY(f.editor->labels().isEmpty());
}

void TestSvgLabelEditorDialog::sidePanelWritesTheSelectedLabel()
{
    Fixture f(twoLabels());
    auto* field = f.editor->findChild<TextField*>(QStringLiteral("text_key_0"));
    field->lineEdit()->setFocus();
    QTest::keyClicks(field->lineEdit(), "+1");
    QCOMPARE(stored(f.editor->labels().at(0), "text").toString(), QStringLiteral("$A$+1"));
    // The same field object must still be there, so typing does not rebuild the panel and the
    // field keeps its focus.
    QCOMPARE(f.editor->findChild<TextField*>(QStringLiteral("text_key_0")), field);   // not recreated while typing

    auto* slider = f.editor->findChild<QSlider*>(QStringLiteral("fontSizeSlider"));
    // The slider runs from 10 to 32, and moving it writes fontSize as an integer.
    QCOMPARE(slider->minimum(), 10);
    QCOMPARE(slider->maximum(), 32);
    slider->setValue(20);
    QCOMPARE(stored(f.editor->labels().at(0), "fontSize").toInteger(), 20);
    QVERIFY(f.editor->findChild<QLabel*>(QStringLiteral("fontSize"))->text().contains(QStringLiteral(">20pt<")));

    auto* weight = f.editor->findChild<QPushButton*>(QStringLiteral("fontWeight"));
    // Each click on the weight button toggles between bold and normal, and the button text follows
    // the stored value.
    weight->click();
    QCOMPARE(stored(f.editor->labels().at(0), "fontWeight").toString(), QStringLiteral("bold"));
    QCOMPARE(weight->text(), QStringLiteral("Bold"));
    weight->click();
    QCOMPARE(stored(f.editor->labels().at(0), "fontWeight").toString(), QStringLiteral("normal"));

    auto* pink = f.editor->findChild<QAbstractButton*>(QStringLiteral("swatch_EC4899"));
    pink->click();
    QCOMPARE(stored(f.editor->labels().at(0), "color").toString(), QStringLiteral("#EC4899"));
    QCOMPARE(chosenSwatches(f.editor), QStringList{QStringLiteral("swatch_EC4899")});

    // A label without fontWeight becomes bold; a lower-case colour marks no circle.
    f.editor->selectLabel(1);
    QCOMPARE(chosenSwatches(f.editor), QStringList());
    // Label 1 has no fontWeight, yet the first click stores bold, so a missing weight is taken as
    // normal.
    f.editor->findChild<QPushButton*>(QStringLiteral("fontWeight"))->click();
    QCOMPARE(stored(f.editor->labels().at(1), "fontWeight").toString(), QStringLiteral("bold"));
    QCOMPARE(f.editor->findChild<QLabel*>(QStringLiteral("xPos"))->text(), QStringLiteral("X Pos: 70.5%"));
    // A missing fontSize is neither written by opening the panel nor shown out of range.
    QVERIFY(!f.editor->labels().at(1).contains(QLatin1String("fontSize")));
}

void TestSvgLabelEditorDialog::doneReturnsCopiesAndBackDiscards()
{
    const QList<FigureLabel> given = twoLabels();
    {
        Fixture f(given);
        f.editor->findChild<QPushButton*>(QStringLiteral("done"))->click();
        QVERIFY(f.result.isFinished());
        // Done finishes the task with the labels as a QList<FigureLabel>, equal to the list given
        // when nothing was edited.
        QCOMPARE(f.result.result().value<QList<FigureLabel>>(), given);
    }
    {
        Fixture f(given);
        f.editor->addNewLabel(10, 10);
        f.editor->selectLabel(0);
        f.editor->deleteSelectedLabel();
        // Back discards the add and the delete: the task's result is an invalid QVariant, and the
        // given list is still equal to a fresh copy.
        QTest::mouseClick(f.editor->findChild<QAbstractButton*>(QStringLiteral("back")), Qt::LeftButton);
        QVERIFY(f.result.isFinished());
        QVERIFY(!f.result.result().isValid());
        QCOMPARE(given, twoLabels());
    }
    {
        Fixture f(given);
        f.editor->addNewLabel(10, 10);
        // Escape closes the editor the same way back does, with no result.
        QTest::keyClick(f.editor, Qt::Key_Escape);
        QVERIFY(f.result.isFinished());
        QVERIFY(!f.result.result().isValid());
    }
}

void TestSvgLabelEditorDialog::bodyFollowsTheWindowShape()
{
    Fixture f(twoLabels());
    QWidget* side = f.editor->findChild<QWidget*>(QStringLiteral("sidePanel"));
    QWidget* figurePanel = f.editor->figurePanel();
    QVERIFY(side->x() > figurePanel->x());
    QCOMPARE(side->y(), figurePanel->y());
    // In landscape, the figure panel and the side panel split the width three parts to two, within
    // 10 pixels.
    QVERIFY(qAbs(figurePanel->width() * 2 - side->width() * 3) < 10);   // three parts to two
    const QRect box = f.editor->figureBox();
    // The figure box keeps a 4:3 shape, within 4 pixels of rounding.
    QVERIFY(qAbs(box.width() * 3 - box.height() * 4) <= 4);

    // A 600 by 900 window is portrait: after processing the resize, the side panel sits below the
    // figure panel, aligned on the left.
    f.app.window().resize(600, 900);
    QCoreApplication::processEvents();
    QVERIFY(side->y() > figurePanel->y());
    QCOMPARE(side->x(), figurePanel->x());
}

QTEST_MAIN(TestSvgLabelEditorDialog)
#include "tst_svg_label_editor_dialog.moc"
