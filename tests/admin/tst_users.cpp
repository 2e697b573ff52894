#include "core/app_scope.h"
#include "core/text/outside_text.h"
#include "presentation/features/admin/home/admin_console_screen.h"
#include "presentation/features/admin/stores/user_bloc.h"
#include "presentation/features/admin/users/user_dialog.h"
#include "presentation/features/admin/users/user_role_list.h"
#include "presentation/features/admin/users/user_rows.h"
#include "presentation/features/admin/users/users_tab.h"
#include "providers/auth_provider.h"
#include "services/users_client.h"
#include "support/card_list_clicks.h"
#include "support/child.h"
#include "support/message_bar_text.h"
#include "support/settle.h"
#include "support/task_wait.h"
#include "support/test_app.h"
#include "support/widget_input.h"
#include "widgets/card_list/card_list_view.h"
#include "widgets/entry_effect.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"
#include "widgets/navigation/typed_name_delete_dialog.h"
#include "widgets/text_field.h"
#include "widgets/theme/colors.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

// The users page of a console pushed over the page host.
UsersTab* openUsers(TestApp& app)
{
    return waitForShown<UsersTab>(*app.open(new AdminConsoleScreen));
}

QStringList namesIn(const UserRoleList* list)
{
    QStringList names;
    for (const UserRecord& user : list->rows()->users())
        names.append(user.name().value_or(QString()));
    return names;
}

// Drags the card of `row` sideways by `dx` with the mouse, as a person does:
// press, moves with the button held, release.
void dragRow(UserRoleList* list, int row, int dx)
{
    CardListView* view = list->list();
    QWidget* port = view->viewport();
    const QRect card = view->visualRect(list->rows()->index(row));
    // Centred on the card, so the release lands on the same card.
    const QPoint start = card.center() - QPoint(dx / 2, 0);
    QTest::mousePress(port, Qt::LeftButton, {}, start);
    for (int step = 1; step <= 4; ++step) {
        const QPointF at = start + QPointF(dx * step / 4.0, 0);
        QMouseEvent move(QEvent::MouseMove, at, port->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(port, &move);
    }
    QTest::mouseRelease(port, Qt::LeftButton, {}, start + QPoint(dx, 0));
}

// Uncovers the row's actions and clicks the centre of `action` where it is drawn.
void clickAction(UserRoleList* list, int row, int action)
{
    list->revealActions(row);
    QVERIFY(clickCardAction(list->list(), row, action));
}

// The account `id` as the server now has it; empty when it cannot be read.
UserRecord userOnServer(const QString& id)
{
    UsersClient client;
    const auto users = client.all();
    if (!finishes(users) || !users.result().ok())
        return {};
    for (const UserRecord& user : users.result().value()) {
        if (user.id() == id)
            return user;
    }
    return {};
}

} // namespace

