/*
 * Runs the administrator's courses page. The constructor wires the card list, its retry and the
 * add button. The first showEvent subscribes to the shared CourseBloc, so every published state
 * goes through react (a message bar, plus a refetch after a success) and then render. render
 * decides what the tab shows: on a wide window an open syllabus editor or learning path replaces
 * the list inside the tab, and otherwise the list is drawn from the store's current state. Card
 * actions and the details dialog lead to the form, delete, syllabus and learning-path paths, each
 * of which either sends an event to the store or opens a screen.
 */
#include "presentation/features/admin/courses/courses_tab.h"

#include "core/app_scope.h"
#include "core/text/outside_text.h"
#include "domain/records/batch_record.h"
#include "presentation/features/academic/learning_path/learning_path_screen.h"
#include "presentation/features/admin/courses/course_cards.h"
#include "presentation/features/admin/courses/course_details_dialog.h"
#include "presentation/features/admin/courses/course_form_dialog.h"
#include "presentation/features/admin/courses/course_syllabus_screen.h"
#include "widgets/card_list/card_list_body.h"
#include "widgets/card_list/card_list_view.h"
#include "widgets/floating_action_button.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"
#include "widgets/navigation/typed_name_delete_dialog.h"
#include "widgets/theme/breakpoints.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"

#include <QTimer>
#include <QVBoxLayout>

namespace {

// The batch the learning path opens for a course: its `course` (only `id`) and `name`.
BatchRecord courseOnlyBatch(const QString& id, const QString& name)
{
    // Only the course id and the name are filled in, so every other field of the record is absent
    // from this object.
    return BatchRecord(JsonObject{{QStringLiteral("course"), JsonObject{{QStringLiteral("id"), id}}},
                                  {QStringLiteral("name"), name}});
}

// A course's name as the tab shows and hands it on: one line of text.
QString shownName(const CourseRecord& course) { return OutsideText::cut(course.name(), OutsideText::lineChars); }

} // namespace

CoursesTab::CoursesTab(QWidget* parent)
    : QWidget(parent), m_rows(new CourseListModel(this)), m_list(new CardListView),
      m_view(new CardListBody(m_list, QStringLiteral("No courses added yet"))), m_listPage(new QWidget), m_add(nullptr)
{
    setObjectName(QStringLiteral("coursesPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* pageLayout = new QVBoxLayout(m_listPage);
    // The cards keep clear of the edges in the narrow console too, which gives the page no margin.
    pageLayout->setContentsMargins(0, Spacing::sm / 2, 0, 0);
    m_list->setObjectName(QStringLiteral("courseList"));
    m_list->setModel(m_rows);
    m_list->setCardDelegate(new CourseCardDelegate(m_list));
    m_list->setMeasuredRows(CourseCardDelegate::estimate);
    // The row is checked against the model's current count before courseAt is asked for it.
    connect(m_list, &CardListView::cardClicked, this, [this](const QModelIndex& index) {
        if (index.row() < m_rows->rowCount())
            showCourseDetails(m_rows->courseAt(index.row()));
    });
    connect(m_list, &CardListView::actionTriggered, this,
            [this](const QModelIndex& index, int action) { runAction(index.row(), action); });
    // Retry only sends a fresh FetchCourses; the loading and loaded states that follow reach the
    // tab through the listener set up in showEvent.
    m_view->setOnRetry([this] { AppScope::read<CourseBloc>(this).add(FetchCourses{}); });
    pageLayout->addWidget(m_view);
    layout->addWidget(m_listPage);

    m_add = new FloatingActionButton(AppIcon::add, QStringLiteral("Add Course"), this);
    m_add->setObjectName(QStringLiteral("addCourse"));
    // The button starts at scale zero, so it is not seen until scaleIn grows it.
    m_add->setScale(0);
    m_add->scaleIn(500);
    connect(m_add, &QAbstractButton::clicked, this, &CoursesTab::showAddCourseDialog);
}

void CoursesTab::runAction(int row, int action)
{
    // A row outside the model is ignored, including the -1 an invalid index gives.
    if (row < 0 || row >= m_rows->rowCount())
        return;
    // Toggle only flips the card open or closed and runs no other action.
    if (action == CourseCardDelegate::toggle)
        return m_rows->setExpanded(row, !m_rows->isExpanded(row));
    // The row closes first, then the action runs.
    m_rows->setExpanded(row, false);
    // The record is copied, so the dialogs and screens opened below keep it even if the model is
    // reset meanwhile.
    const CourseRecord course = m_rows->courseAt(row);
    if (action == CourseCardDelegate::manageSyllabus)
        openSyllabus(course, isWide());
    else if (action == CourseCardDelegate::edit)
        showEditCourseDialog(course);
    else if (action == CourseCardDelegate::remove)
        confirmDelete(course);
}

void CoursesTab::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Subscribing and fetching happen on the first show only, so showing the tab again does not
    // add a second listener.
    if (m_fetched)
        return;
    m_fetched = true;
    CourseBloc& store = AppScope::read<CourseBloc>(this);
    // Each published state is reacted to first, then the page is redrawn from the store.
    store.listen(this, [this](const CourseState& state) {
        react(state);
        render();
    });
    // After the first frame, as the page opens.
    QTimer::singleShot(0, this, [this] { AppScope::read<CourseBloc>(this).add(FetchCourses{}); });
    // Rendering now shows the current or loading state before the deferred fetch runs.
    render();
}

void CoursesTab::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_add->placeInCorner();
    // Before the first show nothing is listened to, so only the button is placed; afterwards a
    // resize can cross the breakpoint and switch between the inline screen and the list.
    if (m_fetched)
        render();
}

