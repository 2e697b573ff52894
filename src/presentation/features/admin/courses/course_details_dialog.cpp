#include "presentation/features/admin/courses/course_details_dialog.h"

#include "presentation/features/admin/courses/syllabus_counts.h"
#include "widgets/icon_button.h"
#include "widgets/icon_view.h"
#include "widgets/navigation/dialogs.h"
#include "widgets/themed_label.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace CourseDetailsDialog {

namespace {

QWidget* statCard(const QString& label, const QString& value, AppIcon icon, const QColor& accent)
{
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("stat ") + label);
    Look::setSurface(card, Surface::tint, Accent::primary);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(Spacing::sm, Spacing::sm, Spacing::sm, Spacing::sm);
    auto* mark = new IconView(icon, 28);
    mark->setIconColor(accent);
    row->addWidget(mark);
    auto* text = new QVBoxLayout;
    text->setSpacing(0);
    auto* figure = new ThemedLabel(value);
    figure->setObjectName(QStringLiteral("value"));
    figure->setFont(AppFonts::font(TextRole::heading));
    auto* caption = new ThemedLabel(label, TextTone::text60);
    caption->setFont(AppFonts::font(TextRole::caption));
    text->addWidget(figure);
    text->addWidget(caption);
    row->addLayout(text, 1);
    return card;
}

void addOutlineRow(QVBoxLayout* outline, const SyllabusNode& node, int depth)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(depth * Spacing::xl, 0, 0, 0);
    auto* title = new ThemedLabel(node.title(), depth == 0 ? TextTone::text : TextTone::text70);
    title->setFont(AppFonts::font(depth == 0 ? TextRole::label : TextRole::body));
    row->addWidget(title, 1);
    if (QWidget* badges = inlineResourceBadges(node))
        row->addWidget(badges);
    outline->addLayout(row);
}

} // namespace

QWidget* inlineResourceBadges(const SyllabusNode& node)
{
    const struct {
        qsizetype count;
        AppIcon icon;
        QColor colour;
    } kinds[] = {{node.videoCount(), AppIcon::playCircle, AppColors::danger},
                 {node.slideCount(), AppIcon::slideshow, AppColors::pink},
                 {node.practiceQuestionCount(), AppIcon::quiz, AppColors::emerald}};
    if (kinds[0].count == 0 && kinds[1].count == 0 && kinds[2].count == 0)
        return nullptr;
    auto* badges = new QWidget;
    badges->setObjectName(QStringLiteral("resourceBadges"));
    auto* row = new QHBoxLayout(badges);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Spacing::xxs);
    for (const auto& kind : kinds) {
        if (kind.count <= 0)
            continue;
        auto* mark = new IconView(kind.icon, 16);
        mark->setIconColor(kind.colour);
        row->addWidget(mark);
        auto* number = new ThemedLabel(QString::number(kind.count), TextTone::text70);
        number->setFont(AppFonts::font(TextRole::caption));
        row->addWidget(number);
        row->addSpacing(Spacing::xxs);
    }
    return badges;
}

