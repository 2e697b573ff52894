/*
 * One dialog both creates a worksheet (no editing value) and edits one, and the two modes differ
 * in labels, required inputs and what save receives. The text fields are checked on submit, while
 * the session date, due date and file live in members that the picker methods set, each followed
 * by showState to refresh the labels. submit checks what the mode requires, ignores repeats while
 * a save is pending, sends form() through BatchWorksheetsModel::save and accepts on success so the
 * caller can reload.
 */
#include "presentation/features/academic/worksheets/worksheet_form_dialog.h"

#include "presentation/features/academic/notes/notes_progress_dialog.h"
#include "presentation/features/academic/worksheets/batch_worksheets_model.h"
#include "presentation/features/academic/worksheets/worksheet_rules.h"
#include "widgets/date_picker/date_picker_dialog.h"
#include "widgets/file_picker.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/text_field.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "widgets/themed_label.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Orange message bar used for the form's missing-input warnings.
void orange(const QWidget* context, const QString& text) { MessageBar::show(context, text, AppColors::orange); }

QPushButton* rowButton(const QString& text, const QString& name)
{
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    Look::setButton(button, ButtonVariant::tonal, ButtonShape::chip);
    return button;
}

// A line of the form: what is chosen, and the button that chooses it.
QWidget* choiceRow(ThemedLabel* label, QPushButton* button)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Spacing::sm);
    label->setFont(AppFonts::font(TextRole::body));
    // The label stretches and keeps at least 120 pixels, while the button keeps its natural size.
    label->setMinimumWidth(120);
    layout->addWidget(label, 1);
    layout->addWidget(button);
    return row;
}

} // namespace

