/*
 * Shows one batch's worksheets as cards and sends each tap where the user's role calls for.
 * BatchWorksheetsModel fetches the worksheets and emits changed, and render copies them into the
 * WorksheetListModel, shows the add button to tutors and plays the card entrance when a load ends.
 * A card tap goes to openWorksheet, which either asks the model for the student's own submission
 * and opens StudentWorksheetDialog, or pushes the submissions screen. Creating and editing both go
 * through showForm, which first fetches past session days, and an accepted form reloads the list.
 * Uploads picked in the student dialog go back through the model and end in a message bar.
 */
#include "presentation/features/academic/worksheets/batch_worksheets_screen.h"

#include "core/text/outside_text.h"
#include "core/app_scope.h"
#include "domain/stored_files.h"
#include "platform/environment.h"
#include "presentation/features/academic/file_viewer/file_viewer_screen.h"
#include "presentation/features/academic/notes/notes_progress_dialog.h"
#include "presentation/features/academic/worksheets/batch_worksheets_model.h"
#include "presentation/features/academic/worksheets/student_worksheet_dialog.h"
#include "presentation/features/academic/worksheets/worksheet_cards.h"
#include "presentation/features/academic/worksheets/worksheet_form_dialog.h"
#include "presentation/features/academic/worksheets/worksheet_rules.h"
#include "presentation/features/academic/worksheets/worksheet_submissions_screen.h"
#include "providers/auth_provider.h"
#include "widgets/card_list/card_list_body.h"
#include "widgets/floating_action_button.h"
#include "widgets/navigation/dialogs.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"
#include "widgets/theme/colors.h"

#include <QPointer>

namespace {

// Card i starts 60 ms × (i mod 10) after the list comes.
constexpr int worksheetsStaggerMs = 60;
constexpr int entranceStaggerCycle = 10;
// Passed to playEntrance between the stagger and the cycle length.
constexpr int worksheetsEntranceMs = 400;

} // namespace

// The batch name may be absent, in which case the title is only "Worksheets: " followed by an
// empty cut text.
BatchWorksheetsScreen::BatchWorksheetsScreen(const BatchRecord& batch, bool isEmbedded, std::function<void()> onBack,
                                             QWidget* parent)
    : PageScaffold({.title = QStringLiteral("Worksheets: ") + OutsideText::cut(batch.name().value_or(QString()), OutsideText::lineChars),
                    .isEmbedded = isEmbedded,
                    .onBack = std::move(onBack)},
                   parent),
      m_model(new BatchWorksheetsModel(batch, this)), m_rows(new WorksheetListModel(this)), m_list(new CardListView),
      m_body(new CardListBody(m_list, QStringLiteral("No Worksheets found"))),
      m_add(new FloatingActionButton(AppIcon::add, QStringLiteral("Add Worksheet"), this))
{
    setObjectName(QStringLiteral("batchWorksheetsScreen"));
    m_list->setObjectName(QStringLiteral("worksheetList"));
    m_list->setModel(m_rows);
    m_list->setCardDelegate(new WorksheetCardDelegate(m_list));
    // Both card delegates return a fixed rowHeight, so the view can take every row to be the size
    // of the first.
    m_list->setUniformItemSizes(true);
    // The clicked row is looked up in m_rows, which render keeps in step with the model.
    connect(m_list, &CardListView::cardClicked, this,
            [this](const QModelIndex& index) { openWorksheet(m_rows->worksheetAt(index.row())); });
    // Action ids come from WorksheetCardDelegate::actions, which gives buttons only to tutor rows
    // and adds view only when the worksheet has a file.
    connect(m_list, &CardListView::actionTriggered, this, [this](const QModelIndex& index, int action) {
        const Worksheet worksheet = m_rows->worksheetAt(index.row());
        if (action == WorksheetCardDelegate::edit) {
            showEditWorksheetDialog(worksheet);
        } else if (action == WorksheetCardDelegate::view) {
            // The stored path is joined to the server origin from settings; a tutor's viewer is
            // opened with downloading off.
            const QString address = StoredFiles::address(Environment::instance().settings().serverOrigin(), worksheet.fileUrl());
            Navigator::of(this).push(new FileViewerScreen(address, StoredFiles::displayName(worksheet.fileUrl()), false));
        }
    });
    m_body->setEmptyIcon(AppIcon::book);
    setBody(m_body);

    m_add->setObjectName(QStringLiteral("addWorksheet"));
    // Hidden until render knows whether the user is a tutor.
    m_add->hide();
    connect(m_add, &FloatingActionButton::clicked, this, &BatchWorksheetsScreen::showCreateWorksheetDialog);

    // Every change, including the start of a load, re-renders; fetchWorksheets starts the first
    // load at once.
    connect(m_model, &BatchWorksheetsModel::changed, this, &BatchWorksheetsScreen::render);
    fetchWorksheets();
}

bool BatchWorksheetsScreen::isTutor() const
{
    // Read at each build; before the screen is on a page there is no user to read.
    if (window() == this)
        return false;
    // AppScope::read is given a non-const widget, hence the cast in this const method.
    return AppScope::read<AuthProvider>(const_cast<BatchWorksheetsScreen*>(this)).userRole() == UserRole::tutor;
}