// The window's width is used, not the tab's, so the breakpoint follows the whole window.
bool CoursesTab::isWide() const { return Breakpoints::isWide(window()->width()); }

void CoursesTab::react(const CourseState& state)
{
    if (const auto* success = std::get_if<CourseOperationSuccess>(&state)) {
        MessageBar::showSuccess(this, success->message);
        AppScope::read<CourseBloc>(this).add(FetchCourses{});
    } else if (const auto* failure = std::get_if<CourseOperationFailure>(&state)) {
        MessageBar::showError(this, failure->message);
    }
}

void CoursesTab::render()
{
    // If both courses are set, the syllabus wins. When the window is narrow, wanted is none, so
    // any inline screen is deleted, but the chosen course stays set; widening again builds a new
    // screen for it, without the old state.
    const bool wide = isWide();
    Inline wanted = Inline::none;
    if (wide && m_syllabusCourse)
        wanted = Inline::syllabus;
    else if (wide && m_learningPathCourse)
        wanted = Inline::learningPath;
    if (wanted != m_inlineKind) {
        // The inline screen is kept while it stays the one shown, so its state survives a rebuild.
        delete m_inline;
        m_inline = nullptr;
        m_inlineKind = wanted;
        if (wanted == Inline::syllabus) {
            m_inline = new CourseSyllabusScreen(AppScope::read<CourseBloc>(this), m_syllabusCourse->first, m_syllabusCourse->second, [this] {
                m_syllabusCourse.reset();
                // The redraw is deferred to the next loop turn, so render does not delete this
                // screen while its own back callback is still running.
                QTimer::singleShot(0, this, &CoursesTab::render);
            });
        } else if (wanted == Inline::learningPath) {
            m_inline = new LearningPathScreen(courseOnlyBatch(m_learningPathCourse->first, m_learningPathCourse->second),
                                                     true, [this] {
                                                         m_learningPathCourse.reset();
                                                         QTimer::singleShot(0, this, &CoursesTab::render);
                                                     });
        }
        // The new screen goes into the tab's own layout after the list page, which is hidden next.
        if (m_inline)
            layout()->addWidget(m_inline);
    }
    m_listPage->setVisible(!m_inline);
    m_add->setVisible(!m_inline);
    if (!m_inline)
        renderList();
}

