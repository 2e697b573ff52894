/*
 * Builds one tutor batch card as a vertical stack. The stack holds an amber header, a students
 * section only when the batch lists students, a filled "Explore Syllabus" button and a row of five
 * tinted action buttons inside a sideways scroll area. The card only reports presses: "Explore
 * Syllabus" emits exploreSyllabus, and each action button emits actionChosen with its own label.
 * setWide switches the action row between equal shares of the width and natural widths that
 * scroll, and the card paints its own rounded glass background and outline.
 */
#include "presentation/features/dashboard/tutor/tutor_batch_card.h"

#include "core/text/outside_text.h"
#include "presentation/features/dashboard/staff/staff_dashboard_rules.h"
#include "presentation/features/dashboard/staff/staff_widgets.h"
#include "widgets/elided_text.h"
#include "widgets/info_chip.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/themed_label.h"
#include "widgets/tinted_icon.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Shared inset for the header, the students section, the explore row and the action row, so their
// contents line up. It is also the card's bottom margin.
constexpr int padding = Spacing::lg;

// The header's faint amber gradient, rounded at the top, with a thin line below.
class CardHeader : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // Only the top corners are rounded. The rounded rectangle is extended one radius below the
    // box, so its lower corners fall outside, then it is clipped back to the box.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Runs diagonally from the top-left to the bottom-right corner, fading the amber from 0.14
        // to 0.02 opacity.
        QLinearGradient fill(0, 0, width(), height());
        fill.setColorAt(0, withOpacity(AppColors::amber, 0.14));
        fill.setColorAt(1, withOpacity(AppColors::amber, 0.02));
        QPainterPath shape;
        // Inset 3 px at the left, top and right so the fill stays inside the card's outline, which
        // is drawn 2.5 px in from the card's edge. The header spans the card because the column
        // has no side or top margins.
        const QRectF box = QRectF(rect()).adjusted(3, 3, -3, 0);
        shape.addRoundedRect(box.adjusted(0, 0, 0, Radius::xl), Radius::xl, Radius::xl);
        QPainterPath clip;
        clip.addRect(box);
        painter.fillPath(shape.intersected(clip), fill);
        // A 1 px amber line on the header's last pixel row, as wide as the inset box.
        painter.fillRect(QRectF(box.left(), height() - 1, box.width(), 1), withOpacity(AppColors::amber, 0.2));
    }
};

// The label is also what actionChosen carries and the tail of the button's object name.
struct Action {
    QString label;
    AppIcon icon;
    QColor color;
};

// The array order is the order the buttons appear in. setWide relies on the buttons sitting at
// layout positions 0 to 4, with the trailing stretch at position 5.
const Action batchActions[] = {
    {QStringLiteral("Worksheets"), AppIcon::closedBook, AppColors::primary},
    {QStringLiteral("Notes"), AppIcon::note, AppColors::violet},
    {QStringLiteral("Exams"), AppIcon::quiz, AppColors::emerald},
    {QStringLiteral("Tutorials"), AppIcon::playCircle, AppColors::pink},
    {QStringLiteral("Performances"), AppIcon::analytics, AppColors::amber},
};

// Every line of batch data is first shortened with OutsideText::cut to lineChars. The tone
// defaults to the plain text tone.
ElidedText* tutorCardLine(const QString& text, const FontStyle& font, TextTone tone = TextTone::text)
{
    return new ElidedText(OutsideText::cut(text, OutsideText::lineChars), AppFonts::font(font), tone);
}

// A 1 px high rule painted with the divider surface, used to close the students section.
QWidget* tutorCardDivider()
{
    auto* rule = new QWidget;
    rule->setFixedHeight(1);
    Look::setSurface(rule, Surface::divider);
    return rule;
}

} // namespace

