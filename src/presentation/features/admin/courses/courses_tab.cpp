#include "presentation/features/admin/courses/courses_tab.h"

#include "core/app_scope.h"
#include "domain/records/batch_record.h"
#include "presentation/features/academic/learning_path/student_learning_path_screen.h"
#include "presentation/features/admin/courses/course_card.h"
#include "presentation/features/admin/courses/course_details_dialog.h"
#include "presentation/features/admin/courses/course_form_dialog.h"
#include "presentation/features/admin/courses/course_syllabus_screen.h"
#include "presentation/features/admin/stores/course_bloc.h"
#include "widgets/async_view.h"
#include "widgets/floating_action_button.h"
#include "widgets/navigation/message_bar.h"
#include "widgets/navigation/navigator.h"
#include "widgets/navigation/typed_name_delete_dialog.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"

#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int wideWidth = 900;

// The batch the learning path opens for a course: its `course` (only `id`) and `name`.
BatchRecord courseOnlyBatch(const QString& id, const QString& name)
{
    return BatchRecord(JsonObject{{QStringLiteral("course"), JsonObject{{QStringLiteral("id"), id}}},
                                  {QStringLiteral("name"), name}});
}

void fadeIn(QWidget* card, int index)
{
    auto* effect = new QGraphicsOpacityEffect(card);
    effect->setOpacity(0);
    card->setGraphicsEffect(effect);
    auto* animation = new QPropertyAnimation(effect, "opacity", card);
    animation->setDuration(400);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    QTimer::singleShot((index % 10) * 50, card, [animation, card] {
        animation->start();
        QObject::connect(animation, &QPropertyAnimation::finished, card, [card] { card->setGraphicsEffect(nullptr); });
    });
}

} // namespace

CoursesTab::CoursesTab(QWidget* parent)
    : QWidget(parent), m_view(new AsyncView(new QWidget)), m_listPage(new QWidget), m_column(new QVBoxLayout),
      m_add(nullptr)
{
    setObjectName(QStringLiteral("coursesPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* pageLayout = new QVBoxLayout(m_listPage);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("courseList"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    Look::setSurface(scroll, Surface::clear);
    auto* holder = new QWidget;
    Look::setSurface(holder, Surface::clear);
    // The cards keep clear of the edges in the narrow console too, which gives the page no margin.
    m_column->setContentsMargins(Spacing::sm, Spacing::sm, Spacing::sm, FloatingActionButton::diameter + Spacing::xxl);
    m_column->setSpacing(Spacing::sm);
    m_column->addStretch();
    holder->setLayout(m_column);
    scroll->setWidget(holder);
    auto* content = m_view->content();
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->addWidget(scroll);
    m_view->setEmptyText(QStringLiteral("No courses added yet"));
    m_view->setOnRetry([this] { AppScope::read<CourseBloc>(this).add(FetchCourses{}); });
    pageLayout->addWidget(m_view);
    layout->addWidget(m_listPage);

    m_add = new FloatingActionButton(AppIcon::add, QStringLiteral("Add Course"), this);
    m_add->setObjectName(QStringLiteral("addCourse"));
    m_add->setScale(0);
    m_add->scaleIn(500);
    connect(m_add, &QAbstractButton::clicked, this, &CoursesTab::showAddCourseDialog);
}

void CoursesTab::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_fetched)
        return;
    m_fetched = true;
    CourseBloc& store = AppScope::read<CourseBloc>(this);
    connect(&store, &BlocBase::stateChanged, this, [this] {
        react();
        render();
    });
    // After the first frame, as the page opens.
    QTimer::singleShot(0, this, [this] { AppScope::read<CourseBloc>(this).add(FetchCourses{}); });
    render();
}

void CoursesTab::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_add->placeInCorner();
    if (m_fetched)
        render();
}

bool CoursesTab::isWide() const { return window()->width() > wideWidth; }

void CoursesTab::react()
{
    const CourseState& state = AppScope::read<CourseBloc>(this).state();
    if (const auto* success = std::get_if<CourseOperationSuccess>(&state)) {
        MessageBar::showSuccess(this, success->message);
        AppScope::read<CourseBloc>(this).add(FetchCourses{});
    } else if (const auto* failure = std::get_if<CourseOperationFailure>(&state)) {
        MessageBar::showError(this, failure->message);
    }
}