Task<Choice> show(const QWidget* context, const CourseRecord& course, bool wide)
{
    const QList<SyllabusNode> syllabus = course.syllabus();
    const SyllabusCounts counts = SyllabusCounts::of(syllabus);
    const QWidget* window = context->window();
    const int windowWidth = window->width();

    auto* dialog = new QDialog;
    dialog->setObjectName(QStringLiteral("courseDetailsDialog"));
    dialog->setWindowTitle(course.name());
    dialog->setFixedWidth(wide ? 700 : windowWidth > 600 ? 550 : int(windowWidth * 0.95));
    dialog->setMaximumHeight(int(window->height() * 0.85));
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(Spacing::xl, Spacing::lg, Spacing::xl, Spacing::lg);
    layout->setSpacing(Spacing::md);

    auto* header = new QHBoxLayout;
    auto* heading = new QVBoxLayout;
    heading->setSpacing(Spacing::xxs);
    if (!course.grade().isEmpty()) {
        auto* grade = new ThemedLabel(QStringLiteral("Grade ") + course.grade() + QStringLiteral(" • ") + course.subject(),
                                      TextTone::primary);
        grade->setObjectName(QStringLiteral("gradeLabel"));
        grade->setFont(AppFonts::font(TextRole::caption));
        heading->addWidget(grade);
    }
    auto* name = new ThemedLabel(course.name());
    name->setObjectName(QStringLiteral("courseName"));
    name->setFont(AppFonts::font(FontTokens::dialogTitle));
    name->setMinimumWidth(0);
    heading->addWidget(name);
    header->addLayout(heading, 1);
    auto* close = new IconButton(AppIcon::cross, IconButton::regular, QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("close"));
    QObject::connect(close, &QAbstractButton::clicked, dialog, &QDialog::reject);
    header->addWidget(close, 0, Qt::AlignTop);
    layout->addLayout(header);

    if (const std::optional<QString> text = course.description(); text && !text->isEmpty()) {
        auto* box = new ThemedLabel(*text, TextTone::text70);
        box->setObjectName(QStringLiteral("descriptionBox"));
        box->setWordWrap(true);
        Look::setSurface(box, Surface::glassBox);
        box->setContentsMargins(Spacing::sm, Spacing::sm, Spacing::sm, Spacing::sm);
        layout->addWidget(box);
    }

    auto* scrolled = new QWidget;
    auto* column = new QVBoxLayout(scrolled);
    column->setContentsMargins(0, 0, Spacing::xs, 0);
    column->setSpacing(Spacing::sm);
    auto* overview = new ThemedLabel(QStringLiteral("Course Overview"));
    overview->setFont(AppFonts::font(TextRole::heading));
    column->addWidget(overview);
    auto* grid = new QGridLayout;
    grid->setSpacing(Spacing::sm);
    const int columns = wide ? 3 : 2;
    QWidget* figures[] = {
        statCard(QStringLiteral("Chapters"), QString::number(counts.chapters), AppIcon::closedBook, AppColors::violet),
        statCard(QStringLiteral("Topics / Subtopics"),
                 QString::number(counts.topics) + QStringLiteral(" / ") + QString::number(counts.subTopics), AppIcon::topic,
                 AppColors::blue),
        statCard(QStringLiteral("Attached Videos"), QString::number(counts.videos), AppIcon::playCircle, AppColors::danger),
        statCard(QStringLiteral("Slides"), QString::number(counts.slides), AppIcon::slideshow, AppColors::pink),
        statCard(QStringLiteral("Practice Quizzes"), QString::number(counts.practiceQuestions), AppIcon::quiz, AppColors::emerald),
        statCard(QStringLiteral("Batches Assigned"), QString::number(course.batchCount()), AppIcon::classroom, AppColors::amber)};
    for (int i = 0; i < 6; ++i)
        grid->addWidget(figures[i], i / columns, i % columns);
    column->addLayout(grid);
    if (!syllabus.isEmpty()) {
        auto* structure = new ThemedLabel(QStringLiteral("Syllabus Structure"));
        structure->setObjectName(QStringLiteral("syllabusStructure"));
        structure->setFont(AppFonts::font(TextRole::heading));
        column->addSpacing(Spacing::xs);
        column->addWidget(structure);
        for (const SyllabusNode& chapter : syllabus) {
            addOutlineRow(column, chapter, 0);
            for (const SyllabusNode& topic : chapter.topics()) {
                addOutlineRow(column, topic, 1);
                for (const SyllabusNode& subTopic : topic.subTopics())
                    addOutlineRow(column, subTopic, 2);
            }
        }
    }
    column->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    Look::setSurface(scroll, Surface::clear);
    scroll->setWidget(scrolled);
    layout->addWidget(scroll, 1);

    auto* buttons = wide ? static_cast<QBoxLayout*>(new QHBoxLayout) : new QVBoxLayout;
    buttons->setSpacing(Spacing::sm);
    const struct {
        QString text, name;
        ButtonVariant variant;
        Choice choice;
    } actions[] = {{QStringLiteral("Manage Syllabus"), QStringLiteral("manageSyllabus"), ButtonVariant::filled, Choice::manageSyllabus},
                   {QStringLiteral("Explore Syllabus"), QStringLiteral("exploreSyllabus"), ButtonVariant::tonal, Choice::exploreSyllabus},
                   {QStringLiteral("Edit Info"), QStringLiteral("editInfo"), ButtonVariant::outlined, Choice::editInfo}};
    for (const auto& action : actions) {
        auto* button = new QPushButton(action.text);
        button->setObjectName(action.name);
        Look::setButton(button, action.variant, ButtonShape::dialog);
        QObject::connect(button, &QPushButton::clicked, dialog, [dialog, choice = action.choice] { dialog->done(int(choice)); });
        buttons->addWidget(button, wide ? 1 : 0);
    }
    layout->addLayout(buttons);

    Promise<Choice> promise;
    Dialogs::show(context, dialog).then(context, [promise](int result) {
        promise.finish(result >= int(Choice::manageSyllabus) && result <= int(Choice::editInfo) ? Choice(result) : Choice::none);
    });
    return promise.task();
}

} // namespace CourseDetailsDialog
