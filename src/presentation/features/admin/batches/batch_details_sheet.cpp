/*
 * Builds the read-only detail view of one batch, with a scrolling list of its enrolled students.
 * The constructor lays out one label per fact from the batch record and records each shown text in
 * m_facts, so facts() returns them in display order. When the batch has students, they go into an
 * EnrolledStudentListModel, which is painted by an EnrolledStudentDelegate inside a CardListView.
 * The model keeps each record with its name and email already cut to one line, so painting only
 * reads prepared strings. The delegate's actions() places the two round buttons, and paint,
 * helpEvent and the view's actionTriggered handler all work from those same rectangles.
 */
#include "presentation/features/admin/batches/batch_details_sheet.h"

#include "core/text/outside_text.h"
#include "widgets/icons.h"
#include "widgets/themed_label.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/look.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"

#include <QFontMetricsF>
#include <QFrame>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

// A name from the server, cut to a line.

constexpr int avatarSize = 28;
// Side of each square action button. paint insets its icon by 9 on every side, so each icon is 22
// pixels.
constexpr int actionSize = 40;

// Tooltip text for an action id: changeBatch gives "Change Batch", and any other id, including
// removeStudent, gives "Remove from Batch".
QString actionName(int action)
{
    return action == EnrolledStudentDelegate::changeBatch ? QStringLiteral("Change Batch") : QStringLiteral("Remove from Batch");
}

} // namespace

// Reserves space once, then stores each record with its name and email passed through
// OutsideText::line, so painting never reshapes server text. Row i is always students[i].
EnrolledStudentListModel::EnrolledStudentListModel(const QList<UserRecord>& students, QObject* parent) : QAbstractListModel(parent)
{
    m_students.reserve(students.size());
    for (const UserRecord& student : students)
        m_students.append(Student{.record = student, .name = OutsideText::line(student.name()), .email = OutsideText::line(student.email())});
}

// A flat list: only the invisible root has rows, so any valid parent reports zero.
int EnrolledStudentListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_students.size());
}

QVariant EnrolledStudentListModel::data(const QModelIndex& index, int role) const
{
    // An invalid index has no row, and a row past the end of the list gets no data.
    if (!index.isValid() || index.row() >= m_students.size())
        return {};
    // Display and accessibility both read the one-line name. The email is reached only through
    // emailAt.
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return m_students.at(index.row()).name;
    return {};
}

// Every row is rowHeight (56) tall at the option's width, which is what setUniformItemSizes in the
// sheet relies on.
QSize EnrolledStudentDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), rowHeight};
}

QList<CardAction> EnrolledStudentDelegate::actions(const QRect& row, const QModelIndex&) const
{
    // Both buttons sit at the card's right end, centred on its middle line. For a 56-pixel row the
    // card spans y 2..53 and its centre is 27, so top is 27 + 1 − 20 = 8. For a card spanning x
    // 0..399, remove covers 360..399 and change batch covers 320 − Spacing::xxs onward.
    // changeBatch is listed first, which paint relies on.
    const QRect box = cardRect(row);
    const int top = box.center().y() + 1 - actionSize / 2;
    const QRect remove(box.right() - actionSize + 1, top, actionSize, actionSize);
    return {{changeBatch, remove.translated(-actionSize - Spacing::xxs, 0)}, {removeStudent, remove}};
}

void EnrolledStudentDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Paints nothing for any other model or for a stale row, because nameAt and emailAt index the
    // list directly.
    const auto* model = qobject_cast<const EnrolledStudentListModel*>(index.model());
    if (!model || index.row() >= model->rowCount())
        return;
    const ThemeContextExtension theme(option.widget);
    const QRect box = cardRect(option.rect);
    const QFont nameFont = AppFonts::font(FontTokens::cardTitle);
    const QFont emailFont = AppFonts::font(TextRole::body);
    // save and restore bracket the render hints, pen and brush changed below, so the next row
    // starts from the view's painter state.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    // The 28-pixel avatar sits at the card's left edge. Its top is the card's middle minus 14,
    // plus half a pixel.
    const QRectF avatar(box.left(), box.center().y() + 0.5 - avatarSize / 2.0, avatarSize, avatarSize);
    Icons::paint(*painter, AppIcon::person, avatar, theme.textColor());
    const QList<CardAction> places = actions(option.rect, index);
    // Only the hovered button gets the faint primary circle drawn behind its icon.
    const std::optional<int> hovered = hoveredAction(option, index);
    for (const CardAction& place : places) {
        if (hovered == place.id) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(withOpacity(AppColors::primary, 0.1));
            painter->drawEllipse(place.rect);
        }
        // change batch shows the swipe icon and remove shows the bin. Both are tinted with the
        // theme's 70% text colour.
        Icons::paint(*painter, place.id == changeBatch ? AppIcon::swipe : AppIcon::bin, QRectF(place.rect).adjusted(9, 9, -9, -9),
                     theme.textColor70());
    }
    const qreal left = avatar.right() + Spacing::sm;
    // Text runs from Spacing::sm right of the avatar to Spacing::xs before the first action, which
    // is the change-batch button.
    const qreal width = places.first().rect.left() - Spacing::xs - left;
    // The two lines are centred as one block, with their summed line heights split around the
    // card's middle.
    const qreal height = lineHeight(nameFont) + lineHeight(emailFont);
    qreal y = box.center().y() + 0.5 - height / 2;
    // drawLines returns the height it used, so the email starts right under the name. Both lines
    // are elided at the right to the same width.
    y += drawLines(*painter, {QFontMetricsF(nameFont).elidedText(model->nameAt(index.row()), Qt::ElideRight, width)}, {left, y}, width,
                   nameFont, theme.textColor());
    drawLines(*painter, {QFontMetricsF(emailFont).elidedText(model->emailAt(index.row()), Qt::ElideRight, width)}, {left, y}, width,
              emailFont, theme.textColor60());
    painter->restore();
}

// Tooltips are handled here for the whole row. Over a button it shows that action's name, kept
// while the pointer stays in the button's rect. Anywhere else in the row it hides any tip and
// still consumes the event. All other help events go to CardDelegate.
bool EnrolledStudentDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                        const QModelIndex& index)
{
    if (event->type() == QEvent::ToolTip) {
        for (const CardAction& place : actions(option.rect, index)) {
            if (place.rect.contains(event->pos())) {
                QToolTip::showText(event->globalPos(), actionName(place.id), view->viewport(), place.rect);
                return true;
            }
        }
        QToolTip::hideText();
        return true;
    }
    return CardDelegate::helpEvent(event, view, option, index);
}

