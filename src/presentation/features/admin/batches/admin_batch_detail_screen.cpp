/*
 * Builds the administrator's view of one batch: an info card, a grid of management tiles and the
 * enrolled students' names. addActions creates one tile per Action, in enum order, into m_tiles
 * without placing them. layOutGrid places the tiles into rows once the column count for the
 * window's width is known, and resizeEvent calls it again. open maps each tile's action to the
 * screen it pushes on the navigator.
 */
#include "presentation/features/admin/batches/admin_batch_detail_screen.h"

#include "core/text/outside_text.h"
#include "presentation/features/academic/notes/batch_notes_screen.h"
#include "presentation/features/academic/schedules/schedules_screen.h"
#include "presentation/features/academic/tutorials/tutor_tutorials_screen.h"
#include "presentation/features/academic/worksheets/batch_worksheets_screen.h"
#include "presentation/features/admin/batches/student_chips_view.h"
#include "presentation/features/exams/exam_management/exam_management_screen.h"
#include "widgets/card.h"
#include "widgets/entry_effect.h"
#include "widgets/icon_view.h"
#include "widgets/icons.h"
#include "widgets/navigation/navigator.h"
#include "widgets/themed_label.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The headings come in from the side.
constexpr EntryEffect::Motion headingEntrance{.ms = 400, .slideFrom = {-0.1, 0}};

// One row of the info card: an icon in a circle, the label small above the value.
QWidget* infoRow(AppIcon icon, const QString& label, const QString& value, const QString& name)
{
    // The caller's name goes on the row and the value label is always named "value", so a row's
    // value can be found through the row's name.
    auto* row = new QWidget;
    row->setObjectName(name);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, Spacing::xs, 0, Spacing::xs);
    line->setSpacing(Spacing::md);
    auto* mark = new IconView(icon, 22);
    mark->setTone(TextTone::primary);
    // The icon is aligned to the top so that it stays beside the first line when a long value
    // wraps.
    line->addWidget(mark, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* caption = new ThemedLabel(label, TextTone::text60);
    caption->setFont(AppFonts::font(TextRole::caption));
    auto* text = new ThemedLabel(value);
    text->setObjectName(QStringLiteral("value"));
    text->setFont(AppFonts::font(TextRole::bodyLarge));
    text->setWordWrap(true);
    texts->addWidget(caption);
    texts->addWidget(text);
    line->addLayout(texts, 1);
    return row;
}

QFrame* divider()
{
    // A one-pixel-high line drawn with the divider surface, placed between info rows.
    auto* line = new QFrame;
    Look::setSurface(line, Surface::divider);
    line->setFixedHeight(1);
    return line;
}

// A text from the server, cut to a line.

QStringList namesOf(const QList<UserRecord>& people)
{
    // The names keep the order of the records, and each is cut to one line.
    QStringList names;
    names.reserve(people.size());
    for (const UserRecord& person : people)
        names.append(OutsideText::line(person.name()));
    return names;
}