// The order matters. actionRow must create the buttons, the layout and the scroll area before
// setWide touches them. m_arranged starts false, so this first setWide arranges the row even when
// isWide equals the default m_wide of false.
TutorBatchCard::TutorBatchCard(const BatchRecord& batch, bool isWide, QWidget* parent)
    : QWidget(parent), m_batch(batch), m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("tutorBatchCard"));
    m_column->setContentsMargins(0, 0, 0, padding);
    m_column->setSpacing(Spacing::md);
    m_column->addWidget(header());
    // A batch without a student list and a batch with an empty list both get no students section.
    if (m_batch.hasStudentList() && !m_batch.students().isEmpty())
        m_column->addWidget(students());

    auto* explore = new BatchActionButton(QStringLiteral("Explore Syllabus"), AppIcon::explore, AppColors::amber,
                                          BatchActionButton::Style::filled);
    explore->setObjectName(QStringLiteral("exploreSyllabus"));
    // A fixed height of 44 px, whatever the width mode.
    explore->setFixedHeight(44);
    connect(explore, &QAbstractButton::clicked, this, &TutorBatchCard::exploreSyllabus);
    auto* exploreRow = new QHBoxLayout;
    exploreRow->setContentsMargins(padding, 0, padding, 0);
    exploreRow->addWidget(explore);
    m_column->addLayout(exploreRow);

    m_column->addWidget(actionRow());
    setWide(isWide);
}

