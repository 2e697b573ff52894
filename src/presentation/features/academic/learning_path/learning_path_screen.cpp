/*
 * Shows a batch's syllabus as a SyllabusTree inside an AsyncView, on a page built by PageScaffold.
 * The LearningPathModel is created on the first show, because it needs the signed-in user's role.
 * Its changed signal drives render, which rebuilds the tree only when the first non-empty syllabus
 * arrives or when the list/grid mode flips. The tree's actionRequested signal reaches runAction,
 * which sends each action to a warning, the videos sheet, the slide viewer, a practice test or the
 * assign sheet.
 */
#include "presentation/features/academic/learning_path/learning_path_screen.h"

#include "core/text/outside_text.h"
#include "core/app_scope.h"
#include "domain/youtube_links.h"
#include "presentation/features/academic/coursework/slide_viewer.h"
#include "presentation/features/academic/learning_path/assign_sheet.h"
#include "presentation/features/academic/learning_path/assign_sheet_model.h"
#include "presentation/features/academic/learning_path/learning_path_model.h"
#include "presentation/features/academic/learning_path/syllabus_tree.h"
#include "presentation/features/academic/learning_path/videos_sheet.h"
#include "presentation/features/academic/video/video_player_screen.h"
#include "presentation/features/exams/taking/assessment_taking_screen.h"
#include "providers/auth_provider.h"
#include "widgets/async_view.h"
#include "widgets/icon_button.h"
#include "widgets/navigation/bottom_sheet.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"

using LearningPath::NodeAction;

// The batch name is cut to one line's length before it becomes the title; a batch with no name
// gives just the prefix.
LearningPathScreen::LearningPathScreen(const BatchRecord& batch, bool isEmbedded,
                                       std::function<void()> onBack, QWidget* parent)
    : PageScaffold({.title = QStringLiteral("Learning Path: ") + OutsideText::cut(batch.name().value_or(QString()), OutsideText::lineChars),
                    .isEmbedded = isEmbedded,
                    .onBack = std::move(onBack),
                    .strip = ScreenTitleBar::Strip::glass,
                    .sideMargin = Spacing::md,
                    .scrolls = true},
                   parent),
      m_batch(batch), m_mode(new IconButton(AppIcon::listView, IconButton::regular, QStringLiteral("List View"))),
      m_tree(new SyllabusTree), m_view(new AsyncView(m_tree))
{
    setObjectName(QStringLiteral("learningPathScreen"));
    m_mode->setObjectName(QStringLiteral("resourceListsToggle"));
    titleBar()->addAction(m_mode);
    // The toggle can be clicked before the first show, when no model exists yet; that click is
    // ignored.
    connect(m_mode, &QAbstractButton::clicked, this, [this] {
        if (m_model)
            m_model->toggleResourceLists();
    });
    // A failed load shows the same text as a course without a syllabus, and no Retry.
    m_view->setEmptyText(LearningPath::noSyllabusText);
    // Both the row buttons and the resource lists of the tree arrive here through one signal.
    connect(m_tree, &SyllabusTree::actionRequested, this, &LearningPathScreen::runAction);
    setBody(m_view);
}

void LearningPathScreen::showEvent(QShowEvent* event)
{
    PageScaffold::showEvent(event);
    // Later shows, such as coming back from a pushed screen, keep the existing model and its
    // syllabus instead of loading again.
    if (m_model)
        return;
    const auto& user = AppScope::read<AuthProvider>(this).user();
    // With no signed-in user the model gets no role.
    m_model = new LearningPathModel(m_batch, user ? user->roleText() : std::nullopt, this);
    connect(m_model, &LearningPathModel::changed, this, &LearningPathScreen::render);
    m_model->load();
}

void LearningPathScreen::render()
{
    const bool lists = m_model->showResourceLists();
    m_mode->setIcon(lists ? AppIcon::gridView : AppIcon::listView);
    m_mode->setToolTip(lists ? QStringLiteral("Grid View") : QStringLiteral("List View"));
    // The tree is built only from a finished, non-empty syllabus; loading and empty states leave
    // it as it was.
    const bool hasTree = !m_model->isLoading() && !m_model->syllabus().isEmpty();
    const bool firstTime = hasTree && !m_built;
    // Any other change, such as a repeat changed signal with the same mode, leaves the built tree
    // untouched.
    if (hasTree && (firstTime || lists != m_shownMode)) {
        m_tree->setSyllabus(m_model->syllabus(), lists, m_model->isAssigningStaff());
        m_built = true;
        m_shownMode = lists;
    }
    // No error is passed, so the view only ever shows loading, the empty text or the tree.
    m_view->showState(m_model->isLoading(), std::nullopt, m_model->syllabus().isEmpty());
    // The entrance animation runs once, after the first build, and not after later mode switches.
    if (firstTime)
        m_tree->playEntrance();
}

void LearningPathScreen::runAction(const SyllabusNode& node, NodeAction action)
{
    switch (action) {
    case NodeAction::videos:
        return viewVideos(node);
    case NodeAction::slides:
        return viewSlides(node);
    case NodeAction::practice:
        return takePracticeTest(node);
    case NodeAction::assign:
        return openAssignDialog(node);
    }
}

void LearningPathScreen::viewVideos(const SyllabusNode& node)
{
    if (!node.hasVideos()) {
        MessageBar::show(this, LearningPath::noVideosText, AppColors::orange);
        return;
    }
    auto* sheet = new VideosSheet(node);
    // The sheet is captured so that it can be closed once a playable video is chosen.
    connect(sheet, &VideosSheet::chosen, this, [this, sheet](const SyllabusVideo& video) {
        const std::optional<QString> id = YoutubeLinks::tutorialVideoId(video.url());
        if (!id) {
            // The sheet stays open; nothing is opened outside the application.
            MessageBar::show(this, LearningPath::invalidVideoText, AppColors::error);
            return;
        }
        // The sheet closes before the player is pushed, so going back returns to the tree and not
        // to the sheet.
        BottomSheet::close(sheet);
        Navigator::of(this).push(new VideoPlayerScreen(*id, video.title()));
    });
    BottomSheet::show(this, sheet);
}

void LearningPathScreen::viewSlides(const SyllabusNode& node)
{
    if (!node.hasSlides()) {
        MessageBar::show(this, LearningPath::noSlidesText, AppColors::orange);
        return;
    }
    SlideViewer::open(this, node.title(), node.slides(), false);
}

void LearningPathScreen::takePracticeTest(const SyllabusNode& node)
{
    // The questions come from the model, not from the node's counts, so a node can show a practice
    // count and still get the "no practice" message here. Before the first show there is no model,
    // and the list is empty.
    const QList<AssessmentQuestion> questions = m_model ? m_model->practiceFor(node) : QList<AssessmentQuestion>{};
    if (questions.isEmpty()) {
        MessageBar::show(this, LearningPath::noPracticeText, AppColors::orange);
        return;
    }
    AssessmentRunOptions run;
    run.practiceQuestions = questions;
    Navigator::of(this).push(new AssessmentTakingScreen(run));
}

void LearningPathScreen::openAssignDialog(const SyllabusNode& node)
{
    // The role is checked again here, so a non-staff user never gets the sheet even if an assign
    // action arrives.
    if (!m_model || !m_model->isAssigningStaff())
        return;
    // The sheet's model is given the current time, from which the default due date is worked out.
    auto* model = new AssignSheetModel(m_batch, node, QDateTime::currentDateTime());
    BottomSheet::show(this, new AssignSheet(model));
}