// Builds the sheet top to bottom once. Nothing is rebuilt later, so the sheet keeps showing the
// batch as it was passed in.
BatchDetailsSheet::BatchDetailsSheet(const BatchRecord& batch, Actions actions, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("batchDetailsSheet"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Spacing::xl, Spacing::lg, Spacing::xl, Spacing::lg);
    layout->setSpacing(Spacing::sm);
    // Adds a wrapped, themed label and appends the same text to m_facts. This is how facts() keeps
    // the display order.
    const auto addFact = [&](const QString& text, TextTone tone, TextRole role, const QString& name) {
        auto* label = new ThemedLabel(text, tone);
        label->setObjectName(name);
        label->setFont(AppFonts::font(role));
        label->setWordWrap(true);
        layout->addWidget(label);
        m_facts.append(text);
    };

    // Every text is the server's: a line each, the mentors' names a page.
    addFact(OutsideText::line(batch.name()), TextTone::text, TextRole::title, QStringLiteral("batchName"));
    // The category chip appears only when the batch has a category. A missing max or fee shows as
    // empty text: a category "Weekend" with no max and fees 500 reads "Weekend (Max:  | Fees:
    // 500)".
    if (const auto category = batch.category()) {
        const auto number = [](std::optional<qint64> value) { return value ? QString::number(*value) : QString(); };
        addFact(OutsideText::line(category->name()) + QStringLiteral(" (Max: ") + number(category->maxMembers()) +
                    QStringLiteral(" | Fees: ") + number(category->fees()) + QLatin1Char(')'),
                TextTone::primary, TextRole::label, QStringLiteral("categoryChip"));
    }
    addFact(QStringLiteral("Course: ") + OutsideText::line(batch.courseName()), TextTone::text70, TextRole::bodyLarge,
            QStringLiteral("course"));
    auto* divider = new QFrame;
    Look::setSurface(divider, Surface::divider);
    divider->setFixedHeight(1);
    layout->addWidget(divider);
    addFact(QStringLiteral("Schedule: ") + OutsideText::line(batch.daysOfWeek()) + QStringLiteral(" | ") + OutsideText::line(batch.timePeriod()),
            TextTone::text, TextRole::body, QStringLiteral("schedule"));
    const std::optional<UserRecord> tutor = batch.tutor();
    // Without a tutor the label reads just "Lead Tutor: ".
    addFact(QStringLiteral("Lead Tutor: ") +
                (tutor ? OutsideText::line(tutor->name()) + QStringLiteral(" (") + OutsideText::line(tutor->email()) + QLatin1Char(')') : QString()),
            TextTone::text, TextRole::body, QStringLiteral("tutor"));
    const QList<UserRecord> mentors = batch.mentors();
    // The mentors line is left out when there are none. Each name is cut to a line first, then the
    // joined list is cut once more by OutsideText::cut.
    if (!mentors.isEmpty()) {
        QStringList names;
        for (const UserRecord& mentor : mentors)
            names.append(OutsideText::line(mentor.name()));
        addFact(QStringLiteral("Mentors: ") + OutsideText::cut(names.join(QStringLiteral(", "))), TextTone::text, TextRole::body,
                QStringLiteral("mentors"));
    }

    const QList<UserRecord> students = batch.students();
    auto* header = new QHBoxLayout;
    // The count covers the full student list. It is appended to m_facts by hand because this label
    // is not made through addFact.
    auto* count = new ThemedLabel(QStringLiteral("Enrolled Students (") + QString::number(students.size()) + QLatin1Char(')'));
    count->setObjectName(QStringLiteral("studentCount"));
    count->setFont(AppFonts::font(TextRole::heading));
    m_facts.append(count->text());
    auto* add = new QPushButton(QStringLiteral("Add Student"));
    add->setObjectName(QStringLiteral("addStudent"));
    Look::setButton(add, ButtonVariant::tonal, ButtonShape::compact);
    // The lambda holds its own copy of actions, so the callbacks stay usable after the constructor
    // returns. An unset addStudents makes the button do nothing.
    QObject::connect(add, &QPushButton::clicked, this, [actions] {
        if (actions.addStudents)
            actions.addStudents();
    });
    header->addWidget(count, 1);
    header->addWidget(add);
    layout->addSpacing(Spacing::sm);
    layout->addLayout(header);

    // With no students the sheet ends with a placeholder fact and a stretch, and m_students stays
    // null.
    if (students.isEmpty()) {
        addFact(QStringLiteral("No students enrolled yet"), TextTone::text54, TextRole::body, QStringLiteral("noStudents"));
        layout->addStretch();
        return;
    }
    // One list over the students, never a widget each: only the rows in view are painted.
    auto* rows = new EnrolledStudentListModel(students, this);
    m_students = new CardListView;
    m_students->setObjectName(QStringLiteral("enrolledStudents"));
    m_students->setModel(rows);
    m_students->setCardDelegate(new EnrolledStudentDelegate(m_students));
    m_students->setUniformItemSizes(true);
    m_students->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_students->setFrameShape(QFrame::NoFrame);
    // The minimum height fits up to four rows: two students ask for 112 pixels, and ten ask for 4
    // × 56 = 224.
    m_students->setMinimumHeight(int(std::min<qsizetype>(students.size(), 4)) * EnrolledStudentDelegate::rowHeight);
    Look::setSurface(m_students, Surface::clear);
    // The row from the view picks the record back out of the model. An unset callback for the
    // triggered action is ignored.
    QObject::connect(m_students, &CardListView::actionTriggered, this, [actions, rows](const QModelIndex& index, int action) {
        const UserRecord student = rows->studentAt(index.row());
        if (action == EnrolledStudentDelegate::changeBatch && actions.changeBatch)
            actions.changeBatch(student);
        else if (action == EnrolledStudentDelegate::removeStudent && actions.removeStudent)
            actions.removeStudent(student);
    });
    layout->addWidget(m_students, 1);
}

// The shown texts in display order, including the student count and, for an empty batch, the
// placeholder.
QStringList BatchDetailsSheet::facts() const
{
    return m_facts;
}
