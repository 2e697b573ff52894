/*
 * Runs the upload and edit form around a NoteFormModel, which holds the form's kind and the chosen
 * attachment. The attachment label follows the model: every `changed` signal reruns
 * showAttachment. A new file arrives either from the camera scan (uploads only) or from the file
 * picker, and reaches the model through setNewFile. submit() checks the fields and, for an upload,
 * that a file was chosen. It then sends through the model behind a progress dialog and accepts
 * only when the result is ok.
 */
#include "presentation/features/academic/notes/session_note_form_dialog.h"

#include "presentation/features/academic/notes/notes_progress_dialog.h"
#include "presentation/features/academic/schedules/session_actions.h"
#include "widgets/file_picker.h"
#include "widgets/icon_button.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/text_field.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "widgets/themed_label.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

SessionNoteFormDialog::SessionNoteFormDialog(NoteFormModel::Setup setup, const QString& title, const QString& description,
                                             QWidget* parent)
    : QDialog(parent), m_model(new NoteFormModel(std::move(setup), this)), m_title(new TextField(QStringLiteral("Title"))),
      m_description(new TextField(QStringLiteral("Description"))), m_fileName(new ThemedLabel(QString(), TextTone::text70)),
      m_submit(new QPushButton(m_model->isUpload() ? QStringLiteral("Upload") : QStringLiteral("Save Changes")))
{
    const bool isUpload = m_model->isUpload();
    setObjectName(QStringLiteral("noteForm"));
    const QString heading = isUpload ? QStringLiteral("Upload Note") : QStringLiteral("Edit Note");
    setWindowTitle(heading);
    setMinimumWidth(460);

    auto* titleLabel = new ThemedLabel(heading);
    titleLabel->setObjectName(QStringLiteral("noteFormTitle"));
    titleLabel->setFont(AppFonts::font(TextRole::title));

    m_title->setObjectName(QStringLiteral("noteTitle"));
    m_title->setText(title);
    // Both fields are required; TextField::validateAll checks them in submit().
    m_title->setValidator(TextField::required);
    m_description->setObjectName(QStringLiteral("noteDescription"));
    m_description->setText(description);
    m_description->setValidator(TextField::required);

    // The attachment row.
    auto* attach = new QWidget;
    attach->setObjectName(QStringLiteral("attachmentRow"));
    attach->setAttribute(Qt::WA_StyledBackground);
    Look::setSurface(attach, Surface::glassBox);
    auto* row = new QHBoxLayout(attach);
    row->setContentsMargins(Spacing::md, Spacing::xs, Spacing::xs, Spacing::xs);
    row->setSpacing(Spacing::xs);
    auto* clip = new IconButton(AppIcon::attachFile);
    // The clip is only a marker beside the file name and takes no clicks.
    clip->setEnabled(false);
    row->addWidget(clip);
    m_fileName->setObjectName(QStringLiteral("attachmentName"));
    m_fileName->setFont(AppFonts::font(TextRole::body));
    m_fileName->setMinimumWidth(120);
    row->addWidget(m_fileName, 1);
    // The camera is offered only when uploading, not when editing.
    if (isUpload) {
        auto* camera = new IconButton(AppIcon::camera);
        camera->setObjectName(QStringLiteral("takePhoto"));
        camera->setToolTip(QStringLiteral("Take Photo"));
        connect(camera, &IconButton::clicked, this, &SessionNoteFormDialog::takePhotos);
        row->addWidget(camera);
    }
    auto* pick = new QPushButton(isUpload ? QStringLiteral("Pick File") : QStringLiteral("Change File"));
    pick->setObjectName(QStringLiteral("pickFile"));
    pick->setCursor(Qt::PointingHandCursor);
    Look::setButton(pick, ButtonVariant::tonal, ButtonShape::compact);
    connect(pick, &QPushButton::clicked, this, &SessionNoteFormDialog::pickFile);
    row->addWidget(pick);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::xl, Spacing::lg, Spacing::xl, Spacing::lg);
    column->setSpacing(Spacing::md);
    column->addWidget(titleLabel);
    column->addWidget(m_title);
    column->addWidget(m_description);
    column->addWidget(attach);
    // Without this option `m_downloadable` stays null, and submit() then sends false.
    if (m_model->offersDownloadable()) {
        m_downloadable = new QCheckBox(QStringLiteral("Downloadable by Students"));
        m_downloadable->setObjectName(QStringLiteral("downloadable"));
        m_downloadable->setFont(AppFonts::font(TextRole::body));
        m_downloadable->setChecked(m_model->initialDownloadable());
        column->addWidget(m_downloadable);
    }

    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("cancelNote"));
    cancel->setCursor(Qt::PointingHandCursor);
    Look::setButton(cancel, ButtonVariant::text, ButtonShape::dialog);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_submit->setObjectName(QStringLiteral("submitNote"));
    m_submit->setCursor(Qt::PointingHandCursor);
    Look::setButton(m_submit, ButtonVariant::filled, ButtonShape::dialog);
    connect(m_submit, &QPushButton::clicked, this, &SessionNoteFormDialog::submit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(m_submit);
    column->addSpacing(Spacing::xs);
    column->addLayout(buttons);

    connect(m_model, &NoteFormModel::changed, this, &SessionNoteFormDialog::showAttachment);
    // One call up front shows the model's current attachment name before any change has happened.
    showAttachment();
}

