/*
 * Builds the parts the session dialogs share: a heading, a body that takes the spare height, and
 * buttons packed to the right. It also makes the flat cancel button wired to reject, the primary
 * button, a transparent scroll area and an emoji-capable font. Each function only creates and
 * configures widgets; layOut installs the layout that puts them into the dialog.
 */
#include "presentation/features/academic/schedules/dialogs/dialog_parts.h"

#include "widgets/primary_button.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/themed_label.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace DialogParts {

int widthIn(const QWidget* context, int preferred)
{
    const QWidget* window = context ? context->window() : nullptr;
    // The preferred width is capped to 48 less than the window and floored at 280: a 400-wide
    // window gives 352, a 300-wide one gives 280, and no window gives the preferred width.
    return window ? qMax(280, qMin(preferred, window->width() - 48)) : preferred;
}

void layOut(QDialog* dialog, const QString& title, QWidget* body, const QList<QPushButton*>& buttons)
{
    auto* heading = new ThemedLabel(title);
    heading->setObjectName(QStringLiteral("dialogTitle"));
    heading->setFont(AppFonts::font(TextRole::title));
    heading->setWordWrap(true);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(8);
    // The leading stretch pushes the buttons to the right, in the order they were passed.
    actions->addStretch();
    for (QPushButton* button : buttons)
        actions->addWidget(button);

    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 22, 24, 20);
    layout->setSpacing(16);
    layout->addWidget(heading);
    // Stretch 1 gives the body all the spare height, keeping the heading at the top and the
    // buttons at the bottom.
    layout->addWidget(body, 1);
    layout->addLayout(actions);
}

QPushButton* cancelButton(QDialog* dialog, const QString& text)
{
    auto* cancel = new QPushButton(text);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setFlat(true);
    cancel->setCursor(Qt::PointingHandCursor);
    cancel->setMinimumHeight(44);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return cancel;
}

QPushButton* primaryButton(const QString& text, const QString& objectName)
{
    auto* button = new PrimaryButton(text);
    button->setObjectName(objectName);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    button->setMinimumHeight(44);
    button->setMinimumWidth(120);
    return button;
}

QScrollArea* scrollArea(QWidget* content)
{
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // Resizable content follows the viewport's width, and with the horizontal bar off it only
    // scrolls vertically.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    return scroll;
}

QFont emojiFont(int pixelSize)
{
    QFont font = AppFonts::outfit(pixelSize);
    // When the font reports no family list, its single family is used, so the emoji family is
    // appended after the text family rather than replacing it.
    QStringList families = font.families();
    if (families.isEmpty())
        families.append(font.family());
    families.append(QStringLiteral("Noto Color Emoji"));
    font.setFamilies(families);
    return font;
}

} // namespace DialogParts