QWidget* TutorBatchCard::header()
{
    auto* header = new CardHeader;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(padding, padding, padding, Spacing::md);
    row->setSpacing(Spacing::sm);
    row->addWidget(new TintedIcon(AppIcon::classroom, AppColors::amber, 44, TintedIcon::Shape::roundedSquare, TintedIcon::Tint::strong), 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(Spacing::xxs);
    // A missing name or course shows as an empty line instead of dropping the label, so the
    // header's layout stays the same.
    auto* name = tutorCardLine(m_batch.name().value_or(QString()), FontTokens::cardTitle);
    name->setObjectName(QStringLiteral("batchName"));
    titles->addWidget(name);
    auto* course = tutorCardLine(m_batch.courseName().value_or(QString()), FontTokens::compactLabel);
    course->setObjectName(QStringLiteral("courseName"));
    course->setColor(AppColors::amber);
    titles->addWidget(course);
    titles->addStretch();
    row->addLayout(titles, 1);
    auto* chips = new QVBoxLayout;
    chips->setSpacing(Spacing::xs);
    // The time and days chips stay right-aligned, with a stretch below so they sit at the top of
    // the header.
    auto* time = new InfoChip(OutsideText::cut(m_batch.timePeriod().value_or(QString()), OutsideText::lineChars),
                              AppColors::primary, AppIcon::clock);
    time->setObjectName(QStringLiteral("timePeriod"));
    auto* days = new InfoChip(OutsideText::cut(m_batch.daysOfWeek(), OutsideText::lineChars), AppColors::neutral, AppIcon::calendar);
    days->setObjectName(QStringLiteral("daysOfWeek"));
    chips->addWidget(time, 0, Qt::AlignRight);
    chips->addWidget(days, 0, Qt::AlignRight);
    chips->addStretch();
    row->addLayout(chips);
    return header;
}

QWidget* TutorBatchCard::students()
{
    const QList<UserRecord> students = m_batch.students();
    auto* section = new QWidget;
    section->setObjectName(QStringLiteral("studentsSection"));
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(padding, 0, padding, 0);
    column->setSpacing(Spacing::sm);
    auto* heading = new QHBoxLayout;
    heading->addWidget(tutorCardLine(QStringLiteral("Enrolled Students"), FontTokens::compactLabel, TextTone::text70));
    heading->addStretch();
    // Counts every student, not only those given chips. With 12 students the chip reads "12
    // Total".
    auto* total = new InfoChip(QString::number(students.size()) + QStringLiteral(" Total"), AppColors::amber);
    total->setObjectName(QStringLiteral("studentTotal"));
    heading->addWidget(total);
    column->addLayout(heading);

    QStringList names;
    // Takes at most shownStudents names from the front of the list. If shownStudents were 8, a
    // batch of 12 students would get 8 chips, and the count of the rest is left to moreStudents.
    for (qsizetype i = 0; i < std::min<qsizetype>(students.size(), StaffDashboardRules::shownStudents); ++i)
        names.append(OutsideText::cut(students[i].name().value_or(QString()), OutsideText::lineChars));
    auto* chips = new ChipCloud(names, AppColors::amber, AppIcon::person);
    chips->setObjectName(QStringLiteral("studentChips"));
    column->addWidget(chips);
    const QString more = StaffDashboardRules::moreStudents(students.size());
    // The note is added only when moreStudents gives non-empty text for the total.
    if (!more.isEmpty()) {
        auto* label = tutorCardLine(more, FontTokens::smallNote, TextTone::text60);
        label->setObjectName(QStringLiteral("moreStudents"));
        column->addWidget(label);
    }
    column->addSpacing(Spacing::xxs);
    column->addWidget(tutorCardDivider());
    return section;
}

QWidget* TutorBatchCard::actionRow()
{
    auto* buttons = new QWidget;
    // Kept in a member so that setWide can change the stretch factors later.
    m_actionLayout = new QHBoxLayout(buttons);
    m_actionLayout->setContentsMargins(0, 0, 0, 0);
    m_actionLayout->setSpacing(Spacing::xs);
    for (const Action& action : batchActions) {
        auto* button = new BatchActionButton(action.label, action.icon, action.color, BatchActionButton::Style::tinted);
        button->setObjectName(QStringLiteral("action ") + action.label);
        // The label is captured by value, so each button reports its own label even after the loop
        // moves on.
        connect(button, &QAbstractButton::clicked, this, [this, label = action.label] { Q_EMIT actionChosen(label); });
        m_actionLayout->addWidget(button);
        m_actionButtons.append(button);
    }
    // The trailing stretch sits at the index equal to the number of buttons. setWide gives it
    // weight only in narrow mode.
    m_actionLayout->addStretch();
    m_actionScroll = new QScrollArea;
    m_actionScroll->setObjectName(QStringLiteral("actionScroll"));
    m_actionScroll->setWidget(buttons);
    // Lets the buttons widget follow the viewport's width. In wide mode this makes the buttons
    // divide the visible width instead of overflowing.
    m_actionScroll->setWidgetResizable(true);
    m_actionScroll->setFrameShape(QFrame::NoFrame);
    m_actionScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Look::setSurface(m_actionScroll, Surface::clear);
    Look::setSurface(m_actionScroll->horizontalScrollBar(), Surface::thinScrollBar);
    // The padding goes on a holder around the scroll area, so the scrolling region and its bar
    // line up with the card's other rows.
    auto* holder = new QWidget;
    auto* margins = new QHBoxLayout(holder);
    margins->setContentsMargins(padding, 0, padding, 0);
    margins->addWidget(m_actionScroll);
    return holder;
}

void TutorBatchCard::setWide(bool isWide)
{
    // Returns only when the mode is unchanged and the row was already arranged once.
    if (m_wide == isWide && m_arranged)
        return;
    m_wide = isWide;
    m_arranged = true;
    // Wide: the five share the width and never scroll. Narrow: each keeps its
    // natural width, and the row scrolls sideways when they do not fit.
    for (int i = 0; i < m_actionButtons.size(); ++i) {
        // Ignored lets the layout size each button to an equal share, even below its hint. Fixed
        // keeps each button at its natural width.
        m_actionButtons[i]->setSizePolicy(isWide ? QSizePolicy::Ignored : QSizePolicy::Fixed, QSizePolicy::Fixed);
        m_actionLayout->setStretch(i, isWide ? 1 : 0);
    }
    // In narrow mode the trailing stretch takes any spare width, so the buttons pack to the left.
    // In wide mode it takes none.
    m_actionLayout->setStretch(int(m_actionButtons.size()), isWide ? 0 : 1);
    m_actionScroll->setHorizontalScrollBarPolicy(isWide ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    // Uses the first button's height hint. The row always has five buttons, so first() has an
    // element. The extra 10 px in narrow mode leaves room under the buttons for the sideways bar.
    const int height = m_actionButtons.first()->sizeHint().height();
    m_actionScroll->setFixedHeight(isWide ? height : height + 10);
}

void TutorBatchCard::paintEvent(QPaintEvent*)
{
    const ThemeContextExtension theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // Inset 2.5 px on every side so the antialiased 1 px outline stays inside the widget.
    shape.addRoundedRect(QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5), Radius::xl, Radius::xl);
    painter.fillPath(shape, theme.glassBg());
    painter.setPen(QPen(theme.glassBorder(), 1));
    painter.drawPath(shape);
}
