/*
 * Builds the question bank page, which draws whatever the QuestionBankBloc state holds and turns
 * user actions into bloc events. Dropdown activations send the select events, and card actions
 * open the form or send DeleteQuestion. The add button and the upload action push other pages and
 * send FetchQuestions when those close with true. render runs on every state change; it rebuilds a
 * dropdown's items only when their list changed, then sets the current value from state.
 */
#include "presentation/features/exams/question_bank/question_bank_screen.h"

#include "widgets/theme/metrics.h"
#include "widgets/navigation/navigator.h"
#include "presentation/features/exams/question_bank/bulk_question_upload_screen.h"
#include "presentation/features/exams/question_bank/question_bank_bloc.h"
#include "presentation/features/exams/question_bank/question_card_delegate.h"
#include "presentation/features/exams/question_bank/question_form_screen.h"
#include "presentation/features/exams/question_bank/question_list_model.h"
#include "widgets/card_list/card_list_body.h"
#include "widgets/dropdown_field.h"
#include "widgets/floating_action_button.h"
#include "widgets/icon_button.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// Passed as the scaffold's maxWidth to cap the width of the list column.
constexpr int bankContentWidth = 960;

} // namespace

QuestionBankScreen::QuestionBankScreen(bool isEmbedded, std::function<void()> onBack, QWidget* parent)
    : PageScaffold({.title = QStringLiteral("Question Bank"),
                    .isEmbedded = isEmbedded,
                    .onBack = std::move(onBack),
                    .background = Background::window,
                    .maxWidth = bankContentWidth},
                   parent),
      m_bloc(new QuestionBankBloc(this)),
      m_bulkUpload(new IconButton(AppIcon::uploadFile)), m_course(new DropdownField(QStringLiteral("Select Course"))),
      m_filters(new QWidget), m_chapter(new DropdownField(QStringLiteral("Filter by Chapter"))),
      m_topic(new DropdownField(QStringLiteral("Filter by Topic"))), m_list(new CardListView),
      m_body(new CardListBody(m_list, QStringLiteral("No questions match the filters."))),
      m_model(new QuestionListModel(this)), m_delegate(new QuestionCardDelegate(this)),
      m_add(new FloatingActionButton(AppIcon::add, QStringLiteral("Add Question"), this))
{
    setObjectName(QStringLiteral("questionBankScreen"));
    m_bulkUpload->setObjectName(QStringLiteral("bulkUpload"));
    m_bulkUpload->setToolTip(QStringLiteral("Bulk Upload"));
    titleBar()->addAction(m_bulkUpload);
    connect(m_bulkUpload, &IconButton::clicked, this, &QuestionBankScreen::openBulkUpload);

    m_course->setObjectName(QStringLiteral("courseMenu"));
    m_chapter->setObjectName(QStringLiteral("chapterFilter"));
    m_topic->setObjectName(QStringLiteral("topicFilter"));
    // Each course item carries the course id as its data, so that id is sent.
    connect(m_course, &QComboBox::activated, this, [this](int index) {
        m_bloc->add(SelectCourse{m_course->itemData(index).toString()});
    });
    connect(m_chapter, &QComboBox::activated, this, [this](int index) {
        // The "All" rows carry an invalid QVariant, which becomes nullopt, meaning no filter.
        const QVariant value = m_chapter->itemData(index);
        m_bloc->add(SelectChapter{value.isValid() ? std::optional(value.toString()) : std::nullopt});
    });
    connect(m_topic, &QComboBox::activated, this, [this](int index) {
        const QVariant value = m_topic->itemData(index);
        m_bloc->add(SelectTopic{value.isValid() ? std::optional(value.toString()) : std::nullopt});
    });

    auto* filterRow = new QHBoxLayout(m_filters);
    filterRow->setContentsMargins(0, 0, 0, 0);
    filterRow->setSpacing(Spacing::md);
    filterRow->addWidget(m_chapter, 1);
    filterRow->addWidget(m_topic, 1);

    m_list->setObjectName(QStringLiteral("questionList"));
    m_list->setModel(m_model);
    m_list->setCardDelegate(m_delegate);
    // A card grows with its text; only the cards seen are measured.
    m_list->setMeasuredRows(QuestionCardDelegate::rowHeight);
    connect(m_list, &CardListView::actionTriggered, this, [this](const QModelIndex& index, int action) {
        // The question is copied out before dispatch, so it outlives any model change the delete
        // or form causes.
        const CourseQuestion question = m_model->questionAt(index.row());
        if (action == QuestionCardDelegate::edit)
            navigateToQuestionForm(&question);
        else if (action == QuestionCardDelegate::remove)
            m_bloc->add(DeleteQuestion{question.id()});
    });

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, Spacing::xs, 0, 0);
    column->setSpacing(Spacing::md);
    column->addWidget(m_course);
    column->addWidget(m_filters);
    column->addWidget(m_body, 1);
    setBody(content);

    m_add->setObjectName(QStringLiteral("addQuestion"));
    connect(m_add, &FloatingActionButton::clicked, this, [this] { navigateToQuestionForm(nullptr); });

    connect(m_bloc, &BlocBase::stateChanged, this, &QuestionBankScreen::render);
    // Rendering once before fetching fills the filter dropdowns with their "All" rows and hides
    // the course-only controls.
    render();
    m_bloc->add(FetchCourses{});
}

