/*
 * Builds the "Insert Math Equation" dialog and offers it as an awaitable task. The dialog holds a
 * title, a math field inside a styled box, a keypad that types into that field, and a
 * Cancel/Insert button row. The constructor seeds m_pendingResult with the starting text, then
 * follows the field controller's texChanged signal, so the pending result is either the field's
 * last reported TeX or the untouched starting text. ask creates and shows the dialog, then
 * finishes a promise from the finished signal: the pending result on accept, nullopt otherwise.
 */
#include "presentation/features/exams/taking/math_keyboard_dialog.h"

#include "widgets/navigation/dialog_button_row.h"
#include "widgets/navigation/dialogs.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/math_keyboard/math_field.h"
#include "platform/math_keyboard/math_field_controller.h"
#include "widgets/math_keyboard/math_keypad.h"
#include "widgets/themed_label.h"

#include <QPushButton>
#include <QVBoxLayout>

MathKeyboardDialog::MathKeyboardDialog(const QString& startingTex, QWidget* parent)
    : QDialog(parent), m_field(new MathField), m_pendingResult(startingTex)
{
    setObjectName(QStringLiteral("mathKeyboardDialog"));
    setWindowTitle(QStringLiteral("Insert Math Equation"));

    auto* title = new ThemedLabel(QStringLiteral("Insert Math Equation"));
    title->setFont(AppFonts::font(TextRole::heading));

    m_field->setObjectName(QStringLiteral("mathAnswerField"));
    // hint is the class's static placeholder, shown while the field is empty, including when the
    // starting TeX could not be loaded.
    m_field->setHintText(hint);
    m_field->setFrame(false);
    // A stored answer the keyboard cannot hold opens an empty field. Connected
    // after loading it, so that "Insert" on an untouched field gives the
    // starting text as it was.
    if (!startingTex.isEmpty())
        m_field->controller().setTex(startingTex);
    connect(&m_field->controller(), &MathFieldController::texChanged, this,
            [this](const QString& tex) { m_pendingResult = tex; });

    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("mathAnswerBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    Look::setSurface(box, Surface::glassBox);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(Spacing::xxs, Spacing::xxs, Spacing::xxs, Spacing::xxs);
    boxLayout->addWidget(m_field);

    auto* actions = new DialogButtonRow(this, QStringLiteral("cancelMath"));
    actions->cancelButton()->setCursor(Qt::PointingHandCursor);
    auto* insert = new QPushButton(QStringLiteral("Insert"));
    insert->setObjectName(QStringLiteral("insertMath"));
    insert->setCursor(Qt::PointingHandCursor);
    insert->setFixedHeight(36);
    actions->addButton(insert);
    // Insert is the only button wired to accept, so it is the only way ask reports a value; every
    // other way the dialog finishes yields nullopt.
    connect(insert, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::xl, Spacing::lg, Spacing::xl, Spacing::lg);
    layout->setSpacing(14);
    layout->addWidget(title);
    layout->addWidget(box);
    // The keypad is given m_field, so its keys edit that same field. It is centred horizontally
    // rather than stretched to the dialog's width.
    layout->addWidget(new MathKeypad(m_field), 0, Qt::AlignHCenter);
    layout->addLayout(actions);
    // Focus goes to the field so keyboard input works without a first click.
    m_field->setFocus();
}

Task<std::optional<QString>> MathKeyboardDialog::ask(const QWidget* context, const QString& startingTex)
{
    // No parent widget is given here; Dialogs::show receives the context widget instead.
    auto* dialog = new MathKeyboardDialog(startingTex);
    // The minimum width is 560 pixels, or the context window's width less 48 when that is smaller;
    // a 500-pixel window gives 452.
    dialog->setMinimumWidth(qMin(560, context->window()->width() - 48));
    Promise<std::optional<QString>> promise;
    Dialogs::show(context, dialog);
    // Read before the dialog is deleted on close.
    connect(dialog, &QDialog::finished, dialog, [dialog, promise](int result) {
        // Accepted maps to the pending result, which is an empty string if the user cleared the
        // field; any other result code maps to nullopt.
        promise.finish(result == QDialog::Accepted ? std::optional<QString>(dialog->pendingResult()) : std::nullopt);
    });
    return promise.task();
}
