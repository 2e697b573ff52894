/*
 * Exercises the navigation widgets through their public calls, each test building a top-level
 * QWidget to hold whatever it opens. A page pushed on a Navigator hands back a continuation whose
 * callback receives the value the page is popped with. The callback gets an invalid QVariant when
 * the page is replaced or unwound. MessageBar and BottomSheet are placed over a window or dialog
 * and found again through static lookups such as MessageBar::current and
 * WindowOverlay::overlaysOver, so geometry, stacking and self-removal can be checked.
 * Dialogs::confirm likewise answers through a continuation. QTRY_ macros spin the event loop until
 * a condition holds, which lets callbacks, timeouts and deferred deletions finish before the
 * check.
 */
#include "support/child.h"
#include "support/message_bar_text.h"
#include "support/widget_input.h"
#include "widgets/navigation/bottom_sheet.h"
#include "widgets/navigation/dialog_button_row.h"
#include "widgets/navigation/dialogs.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"
#include "widgets/navigation/typed_name_delete_dialog.h"
#include "widgets/text_field.h"
#include "widgets/page_scaffold.h"
#include "widgets/icon_button.h"

#include <QCheckBox>
#include <QDebug>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

// The shared pieces of navigation: the page stack with results, the message
// bar, bottom sheets and confirmation dialogs.
class NavigationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pagesCloseWithTheResultTheirOpenerAwaits()
    {
        QWidget window;
        auto* root = new QLabel(QStringLiteral("root"));
        auto* navigator = new Navigator(root, &window);
        // With only the root page on the stack there is nothing to go back to, so canPop reports
        // false.
        QVERIFY(!navigator->canPop());

        auto* editor = new QLabel(QStringLiteral("editor"));
        QVariant result;
        bool closed = false;
        // The callback is tied to root as its context object and writes into locals captured by
        // reference, which the QTRY_VERIFY below waits on.
        navigator->push(editor).then(root, [&](const QVariant& value) {
            closed = true;
            result = value;
        });
        QCOMPARE(navigator->currentPage(), editor);
        // Navigator::of, given a page, returns the navigator that holds it.
        QCOMPARE(&Navigator::of(editor), navigator);

        // The value given to pop is what the awaiting callback receives, here true.
        navigator->pop(true);
        QTRY_VERIFY(closed);
        QCOMPARE(result, QVariant(true));
        QCOMPARE(navigator->currentPage(), root);
        navigator->pop(); // the first page stays
        // Depth counts the root page too, so a stack holding only root reads as 1.
        QCOMPARE(navigator->depth(), 1);
    }

    void replacedAndUnwoundPagesGiveNoResult()
    {
        QWidget window;
        auto* root = new QLabel;
        auto* navigator = new Navigator(root, &window);

        QList<QVariant> results;
        // Every completion, with a value or without, is appended in order, so the list shows both
        // how many pages finished and with what.
        auto record = [&](const QVariant& value) { results.append(value); };
        QPointer<QWidget> first = new QLabel;
        navigator->push(first).then(root, record);
        auto* second = new QLabel;
        // pushReplacement swaps the top page, so first ends without a value and its callback
        // appends an invalid QVariant. Depth stays at 2, root plus second.
        navigator->pushReplacement(second).then(root, record);
        QTRY_COMPARE(results, QList<QVariant>{QVariant()});
        QCOMPARE(navigator->depth(), 2);
        QCOMPARE(navigator->currentPage(), second);
        // A QPointer turns null once its widget is destroyed, so this waits for the replaced page
        // to be deleted.
        QTRY_VERIFY(!first); // deleted

        navigator->push(new QLabel).then(root, record);
        // popToFirst unwinds both pages above root, second and the new label. Each completes with
        // no value, bringing the list to three entries.
        navigator->popToFirst();
        QTRY_COMPARE(results.size(), 3);
        QVERIFY(!results[1].isValid() && !results[2].isValid());
        QCOMPARE(navigator->currentPage(), root);
    }

    void messageBarReplacesTheBarOnShowAndHidesByItself()
    {
        QWidget window;
        window.resize(600, 400);
        window.show();
        // The error bar is replaced by the next show on the same window, so current returns only
        // the second bar.
        MessageBar::showError(&window, QStringLiteral("Failed to load"));
        // The last argument sets how long the bar stays; 200 lets it vanish within QTRY_VERIFY's
        // wait, while the 60000 used in later tests keeps a bar up throughout.
        QPointer<MessageBar> second = MessageBar::show(&window, QStringLiteral("Saved"), MessageBar::successColor(), 200);
        QCOMPARE(MessageBar::current(&window), second.data());
        QCOMPARE(second->text(), QStringLiteral("Saved"));
        // The background comes from successColor and is pinned to one exact ARGB value.
        QCOMPARE(second->background(), QColor::fromRgba(0xFF4CAF50));
        // QRect::bottom is the last pixel row, so a value below the window height means the bar
        // ends inside the window.
        QVERIFY(second->geometry().bottom() < window.height());
        // The bar removes itself after its timeout, after which current has nothing to return.
        QTRY_VERIFY(!second);
        QVERIFY(!MessageBar::current(&window));
    }

    // A bar lets clicks through to what lies beneath it, but for its own action, which is whole, inside the
    // bar, and closes it; a long text wraps beside the action rather than squeezing it.
    void messageBarTakesClicksOnlyOnItsAction()
    {
        QWidget window;
        window.resize(600, 400);
        auto* below = new QPushButton(QStringLiteral("Submit"), &window);
        // The button fills the lowest 100 pixels of the 400-pixel window, where the bar also lies,
        // as the intersects check below requires.
        below->setGeometry(0, 300, 600, 100);
        int clicks = 0;
        QObject::connect(below, &QPushButton::clicked, &window, [&clicks] { ++clicks; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // The text is repeated three times so it is long enough to wrap, and 60000 keeps the bar
        // up while both clicks are made. The options add an icon and an action labelled OK.
        QPointer<MessageBar> bar = MessageBar::show(&window, QStringLiteral("Almost there! Please simplify your answer. ").repeated(3),
                                                    AppColors::primary, 60000,
                                                    {.icon = AppIcon::lightbulb, .actionText = QStringLiteral("OK")});
        QPushButton* ok = bar->action();
        QVERIFY(ok && ok->isVisible());
        const QRect okOnWindow(ok->mapTo(&window, QPoint()), ok->size());
        // The action gets at least its preferred width, so the long text has not squeezed it.
        QVERIFY(ok->width() >= ok->sizeHint().width());
        QVERIFY2(bar->geometry().contains(okOnWindow), qPrintable(QStringLiteral("%1 in %2").arg(QDebug::toString(okOnWindow), QDebug::toString(bar->geometry()))));
        QVERIFY(bar->geometry().intersects(below->geometry()));

        // Through the window, as the system delivers it: the widget under the pointer takes it.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, bar->geometry().topLeft() + QPoint(30, bar->height() - 5));
        // The click lands 30 pixels in from the bar's left and 5 above its bottom, over the bar
        // but not on its action. Submit counting it, with the bar still open, shows the bar let
        // the click through.
        QCOMPARE(clicks, 1);
        QVERIFY(bar);
        QTest::mouseClick(ok, Qt::LeftButton);
        QTRY_VERIFY(!bar);
        // No button named messageBarAction is left under the window, so the action went away with
        // its bar.
        QVERIFY(!window.findChild<QPushButton*>(QStringLiteral("messageBarAction")));
        // The click on OK reached only the action, leaving Submit's count at one.
        QCOMPARE(clicks, 1);
    }

    // In a dialog the bar stands above the dialog's buttons, inside the dialog:
    // over the typed-name confirmation and over a plain confirmation.
    void messageBarInADialogLeavesItsButtonsInSight()
    {
        QWidget window;
        window.resize(900, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Neither dialog is awaited; both become QDialog children of window, which the count of
        // two confirms.
        TypedNameDeleteDialog::ask(&window, QStringLiteral("Grade 9 Geometry"));
        Dialogs::confirm(&window, {QStringLiteral("Sign Out"), QStringLiteral("Sure?"), QStringLiteral("Sign Out")});
        const QList<QDialog*> dialogs = window.findChildren<QDialog*>();
        QCOMPARE(dialogs.size(), 2);
        for (QDialog* dialog : dialogs) {
            QTRY_VERIFY(dialog->isVisible());
            // Shown on the dialog, the bar is placed inside the dialog rather than over the top
            // window, as parentWidget confirms.
            MessageBar::showWarning(dialog, QStringLiteral("Name does not match!"));
            MessageBar* bar = MessageBar::current(dialog);
            QVERIFY(bar && bar->isVisible());
            QCOMPARE(bar->parentWidget(), dialog);
            QVERIFY2(dialog->rect().contains(bar->geometry()), qPrintable(QDebug::toString(bar->geometry())));
            const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
            // Each dialog has at least two buttons, and every one must lie wholly below the bar.
            QVERIFY(buttons.size() >= 2);
            for (const QPushButton* button : buttons) {
                const QRect onDialog(button->mapTo(dialog, QPoint()), button->size());
                QVERIFY2(!bar->geometry().intersects(onDialog),
                         qPrintable(button->text() + QDebug::toString(onDialog) + QDebug::toString(bar->geometry())));
                // Beyond not overlapping, the bar's last pixel row must be above each button's
                // top, so the bar sits over the button row and not beside it.
                QVERIFY(bar->geometry().bottom() < onDialog.top());
            }
            // Each dialog is closed once checked.
            dialog->reject();
        }
    }

    // A bar in a form dialog takes a place of its own: the dialog grows and
    // the bar stands in a gap above the buttons, so no row of the form moves
    // or is covered, nor is any button; a bar that replaces it takes the same
    // place, and the dialog gives the height back when the last one goes.
    void messageBarInADialogTakesAPlaceOfItsOwn()
    {
        QWidget window;
        window.resize(900, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* dialog = new QDialog;
        auto* column = new QVBoxLayout(dialog);
        column->setSpacing(12);
        column->addWidget(new QLabel(QStringLiteral("Create Worksheet")));
        for (const QString& name : {QStringLiteral("Title"), QStringLiteral("Description"), QStringLiteral("Max Score")}) {
            auto* field = new QLineEdit;
            field->setObjectName(name);
            column->addWidget(field);
        }
        column->addWidget(new QCheckBox(QStringLiteral("Downloadable by Students")));
        auto* buttons = new DialogButtonRow(dialog);
        buttons->addButton(QStringLiteral("Create"), QStringLiteral("create"));
        column->addLayout(buttons);
        Dialogs::show(&window, dialog);
        QTRY_VERIFY(dialog->isVisible());
        // Sizing the dialog to exactly its hint leaves no spare height, so any room a bar needs
        // must come from the dialog growing.
        dialog->resize(420, dialog->sizeHint().height());   // no room to spare
        QTRY_COMPARE(dialog->height(), dialog->sizeHint().height());
        const int height = dialog->height();
        // Records where each form widget sits in dialog coordinates. It leaves out overlays, their
        // direct children, the messageBarRoom widget and push buttons, since the gap opens above
        // the buttons. Two equal snapshots mean no row moved or resized.
        const auto placesOf = [dialog] {
            QList<QRect> places;
            for (const QWidget* widget : dialog->findChildren<QWidget*>()) {
                if (!qobject_cast<const WindowOverlay*>(widget) && !qobject_cast<const WindowOverlay*>(widget->parentWidget())
                    && widget->objectName() != QLatin1String("messageBarRoom") && !qobject_cast<const QPushButton*>(widget))
                    places.append(QRect(widget->mapTo(dialog, QPoint()), widget->size()));
            }
            return places;
        };
        const QList<QRect> form = placesOf();

        QPointer<MessageBar> first = MessageBar::show(dialog, QStringLiteral("A due date is required."), AppColors::orange, 60000);
        // room is non-null when the bar has made a place of its own rather than floating over the
        // form.
        QVERIFY(first->room());
        // messageBarCovers must name nothing the bar overlaps; on failure the names are joined
        // with commas into the message.
        QVERIFY2(messageBarCovers(dialog).isEmpty(), qPrintable(messageBarCovers(dialog).join(u',')));
        QVERIFY(dialog->rect().contains(first->geometry()));
        QCOMPARE(placesOf(), form);
        // The bar ends above the Create button's top edge, both measured in dialog coordinates.
        QVERIFY(first->geometry().bottom() < child<QPushButton>(dialog, QStringLiteral("create"))->mapTo(dialog, QPoint()).y());
        QVERIFY(dialog->height() > height);
        const int grown = dialog->height();

        // Four repeats make this text taller than the first, so the one room may grow further.
        // There must still be only one room, and this bar is current.
        MessageBar* second = MessageBar::show(dialog, QStringLiteral("A session date is required. ").repeated(4), AppColors::orange, 200);
        QVERIFY(messageBarCovers(dialog).isEmpty());
        QCOMPARE(placesOf(), form);
        QVERIFY(dialog->height() >= grown);   // one room, for the taller of the two
        QCOMPARE(dialog->findChildren<QWidget*>(QStringLiteral("messageBarRoom")).size(), 1);
        QCOMPARE(MessageBar::current(dialog), second);
        // Once the second bar times out, the dialog shrinks back to the height measured before any
        // bar, and the room widget is removed.
        QTRY_VERIFY(!MessageBar::current(dialog));
        QTRY_COMPARE(dialog->height(), height);
        QVERIFY(dialog->findChildren<QWidget*>(QStringLiteral("messageBarRoom")).isEmpty());
        QCOMPARE(placesOf(), form);
        dialog->reject();
    }

    void bottomSheetGivesItsResultOrNoneWhenDismissed()
    {
        QWidget window;
        window.resize(800, 600);
        window.show();

        auto* content = new QPushButton(QStringLiteral("Pick"));
        QVariant picked;
        BottomSheet::show(&window, content).then(&window, [&](const QVariant& value) { picked = value; });
        // close is given the content widget, not the sheet; closing with 7 ends the sheet and
        // delivers 7 to the continuation.
        QObject::connect(content, &QPushButton::clicked, content, [content] { BottomSheet::close(content, 7); });
        QTest::mouseClick(content, Qt::LeftButton);
        QTRY_COMPARE(picked, QVariant(7));
        QTRY_VERIFY(!window.findChild<BottomSheet*>()); // gone once closed

        bool dismissed = false;
        // dismissed is set only when the sheet finishes without a value.
        BottomSheet::show(&window, new QLabel(QStringLiteral("Sheet"))).then(&window, [&](const QVariant& value) {
            dismissed = !value.isValid();
        });
        QPointer<BottomSheet> sheet = window.findChild<BottomSheet*>();
        QTRY_VERIFY(sheet && sheet->isVisible());
        QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(5, 5)); // on the scrim
        QTRY_VERIFY(dismissed);
    }

    // Sheets and bars lie over the whole window, follow its size, and a
    // message stays above a sheet opened after it.
    void overlaysFollowTheWindowAndMessagesStayOnTop()
    {
        QWidget window;
        window.resize(800, 600);
        window.show();
        MessageBar* bar = MessageBar::showError(&window, QStringLiteral("Failed to load"));
        BottomSheet::show(&window, new QLabel(QStringLiteral("Sheet")));
        auto* sheet = window.findChild<BottomSheet*>();
        // overlaysOver lists a window's overlays from bottom to top. The sheet comes first though
        // opened after the bar, so the message stays above it.
        QCOMPARE(WindowOverlay::overlaysOver(&window), (QList<WindowOverlay*>{sheet, bar}));
        MessageBar* next = MessageBar::showSuccess(&window, QStringLiteral("Saved"));
        // A new message goes to the top, above the sheet as well.
        QCOMPARE(WindowOverlay::overlaysOver(&window).last(), next);

        window.resize(500, 700);
        // After the resize the sheet covers the whole new 500 by 700 window.
        QCOMPARE(sheet->geometry(), QRect(0, 0, 500, 700));
        // QRect::bottom is top + height - 1, so 683 puts the bar's lower edge 16 pixels above the
        // window's bottom. The width check leaves 16 on each side, so the bar is at most 468 wide.
        QCOMPARE(next->geometry().bottom(), 700 - 16 - 1);
        QVERIFY(next->geometry().width() <= 500 - 2 * 16);
    }

    // On a page of its own the back arrow closes the page; embedded in a
    // dashboard it runs the dashboard's back, and shows only with one.
    void pageScaffoldBacksOutOfItsPageOrItsDashboard()
    {
        QWidget window;
        window.resize(800, 600);
        auto* navigator = new Navigator(new QLabel(QStringLiteral("first")), &window);
        // The navigator is sized by hand to fill the window.
        navigator->resize(window.size());
        window.show();
        const auto backOf = [](const PageScaffold* page) { return page->titleBar()->backButton(); };

        // With scrolls set, the body is placed inside a scroll area, as the next check confirms.
        auto* page = new PageScaffold({.title = QStringLiteral("Page"), .scrolls = true});
        page->setBody(new QLabel(QStringLiteral("body")));
        navigator->push(page);
        QVERIFY(page->scrollArea() && page->scrollArea()->isAncestorOf(page->body()));
        QVERIFY(page->body()->maximumWidth() == 880);
        // On a pushed page the back arrow pops it, leaving only the first page.
        QTest::mouseClick(backOf(page), Qt::LeftButton);
        QCOMPARE(navigator->depth(), 1);

        int backs = 0;
        PageScaffold embedded({.title = QStringLiteral("Embedded"), .isEmbedded = true, .onBack = [&] { ++backs; }});
        embedded.show();
        // An embedded scaffold leaves its background unfilled.
        QVERIFY(!embedded.autoFillBackground());
        QTest::mouseClick(backOf(&embedded), Qt::LeftButton);
        QCOMPARE(backs, 1);
        PageScaffold bare({.title = QStringLiteral("Bare"), .isEmbedded = true});
        bare.show();
        QVERIFY(!backOf(&bare)->isVisible());
    }

    void confirmationAnswersWhichButtonWasPressed()
    {
        QWidget window;
        window.show();
        // The same confirmation runs twice, answered once by Sign Out and once by Cancel.
        for (const bool accept : {true, false}) {
            // optional tells no answer yet apart from a false answer, so a cancel that never
            // reported still fails.
            std::optional<bool> answer;
            Dialogs::confirm(&window, {QStringLiteral("Sign Out"), QStringLiteral("Sure?"), QStringLiteral("Sign Out")})
                .then(&window, [&](bool confirmed) { answer = confirmed; });
            auto* dialog = window.findChild<QDialog*>();
            QVERIFY(dialog);
            const QString label = accept ? QStringLiteral("Sign Out") : QStringLiteral("Cancel");
            QVERIFY(clickButton(dialog, label));
            QTRY_COMPARE(answer, std::optional<bool>(accept));
            // The dialog must be gone before the next round, or findChild could pick up the old
            // one.
            QTRY_VERIFY(!window.findChild<QDialog*>());
        }
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test; the .moc include
// supplies meta-object code for a class declared in a .cpp file.
QTEST_MAIN(NavigationTest)
#include "tst_navigation.moc"
