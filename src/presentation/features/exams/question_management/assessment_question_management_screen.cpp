/*
 * Builds the assessments manager page: a tab bar switches a stacked widget between a questions
 * page (grade menu over a card list) and a submissions page (a card list). The widgets only add
 * events to `AssessmentManagementBloc`; each state change runs `render`, which pushes the whole
 * state into the list models and bodies, and the bloc's notices become message bars. Card buttons
 * lead to a preview run, the question form or a confirmed deletion, and a saved form fetches the
 * questions again. The floating "+" button is placed back in its corner after every resize, show
 * and tab change.
 */
#include "presentation/features/exams/question_management/assessment_question_management_screen.h"

#include "presentation/features/exams/editor/assessment_question_form_screen.h"
#include "presentation/features/exams/question_management/assessment_management_bloc.h"
#include "presentation/features/exams/question_management/assessment_question_card_delegate.h"
#include "presentation/features/exams/question_management/management_list_models.h"
#include "presentation/features/exams/question_management/submission_card_delegate.h"
#include "presentation/features/exams/taking/assessment_taking_screen.h"
#include "widgets/card_list/card_list_body.h"
#include "widgets/card_list/card_list_view.h"
#include "widgets/dropdown_field.h"
#include "widgets/floating_action_button.h"
#include "widgets/icon_button.h"
#include "widgets/management_tab_bar.h"
#include "widgets/navigation/dialogs.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"
#include "widgets/theme/metrics.h"

#include <QKeyEvent>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int managementContentWidth = 960;

} // namespace

AssessmentQuestionManagementScreen::AssessmentQuestionManagementScreen(bool isEmbedded, std::function<void()> onBack,
                                                                       QWidget* parent)
    : PageScaffold({.title = QStringLiteral("Assessments Manager"),
                    .isEmbedded = isEmbedded,
                    .onBack = std::move(onBack),
                    .background = Background::window,
                    .maxWidth = managementContentWidth},
                   parent),
      m_bloc(new AssessmentManagementBloc(this)), m_tabs(new ManagementTabBar),
      m_pages(new QStackedWidget), m_grade(new DropdownField(QStringLiteral("Select Grade to Manage"))),
      m_questionList(new CardListView),
      m_questionBody(new CardListBody(m_questionList,
                                      QStringLiteral("No questions in this grade.\nTap the + button to add one!"))),
      m_questionModel(new AssessmentQuestionListModel(this)),
      m_questionDelegate(new AssessmentQuestionCardDelegate(this)), m_submissionList(new CardListView),
      m_submissionBody(new CardListBody(m_submissionList, QStringLiteral("No assessment results submitted yet."))),
      m_submissionModel(new SubmissionListModel(this)), m_submissionDelegate(new SubmissionCardDelegate(this)),
      m_add(new FloatingActionButton(AppIcon::add, QStringLiteral("Add Question"), this))
{
    setObjectName(QStringLiteral("assessmentQuestionManagementScreen"));
    // The dashboard's back arrow when embedded, the page's otherwise.
    titleBar()->setTitleAlignment(Qt::AlignCenter);
    auto* reload = new IconButton(AppIcon::refresh);
    reload->setObjectName(QStringLiteral("refresh"));
    reload->setToolTip(QStringLiteral("Refresh"));
    connect(reload, &IconButton::clicked, this, &AssessmentQuestionManagementScreen::refresh);
    titleBar()->addAction(reload);

    m_tabs->setObjectName(QStringLiteral("tabs"));
    m_tabs->addTab(AppIcon::quiz, QStringLiteral("Questions"));
    m_tabs->addTab(AppIcon::analytics, QStringLiteral("Submissions"));
    connect(m_tabs, &QTabBar::currentChanged, this, &AssessmentQuestionManagementScreen::showTab);

    m_grade->setObjectName(QStringLiteral("gradeMenu"));
    QList<std::pair<QString, QVariant>> grades;
    // Each entry's value is the grade number 1 to `gradeCount`, and 1 is chosen first, matching
    // the state's default grade.
    for (int grade = 1; grade <= AssessmentManagementBloc::gradeCount; ++grade)
        grades.append({QStringLiteral("Grade ") + QString::number(grade), grade});
    m_grade->setItems(grades, 1);
    // `QComboBox::activated` fires only on a user's choice, so `render` setting the value does not
    // send another `SelectGrade`.
    connect(m_grade, &QComboBox::activated, this,
            [this] { m_bloc->add(SelectGrade{m_grade->currentValue().toInt()}); });

    m_questionList->setObjectName(QStringLiteral("questionList"));
    m_questionList->setModel(m_questionModel);
    m_questionList->setCardDelegate(m_questionDelegate);
    // A card's height follows its text and the width; only the cards seen are measured.
    m_questionList->setResizeMode(QListView::Adjust);
    m_questionList->setMeasuredRows(AssessmentQuestionCardDelegate::collapsedHeight);
    connect(m_questionList, &CardListView::cardClicked, this, [this](const QModelIndex& index) {
        // Toggling changes the row's height, and `sizeHintChanged` makes the view measure that row
        // again.
        m_questionModel->toggleExpanded(index.row());
        Q_EMIT m_questionDelegate->sizeHintChanged(index);
    });
    connect(m_questionList, &CardListView::actionTriggered, this, [this](const QModelIndex& index, int action) {
        // The question is read by row before the action runs, so a later reload cannot change what
        // the handler got.
        const AssessmentQuestion question = m_questionModel->questionAt(index.row());
        if (action == AssessmentQuestionCardDelegate::tryQuestion)
            tryQuestion(question);
        else if (action == AssessmentQuestionCardDelegate::edit)
            navigateToQuestionForm(question);
        else if (action == AssessmentQuestionCardDelegate::remove)
            deleteQuestion(question.id());
    });
    m_submissionList->setObjectName(QStringLiteral("submissionList"));
    m_submissionList->setModel(m_submissionModel);
    m_submissionList->setCardDelegate(m_submissionDelegate);
    // Every submission card has the same height, so the view can size all rows from one.
    m_submissionList->setUniformItemSizes(true);
    m_questionBody->setObjectName(QStringLiteral("questionBody"));
    // "No questions in this grade." stands a quarter of the window's height below the grade menu.
    m_questionBody->setEmptyTextDrop([](const QWidget* window) { return window->height() / 4; });
    m_submissionBody->setObjectName(QStringLiteral("submissionBody"));

    auto* questionsPage = new QWidget;
    auto* questionsColumn = new QVBoxLayout(questionsPage);
    questionsColumn->setContentsMargins(0, Spacing::md, 0, 0);
    questionsColumn->setSpacing(Spacing::sm);
    questionsColumn->addWidget(m_grade);
    questionsColumn->addWidget(m_questionBody, 1);
    auto* submissionsPage = new QWidget;
    auto* submissionsColumn = new QVBoxLayout(submissionsPage);
    submissionsColumn->setContentsMargins(0, Spacing::xs, 0, 0);
    submissionsColumn->addWidget(m_submissionBody, 1);
    m_pages->addWidget(questionsPage);
    m_pages->addWidget(submissionsPage);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_tabs);
    column->addWidget(m_pages, 1);
    setBody(content);

    m_add->setObjectName(QStringLiteral("addQuestion"));
    connect(m_add, &FloatingActionButton::clicked, this, [this] { navigateToQuestionForm(std::nullopt); });
    connect(m_bloc, &AssessmentManagementBloc::notice, this, [this](const QString& text, bool success) {
        if (success)
            MessageBar::showSuccess(this, text);
        else
            MessageBar::showError(this, text);
    });

    // Rendered once at once so the widgets show the initial state before any reply comes in.
    connect(m_bloc, &BlocBase::stateChanged, this, &AssessmentQuestionManagementScreen::render);
    render();
    // Both lists at once, neither waiting for the other.
    m_bloc->add(FetchAssessmentQuestions{});
    m_bloc->add(FetchSubmissions{});
}

