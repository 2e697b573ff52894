/*
 * Wires the student's list screen: an AssignmentListModel feeds a CardListView that uses the
 * student card delegate, and a StudentAssignmentsModel is made on the first show. Every changed
 * signal from the model goes to render(). render() rebuilds the rows with the current time,
 * switches between spinner and list, and plays the card entrance once per finished load. Start on
 * a card goes through startAssignment(), which asks the model what to open and pushes the matching
 * screen; those screens get a callback that reloads the list.
 */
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
#include "widgets/card_list/card_list_body.h"
#include "widgets/card_list/card_list_view.h"
#include "widgets/icon_button.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"
#include "widgets/screen_title_bar.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"

#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Passed to CardListView::playEntrance as the stagger between cards and the length of each card's
// entrance.
constexpr int cardStaggerMs = 50;
constexpr int cardEntranceMs = 400;

QString userIdOf(const QWidget* context)
{
    // An empty id when no user is signed in.
    return AppScope::read<AuthProvider>(const_cast<QWidget*>(context)).userId().value_or(QString());
}

UserRole roleOf(const QWidget* context)
{
    const auto& user = AppScope::read<AuthProvider>(const_cast<QWidget*>(context)).user();
    return Coursework::roleOf(user ? user->roleText() : std::nullopt);
}

} // namespace

StudentAssignmentsScreen::StudentAssignmentsScreen(bool isEmbedded, QWidget* parent)
    : PageScaffold({.title = QStringLiteral("My Assignments"),
                    .isEmbedded = isEmbedded,
                    .strip = ScreenTitleBar::Strip::glass,
                    .sideMargin = Spacing::lg},
                   parent),
      m_rows(new AssignmentListModel(this)), m_list(new CardListView),
      m_body(new CardListBody(m_list, QStringLiteral("No assignments yet!"))),
      m_refresh(new IconButton(AppIcon::refresh, IconButton::regular, QStringLiteral("Refresh")))
{
    setObjectName(QStringLiteral("studentAssignmentsScreen"));
    m_list->setObjectName(QStringLiteral("assignmentList"));
    m_list->setModel(m_rows);
    m_list->setCardDelegate(new AssignmentCardDelegate(AssignmentCardDelegate::Variant::student, m_list));
    // Every row has the same height, because the delegate's sizeHint depends only on the variant.
    m_list->setUniformItemSizes(true);
    // Start is the only action on the student's cards; other ids are ignored.
    connect(m_list, &CardListView::actionTriggered, this, [this](const QModelIndex& index, int action) {
        if (action == AssignmentCardDelegate::start)
            startAssignment(index.row());
    });
    // Nothing yet: a large faint assignment icon above the text.
    m_body->setEmptyIcon(AppIcon::assignment, 0.2);

    m_refresh->setObjectName(QStringLiteral("refreshAssignments"));
    connect(m_refresh, &QAbstractButton::clicked, this, &StudentAssignmentsScreen::refresh);
    if (isEmbedded) {
        // Embedded it draws no title bar: the refresh button sits above the list.
        titleBar()->hide();
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(0, Spacing::xs, 0, 0);
        column->setSpacing(0);
        column->addWidget(m_refresh, 0, Qt::AlignRight);
        column->addWidget(m_body, 1);
        setBody(content);
    } else {
        titleBar()->addAction(m_refresh);
        setBody(m_body);
    }
    setFocusPolicy(Qt::StrongFocus);
    // The screen starts in the loading state until the first load, made in showEvent, ends.
    m_body->showState(true);
}

void StudentAssignmentsScreen::showEvent(QShowEvent* event)
{
    PageScaffold::showEvent(event);
    // The model is made once, on the first show, when the signed-in user can be read. Later shows
    // neither rebuild it nor reload the list.
    if (m_model)
        return;
    m_model = new StudentAssignmentsModel(userIdOf(this), Coursework::isPracticeStaff(roleOf(this)), this);
    connect(m_model, &StudentAssignmentsModel::changed, this, &StudentAssignmentsScreen::render);
    m_model->load();
}

void StudentAssignmentsScreen::render()
{
    // Reading the time here lets the overdue flags follow the clock on each render.
    m_rows->setAssignments(m_model->assignments(), QDateTime::currentDateTime());
    // The spinner stands in for the list while any load runs (a refresh, the
    // reload after a completion); the cards come in again when it ends.
    m_body->showState(m_model->isLoading());
    m_refresh->setEnabled(!m_model->isLoading());
    // Clearing the flag while loading makes the cards come in again after each load. The entrance
    // plays only when the list itself is shown (not the empty text) and the screen is visible.
    if (m_model->isLoading()) {
        m_entrancePlayed = false;
    } else if (m_body->shown() == AsyncView::Shown::content && !m_entrancePlayed && isVisible()) {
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
    // A copy, so the record stays whole if a reload resets the rows while the opened screen runs.
    const Assignment assignment = m_rows->assignmentAt(row);
    const AssignmentStart start = m_model->start(assignment);
    // Guarded by QPointer: if the screen is gone when the video or assessment finishes, the
    // callback does nothing.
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
        // The viewer's result says whether the last slide was completed. Only then is the
        // completion sent, and its success reloads the list.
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
        PageScaffold::keyPressEvent(event);
}