// The info card: the course and category, the schedule, the lead tutor and the mentors.
Card* infoCard(const BatchRecord& batch)
{
    auto* card = new Card(Card::Fill::glass);
    card->setObjectName(QStringLiteral("infoCard"));
    auto* info = new QVBoxLayout(card);
    info->setContentsMargins(Spacing::xl, Spacing::lg, Spacing::xl, Spacing::lg);
    info->setSpacing(Spacing::sm);
    auto* head = new QHBoxLayout;
    head->setSpacing(Spacing::md);
    auto* classIcon = new IconView(AppIcon::classroom, 36);
    classIcon->setTone(TextTone::primary);
    head->addWidget(classIcon);
    auto* headTexts = new QVBoxLayout;
    // Every text is the server's: a line each, the mentors' names a page.
    auto* course = new ThemedLabel(OutsideText::line(batch.courseName().value_or(QStringLiteral("Unknown Course"))));
    course->setObjectName(QStringLiteral("courseName"));
    course->setFont(AppFonts::font(TextRole::heading));
    headTexts->addWidget(course);
    // The category line appears only when the batch has a category.
    if (const auto category = batch.category()) {
        auto* categoryLine = new ThemedLabel(OutsideText::line(category->name()), TextTone::text70);
        categoryLine->setObjectName(QStringLiteral("categoryName"));
        headTexts->addWidget(categoryLine);
    }
    head->addLayout(headTexts, 1);
    info->addLayout(head);
    info->addWidget(divider());
    // Both parts always appear around " | ", even when one of them is empty.
    info->addWidget(infoRow(AppIcon::calendar, QStringLiteral("Schedule"),
                            OutsideText::line(batch.daysOfWeek()) + QStringLiteral(" | ") + OutsideText::line(batch.timePeriod()),
                            QStringLiteral("scheduleRow")));
    info->addWidget(divider());
    const std::optional<UserRecord> tutor = batch.tutor();
    // "Unassigned" covers both a missing tutor and a tutor without a name.
    info->addWidget(infoRow(AppIcon::person, QStringLiteral("Lead Tutor"),
                            OutsideText::line((tutor ? tutor->name() : std::nullopt).value_or(QStringLiteral("Unassigned"))),
                            QStringLiteral("tutorRow")));
    // The mentors' divider and row are added only when there is at least one mentor.
    if (const QList<UserRecord> mentors = batch.mentors(); !mentors.isEmpty()) {
        info->addWidget(divider());
        info->addWidget(infoRow(AppIcon::group, QStringLiteral("Mentors"),
                                OutsideText::cut(namesOf(mentors).join(QStringLiteral(", "))), QStringLiteral("mentorsRow")));
    }
    return card;
}

} // namespace

// Gives each action its tile text, which also becomes part of the tile's object name, for example
// "action:Notes"; actionCount is not an action and gets an empty text.
QString AdminBatchDetailScreen::actionLabel(Action action)
{
    switch (action) {
    case sessions:
        return QStringLiteral("Sessions");
    case worksheets:
        return QStringLiteral("Worksheets");
    case notes:
        return QStringLiteral("Notes");
    case exams:
        return QStringLiteral("Exams");
    case tutorials:
        return QStringLiteral("Tutorials");
    case actionCount:
        break;
    }
    return {};
}

// The title is the batch's name cut to a line, or "Batch Details" when it has none. m_grid is
// created here but attached to its widget in addActions.
AdminBatchDetailScreen::AdminBatchDetailScreen(const BatchRecord& batch, QWidget* parent)
    : PageScaffold({.title = OutsideText::line(batch.name().value_or(QStringLiteral("Batch Details"))), .strip = ScreenTitleBar::Strip::glass,
                    .maxWidth = 1000, .scrolls = true},
                   parent),
      m_batch(batch), m_grid(new QGridLayout)
{
    setObjectName(QStringLiteral("adminBatchDetailScreen"));
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(Spacing::md, Spacing::md, Spacing::md, Spacing::xl);
    column->setSpacing(Spacing::lg);

    Card* card = infoCard(batch);
    column->addWidget(card);
    // The info card slides in vertically over 500 ms, while the headings slide in from the side.
    EntryEffect::play(card, {.ms = 500, .slideFrom = {0, 0.1}});
    addActions(column);
    addStudents(column, batch.students());
    column->addStretch();
    setBody(content);
    // Runs last, after addActions has filled m_tiles, because it only positions tiles that already
    // exist.
    layOutGrid();
}

