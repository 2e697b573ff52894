#include "presentation/features/academic/assignments/student_assignments_screen.h"

#include "core/app_scope.h"
#include "presentation/features/academic/assignments/assignment_card_delegate.h"
#include "presentation/features/academic/assignments/assignment_list_model.h"
#include "presentation/features/academic/assignments/student_assignments_model.h"
#include "presentation/features/academic/coursework/coursework_rules.h"
#include "presentation/features/academic/coursework/slide_viewer.h"
#include "presentation/features/academic/video/video_player_screen.h"
#include "presentation/features/exams/taking/assessment_taking_screen.h"
#include "providers/auth_provider.h"
#include "widgets/backdrop.h"
#include "widgets/icon_button.h"
#include "widgets/icon_view.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"
#include "widgets/screen_title_bar.h"
#include "widgets/spinner.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/themed_label.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPointer>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int maxContentWidth = 880;
constexpr int cardStaggerMs = 50;
constexpr int cardEntranceMs = 400;

QString userIdOf(const QWidget* context)
{
    return AppScope::read<AuthProvider>(const_cast<QWidget*>(context)).userId().value_or(QString());
}

std::optional<QString> roleOf(const QWidget* context)
{
    const auto& user = AppScope::read<AuthProvider>(const_cast<QWidget*>(context)).user();
    return user ? user->roleText() : std::nullopt;
}

} // namespace

StudentAssignmentsScreen::StudentAssignmentsScreen(bool isEmbedded, QWidget* parent)
    : QWidget(parent), m_isEmbedded(isEmbedded), m_model(nullptr), m_rows(new AssignmentListModel(this)),
      m_list(new CardListView), m_body(new QStackedWidget), m_loading(new QWidget), m_empty(new QWidget),
      m_refresh(new IconButton(AppIcon::refresh, IconButton::regular, QStringLiteral("Refresh")))
{
    setObjectName(QStringLiteral("studentAssignmentsScreen"));
    m_list->setObjectName(QStringLiteral("assignmentList"));
    m_list->setModel(m_rows);
    m_list->setCardDelegate(new AssignmentCardDelegate(AssignmentCardDelegate::Variant::student, m_list));
    m_list->setUniformItemSizes(true);
    connect(m_list, &CardListView::actionTriggered, this, [this](const QModelIndex& index, int action) {
        if (action == AssignmentCardDelegate::start)
            startAssignment(index.row());
    });

    auto* spinner = new Spinner(36);
    spinner->setColor(AppColors::primary);
    auto* loadingLayout = new QVBoxLayout(m_loading);
    loadingLayout->addWidget(spinner, 0, Qt::AlignCenter);
    m_loading->setObjectName(QStringLiteral("loading"));

    // Nothing yet: a large faint assignment icon above the text.
    auto* icon = new IconView(AppIcon::assignment, 80);
    auto* faint = new QGraphicsOpacityEffect(icon);
    faint->setOpacity(0.2);
    icon->setGraphicsEffect(faint);
    auto* emptyText = new ThemedLabel(QStringLiteral("No assignments yet!"), TextTone::text60);
    emptyText->setObjectName(QStringLiteral("emptyText"));
    emptyText->setFont(AppFonts::font(FontTokens::cardTitle));
    auto* emptyLayout = new QVBoxLayout(m_empty);
    emptyLayout->addStretch();
    emptyLayout->addWidget(icon, 0, Qt::AlignHCenter);
    emptyLayout->addSpacing(12);
    emptyLayout->addWidget(emptyText, 0, Qt::AlignHCenter);
    emptyLayout->addStretch();
    m_body->addWidget(m_loading);
    m_body->addWidget(m_empty);
    m_body->addWidget(m_list);

    m_refresh->setObjectName(QStringLiteral("refreshAssignments"));
    connect(m_refresh, &QAbstractButton::clicked, this, &StudentAssignmentsScreen::refresh);

    QWidget* content = m_body;
    if (isEmbedded) {
        // No title bar: the refresh button sits above the list.
        content = new QWidget;
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(0, 8, 0, 0);
        column->setSpacing(0);
        column->addWidget(m_refresh, 0, Qt::AlignRight);
        column->addWidget(m_body, 1);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(16, 0, 16, 0);
        layout->addWidget(content);
    } else {
        auto* bar = new ScreenTitleBar(QStringLiteral("My Assignments"), ScreenTitleBar::Strip::glass);
        bar->setBackOf(this, false, {});
        bar->addAction(m_refresh);
        ScreenTitleBar::layOutPage(this, bar, content, maxContentWidth, 20);
    }
    setFocusPolicy(Qt::StrongFocus);
    m_body->setCurrentWidget(m_loading);
}

void StudentAssignmentsScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_model)
        return;
    m_model = new StudentAssignmentsModel(userIdOf(this), Coursework::isPracticeStaff(roleOf(this)), this);
    connect(m_model, &StudentAssignmentsModel::changed, this, &StudentAssignmentsScreen::render);
    m_model->load();
}

void StudentAssignmentsScreen::render()
{
    m_rows->setAssignments(m_model->assignments(), QDateTime::currentDateTime());
    // The spinner only until the first list has come: later loads keep the cards.
    QWidget* shown = !m_model->hasLoaded() ? m_loading : m_model->assignments().isEmpty() ? m_empty : m_list;
    m_body->setCurrentWidget(shown);
    m_refresh->setEnabled(!m_model->isLoading());
    if (shown == m_list && !m_entrancePlayed && isVisible()) {
        m_entrancePlayed = true;
        m_list->playEntrance(cardStaggerMs, cardEntranceMs);
    }
}

void StudentAssignmentsScreen::refresh()
{
    if (m_model)
        m_model->load();
}

void StudentAssignmentsScreen::startAssignment(int row)
{
    if (!m_model || row < 0 || row >= m_rows->rowCount())
        return;
    const Assignment assignment = m_rows->assignmentAt(row);
    const AssignmentStart start = m_model->start(assignment);
    const auto reload = [screen = QPointer(this)] {
        if (screen)
            screen->refresh();
    };
    switch (start.kind) {
    case AssignmentStart::Kind::nothing:
        return;
    case AssignmentStart::Kind::needsLearningPath:
        MessageBar::show(this, AssignmentStart::needsLearningPathText, AppColors::darkGrey);
        return;
    case AssignmentStart::Kind::video:
        Navigator::of(this).push(new VideoPlayerScreen(start.videoId, start.title, assignment.id(), reload));
        return;
    case AssignmentStart::Kind::slides:
        SlideViewer::open(this, start.title, start.slides, true).then(this, [this, id = assignment.id()](bool completed) {
            if (completed)
                m_model->completeSlides(id);
        });
        return;
    case AssignmentStart::Kind::practice: {
        AssessmentRunOptions run;
        run.practiceQuestions = start.questions;
        run.assignmentId = assignment.id();
        run.onCompleted = reload;
        Navigator::of(this).push(new AssessmentTakingScreen(run));
        return;
    }
    }
}

void StudentAssignmentsScreen::keyPressEvent(QKeyEvent* event)
{
    // F5 in place of the pull-to-refresh gesture.
    if (event->matches(QKeySequence::Refresh))
        refresh();
    else
        QWidget::keyPressEvent(event);
}

void StudentAssignmentsScreen::paintEvent(QPaintEvent*)
{
    if (!m_isEmbedded)
        paintBackdrop(this);
}
