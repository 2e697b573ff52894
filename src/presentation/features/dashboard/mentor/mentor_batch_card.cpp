/*
 * Builds one batch's card: the name with a time chip, the course, the days and, when the record
 * carries it, a student section. Under them is a horizontally scrolling row of five action
 * buttons, each emitting actionChosen with its own label. Texts from the record are cut to
 * OutsideText::lineChars before display. paintEvent draws an emerald shadow under a rounded glass
 * box with an emerald edge.
 */
#include "presentation/features/dashboard/mentor/mentor_batch_card.h"

#include "core/text/outside_text.h"
#include "presentation/features/dashboard/staff/staff_widgets.h"
#include "widgets/elided_text.h"
#include "widgets/icon_view.h"
#include "widgets/info_chip.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/theme/theme_tokens.h"
#include "widgets/themed_label.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

ElidedText* line(const QString& text, const FontStyle& font, TextTone tone = TextTone::text)
{
    // Text is cut before ElidedText gets it, so only a bounded string is ever measured.
    return new ElidedText(OutsideText::cut(text, OutsideText::lineChars), AppFonts::font(font), tone);
}

QWidget* divider()
{
    auto* rule = new QWidget;
    rule->setFixedHeight(1);
    Look::setSurface(rule, Surface::divider);
    return rule;
}

} // namespace

MentorBatchCard::MentorBatchCard(const BatchRecord& batch, QWidget* parent) : QWidget(parent), m_batch(batch)
{
    setObjectName(QStringLiteral("mentorBatchCard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Spacing::xl, Spacing::xl, Spacing::xl, Spacing::xl);
    column->setSpacing(Spacing::sm);

    auto* top = new QHBoxLayout;
    // A batch without a name shows an empty line.
    auto* name = line(m_batch.name().value_or(QString()), FontTokens::cardTitle);
    name->setObjectName(QStringLiteral("batchName"));
    top->addWidget(name, 1);
    auto* time = new InfoChip(OutsideText::cut(m_batch.timePeriod().value_or(QString()), OutsideText::lineChars),
                              AppColors::emerald, AppIcon::clock);
    time->setObjectName(QStringLiteral("timePeriod"));
    // AlignTop keeps the chip at the top when the name line is taller.
    top->addWidget(time, 0, Qt::AlignTop);
    column->addLayout(top);

    // The prefix is added before cutting, so "Course: " counts toward the character limit.
    auto* course = line(QStringLiteral("Course: ") + m_batch.courseName().value_or(QString()), FontTokens::detailMedium,
                        TextTone::text70);
    course->setObjectName(QStringLiteral("courseLine"));
    column->addWidget(course);

    column->addWidget(divider());
    auto* days = new QHBoxLayout;
    days->setSpacing(Spacing::xs);
    auto* calendar = new IconView(AppIcon::calendar, 18);
    calendar->setIconColor(AppColors::emerald);
    days->addWidget(calendar);
    auto* daysText = line(m_batch.daysOfWeek(), FontTokens::detail, TextTone::text70);
    daysText->setObjectName(QStringLiteral("daysOfWeek"));
    days->addWidget(daysText, 1);
    column->addLayout(days);

    // The section appears only when the record has a student list; an empty list still gets the
    // heading and "No students in this batch".
    if (m_batch.hasStudentList()) {
        const QList<UserRecord> students = m_batch.students();
        column->addWidget(divider());
        // The count is the whole list's size, even though each name is cut on its own.
        auto* heading = line(QStringLiteral("Students Enrolled (%1)").arg(students.size()), FontTokens::compactLabel);
        heading->setObjectName(QStringLiteral("studentsHeading"));
        column->addWidget(heading);
        if (students.isEmpty()) {
            auto* none = line(QStringLiteral("No students in this batch"), FontTokens::detail, TextTone::text54);
            none->setObjectName(QStringLiteral("noStudents"));
            column->addWidget(none);
        } else {
            QStringList names;
            names.reserve(students.size());
            for (const UserRecord& student : students)
                names.append(OutsideText::cut(student.name().value_or(QString()), OutsideText::lineChars));
            auto* chips = new ChipCloud(names, AppColors::emerald);
            chips->setObjectName(QStringLiteral("studentChips"));
            column->addWidget(chips);
        }
    }

    const struct {
        QString label;
        AppIcon icon;
        QColor color;
    } buttonsOfCard[] = {
        {QStringLiteral("Worksheets"), AppIcon::closedBook, AppColors::primary},
        {QStringLiteral("Notes"), AppIcon::note, AppColors::violet},
        {QStringLiteral("Exams"), AppIcon::quiz, AppColors::emerald},
        {QStringLiteral("Tutorials"), AppIcon::playCircle, AppColors::pink},
        {QStringLiteral("Question Bank"), AppIcon::libraryBooks, AppColors::amber},
    };
    auto* buttons = new QWidget;
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Spacing::xs);
    for (const auto& action : buttonsOfCard) {
        auto* button = new BatchActionButton(action.label, action.icon, action.color, BatchActionButton::Style::filled);
        // The object name is "action " plus the label, for example "action Worksheets".
        button->setObjectName(QStringLiteral("action ") + action.label);
        // The label is captured by value, so each button emits its own text.
        connect(button, &QAbstractButton::clicked, this, [this, label = action.label] { Q_EMIT actionChosen(label); });
        row->addWidget(button);
    }
    // The stretch keeps the buttons packed to the left when there is spare width.
    row->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("actionScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // Only horizontal scrolling is allowed; the row never scrolls vertically.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Look::setSurface(scroll, Surface::clear);
    Look::setSurface(scroll->horizontalScrollBar(), Surface::thinScrollBar);
    scroll->setWidget(buttons);
    // The height is fixed at the buttons' own height plus 10 px, so the row does not grow with the
    // card. Buttons 36 px high give 46.
    scroll->setFixedHeight(buttons->sizeHint().height() + 10);
    column->addSpacing(Spacing::xs);
    column->addWidget(scroll);
}

void MentorBatchCard::paintEvent(QPaintEvent*)
{
    const ThemeContextExtension theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The box is inset more at the bottom (6.5) than at the sides (3.5), because the shadow
    // reaches farther downward.
    const QRectF box = QRectF(rect()).adjusted(3.5, 2.5, -3.5, -6.5);
    // A soft emerald shadow below the card.
    for (int ring = 1; ring <= 4; ++ring) {
        QPainterPath shadow;
        // Ring 4 extends 2 px to each side and 4 px down while its top drops 2 px. This stays
        // within the 3.5 and 6.5 px insets.
        shadow.addRoundedRect(box.adjusted(-ring / 2.0, ring / 2.0, ring / 2.0, ring), Radius::xl + ring, Radius::xl + ring);
        // The four rings overlap at 4% each, so the shadow is densest right under the card.
        painter.fillPath(shadow, withOpacity(AppColors::emerald, 0.04));
    }
    QPainterPath shape;
    shape.addRoundedRect(box, Radius::xl, Radius::xl);
    // The glass fill is painted first, then the 1 px emerald border at 30% on top of it.
    painter.fillPath(shape, ThemeTokens::raisedGlass(theme));
    painter.setPen(QPen(withOpacity(AppColors::emerald, 0.3), 1));
    painter.drawPath(shape);
}