// pastDays come from the caller and feed only the session picker; the max-score label differs by
// mode.
WorksheetFormDialog::WorksheetFormDialog(BatchWorksheetsModel& model, std::optional<Worksheet> editing,
                                         QList<QDate> pastDays, QWidget* parent)
    : QDialog(parent), m_model(model), m_editing(std::move(editing)), m_pastDays(std::move(pastDays)),
      m_title(new TextField(QStringLiteral("Title"))), m_description(new TextField(QStringLiteral("Description"))),
      m_maxScore(new TextField(m_editing ? QStringLiteral("Max Score") : QStringLiteral("Total Max Score"))),
      m_sessionLabel(new ThemedLabel(QString(), TextTone::text70)), m_dueLabel(new ThemedLabel(QString(), TextTone::text70)),
      m_fileLabel(new ThemedLabel(QString(), TextTone::text70)),
      m_downloadable(new QCheckBox(QStringLiteral("Downloadable by Students"))),
      m_submit(new QPushButton(m_editing ? QStringLiteral("Save") : QStringLiteral("Create")))
{
    const QString heading = m_editing ? QStringLiteral("Edit Worksheet") : QStringLiteral("Create Worksheet");
    setObjectName(QStringLiteral("worksheetForm"));
    setWindowTitle(heading);
    setMinimumWidth(480);

    auto* titleLabel = new ThemedLabel(heading);
    titleLabel->setFont(AppFonts::font(TextRole::title));

    // All three text fields are required in both modes.
    for (TextField* field : {m_title, m_description, m_maxScore})
        field->setValidator(TextField::required);
    m_title->setObjectName(QStringLiteral("worksheetTitle"));
    m_description->setObjectName(QStringLiteral("worksheetDescription"));
    m_maxScore->setObjectName(QStringLiteral("worksheetMaxScore"));
    // Only a hint to input methods; other characters can still be typed, and the score is sent as
    // text.
    m_maxScore->lineEdit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    m_downloadable->setObjectName(QStringLiteral("downloadable"));
    m_downloadable->setFont(AppFonts::font(TextRole::body));
    m_sessionLabel->setObjectName(QStringLiteral("sessionDateText"));
    m_dueLabel->setObjectName(QStringLiteral("dueDateText"));
    m_fileLabel->setObjectName(QStringLiteral("fileText"));

    // Editing prefills fields and dates from the worksheet; no file is loaded, so m_file stays
    // empty and the label reads "Keep existing file".
    if (m_editing) {
        m_title->setText(m_editing->title());
        m_description->setText(m_editing->description());
        m_maxScore->setText(m_editing->maxScoreText());
        m_dueDate = WorksheetRules::parseDateTime(m_editing->dueDateText());
        m_sessionDate = WorksheetRules::parseDateTime(m_editing->sessionDateText());
        m_downloadable->setChecked(m_editing->isDownloadable());
    }

    auto* pickSession = rowButton(QStringLiteral("Pick Session Date"), QStringLiteral("pickSessionDate"));
    connect(pickSession, &QPushButton::clicked, this, &WorksheetFormDialog::pickSessionDate);
    auto* pickDue = rowButton(m_editing ? QStringLiteral("Pick Date") : QStringLiteral("Pick Due Date"),
                              QStringLiteral("pickDueDate"));
    connect(pickDue, &QPushButton::clicked, this, &WorksheetFormDialog::pickDueDate);
    auto* pickFile = rowButton(m_editing ? QStringLiteral("Change File") : QStringLiteral("Pick File"),
                               QStringLiteral("pickFile"));
    connect(pickFile, &QPushButton::clicked, this, &WorksheetFormDialog::pickFile);

    auto* cancel = new QPushButton(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("cancelWorksheet"));
    cancel->setCursor(Qt::PointingHandCursor);
    Look::setButton(cancel, ButtonVariant::text, ButtonShape::dialog);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    m_submit->setObjectName(QStringLiteral("submitWorksheet"));
    m_submit->setCursor(Qt::PointingHandCursor);
    Look::setButton(m_submit, ButtonVariant::filled, ButtonShape::dialog);
    connect(m_submit, &QPushButton::clicked, this, &WorksheetFormDialog::submit);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::xl, Spacing::lg, Spacing::xl, Spacing::lg);
    column->setSpacing(Spacing::md);
    column->addWidget(titleLabel);
    column->addWidget(m_title);
    column->addWidget(m_description);
    column->addWidget(m_maxScore);
    column->addWidget(choiceRow(m_sessionLabel, pickSession));
    column->addWidget(choiceRow(m_dueLabel, pickDue));
    column->addWidget(choiceRow(m_fileLabel, pickFile));
    column->addWidget(m_downloadable);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(m_submit);
    column->addSpacing(Spacing::xs);
    column->addLayout(buttons);
    // Fills the three choice labels before the dialog is first shown.
    showState();
}

void WorksheetFormDialog::showState()
{
    m_sessionLabel->setText(m_sessionDate ? QStringLiteral("Session: ") + WorksheetRules::dayText(*m_sessionDate)
                                          : QStringLiteral("No session date selected"));
    m_dueLabel->setText(m_dueDate ? QStringLiteral("Due: ") + WorksheetRules::dayText(*m_dueDate)
                                  : (m_editing ? QStringLiteral("No due date") : QStringLiteral("No due date selected")));
    if (m_file)
        m_fileLabel->setText(m_file->name);
    else
        m_fileLabel->setText(m_editing ? QStringLiteral("Keep existing file") : QStringLiteral("No file selected"));
}

void WorksheetFormDialog::pickSessionDate()
{
    // Without past sessions no picker opens; only a warning shows.
    if (m_pastDays.isEmpty()) {
        orange(this, QStringLiteral("No past sessions available."));
        return;
    }
    std::optional<QDate> opening;
    if (m_sessionDate)
        opening = m_sessionDate->toLocalTime().date();
    const DatePickerOptions options = WorksheetRules::sessionPicker(m_pastDays, QDate::currentDate(), opening);
    DatePickerDialog::pick(this, options).then(this, [this](const std::optional<QDate>& day) {
        if (!day)
            return;
        // The chosen day is stored as the start of that day.
        m_sessionDate = WorksheetRules::dayStart(*day);
        showState();
    });
}

