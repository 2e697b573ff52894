/*
 * Provides the course card widget and the action cluster in its corner. AnimatedCourseActions
 * keeps a row of three icon buttons whose maximum width is animated between zero and the row's
 * preferred width, so the buttons slide out to the left of the toggle; the toggle flips
 * setExpanded, and each action button collapses the row before running its callback. CourseCard
 * lays out the name, an optional grade • subject line and the description beside the cluster,
 * turns the three callbacks into its own signals, and emits opened when a left-button release
 * lands inside the card.
 */
#include "presentation/features/admin/courses/course_card.h"

#include "widgets/icon_button.h"
#include "widgets/themed_label.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>
#include <QVBoxLayout>

// Any callback may be empty; the click handler checks before calling it.
AnimatedCourseActions::AnimatedCourseActions(std::function<void()> onManageSyllabus, std::function<void()> onEdit,
                                             std::function<void()> onDelete, QWidget* parent)
    : QWidget(parent), m_row(new QWidget), m_toggle(new IconButton(AppIcon::moreVert, IconButton::regular, QStringLiteral("More"))),
      m_animation(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("courseActions"));
    m_toggle->setObjectName(QStringLiteral("toggleActions"));
    auto* rowLayout = new QHBoxLayout(m_row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);
    struct Action {
        AppIcon icon;
        QString tip, name;
        std::function<void()> run;
    };
    // The buttons are added left to right in this order. The delete button is recognised by its
    // object name and given the danger colour.
    for (const Action& action : {Action{AppIcon::topic, QStringLiteral("Manage Syllabus"), QStringLiteral("manageSyllabus"), onManageSyllabus},
                                 Action{AppIcon::pencil, QStringLiteral("Edit Course"), QStringLiteral("editCourse"), onEdit},
                                 Action{AppIcon::bin, QStringLiteral("Delete"), QStringLiteral("deleteCourse"), onDelete}}) {
        auto* button = new IconButton(action.icon, IconButton::regular, action.tip);
        button->setObjectName(action.name);
        if (action.name == QLatin1String("deleteCourse"))
            button->setIconColor(AppColors::danger);
        // The callback is captured by value. The row starts collapsing before the callback runs,
        // so the cluster is already closing whatever the callback does next.
        connect(button, &QAbstractButton::clicked, this, [this, run = action.run] {
            setExpanded(false);
            if (run)
                run();
        });
        rowLayout->addWidget(button);
    }
    // Starts collapsed: a maximum width of zero hides the buttons while their preferred width
    // stays available for the animation.
    m_row->setMaximumWidth(0);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(Spacing::xxs, Spacing::xxs, Spacing::xxs, Spacing::xxs);
    layout->setSpacing(0);
    layout->addWidget(m_row);
    layout->addWidget(m_toggle);
    m_animation->setDuration(300);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        // The animated value is a fraction of the row's preferred width; for example, 0.5 of a
        // 120-pixel row leaves 60 pixels of buttons visible.
        m_row->setMaximumWidth(int(value.toReal() * m_row->sizeHint().width()));
        update();
    });
    connect(m_toggle, &QAbstractButton::clicked, this, [this] { setExpanded(!m_isExpanded); });
}

void AnimatedCourseActions::setExpanded(bool expanded)
{
    // Repeating the current state is ignored, so the animation is not restarted.
    if (expanded == m_isExpanded)
        return;
    m_isExpanded = expanded;
    m_toggle->setIcon(expanded ? AppIcon::cross : AppIcon::moreVert);
    m_animation->stop();
    // Starts from the fraction currently shown, with the preferred width floored at 1 to avoid
    // dividing by zero. Reversing mid-way continues from there instead of jumping; collapsing at
    // 60 of 120 pixels starts at 0.5.
    m_animation->setStartValue(qreal(m_row->maximumWidth()) / qMax(1, m_row->sizeHint().width()));
    m_animation->setEndValue(expanded ? 1.0 : 0.0);
    m_animation->start();
}

// The frosted background is drawn only while expanded. Because the flag clears as soon as
// collapsing begins, the background disappears while the row is still shrinking.
void AnimatedCourseActions::paintEvent(QPaintEvent*)
{
    if (!m_isExpanded)
        return;
    const ThemeContextExtension theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(theme.glassBorder());
    painter.setBrush(theme.glassBg());
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Radius::xl, Radius::xl);
}

// Each callback captures this card and emits the matching signal. The actions widget has no parent
// until the layout below places it in the card.
CourseCard::CourseCard(const CourseRecord& course, QWidget* parent)
    : Card(Card::Fill::glass, parent),
      m_actions(new AnimatedCourseActions([this] { Q_EMIT manageSyllabus(); }, [this] { Q_EMIT edit(); },
                                          [this] { Q_EMIT remove(); }))
{
    setObjectName(QStringLiteral("courseCard"));
    setCursor(Qt::PointingHandCursor);
    auto* text = new QVBoxLayout;
    text->setSpacing(Spacing::xxs);
    auto* name = new ThemedLabel(course.name());
    name->setObjectName(QStringLiteral("courseName"));
    name->setFont(AppFonts::font(TextRole::heading));
    name->setWordWrap(true);
    text->addWidget(name);
    // The grade line appears only when both grade and subject are non-empty.
    if (!course.grade().isEmpty() && !course.subject().isEmpty()) {
        auto* label = new ThemedLabel(course.grade() + QStringLiteral(" • ") + course.subject(), TextTone::primary);
        label->setObjectName(QStringLiteral("gradeLabel"));
        label->setFont(AppFonts::font(TextRole::caption));
        text->addWidget(label);
    }
    auto* description = new ThemedLabel(course.description().value_or(QStringLiteral("No description")), TextTone::text70);
    description->setObjectName(QStringLiteral("courseDescription"));
    description->setWordWrap(true);
    text->addWidget(description);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Spacing::lg, Spacing::md, Spacing::sm, Spacing::md);
    row->setSpacing(Spacing::sm);
    row->addLayout(text, 1);
    // Top alignment keeps the cluster in the top corner when the wrapped text makes the card
    // taller.
    row->addWidget(m_actions, 0, Qt::AlignTop);
}

// The card opens only if the release lands inside it, so pressing and then dragging off does
// nothing. Clicks on the action buttons are handled by the buttons themselves.
void CourseCard::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT opened();
    Card::mouseReleaseEvent(event);
}
