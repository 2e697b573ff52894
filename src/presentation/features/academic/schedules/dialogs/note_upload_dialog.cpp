/*
 * Builds the session-note upload form and decides when it may close. The constructor sets up two
 * required text fields, a file-name label and the Pick/Upload buttons, then passes the body and
 * the Cancel/Upload pair to DialogParts::layOut. pickFile() asks FilePicker for a file and, on a
 * real pick, keeps the PickedFile in m_file and shows its name. upload() runs the field checks,
 * then SessionActions::NoteUploadCheck on the titles and m_file, and accepts only when all of them
 * pass. Picker errors and a missing file go out through complaint(), not through the dialog.
 */
#include "presentation/features/academic/schedules/dialogs/note_upload_dialog.h"

#include "presentation/features/academic/schedules/dialogs/dialog_parts.h"
#include "presentation/features/academic/schedules/session_actions.h"
#include "widgets/file_picker.h"
#include "widgets/text_field.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/themed_label.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

NoteUploadDialog::NoteUploadDialog(QWidget* parent)
    : QDialog(parent), m_title(new TextField(QStringLiteral("Title"))), m_description(new TextField(QStringLiteral("Description"))),
      m_fileName(new ThemedLabel(QStringLiteral("No file selected"), TextTone::text60)), m_pick(new QPushButton(QStringLiteral("Pick File"))),
      m_upload(DialogParts::primaryButton(QStringLiteral("Upload"), QStringLiteral("upload")))
{
    setObjectName(QStringLiteral("noteUploadDialog"));
    setWindowTitle(QStringLiteral("Upload Session Note"));
    m_title->setObjectName(QStringLiteral("title"));
    m_description->setObjectName(QStringLiteral("description"));
    // Only isEmpty() is tested, so text made only of spaces counts as filled; empty text gets the
    // shared required wording.
    const auto required = [](const QString& text) -> std::optional<QString> {
        return text.isEmpty() ? std::optional(SessionActions::requiredText()) : std::nullopt;
    };
    m_title->setValidator(required);
    m_description->setValidator(required);
    m_fileName->setObjectName(QStringLiteral("fileName"));
    m_fileName->setFont(AppFonts::font(TextRole::body));
    m_fileName->setWordWrap(true);
    m_pick->setObjectName(QStringLiteral("pickFile"));
    m_pick->setCursor(Qt::PointingHandCursor);
    m_pick->setMinimumHeight(40);
    connect(m_pick, &QPushButton::clicked, this, &NoteUploadDialog::pickFile);
    connect(m_upload, &QPushButton::clicked, this, &NoteUploadDialog::upload);

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(m_title);
    column->addWidget(m_description);
    auto* fileRow = new QHBoxLayout;
    fileRow->setSpacing(12);
    fileRow->addWidget(m_fileName, 1);
    fileRow->addWidget(m_pick);
    column->addLayout(fileRow);
    DialogParts::layOut(this, QStringLiteral("Upload Session Note"), body, {DialogParts::cancelButton(this), m_upload});
}

QString NoteUploadDialog::title() const { return m_title->text(); }
QString NoteUploadDialog::description() const { return m_description->text(); }

void NoteUploadDialog::pickFile()
{
    FilePickRequest request;
    request.title = QStringLiteral("Pick File");
    request.extensions = SessionActions::noteFileExtensions();
    // The answer arrives later. A failure is checked first, then a cancel, and only then is the
    // pick stored.
    FilePicker::pick(this, request).then(this, [this](const PickedFile& picked) {
        if (picked.failed()) {
            Q_EMIT complaint(picked.error);
            return;
        }
        if (!picked.picked())
            return;   // cancelled: the choice stays
        // Keeping the whole PickedFile lets file() hand back its name and bytes after the dialog
        // is accepted.
        m_file = picked;
        m_fileName->setText(picked.name);
        // The change from the muted placeholder tone shows that the label now names a real choice.
        m_fileName->setTone(TextTone::text);
    });
}

void NoteUploadDialog::upload()
{
    // Both fields are validated before the file check. Each empty field therefore gets its message
    // even when a missing file makes the method return early.
    const bool fieldsFilled = TextField::validateAll({m_title, m_description});
    const SessionActions::NoteUploadCheck check = SessionActions::NoteUploadCheck::of(title(), description(), m_file.picked());
    // A missing file is the only case sent to complaint(). Empty fields rely on their own messages
    // and return silently below.
    if (check.fileMissing) {
        Q_EMIT complaint(SessionActions::selectFileText());
        return;
    }
    if (!fieldsFilled || !check.passes())
        return;
    accept();
}