void AssessmentQuestionManagementScreen::render()
{
    const AssessmentManagementState& state = m_bloc->state();
    // Every state change resets both models from the state in full, so the widgets never hold rows
    // the bloc no longer has.
    m_grade->setCurrentValue(state.selectedGrade);
    m_questionModel->setQuestions(state.questions);
    m_questionBody->showState(state.isLoadingQuestions);
    m_submissionModel->setSubmissions(state.submissions);
    m_submissionBody->showState(state.isLoadingSubmissions);
}

void AssessmentQuestionManagementScreen::showTab(int index)
{
    m_pages->setCurrentIndex(index);
    // "+" belongs to the questions.
    m_add->setVisible(index == questionsTab);
    // The button floats over the page; raising it keeps it above the body widgets set up before
    // it.
    m_add->placeInCorner();
    m_add->raise();
}

void AssessmentQuestionManagementScreen::refresh()
{
    // Refetching questions uses the bloc's selected grade, so it reloads the grade on screen.
    if (m_tabs->currentIndex() == submissionsTab)
        m_bloc->add(FetchSubmissions{});
    else
        m_bloc->add(FetchAssessmentQuestions{});
}

void AssessmentQuestionManagementScreen::navigateToQuestionForm(const std::optional<AssessmentQuestion>& existingQuestion)
{
    // The form gets the grade currently chosen, so a new question is made for that grade.
    auto* form = new AssessmentQuestionFormScreen(m_bloc->state().selectedGrade, existingQuestion, false);
    Navigator::of(this).push(form).then(this, [this](const QVariant& saved) {
        // Only a form that reports a save fetches the list again; closing it any other way leaves
        // the list as it is.
        if (saved.toBool())
            m_bloc->add(FetchAssessmentQuestions{});
    });
}

void AssessmentQuestionManagementScreen::deleteQuestion(const QString& id)
{
    Dialogs::Confirmation confirmation;
    confirmation.title = QStringLiteral("Confirm Delete");
    confirmation.message = QStringLiteral("Are you sure you want to delete this assessment question?");
    confirmation.confirmLabel = QStringLiteral("Delete");
    confirmation.destructive = true;
    // The dialog answers later; `id` is captured by value so the deletion names the question that
    // was clicked, whatever the list holds by then.
    Dialogs::confirm(this, confirmation).then(this, [this, id](bool confirmed) {
        if (confirmed)
            m_bloc->add(DeleteAssessmentQuestion{id});
    });
}

void AssessmentQuestionManagementScreen::tryQuestion(const AssessmentQuestion& question)
{
    AssessmentRunOptions preview;
    // A preview run holding just this question, opened as a page of its own.
    preview.previewQuestion = question;
    Navigator::of(this).push(new AssessmentTakingScreen(std::move(preview)));
}

void AssessmentQuestionManagementScreen::resizeEvent(QResizeEvent* event)
{
    PageScaffold::resizeEvent(event);
    m_add->placeInCorner();
}

void AssessmentQuestionManagementScreen::showEvent(QShowEvent* event)
{
    PageScaffold::showEvent(event);
    m_add->placeInCorner();
    m_add->raise();
}

void AssessmentQuestionManagementScreen::keyPressEvent(QKeyEvent* event)
{
    // F5 is handled here and not passed on; every other key goes to the base page.
    if (event->key() == Qt::Key_F5) {
        refresh();
        return;
    }
    PageScaffold::keyPressEvent(event);
}