// The accounts page: its role lists paging through the server, the add and
// edit dialogs with their checks, and the typed-name confirmation that
// guards deletions of users, batches and courses.
class UsersTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Only the name itself, blanks around it allowed, confirms; anything else
    // warns and keeps the dialog open with the text.
    void theTypedNameMustMatch_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("confirms");
        QTest::newRow("exact") << "Grade 8 Algebra" << true;
        QTest::newRow("blanks around") << "  Grade 8 Algebra " << true;
        QTest::newRow("other case") << "grade 8 algebra" << false;
        QTest::newRow("part of it") << "Grade 8" << false;
        QTest::newRow("nothing") << "" << false;
    }

    void theTypedNameMustMatch()
    {
        QFETCH(QString, typed);
        QFETCH(bool, confirms);
        TestApp app;
        QVERIFY(app.openPageHost());
        std::optional<bool> answer;
        TypedNameDeleteDialog::ask(app.navigator().currentPage(), QStringLiteral("Grade 8 Algebra"))
            .then(&app.window(), [&answer](bool confirmed) { answer = confirmed; });
        auto* dialog = waitForShown<TypedNameDeleteDialog>(app.window());
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("title"))->text(), QStringLiteral("Delete Grade 8 Algebra?"));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("message"))->text(),
                 QStringLiteral("Please type \"Grade 8 Algebra\" to confirm deletion."));
        QTest::keyClicks(dialog->field()->lineEdit(), typed);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("delete")), Qt::LeftButton);
        if (confirms) {
            QTRY_COMPARE(answer, std::optional(true));
            return;
        }
        QCOMPARE(messageBarText(app.navigator().currentPage()), QStringLiteral("Name does not match!"));
        QCOMPARE(MessageBar::current(&app.window())->background(), QColor(AppColors::orange));
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->field()->text(), typed);
        QVERIFY(!answer);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("cancel")), Qt::LeftButton);
        QTRY_COMPARE(answer, std::optional(false));
    }

    // The account dialog's checks, run on "Create", and what it sends.
    void theAccountDialogChecksItsFields_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QStringList>("problems");   // name, email, phone; all empty: sent
        QTest::newRow("all there") << "Ana" << "ana@x.test" << "+91 98" << QStringList{"", "", ""};
        QTest::newRow("all empty") << "" << "" << "" << QStringList{"Required", "Required", "Required"};
        QTest::newRow("blanks pass, sent empty") << "  " << " " << "+1" << QStringList{"", "", ""};
        QTest::newRow("phone of blanks") << "Ana" << "a@x" << "   "
                                         << QStringList{"", "", "Must start with + and country code"};
        QTest::newRow("phone without +") << "Ana" << "a@x" << "9198"
                                         << QStringList{"", "", "Must start with + and country code"};
        QTest::newRow("blanks before +") << "Ana" << "a@x" << "  +44 20" << QStringList{"", "", ""};
    }

    void theAccountDialogChecksItsFields()
    {
        QFETCH(QString, name);
        QFETCH(QString, email);
        QFETCH(QString, phone);
        QFETCH(QStringList, problems);
        std::unique_ptr<UserDialog> dialog(UserDialog::forAdding(QStringLiteral("TUTOR")));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Add New Tutor"));
        QSignalSpy sent(dialog.get(), &UserDialog::submitted);
        dialog->nameField()->setText(name);
        dialog->emailField()->setText(email);
        child<TextField>(dialog.get(), QStringLiteral("phone"))->setText(phone);
        dialog->submit();
        QCOMPARE((QStringList{dialog->nameField()->errorText(), dialog->emailField()->errorText(),
                              child<TextField>(dialog.get(), QStringLiteral("phone"))->errorText()}),
                 problems);
        const bool passes = problems == QStringList{"", "", ""};
        QCOMPARE(sent.size(), passes ? 1 : 0);
        if (passes) {
            const auto values = sent.first().first().value<UserFormValues>();
            QCOMPARE(values.name, name.trimmed());
            QCOMPARE(values.email, email.trimmed());
            QCOMPARE(values.phone, phone.trimmed());
        }
    }

    // An account without a phone opens the edit dialog with an empty field that must be filled.
    void editingStartsFromTheRecord()
    {
        std::unique_ptr<UserDialog> dialog(UserDialog::forEditing(UserRecord(
            JsonObject{{QStringLiteral("_id"), QStringLiteral("u-9")}, {QStringLiteral("name"), QStringLiteral("Ana")},
                       {QStringLiteral("email"), QStringLiteral("ana@x.test")}})));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Edit User"));
        QCOMPARE(dialog->nameField()->text(), QStringLiteral("Ana"));
        QCOMPARE(child<TextField>(dialog.get(), QStringLiteral("phone"))->text(), QString());
        QSignalSpy sent(dialog.get(), &UserDialog::submitted);
        dialog->submit();
        QCOMPARE(child<TextField>(dialog.get(), QStringLiteral("phone"))->errorText(), QStringLiteral("Required"));
        QCOMPARE(sent.size(), 0);
    }

    // The administrator adds a tutor, edits and deletes the account, on the
    // local back-end; each tab lists its own role; a failed change is red.
    void accountsAreAddedEditedAndDeleted()
    {
        LOCAL_BACKEND_APP(app);
        QVERIFY(app.openPageHostAs(QStringLiteral("admin"), {1000, 800}));
        UsersTab* tab = openUsers(app);
        QVERIFY(tab);
        QCOMPARE(tab->addButton()->text(), QStringLiteral("Add Student"));
        // The button fades in a moment after the page, then paints itself again.
        QVERIFY(EntryEffect::isPlaying(tab->addButton()));
        QTRY_VERIFY(!EntryEffect::isPlaying(tab->addButton()));
        QVERIFY(!tab->addButton()->graphicsEffect());
        QTRY_VERIFY(!tab->roleList()->rows()->users().isEmpty());
        for (const UserRecord& user : tab->roleList()->rows()->users())
            QCOMPARE(user.roleText(), std::optional(QStringLiteral("STUDENT")));

        tab->showTab(1);
        QCOMPARE(tab->addButton()->text(), QStringLiteral("Add Tutor"));
        UserRoleList* tutors = tab->roleList();
        QCOMPARE(tutors->role(), QStringLiteral("TUTOR"));
        QTRY_VERIFY(namesIn(tutors).contains(QStringLiteral("Ravi Tutor")));
        QVERIFY(!namesIn(tutors).contains(QStringLiteral("Zara Quinn")));

        QTest::mouseClick(tab->addButton(), Qt::LeftButton);
        auto* add = waitForShown<UserDialog>(app.window());
        QVERIFY(add);
        QCOMPARE(add->windowTitle(), QStringLiteral("Add New Tutor"));
        typeInto(add->nameField(), QStringLiteral(" Zara Quinn "));
        typeInto(add->emailField(), QStringLiteral("zara@korvani.test"));
        typeInto(child<TextField>(add, QStringLiteral("phone")), QStringLiteral(" +441234"));
        add->submit();
        QTRY_COMPARE(messageBarText(tab), QStringLiteral("User created successfully. Credentials logged in backend!"));
        QCOMPARE(tab->refreshKey(), 1);
        QTRY_VERIFY(namesIn(tutors).contains(QStringLiteral("Zara Quinn")));

        // Edit, from the row's uncovered actions.
        const int row = int(namesIn(tutors).indexOf(QStringLiteral("Zara Quinn")));
        clickAction(tutors, row, UserRowDelegate::edit);
        auto* edit = waitForShown<UserDialog>(app.window());
        QVERIFY(edit);
        QCOMPARE(child<TextField>(edit, QStringLiteral("phone"))->text(), QStringLiteral("+441234"));
        typeInto(edit->nameField(), QStringLiteral("Zara Quinn-Ali"));
        edit->submit();
        QTRY_VERIFY(namesIn(tutors).contains(QStringLiteral("Zara Quinn-Ali")));

        // A refusal: the address is another account's.
        const int edited = int(namesIn(tutors).indexOf(QStringLiteral("Zara Quinn-Ali")));
        clickAction(tutors, edited, UserRowDelegate::edit);
        auto* clash = waitForShown<UserDialog>(app.window());
        QVERIFY(clash);
        typeInto(clash->emailField(), QStringLiteral("tutor@korvani.test"));
        clash->submit();
        QTRY_COMPARE(messageBarText(tab), QStringLiteral("Email is already in use"));
        QCOMPARE(MessageBar::current(tab)->background(), QColor(AppColors::error));

        // Delete, with the name typed.
        clickAction(tutors, edited, UserRowDelegate::remove);
        auto* confirm = waitForShown<TypedNameDeleteDialog>(app.window());
        QVERIFY(confirm);
        QTest::keyClicks(confirm->field()->lineEdit(), QStringLiteral("Zara Quinn-Ali "));
        confirm->confirm();
        QTRY_COMPARE(messageBarText(tab), QStringLiteral("User deleted successfully"));
        QTRY_VERIFY(!namesIn(tutors).contains(QStringLiteral("Zara Quinn-Ali")));
    }

    // An edit shows at once in a row between others whose list keeps its
    // length and its ends: the row, the edit dialog opened again and the
    // typed-name delete all take the new values, so a second edit (the
    // phone) keeps the first on the server.
    void anEditShowsInItsRowAndTheNextEditKeepsIt()
    {
        LOCAL_BACKEND_APP(app);
        QVERIFY(app.openPageHostAs(QStringLiteral("admin"), {1000, 800}));
        UsersTab* tab = openUsers(app);
        QVERIFY(tab);
        UserRoleList* students = tab->roleList();
        QTRY_VERIFY(namesIn(students).contains(QStringLiteral("Aarav Sharma")));
        const int row = int(namesIn(students).indexOf(QStringLiteral("Aarav Sharma")));
        const int count = int(namesIn(students).size());
        QVERIFY2(row > 0 && row < count - 1, "a row between others");
        const QString id = students->rows()->userAt(row).id().value_or(QString());
        const UserRecord first = students->rows()->userAt(0);
        const UserRecord last = students->rows()->userAt(count - 1);
        const QString phone = students->rows()->userAt(row).phone().value_or(QString());

        clickAction(students, row, UserRowDelegate::edit);
        auto* edit = waitForShown<UserDialog>(app.window());
        QVERIFY(edit);
        QCOMPARE(edit->nameField()->text(), QStringLiteral("Aarav Sharma"));
        typeInto(edit->nameField(), QStringLiteral("Aarav Sharma Jr"));
        edit->submit();
        QTRY_COMPARE(messageBarText(tab), QStringLiteral("User updated successfully!"));
        QTRY_COMPARE(students->rows()->userAt(row).name(), std::optional(QStringLiteral("Aarav Sharma Jr")));
        // The same list but that row: its length and its ends as they were.
        QCOMPARE(int(namesIn(students).size()), count);
        QCOMPARE(students->rows()->userAt(0), first);
        QCOMPARE(students->rows()->userAt(count - 1), last);
        QCOMPARE(students->rows()->index(row).data().toString(), QStringLiteral("Aarav Sharma Jr"));
        QCOMPARE(userOnServer(id).name(), std::optional(QStringLiteral("Aarav Sharma Jr")));

        // Delete asks for the name as it now is.
        clickAction(students, row, UserRowDelegate::remove);
        auto* confirm = waitForShown<TypedNameDeleteDialog>(app.window());
        QVERIFY(confirm);
        QCOMPARE(confirm->findChild<QLabel*>(QStringLiteral("title"))->text(), QStringLiteral("Delete Aarav Sharma Jr?"));
        QTest::mouseClick(confirm->findChild<QPushButton*>(QStringLiteral("cancel")), Qt::LeftButton);
        QVERIFY(waitUntilNoneShown<TypedNameDeleteDialog>(app.window()));

        // Opened again, the dialog holds the new name; a new phone keeps it.
        clickAction(students, row, UserRowDelegate::edit);
        auto* again = waitForShown<UserDialog>(app.window());
        QVERIFY(again);
        QCOMPARE(again->nameField()->text(), QStringLiteral("Aarav Sharma Jr"));
        QCOMPARE(child<TextField>(again, QStringLiteral("phone"))->text(), phone);
        typeInto(child<TextField>(again, QStringLiteral("phone")), QStringLiteral("+919000000001"));
        again->submit();
        QTRY_COMPARE(students->rows()->userAt(row).phone(), std::optional(QStringLiteral("+919000000001")));
        QCOMPARE(students->rows()->userAt(row).name(), std::optional(QStringLiteral("Aarav Sharma Jr")));
        const UserRecord stored = userOnServer(id);
        QCOMPARE(stored.name(), std::optional(QStringLiteral("Aarav Sharma Jr")));
        QCOMPARE(stored.phone(), std::optional(QStringLiteral("+919000000001")));
    }

    // A drag towards a row's start uncovers its "Edit" and "Delete", which
    // stay when the mouse is let go on the same card, scrolled clear of
    // "Add Student", until another row is pressed; a drag back closes them.
    // A name of megabytes reaches the row as a line.
    void aDragUncoversARowsActions()
    {
        TestApp app;
        app.server().setAnswersAnyQuery(true);
        QByteArray users = "{\"hasMore\":false,\"data\":[";
        for (int i = 0; i < 12; ++i) {
            users += QStringLiteral("{\"_id\":\"u%1\",\"id\":\"u%1\",\"name\":\"Student %1\",\"role\":\"STUDENT\",\"phone\":\"+91%1\"},")
                         .arg(i)
                         .toUtf8();
        }
        users += "{\"_id\":\"big\",\"id\":\"big\",\"role\":\"STUDENT\",\"name\":\"" + QByteArray(3000000, 'N') + "\"}]}";
        app.server().on(QStringLiteral("GET /api/users"), {200, users});
        QVERIFY(app.openPageHost({1000, 800}));
        UsersTab* tab = openUsers(app);
        QVERIFY(tab);
        UserRoleList* list = tab->roleList();
        QTRY_COMPARE(list->rows()->users().size(), 13);
        const std::optional<QString> bigName = list->rows()->userAt(12).name();
        QCOMPARE(bigName->size(), OutsideText::lineChars);
        QVERIFY(bigName->endsWith(QChar(0x2026)));

        dragRow(list, 0, -120);
        QCOMPARE(list->rows()->revealedRow(), 0);
        QVERIFY(!list->list()->actionRect(0, UserRowDelegate::remove).isEmpty());
        // Pressing another row closes it.
        QTest::mouseClick(list->list()->viewport(), Qt::LeftButton, {},
                          list->list()->visualRect(list->rows()->index(3)).center());
        QCOMPARE(list->rows()->revealedRow(), -1);

        // The last row's "Delete" is not under the "Add" button.
        list->list()->scrollToBottom();
        list->list()->verticalScrollBar()->setValue(list->list()->verticalScrollBar()->maximum());
        dragRow(list, 12, -120);
        QCOMPARE(list->rows()->revealedRow(), 12);
        QWidget* port = list->list()->viewport();
        const QRect remove = list->list()->actionRect(12, UserRowDelegate::remove);
        QVERIFY(!remove.isEmpty());
        const QRect onPage(port->mapTo(tab, remove.topLeft()), remove.size());
        QVERIFY2(!onPage.intersects(tab->addButton()->geometry()),
                 qPrintable(QStringLiteral("Delete at %1,%2 under the button at %3,%4")
                                .arg(onPage.x()).arg(onPage.y())
                                .arg(tab->addButton()->x()).arg(tab->addButton()->y())));
        QVERIFY(port->rect().contains(remove));

        // Back towards the end closes it, and the release is no click.
        dragRow(list, 12, 120);
        QCOMPARE(list->rows()->revealedRow(), -1);
    }

    // 7,500 students: the next page once the view nears its end, nothing
    // more while a page loads, and page 1 again on a new refresh key.
    void theListPagesAsItScrolls()
    {
        LOCAL_BACKEND_APP(app, {QStringLiteral("KORVANI_DEV_LARGE_USERS"), QStringLiteral("1")});
        QVERIFY(app.openPageHostAs(QStringLiteral("admin"), {1000, 800}));
        UsersTab* tab = openUsers(app);
        QVERIFY(tab);
        UserRoleList* list = tab->roleList();
        QTRY_COMPARE(list->rows()->users().size(), 20);
        QCOMPARE(list->page(), 1);
        QScrollBar* bar = list->list()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > UserRoleList::prefetchDistance);
        bar->setValue(bar->maximum() - UserRoleList::prefetchDistance - 10);   // not near enough yet
        settle();
        QCOMPARE(list->page(), 1);
        bar->setValue(bar->maximum());
        QTRY_COMPARE(list->rows()->users().size(), 40);
        QCOMPARE(list->page(), 2);
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        QTRY_COMPARE(list->rows()->users().size(), 60);

        list->setRefreshKey(list->refreshKey() + 1);
        QCOMPARE(list->page(), 1);
        QTRY_VERIFY(std::holds_alternative<UserLoaded>(list->bloc().state()) && list->rows()->users().size() == 20);
    }
};


QTEST_MAIN(UsersTest)
#include "tst_users.moc"