void AdminBatchDetailScreen::addActions(QVBoxLayout* column)
{
    auto* actionsHeading = new ThemedLabel(QStringLiteral("Management Actions"));
    actionsHeading->setFont(AppFonts::font(TextRole::heading));
    column->addWidget(actionsHeading);
    EntryEffect::play(actionsHeading, headingEntrance);
    // Indexed by the action number, so the entries must follow the Action enum's order, one per
    // action.
    const AppIcon icons[] = {AppIcon::calendar, AppIcon::assignment, AppIcon::book, AppIcon::quiz, AppIcon::playCircle};
    // Tiles are only collected here; layOutGrid gives them their grid cells.
    for (int action = 0; action < actionCount; ++action) {
        auto* tile = new QPushButton;
        tile->setObjectName(QStringLiteral("action:") + actionLabel(Action(action)));
        tile->setCursor(Qt::PointingHandCursor);
        tile->setMinimumHeight(84);
        Look::setButton(tile, ButtonVariant::tonal, ButtonShape::panel);
        auto* stack = new QVBoxLayout(tile);
        stack->setSpacing(Spacing::xs);
        auto* mark = new IconView(icons[action], 26);
        mark->setTone(TextTone::primary);
        stack->addWidget(mark, 0, Qt::AlignHCenter);
        auto* label = new ThemedLabel(actionLabel(Action(action)));
        label->setFont(AppFonts::font(TextRole::label));
        label->setAlignment(Qt::AlignCenter);
        stack->addWidget(label);
        // The action number is captured by value, so each tile opens its own action.
        connect(tile, &QPushButton::clicked, this, [this, action] { open(Action(action)); });
        m_tiles.append(tile);
    }
    auto* grid = new QWidget;
    grid->setObjectName(QStringLiteral("actionGrid"));
    grid->setLayout(m_grid);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(Spacing::lg);
    column->addWidget(grid);
    // The grid's entrance waits 200 ms, so it follows the heading's.
    EntryEffect::play(grid, {.ms = 400, .delayMs = 200, .slideFrom = {0, 0.1}});
}

void AdminBatchDetailScreen::addStudents(QVBoxLayout* column, const QList<UserRecord>& students)
{
    auto* studentsHead = new QHBoxLayout;
    auto* studentsHeading = new ThemedLabel(QStringLiteral("Enrolled Students"));
    studentsHeading->setFont(AppFonts::font(TextRole::heading));
    // The count is shown even when there are no students, as "0 Total".
    auto* total = new ThemedLabel(QString::number(students.size()) + QStringLiteral(" Total"), TextTone::text60);
    total->setObjectName(QStringLiteral("studentTotal"));
    EntryEffect::play(studentsHeading, headingEntrance);
    studentsHead->addWidget(studentsHeading, 1);
    studentsHead->addWidget(total);
    column->addLayout(studentsHead);
    // An empty batch gets an italic note in place of the name chips.
    if (students.isEmpty()) {
        auto* none = new ThemedLabel(QStringLiteral("No students enrolled in this batch."), TextTone::text60);
        none->setObjectName(QStringLiteral("noStudents"));
        QFont italic = none->font();
        italic.setItalic(true);
        none->setFont(italic);
        none->setAlignment(Qt::AlignCenter);
        column->addWidget(none);
    } else {
        // One painted view over the names, wrapped to the width; it plays its own entrance.
        auto* chips = new StudentChipsView(namesOf(students));
        column->addWidget(chips);
    }
}

void AdminBatchDetailScreen::resizeEvent(QResizeEvent* event)
{
    PageScaffold::resizeEvent(event);
    layOutGrid();
}

void AdminBatchDetailScreen::layOutGrid()
{
    // The column count follows the top-level window's width rather than this screen's own width.
    const int columns = gridColumns(window() ? window()->width() : width());
    // Resizes that keep the same column count leave the grid as it is.
    if (columns == m_columns)
        return;
    m_columns = columns;
    // Every tile is removed first and then re-added row by row: five tiles in two columns fill
    // (0,0), (0,1), (1,0), (1,1) and (2,0).
    for (QWidget* tile : m_tiles)
        m_grid->removeWidget(tile);
    for (int i = 0; i < m_tiles.size(); ++i)
        m_grid->addWidget(m_tiles.at(i), i / columns, i % columns);
}

void AdminBatchDetailScreen::open(Action action)
{
    // Each action pushes a new screen built from this batch, except Sessions, which takes no
    // batch.
    switch (action) {
    case exams:
        Navigator::of(this).push(new ExamManagementScreen(m_batch));
        return;
    case sessions:
        // Every session of the signed-in user, whichever batch they belong to.
        Navigator::of(this).push(new SchedulesScreen(false));
        return;
    case notes:
        Navigator::of(this).push(new BatchNotesScreen(m_batch, false));
        return;
    case worksheets:
        Navigator::of(this).push(new BatchWorksheetsScreen(m_batch, false));
        return;
    case tutorials:
        Navigator::of(this).push(new TutorTutorialsScreen(m_batch));
        return;
    // actionCount only bounds the enum and opens nothing.
    case actionCount:
        return;
    }
}