void BatchWorksheetsScreen::fetchWorksheets() { m_model->load(); }

void BatchWorksheetsScreen::render()
{
    // True only on the render where loading goes from on to off: load starts (m_wasLoading becomes
    // true), load ends (loaded true, m_wasLoading false), so later changes without a load play no
    // entrance.
    const bool loaded = m_wasLoading && !m_model->isLoading();
    m_wasLoading = m_model->isLoading();
    const bool tutor = isTutor();
    m_add->setVisible(tutor);
    // Placed and raised on each render so the button stays in its corner above the body once it
    // becomes visible.
    m_add->placeInCorner();
    m_add->raise();
    // During a reload the rows are left as they were; the tutor flag goes with the rows so the
    // cards know whether to draw the tutor's buttons.
    if (!m_model->isLoading())
        m_rows->setWorksheets(m_model->worksheets(), tutor);
    m_body->showState(m_model->isLoading());
    // An empty result shows the body's empty state with no animation.
    if (loaded && m_rows->rowCount() > 0)
        m_list->playEntrance(worksheetsStaggerMs, worksheetsEntranceMs, entranceStaggerCycle);
}

void BatchWorksheetsScreen::resizeEvent(QResizeEvent* event)
{
    PageScaffold::resizeEvent(event);
    // Re-placed after the base class has laid out the page, so the button follows the new size.
    m_add->placeInCorner();
}

void BatchWorksheetsScreen::openWorksheet(const Worksheet& worksheet)
{
    const std::optional<UserRole> role = AppScope::read<AuthProvider>(this).userRole();
    // Any role for which tapFor does not give studentSubmission, including no role at all, opens
    // the submissions screen.
    if (WorksheetRules::tapFor(role) == WorksheetRules::Tap::studentSubmission)
        handleStudentWorksheetTap(worksheet);
    else
        Navigator::of(this).push(new WorksheetSubmissionsScreen(worksheet));
}

void BatchWorksheetsScreen::showCreateWorksheetDialog() { showForm(std::nullopt); }

void BatchWorksheetsScreen::showEditWorksheetDialog(const Worksheet& worksheet) { showForm(worksheet); }

void BatchWorksheetsScreen::showForm(const std::optional<Worksheet>& editing)
{
    // Each opening asks for the past sessions again, behind a progress dialog.
    QPointer<NotesProgressDialog> progress = NotesProgressDialog::open(this);
    // The progress dialog is held by QPointer because it may already be gone when the days arrive;
    // the form only opens once they have come.
    m_model->pastSessionDays().then(this, [this, progress, editing](const QList<QDate>& days) {
        if (progress)
            progress->close();
        // The form gets the model itself and saves through it; the screen only reloads when the
        // dialog ends Accepted.
        auto* form = new WorksheetFormDialog(*m_model, editing, days);
        Dialogs::show(this, form).then(this, [this](int result) {
            if (result == QDialog::Accepted)
                fetchWorksheets();
        });
    });
}

void BatchWorksheetsScreen::handleStudentWorksheetTap(const Worksheet& worksheet)
{
    QPointer<NotesProgressDialog> progress = NotesProgressDialog::open(this);
    // The outer optional empty means no answer came and nothing opens; an empty inner optional
    // means no submission yet, which the dialog shows as the upload case.
    m_model->mySubmission(worksheet.id())
        .then(this, [this, progress, worksheet](const std::optional<std::optional<WorksheetSubmission>>& answer) {
            if (progress)
                progress->close();
            if (answer)
                showStudentSubmissionDialog(worksheet, *answer);
        });
}

void BatchWorksheetsScreen::showStudentSubmissionDialog(const Worksheet& worksheet,
                                                        const std::optional<WorksheetSubmission>& submission)
{
    auto* dialog = new StudentWorksheetDialog(this, worksheet, submission);
    const QString id = worksheet.id();
    // Only the id is captured; the dialog accepts itself before emitting uploadPicked, so the
    // upload starts after it has closed.
    connect(dialog, &StudentWorksheetDialog::uploadPicked, this,
            [this, id](const QString& name, const QByteArray& bytes) { uploadSubmission(id, bytes, name); });
    Dialogs::show(this, dialog);
}

void BatchWorksheetsScreen::uploadSubmission(const QString& worksheetId, const QByteArray& bytes, const QString& fileName)
{
    QPointer<NotesProgressDialog> progress = NotesProgressDialog::open(this);
    // The list is not reloaded after an upload; only a message bar reports it.
    m_model->submit(worksheetId, {fileName, bytes}).then(this, [this, progress](const ApiResult<Done>& sent) {
        if (progress)
            progress->close();
        // Success is green, a refusal is shown as an error, and any other failure uses the same
        // submitFailure text on dark grey.
        if (sent.ok())
            MessageBar::showSuccess(this, QStringLiteral("Uploaded successfully!"));
        else if (sent.error().isRefused())
            MessageBar::showError(this, BatchWorksheetsModel::submitFailure(sent.error()));
        else
            MessageBar::show(this, BatchWorksheetsModel::submitFailure(sent.error()), AppColors::darkGrey);
    });
}
