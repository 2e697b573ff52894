/*
 * Shows one TextField filled with the current link; Save accepts, Cancel rejects, and link() runs
 * the field's text through SessionActions::classLinkToSave each time it is read.
 */
#include "presentation/features/academic/schedules/dialogs/class_link_dialog.h"

#include "presentation/features/academic/schedules/dialogs/dialog_parts.h"
#include "presentation/features/academic/schedules/session_actions.h"
#include "widgets/text_field.h"

#include <QLineEdit>
#include <QPushButton>

ClassLinkDialog::ClassLinkDialog(const QString& currentLink, QWidget* parent)
    : QDialog(parent), m_link(new TextField(QStringLiteral("Meeting URL")))
{
    setObjectName(QStringLiteral("classLinkDialog"));
    setWindowTitle(QStringLiteral("Edit Class Link"));
    m_link->setObjectName(QStringLiteral("meetingUrl"));
    m_link->setLeadingIcon(AppIcon::link);
    m_link->setText(currentLink);
    // Tells input methods to expect URL characters.
    m_link->lineEdit()->setInputMethodHints(Qt::ImhUrlCharactersOnly);
    auto* save = DialogParts::primaryButton(QStringLiteral("Save"), QStringLiteral("save"));
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    DialogParts::layOut(this, QStringLiteral("Edit Class Link"), m_link, {DialogParts::cancelButton(this), save});
    // Focus goes to the line edit so the link can be typed over at once.
    m_link->lineEdit()->setFocus();
}

// Built from the field's text at the time of the call, not stored when the dialog was accepted.
QString ClassLinkDialog::link() const { return SessionActions::classLinkToSave(m_link->text()); }
