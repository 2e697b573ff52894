/*
 * Builds the add and edit dialogs of a course from four text fields with a confirm button. The
 * confirm handler validates the name, keeps the dialog open when it fails, and otherwise stores
 * the trimmed texts in a shared CourseFacts and accepts the dialog. When the dialog finishes, the
 * result handler reads that shared object only for an accepted result, so a cancelled dialog
 * answers nothing.
 */
#include "presentation/features/admin/courses/course_form_dialog.h"

#include "widgets/navigation/dialog_button_row.h"
#include "widgets/navigation/dialogs.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/text_field.h"
#include "widgets/themed_label.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Creates a dialog, at least 460 wide, with a title label in dialog-title type, and hands its
// vertical layout back through `layout` so the caller can add fields below the title.
QDialog* dialogTitled(const QString& objectName, const QString& text, QVBoxLayout*& layout)
{
    auto* dialog = new QDialog;
    dialog->setObjectName(objectName);
    dialog->setWindowTitle(text);
    dialog->setMinimumWidth(460);
    layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(Spacing::xl, Spacing::xl, Spacing::xl, Spacing::lg);
    layout->setSpacing(Spacing::md);
    auto* title = new ThemedLabel(text);
    title->setObjectName(QStringLiteral("title"));
    title->setFont(AppFonts::font(FontTokens::dialogTitle));
    layout->addWidget(title);
    return dialog;
}

// Adds the row of dialog buttons and a confirm button styled destructive or filled, and returns
// the button so the caller can attach its own handler.
QPushButton* addButtons(QDialog* dialog, QVBoxLayout* layout, const QString& confirmLabel, bool destructive)
{
    auto* row = new DialogButtonRow(dialog);
    QPushButton* confirm = row->addButton(confirmLabel, QStringLiteral("confirm"),
                                          destructive ? ButtonVariant::destructive : ButtonVariant::filled);
    layout->addLayout(row);
    return confirm;
}

} // namespace

namespace CourseFormDialog {

Task<std::optional<CourseFacts>> ask(const QWidget* context, const QString& title, const QString& confirmLabel,
                                     const CourseFacts& initial)
{
    QVBoxLayout* layout = nullptr;
    QDialog* dialog = dialogTitled(QStringLiteral("courseFormDialog"), title, layout);
    auto* name = new TextField(QStringLiteral("Course Name (e.g. Class 10 Math)"));
    name->setObjectName(QStringLiteral("name"));
    name->setText(initial.name);
    name->setValidator([](const QString& text) -> std::optional<QString> {
        // The check sees the text as typed, untrimmed: only an empty field gives "Required".
        return text.isEmpty() ? std::optional(QStringLiteral("Required")) : std::nullopt;
    });
    auto* grade = new TextField(QStringLiteral("Grade/Class"));
    grade->setObjectName(QStringLiteral("grade"));
    grade->setText(initial.grade);
    auto* subject = new TextField(QStringLiteral("Subject"));
    subject->setObjectName(QStringLiteral("subject"));
    subject->setText(initial.subject);
    auto* description = new TextField(QStringLiteral("Description"));
    description->setObjectName(QStringLiteral("description"));
    description->setText(initial.description);
    layout->addWidget(name);
    auto* pair = new QHBoxLayout;
    pair->setSpacing(Spacing::sm);
    pair->addWidget(grade, 1);
    pair->addWidget(subject, 1);
    layout->addLayout(pair);
    layout->addWidget(description);
    QPushButton* confirm = addButtons(dialog, layout, confirmLabel, false);

    // The handlers share this object: the confirm handler fills it just before accepting, and the
    // result handler reads it only when the result is Accepted, so its default value is never
    // returned.
    auto facts = std::make_shared<CourseFacts>();
    QObject::connect(confirm, &QPushButton::clicked, dialog, [=] {
        // An invalid name leaves the dialog open so it can be corrected.
        if (!name->validate())
            return;
        *facts = {name->text().trimmed(), description->text().trimmed(), grade->text().trimmed(), subject->text().trimmed()};
        dialog->accept();
    });
    Promise<std::optional<CourseFacts>> promise;
    Dialogs::show(context, dialog).then(context, [promise, facts](int result) {
        promise.finish(result == QDialog::Accepted ? std::optional(*facts) : std::nullopt);
    });
    return promise.task();
}

} // namespace CourseFormDialog