void CoursesTab::render()
{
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
                QTimer::singleShot(0, this, &CoursesTab::render);
            });
        } else if (wanted == Inline::learningPath) {
            m_inline = new StudentLearningPathScreen(courseOnlyBatch(m_learningPathCourse->first, m_learningPathCourse->second),
                                                     true, [this] {
                                                         m_learningPathCourse.reset();
                                                         QTimer::singleShot(0, this, &CoursesTab::render);
                                                     });
        }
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
    const CourseState& state = AppScope::read<CourseBloc>(this).state();
    if (std::holds_alternative<CourseInitial>(state) || std::holds_alternative<CourseLoading>(state))
        return m_view->showLoading();
    if (const auto* error = std::get_if<CourseError>(&state))
        return m_view->showError(error->message);
    const auto* loaded = std::get_if<CourseLoaded>(&state);
    const QList<CourseRecord> courses = loaded ? loaded->courses : QList<CourseRecord>{};
    if (!loaded && m_shown.isEmpty())
        return m_view->showEmpty();
    if (!loaded)
        return;   // a change's answer: the list it started from comes back next
    if (courses == m_shown && !m_cards.isEmpty())
        return m_view->showContent();
    m_shown = courses;
    for (CourseCard* card : std::as_const(m_cards)) {
        card->hide();
        card->deleteLater();
    }
    m_cards.clear();
    if (courses.isEmpty())
        return m_view->showEmpty();
    for (int i = 0; i < courses.size(); ++i) {
        const CourseRecord course = courses[i];
        auto* card = new CourseCard(course);
        connect(card, &CourseCard::opened, this, [this, course] { showCourseDetails(course); });
        connect(card, &CourseCard::manageSyllabus, this, [this, course] { openSyllabus(course, isWide()); });
        connect(card, &CourseCard::edit, this, [this, course] { showEditCourseDialog(course); });
        connect(card, &CourseCard::remove, this, [this, course] { confirmDelete(course); });
        m_column->insertWidget(m_column->count() - 1, card);
        m_cards.append(card);
        fadeIn(card, i);
    }
    m_view->showContent();
    m_add->raise();
}

void CoursesTab::showAddCourseDialog()
{
    CourseFormDialog::ask(this, QStringLiteral("Add New Course"), QStringLiteral("Create"))
        .then(this, [this](const std::optional<CourseFacts>& facts) {
            if (facts)
                AppScope::read<CourseBloc>(this).add(CreateCourse{facts->name, facts->description, facts->grade, facts->subject});
        });
}

void CoursesTab::showEditCourseDialog(const CourseRecord& course)
{
    const CourseFacts initial{course.name(), course.description().value_or(QString()), course.grade(), course.subject()};
    CourseFormDialog::ask(this, QStringLiteral("Edit Course"), QStringLiteral("Save"), initial)
        .then(this, [this, id = course.id()](const std::optional<CourseFacts>& facts) {
            if (facts)
                AppScope::read<CourseBloc>(this).add(UpdateCourse{id, facts->name, facts->description, facts->grade, facts->subject});
        });
}

void CoursesTab::confirmDelete(const CourseRecord& course)
{
    TypedNameDeleteDialog::ask(this, course.name()).then(this, [this, id = course.id()](bool confirmed) {
        if (confirmed)
            AppScope::read<CourseBloc>(this).add(DeleteCourse{id});
    });
}

void CoursesTab::showCourseDetails(const CourseRecord& course)
{
    const bool wide = isWide();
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
        m_syllabusCourse = std::pair(course.id(), course.name());
        return render();
    }
    // The pushed editor reads the same store: it is a page of this tab's scope.
    Navigator::of(this).push(new CourseSyllabusScreen(AppScope::read<CourseBloc>(this), course.id(), course.name()));
}

void CoursesTab::openLearningPath(const CourseRecord& course, bool wide)
{
    if (wide) {
        m_learningPathCourse = std::pair(course.id(), course.name());
        return render();
    }
    Navigator::of(this).push(new StudentLearningPathScreen(courseOnlyBatch(course.id(), course.name())));
}
