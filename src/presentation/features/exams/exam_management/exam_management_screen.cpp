/*
 * Shows a batch's exams as measured cards, fed from ExamManagementModel through ExamListModel,
 * with a create button for roles that canAuthorExams admits. Every changed signal from the model,
 * and every show, runs render. render pushes the exams, the batch and the current role into the
 * list model, switches the body between loading and the list, plays the card entrance once and
 * places the button. A card action opens the edit dialog or navigates according to the role. The
 * button opens the create dialog, and a dialog that was saved triggers a refetch.
 */
#include "presentation/features/exams/exam_management/exam_management_screen.h"

#include "core/app_scope.h"
#include "core/text/outside_text.h"
#include "presentation/features/exams/exam_management/exam_card_delegate.h"
#include "presentation/features/exams/exam_management/exam_dialog.h"
#include "presentation/features/exams/exam_management/exam_list_model.h"
#include "presentation/features/exams/exam_results/exam_results_screen.h"
#include "presentation/features/exams/exam_taking/exam_taking_screen.h"
#include "providers/auth_provider.h"
#include "widgets/card_list/card_list_body.h"
#include "widgets/card_list/card_list_view.h"
#include "widgets/floating_action_button.h"
#include "widgets/navigation/navigator.h"
#include "widgets/navigation/progress_overlay.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"

namespace {

// The widest the page content grows, handed to the scaffold.
constexpr int maxContentWidth = 880;
// How long the create button waits after the first show before it scales in.
constexpr int fabDelayMs = 500;
// The gap between one card's entrance and the next, and how long each entrance lasts.
constexpr int cardStaggerMs = 100;
constexpr int cardEntranceMs = 400;

} // namespace

ExamManagementScreen::ExamManagementScreen(const BatchRecord& batch, bool isEmbedded, std::function<void()> onBack,
                                           QWidget* parent)
    : PageScaffold({.title = QStringLiteral("Exams: ") + OutsideText::cut(batch.name().value_or(QString()), OutsideText::lineChars),
                    .isEmbedded = isEmbedded,
                    .onBack = std::move(onBack),
                    .strip = ScreenTitleBar::Strip::glass,
                    .maxWidth = maxContentWidth,
                    .sideMargin = Spacing::lg},
                   parent),
      m_state(batch), m_list(new CardListView), m_body(new CardListBody(m_list, QStringLiteral("No exams scheduled"))),
      m_model(new ExamListModel(this)), m_delegate(new ExamCardDelegate(this)),
      m_add(new FloatingActionButton(AppIcon::add, QStringLiteral("Create Exam"), this))
{
    setObjectName(QStringLiteral("examManagementScreen"));

    m_list->setObjectName(QStringLiteral("examList"));
    m_list->setModel(m_model);
    m_list->setCardDelegate(m_delegate);
    // A card is as tall as its title in full needs at the list's width, measured as it comes into view.
    m_list->setMeasuredRows(ExamCardDelegate::rowHeight);
    connect(m_list, &CardListView::actionTriggered, this, [this](const QModelIndex& index, int action) {
        // Taken by value, so it stays valid if a later setExams replaces the model's list.
        const Exam exam = m_model->examAt(index.row());
        if (action == ExamCardDelegate::edit)
            showExamDialog(exam);
        else if (action == ExamCardDelegate::open)
            handleExamTap(exam, role());
    });
    m_body->setContentsMargins(0, Spacing::xs, 0, 0);
    setBody(m_body);

    m_add->setObjectName(QStringLiteral("createExam"));
    // The button starts at scale zero and stays invisible until showEvent scales it in.
    m_add->setScale(0);
    connect(m_add, &FloatingActionButton::clicked, this, [this] { showExamDialog(std::nullopt); });

    connect(&m_state, &ExamManagementModel::changed, this, &ExamManagementScreen::render);
    // render runs first, so the empty body and the button's visibility are set before the fetch.
    // The fetch then emits changed, which renders the loading state.
    render();
    fetchExams();
}

std::optional<UserRole> ExamManagementScreen::role() const
{
    // The role is read from the auth provider each time, so a sign-in change is seen on the next
    // render.
    return AppScope::read<AuthProvider>(const_cast<ExamManagementScreen*>(this)).userRole();
}

void ExamManagementScreen::fetchExams()
{
    m_state.fetchExams();
}

void ExamManagementScreen::render()
{
    // Before it is placed on a page there is no signed-in user to read.
    const std::optional<UserRole> userRole = window() != this ? role() : std::nullopt;
    m_model->setExams(m_state.exams(), m_state.batch(), userRole);
    m_body->showState(m_state.isLoading());
    // The entrance plays once, and only when cards exist and the screen is visible. A render while
    // the screen is hidden leaves the entrance for the render in showEvent.
    if (!m_state.isLoading() && !m_state.exams().isEmpty() && !m_entrancePlayed && isVisible()) {
        m_entrancePlayed = true;
        m_list->playEntrance(cardStaggerMs, cardEntranceMs);
    }
    // Recomputed on every render, because the role is read again each time.
    m_add->setVisible(canAuthorExams(userRole));
    // Placed again after the visibility may have changed.
    m_add->placeInCorner();
}

// A student goes on to take the exam. Every other role, and no role at all, goes to the exam's
// results.
void ExamManagementScreen::handleExamTap(const Exam& exam, const std::optional<UserRole>& role)
{
    // Not awaited: the list is not fetched again when the page closes.
    if (role == UserRole::student)
        Navigator::of(this).push(new ExamTakingScreen(exam.id()));
    else
        Navigator::of(this).push(new ExamResultsScreen(exam));
}

void ExamManagementScreen::showExamDialog(const std::optional<Exam>& exam)
{
    // The overlay opens before the request is sent, and it also owns the reply's continuation.
    ProgressOverlay* overlay = ProgressOverlay::open(this);
    // The spinner goes when the reply comes, whatever it is; closing it
    // first gives the fetch up (its reply is dropped with the overlay).
    m_state.courseQuestions().then(overlay, [this, overlay, exam](const std::optional<QList<CourseQuestion>>& questions) {
        // Given up already (a click on the dimmed window), or the screen is closing.
        if (!overlay->isOpen())
            return;
        overlay->close();
        // When the questions could not be had, the spinner is gone and no dialog opens.
        if (!questions)
            return;
        ExamDialog* dialog = exam ? ExamDialog::forEditing(*exam, *questions)
                                  : ExamDialog::forCreating(m_state.batch().id(), *questions);
        // Only a saved dialog triggers a refetch, so the new or edited exam appears. A cancelled
        // dialog changes nothing.
        ExamDialog::open(this, dialog).then(this, [this](bool saved) {
            if (saved)
                fetchExams();
        });
    });
}

void ExamManagementScreen::resizeEvent(QResizeEvent* event)
{
    PageScaffold::resizeEvent(event);
    // The corner depends on the page size, so the button is placed again on every resize.
    m_add->placeInCorner();
}

void ExamManagementScreen::showEvent(QShowEvent* event)
{
    PageScaffold::showEvent(event);
    m_add->placeInCorner();
    // The button scales in only on the first show. Later shows find it already at full size.
    if (!m_fabShown) {
        m_fabShown = true;
        m_add->scaleIn(fabDelayMs);
    }
    // Rendering here picks up the role now that the screen sits in a window, and plays the
    // entrance if it was held back while the screen was hidden.
    render();
}