void QuestionBankScreen::render()
{
    const QuestionBankState& state = m_bloc->state();

    QList<QString> courseIds;
    for (const CourseRecord& course : state.courses)
        courseIds.append(course.id());
    // Course ids are compared rather than names; the items are rebuilt only when the ids change,
    // so an unchanged list does not reset the combo.
    if (courseIds != m_shownCourseIds) {
        QList<std::pair<QString, QVariant>> items;
        for (const CourseRecord& course : state.courses)
            items.append({course.name(), course.id()});
        m_course->setItems(items, QVariant());
        m_shownCourseIds = courseIds;
    }
    m_course->setCurrentValue(state.selectedCourseId ? QVariant(*state.selectedCourseId) : QVariant());
    m_course->setVisible(!state.courses.isEmpty());

    const bool courseChosen = state.selectedCourseId.has_value();
    m_filters->setVisible(courseChosen);
    const QStringList chapters = state.chapterTitles();
    // On the first render both chapter lists are empty and equal; the count check still adds the
    // "All Chapters" row in that case.
    if (chapters != m_shownChapters || m_chapter->count() == 0) {
        QList<std::pair<QString, QVariant>> items{{QStringLiteral("All Chapters"), QVariant()}};
        for (const QString& title : chapters)
            items.append({title, title});
        m_chapter->setItems(items, QVariant());
        m_shownChapters = chapters;
    }
    m_chapter->setCurrentValue(state.selectedChapter ? QVariant(*state.selectedChapter) : QVariant());
    const QStringList topics = state.topicTitles();
    if (topics != m_shownTopics || m_topic->count() == 0) {
        QList<std::pair<QString, QVariant>> items{{QStringLiteral("All Topics"), QVariant()}};
        for (const QString& title : topics)
            items.append({title, title});
        m_topic->setItems(items, QVariant());
        m_shownTopics = topics;
    }
    m_topic->setCurrentValue(state.selectedTopic ? QVariant(*state.selectedTopic) : QVariant());
    // Topics can be filtered only after a chapter has been chosen.
    m_topic->setEnabled(state.selectedChapter.has_value());

    m_model->setQuestions(state.questions);
    // State holds every question of the course; the model applies the chapter and topic filters
    // when showing them.
    m_model->setFilters(state.selectedChapter, state.selectedTopic);
    m_body->showState(state.isLoading);

    m_bulkUpload->setVisible(courseChosen);
    m_add->setVisible(courseChosen);
    // Visibility may just have changed, so the button is placed again.
    m_add->placeInCorner();
}

void QuestionBankScreen::navigateToQuestionForm(const CourseQuestion* existingQuestion)
{
    const QuestionBankState& state = m_bloc->state();
    // With no course chosen, the form receives an empty course id.
    auto* form = new QuestionFormScreen(state.courses, state.selectedCourseId.value_or(QString()),
                                        existingQuestion ? std::optional(*existingQuestion) : std::nullopt);
    Navigator::of(this).push(form).then(this, [this](const QVariant& saved) {
        // Only a true result, such as a saved question, triggers a refetch.
        if (saved.toBool())
            m_bloc->add(FetchQuestions{});
    });
}

void QuestionBankScreen::openBulkUpload()
{
    const QuestionBankState& state = m_bloc->state();
    // The upload action is hidden when no course is chosen, and this returns early as well.
    if (!state.selectedCourseId)
        return;
    auto* page = new BulkQuestionUploadScreen(*state.selectedCourseId, state.selectedCourse());
    Navigator::of(this).push(page).then(this, [this](const QVariant& uploaded) {
        if (uploaded.toBool())
            m_bloc->add(FetchQuestions{});
    });
}

void QuestionBankScreen::resizeEvent(QResizeEvent* event)
{
    PageScaffold::resizeEvent(event);
    // The corner position depends on the page size, so it is recomputed on every resize.
    m_add->placeInCorner();
}

void QuestionBankScreen::showEvent(QShowEvent* event)
{
    PageScaffold::showEvent(event);
    // Sizes are final only once the page is shown, so the button is placed again here.
    m_add->placeInCorner();
}