void SessionNoteFormDialog::showAttachment()
{
    const QString name = m_model->attachmentName();
    // An empty name means no attachment yet, so a placeholder is shown instead.
    m_fileName->setText(name.isEmpty() ? QStringLiteral("No file selected") : name);
}

void SessionNoteFormDialog::takePhotos()
{
    // With default options the scan falls back to the camera and its own question. A nullopt
    // result leaves the current attachment as it is.
    PhotoScan::run(this, m_scanOptions).then(this, [this](const std::optional<NoteFile>& pdf) {
        if (pdf)
            m_model->setNewFile(*pdf);
    });
}

void SessionNoteFormDialog::pickFile()
{
    const FilePickRequest request{.title = QStringLiteral("Pick File"), .extensions = SessionActions::noteFileExtensions()};
    FilePicker::pick(this, request).then(this, [this](const PickedFile& file) {
        // A failure shows the picker's error. A cancelled pick adds nothing, and neither does a
        // zero-byte file; the current attachment stays.
        if (file.failed())
            MessageBar::show(this, file.error, AppColors::darkGrey);
        else if (file.picked() && !file.bytes.isEmpty())   // an empty file is no attachment
            m_model->setNewFile(NoteFile{file.name, file.bytes});
    });
}

void SessionNoteFormDialog::submit()
{
    // This blocks a second submit while one is in flight. Otherwise the same note could be sent
    // twice.
    if (m_sending)
        return;
    // validateAll runs before the file check, so it runs on every click, even when the
    // missing-file message ends the submit.
    const bool valid = TextField::validateAll({m_title, m_description});
    // Only uploads need a new file. An edit may keep the existing one.
    if (m_model->isUpload() && !m_model->hasNewFile()) {
        MessageBar::show(this, QStringLiteral("Please select a file"), AppColors::darkGrey);
        return;
    }
    if (!valid)
        return;
    m_sending = true;
    QPointer<NotesProgressDialog> progress = NotesProgressDialog::open(this);
    // With no checkbox, `m_downloadable` is null and the short-circuit sends false.
    m_model->submit(m_title->text(), m_description->text(), m_downloadable && m_downloadable->isChecked())
        .then(this, [this, progress](const ApiResult<Done>& saved) {
            // The flag is cleared and the progress dialog closed on both outcomes. After a failure
            // the inputs are kept, so the form can be sent again.
            m_sending = false;
            if (progress)
                progress->close();
            if (saved.ok())
                accept();
            else
                MessageBar::show(this, m_model->failureText(), AppColors::darkGrey);
        });
}