void CoursesTab::renderList()
{
    // The list the store holds now (a listener before this one may have moved it on).
    const CourseState& state = AppScope::read<CourseBloc>(this).state();
    // Both the initial and the loading state show the body's loading view.
    if (std::holds_alternative<CourseInitial>(state) || std::holds_alternative<CourseLoading>(state))
        return m_view->showState(true);
    // The error text is cut to a page's length before the body shows it.
    if (const auto* error = std::get_if<CourseError>(&state))
        return m_view->showState(false, OutsideText::cut(error->message, OutsideText::pageChars));
    const auto* loaded = std::get_if<CourseLoaded>(&state);
    // Any other state leaves the current cards as they are; only when nothing has been shown yet
    // does the body leave its loading view.
    if (!loaded) {
        // A change's answer: the list it started from comes back next.
        if (m_shown.isEmpty())
            m_view->showState(false);
        return;
    }
    // The cards are rebuilt and the entrance replayed only when the courses differ from the shown
    // ones, or the model's count has drifted from them; a refetch returning the same list changes
    // nothing.
    if (loaded->courses != m_shown || m_rows->rowCount() != m_shown.size()) {
        m_shown = loaded->courses;
        m_rows->setCourses(m_shown);
        m_list->playEntrance(50, 400, 10);
    }
    m_view->showState(false);
    // The add button is raised so it stays above the freshly shown list.
    m_add->raise();
}

void CoursesTab::showAddCourseDialog()
{
    CourseFormDialog::ask(this, QStringLiteral("Add New Course"), QStringLiteral("Create"))
        .then(this, [this](const std::optional<CourseFacts>& facts) {
            // A cancelled dialog sends nothing.
            if (facts)
                AppScope::read<CourseBloc>(this).add(CreateCourse{facts->name, facts->description, facts->grade, facts->subject});
        });
}

void CoursesTab::showEditCourseDialog(const CourseRecord& course)
{
    // The texts as they are shown: a name of a line, a description of a page.
    const CourseFacts initial{shownName(course), OutsideText::cut(course.description().value_or(QString()), OutsideText::pageChars),
                              OutsideText::cut(course.grade(), OutsideText::lineChars),
                              OutsideText::cut(course.subject(), OutsideText::lineChars)};
    CourseFormDialog::ask(this, QStringLiteral("Edit Course"), QStringLiteral("Save"), initial)
        .then(this, [this, id = course.id()](const std::optional<CourseFacts>& facts) {
            if (facts)
                AppScope::read<CourseBloc>(this).add(UpdateCourse{id, facts->name, facts->description, facts->grade, facts->subject});
        });
}

void CoursesTab::confirmDelete(const CourseRecord& course)
{
    // The name to type is the shown, cut name, matching what the card displays.
    TypedNameDeleteDialog::ask(this, shownName(course)).then(this, [this, id = course.id()](bool confirmed) {
        if (confirmed)
            AppScope::read<CourseBloc>(this).add(DeleteCourse{id});
    });
}

void CoursesTab::showCourseDetails(const CourseRecord& course)
{
    const bool wide = isWide();
    // The width is captured when the dialog opens, so a choice opens its screen in the mode that
    // applied then, even if the window was resized meanwhile.
    CourseDetailsDialog::show(this, course, wide).then(this, [this, course, wide](CourseDetailsDialog::Choice choice) {
        switch (choice) {
        case CourseDetailsDialog::Choice::manageSyllabus:
            return openSyllabus(course, wide);
        case CourseDetailsDialog::Choice::exploreSyllabus:
            return openLearningPath(course, wide);
        case CourseDetailsDialog::Choice::editInfo:
            return showEditCourseDialog(course);
        case CourseDetailsDialog::Choice::none:
            return;
        }
    });
}

void CoursesTab::openSyllabus(const CourseRecord& course, bool wide)
{
    if (wide) {
        // On a wide window the course is only recorded, and render swaps the list for the editor.
        m_syllabusCourse = std::pair(course.id(), shownName(course));
        return render();
    }
    // The pushed editor reads the same store: it is a page of this tab's scope.
    Navigator::of(this).push(new CourseSyllabusScreen(AppScope::read<CourseBloc>(this), course.id(), shownName(course)));
}

void CoursesTab::openLearningPath(const CourseRecord& course, bool wide)
{
    if (wide) {
        m_learningPathCourse = std::pair(course.id(), shownName(course));
        return render();
    }
    // The narrow page is pushed with the screen's default arguments and no back callback, unlike
    // the inline one.
    Navigator::of(this).push(new LearningPathScreen(courseOnlyBatch(course.id(), shownName(course))));
}
