/*
 * Tests the modal math-keyboard dialog through its asynchronous ask call. Each test shows a host
 * window, opens the dialog with a starting TeX string, finds the dialog once it is shown, drives
 * its field and buttons with simulated input, and waits for the returned task to finish. The
 * task's result is the field's formula on insert, and an empty optional on cancel or Escape.
 */
#include "platform/math_keyboard/math_field_controller.h"
#include "presentation/features/exams/taking/math_keyboard_dialog.h"
#include "support/child.h"
#include "support/task_wait.h"
#include "widgets/math_keyboard/math_field.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

} // namespace

class MathKeyboardDialogTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the starting TeX, the keys typed, the TeX expected back from insert, and what
    // the field holds right after opening.
    void insertGivesTheFormulaOrTheStartingText_data()
    {
        QTest::addColumn<QString>("startingTex");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("fieldShows");   // when it opens
        QTest::newRow("empty, inserted at once") << QString() << QString() << QString() << QString();
        QTest::newRow("empty, typed") << QString() << QStringLiteral("2/x") << QStringLiteral("\\frac{2}{x}")
                                      << QString();
        QTest::newRow("earlier formula reopens") << QStringLiteral("\\frac{1}{2}") << QString()
                                                 << QStringLiteral("\\frac{1}{2}") << QStringLiteral("\\frac{1}{2}");
        // Unreadable TeX opens an empty field, and is kept when nothing is typed.
        QTest::newRow("unreadable kept") << QStringLiteral("\\frac{1}{") << QString() << QStringLiteral("\\frac{1}{")
                                         << QString();
    }
    void insertGivesTheFormulaOrTheStartingText()
    {
        QFETCH(QString, startingTex);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(QString, fieldShows);
        QWidget window;
        window.resize(800, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // ask returns at once with a pending task and the dialog shows later, so waitForShown
        // polls the window for it before any input is sent.
        const auto answer = MathKeyboardDialog::ask(&window, startingTex);
        MathKeyboardDialog* dialog = waitForShown<MathKeyboardDialog>(window);
        QVERIFY(dialog);
        MathField* field = dialog->field();
        QCOMPARE(field->hintText(), QStringLiteral("Use math keyboard..."));
        QCOMPARE(field->controller().tex(), fieldShows);
        // Rows with nothing typed click insert on the untouched field. The result then comes from
        // the starting text, as in the unreadable row, whose field opens empty yet returns the
        // original string.
        if (!typed.isEmpty())
            QTest::keyClicks(field, typed);
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("insertMath")), Qt::LeftButton);
        QVERIFY(finishes(answer));
        QCOMPARE(answer.result(), std::optional<QString>(expected));
    }

    void cancelAndEscapeGiveNothing()
    {
        QWidget window;
        window.resize(800, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const auto cancelled = MathKeyboardDialog::ask(&window, QStringLiteral("x"));
        MathKeyboardDialog* dialog = waitForShown<MathKeyboardDialog>(window);
        QTest::keyClicks(dialog->field(), QStringLiteral("+1"));
        QTest::mouseClick(child<QPushButton>(dialog, QStringLiteral("cancelMath")), Qt::LeftButton);
        QVERIFY(finishes(cancelled));
        QCOMPARE(cancelled.result(), std::nullopt);

        const auto escaped = MathKeyboardDialog::ask(&window, QString());
        // A QPointer becomes null when the dialog is deleted, which lets the last check see that
        // Escape destroys the dialog and does not only hide it.
        QPointer<MathKeyboardDialog> second = waitForShown<MathKeyboardDialog>(window);
        QTest::keyClick(second->field(), Qt::Key_Escape);
        QVERIFY(finishes(escaped));
        QCOMPARE(escaped.result(), std::nullopt);
        // Nothing of the dialog outlives it.
        QTRY_VERIFY(second.isNull());
    }
};

QTEST_MAIN(MathKeyboardDialogTest)
#include "tst_math_keyboard_dialog.moc"
