/*
 * Shows the same learning path as LearningPathScreen, but builds its own page from a plain
 * QWidget. The page has a title bar and a stacked body with three pages: a spinner while loading,
 * the no-syllabus text, and a scroll area holding the SyllabusTree, all kept within a fixed
 * maximum width. The model is made on the first show and its changed signal drives render, which
 * picks one page of the stack and rebuilds the tree only on its first build or a mode flip.
 * Actions from the tree are routed exactly as in LearningPathScreen, and paintEvent draws the
 * backdrop only when the screen is not embedded.
 */
#include "presentation/features/academic/learning_path/student_learning_path_screen.h"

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
#include "widgets/backdrop.h"
#include "widgets/icon_button.h"
#include "widgets/navigation/bottom_sheet.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"
#include "widgets/screen_title_bar.h"
#include "widgets/spinner.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/themed_label.h"

#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

using LearningPath::NodeAction;

namespace {

// The widest the body column may grow, passed to layOutPage.
constexpr int maxContentWidth = 880;

} // namespace

StudentLearningPathScreen::StudentLearningPathScreen(const BatchRecord& batch, bool isEmbedded,
                                                     std::function<void()> onBack, QWidget* parent)
    : QWidget(parent), m_batch(batch), m_isEmbedded(isEmbedded),
      m_titleBar(new ScreenTitleBar(QStringLiteral("Learning Path: ") + batch.name().value_or(QString()),
                                    ScreenTitleBar::Strip::glass)),
      m_mode(new IconButton(AppIcon::listView, IconButton::regular, QStringLiteral("List View"))),
      m_body(new QStackedWidget), m_loading(new QWidget), m_empty(new QWidget), m_content(nullptr),
      m_tree(new SyllabusTree)
{
    setObjectName(QStringLiteral("learningPathScreen"));
    // The title bar's back arrow follows the embedded flag and runs onBack when one is given.
    m_titleBar->setBackOf(this, isEmbedded, std::move(onBack));
    m_mode->setObjectName(QStringLiteral("resourceListsToggle"));
    m_titleBar->addAction(m_mode);
    // Clicks made before the first show find no model and are ignored.
    connect(m_mode, &QAbstractButton::clicked, this, [this] {
        if (m_model)
            m_model->toggleResourceLists();
    });

    auto* spinner = new Spinner(36);
    spinner->setColor(AppColors::primary);
    auto* loadingLayout = new QVBoxLayout(m_loading);
    loadingLayout->addWidget(spinner, 0, Qt::AlignCenter);
    m_loading->setObjectName(QStringLiteral("loading"));
    auto* emptyText = new ThemedLabel(LearningPath::noSyllabusText, TextTone::text60);
    emptyText->setObjectName(QStringLiteral("emptyText"));
    emptyText->setFont(AppFonts::font(FontTokens::cardTitle));
    emptyText->setAlignment(Qt::AlignCenter);
    emptyText->setWordWrap(true);
    auto* emptyLayout = new QVBoxLayout(m_empty);
    emptyLayout->addWidget(emptyText);   // as wide as the page, so the text wraps only when it must

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("syllabusScroll"));
    scroll->setWidget(m_tree);
    // Resizable, so the tree always matches the viewport's width; with the horizontal bar off,
    // long titles are elided rather than scrolled.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Neither the viewport nor the tree fills its background, so the backdrop painted by this
    // widget shows through.
    scroll->viewport()->setAutoFillBackground(false);
    m_tree->setAutoFillBackground(false);
    m_content = scroll;
    // The stack holds the loading page, the empty page and the content page, in that order.
    m_body->addWidget(m_loading);
    m_body->addWidget(m_empty);
    m_body->addWidget(m_content);
    connect(m_tree, &SyllabusTree::actionRequested, this, &StudentLearningPathScreen::runAction);
    ScreenTitleBar::layOutPage(this, m_titleBar, m_body, maxContentWidth, 16);
}

void StudentLearningPathScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A later show keeps the model and its syllabus, so the data is loaded once per screen.
    if (m_model)
        return;
    const auto& user = AppScope::read<AuthProvider>(this).user();
    // With no signed-in user the model gets no role.
    m_model = new LearningPathModel(m_batch, user ? user->roleText() : std::nullopt, this);
    connect(m_model, &LearningPathModel::changed, this, &StudentLearningPathScreen::render);
    m_model->load();
}

void StudentLearningPathScreen::render()
{
    const bool lists = m_model->showResourceLists();
    m_mode->setIcon(lists ? AppIcon::gridView : AppIcon::listView);
    m_mode->setToolTip(lists ? QStringLiteral("Grid View") : QStringLiteral("List View"));
    // Loading wins over everything else and returns before the tree is touched.
    if (m_model->isLoading()) {
        m_body->setCurrentWidget(m_loading);
        return;
    }
    // An empty syllabus also covers a failed load; the empty text is shown and there is no retry.
    if (m_model->syllabus().isEmpty()) {
        m_body->setCurrentWidget(m_empty);
        return;
    }
    // The tree is rebuilt only on its first build or when the mode flips, so other changed signals
    // leave it as it is.
    const bool firstTime = !m_built;
    if (firstTime || lists != m_shownMode) {
        m_tree->setSyllabus(m_model->syllabus(), lists, m_model->isAssigningStaff());
        m_built = true;
        m_shownMode = lists;
    }
    // The content page is shown only after the tree holds the current syllabus.
    m_body->setCurrentWidget(m_content);
    // The entrance animation plays once, right after the first build.
    if (firstTime)
        m_tree->playEntrance();
}

void StudentLearningPathScreen::runAction(const SyllabusNode& node, NodeAction action)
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

void StudentLearningPathScreen::viewVideos(const SyllabusNode& node)
{
    if (!node.hasVideos()) {
        MessageBar::show(this, LearningPath::noVideosText, AppColors::orange);
        return;
    }
    auto* sheet = new VideosSheet(node);
    // The sheet is captured so it can be closed once a playable video is chosen.
    connect(sheet, &VideosSheet::chosen, this, [this, sheet](const SyllabusVideo& video) {
        const std::optional<QString> id = YoutubeLinks::tutorialVideoId(video.url());
        if (!id) {
            // The sheet stays open; nothing is opened outside the application.
            MessageBar::show(this, LearningPath::invalidVideoText, AppColors::error);
            return;
        }
        // Closing before the push means going back returns to the tree, not to the sheet.
        BottomSheet::close(sheet);
        Navigator::of(this).push(new VideoPlayerScreen(*id, video.title()));
    });
    BottomSheet::show(this, sheet);
}

void StudentLearningPathScreen::viewSlides(const SyllabusNode& node)
{
    if (!node.hasSlides()) {
        MessageBar::show(this, LearningPath::noSlidesText, AppColors::orange);
        return;
    }
    SlideViewer::open(this, node.title(), node.slides(), false);
}

void StudentLearningPathScreen::takePracticeTest(const SyllabusNode& node)
{
    // The questions come from the model, which may differ from the count the node shows; without a
    // model the list is empty and the warning appears.
    const QList<AssessmentQuestion> questions = m_model ? m_model->practiceFor(node) : QList<AssessmentQuestion>{};
    if (questions.isEmpty()) {
        MessageBar::show(this, LearningPath::noPracticeText, AppColors::orange);
        return;
    }
    AssessmentRunOptions run;
    run.practiceQuestions = questions;
    Navigator::of(this).push(new AssessmentTakingScreen(run));
}

void StudentLearningPathScreen::openAssignDialog(const SyllabusNode& node)
{
    // The role is checked again, so the sheet opens only for assigning staff whatever sent the
    // action.
    if (!m_model || !m_model->isAssigningStaff())
        return;
    // The assign model starts from the current time, from which the default due date is worked
    // out.
    auto* model = new AssignSheetModel(m_batch, node, QDateTime::currentDateTime());
    BottomSheet::show(this, new AssignSheet(model));
}

void StudentLearningPathScreen::paintEvent(QPaintEvent*)
{
    // An embedded screen draws nothing, so the host's background shows through.
    if (!m_isEmbedded)
        paintBackdrop(this);
}