void WorksheetFormDialog::pickDueDate()
{
    const QDateTime now = QDateTime::currentDateTime();
    // A new worksheet's picker opens one day ahead: at 22:00 any day, adding 86400 s lands on the
    // next calendar day. When editing it opens on the current due day, or today without one.
    QDate opening = now.addSecs(24 * 60 * 60).date();
    if (m_editing)
        opening = m_dueDate ? m_dueDate->toLocalTime().date() : now.date();
    DatePickerDialog::pick(this, WorksheetRules::duePicker(now.date(), opening))
        .then(this, [this](const std::optional<QDate>& day) {
            if (!day)
                return;
            m_dueDate = WorksheetRules::dayStart(*day);
            showState();
        });
}

void WorksheetFormDialog::pickFile()
{
    FilePickRequest request;
    request.title = m_editing ? QStringLiteral("Change File") : QStringLiteral("Pick File");
    // Worksheet files may be PDF or image files, unlike the student's PDF-only upload.
    request.extensions = {QStringLiteral("pdf"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png")};
    FilePicker::pick(this, request).then(this, [this](const PickedFile& file) {
        if (file.failed()) {
            MessageBar::showError(this, file.error);
            return;
        }
        // Taken only when its bytes came back.
        if (!file.picked() || file.bytes.isEmpty())
            return;
        m_file = WorksheetFile{file.name, file.bytes};
        showState();
    });
}

// Dates go out as ISO text and are left unset when not chosen; an unset file while editing keeps
// the stored one.
WorksheetForm WorksheetFormDialog::form() const
{
    WorksheetForm form;
    form.title = m_title->text();
    form.description = m_description->text();
    form.maxScore = m_maxScore->text();
    if (m_dueDate)
        form.dueDate = WorksheetRules::isoText(*m_dueDate);
    if (m_sessionDate)
        form.sessionDate = WorksheetRules::isoText(*m_sessionDate);
    form.isDownloadable = m_downloadable->isChecked();
    form.file = m_file;
    return form;
}

void WorksheetFormDialog::submit()
{
    // Guards against a second click while a save is still pending.
    if (m_sending)
        return;
    // Validation runs for every submit, before any date check can return.
    const bool valid = TextField::validateAll({m_title, m_description, m_maxScore});
    // Editing needs a due date and valid fields but neither a session date nor a new file; a
    // missing due date is reported before field errors.
    if (m_editing) {
        if (!m_dueDate) {
            orange(this, QStringLiteral("A due date is required."));
            return;
        }
        if (!valid)
            return;
    } else {
        // Creating needs valid fields and both dates; the bar names the due date first, then the
        // session date, and invalid fields alone give no bar message.
        if (!valid || !m_dueDate || !m_sessionDate) {
            if (!m_dueDate)
                orange(this, QStringLiteral("A due date is required."));
            else if (!m_sessionDate)
                orange(this, QStringLiteral("A session date is required."));
            return;
        }
        // Only a new worksheet must come with a file.
        if (!m_file) {
            orange(this, QStringLiteral("A file attachment is required."));
            return;
        }
    }
    m_sending = true;
    QPointer<NotesProgressDialog> progress = NotesProgressDialog::open(this);
    // m_editing tells save whether to update or create. Success accepts; a refusal shows the
    // mode's refusal text on dark grey, and any other failure leaves the dialog open with no
    // message from here.
    m_model.save(m_editing, form()).then(this, [this, progress](const ApiResult<Done>& sent) {
        m_sending = false;
        if (progress)
            progress->close();
        if (sent.ok())
            accept();
        else if (sent.error().isRefused())
            MessageBar::show(this, BatchWorksheetsModel::saveRefusal(m_editing.has_value()), AppColors::darkGrey);
    });
}
