/*
 * Shows a worksheet's submissions as cards fed from WorksheetSubmissionsModel. Each changed signal
 * runs render, which copies the model's list into the row model only when loading has finished. It
 * also plays the card entrance once per finished load that produced rows. Clicking a card opens
 * the grade dialog for that row, and an accepted dialog or a saved annotation fetches the list
 * again.
 */
#include "presentation/features/academic/worksheets/worksheet_submissions_screen.h"

#include "presentation/features/academic/worksheets/submission_cards.h"
#include "presentation/features/academic/worksheets/worksheet_grade_dialog.h"
#include "presentation/features/academic/worksheets/worksheet_submissions_model.h"
#include "widgets/card_list/card_list_body.h"
#include "widgets/navigation/dialogs.h"

namespace {

// Delay between successive cards' entrances and the length of each, in milliseconds.
constexpr int submissionsStaggerMs = 60;
constexpr int submissionsEntranceMs = 400;

} // namespace

WorksheetSubmissionsScreen::WorksheetSubmissionsScreen(const Worksheet& worksheet, QWidget* parent)
    : PageScaffold({.title = QStringLiteral("Submissions")}, parent),
      m_model(new WorksheetSubmissionsModel(worksheet, this)), m_rows(new WorksheetSubmissionListModel(this)),
      m_list(new CardListView), m_body(new CardListBody(m_list, QStringLiteral("No submissions yet")))
{
    setObjectName(QStringLiteral("worksheetSubmissionsScreen"));
    m_list->setObjectName(QStringLiteral("submissionList"));
    m_list->setModel(m_rows);
    m_list->setCardDelegate(new WorksheetSubmissionDelegate(m_list));
    m_list->setUniformItemSizes(true);
    connect(m_list, &CardListView::cardClicked, this,
            [this](const QModelIndex& index) { showGradeDialog(m_rows->submissionAt(index.row())); });
    setBody(m_body);
    connect(m_model, &WorksheetSubmissionsModel::changed, this, &WorksheetSubmissionsScreen::render);
    fetchSubmissions();
}

void WorksheetSubmissionsScreen::fetchSubmissions() { m_model->load(); }

void WorksheetSubmissionsScreen::render()
{
    // True only on the step from loading to loaded: the first changed of a load sees m_wasLoading
    // false, and the last sees it true while isLoading is false.
    const bool loaded = m_wasLoading && !m_model->isLoading();
    m_wasLoading = m_model->isLoading();
    // During a reload the rows already shown are kept, rather than cleared.
    if (!m_model->isLoading())
        m_rows->setSubmissions(m_model->submissions());
    m_body->showState(m_model->isLoading());
    if (loaded && m_rows->rowCount() > 0)
        m_list->playEntrance(submissionsStaggerMs, submissionsEntranceMs);
}

void WorksheetSubmissionsScreen::showGradeDialog(const WorksheetSubmission& submission)
{
    // The dialog grades through this screen's model, so a saved grade goes to the same worksheet
    // the list shows.
    auto* dialog = new WorksheetGradeDialog(this, *m_model, submission);
    // A saved marked copy refreshes the list; the dialog keeps what it was opened with.
    connect(dialog, &WorksheetGradeDialog::annotated, this, &WorksheetSubmissionsScreen::fetchSubmissions);
    Dialogs::show(this, dialog).then(this, [this](int result) {
        if (result == QDialog::Accepted)
            fetchSubmissions();
    });
}
