/*
 * Paints the list of courses as delegate-drawn cards in one view rather than a widget per card.
 * CourseListModel holds the course records, a lazily built cache of cut texts per row, and one
 * opening record per animating or open row (target state, starting openness, start time). A 16 ms
 * timer re-emits dataChanged for those rows until each animation ends. CourseCardDelegate measures
 * each card from its wrapped texts, paints the glass card, the texts and the action cluster at the
 * row's current openness, and reports hit rectangles for the toggle and the three actions through
 * actions(); tooltips use the same rectangles. setCourses clears the caches and stops every
 * animation.
 */
#include "presentation/features/admin/courses/course_cards.h"

#include "core/text/outside_text.h"
#include "widgets/floating_action_button.h"
#include "widgets/icons.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/theme/theme_tokens.h"
#include "widgets/themed_label.h"

#include <QAbstractItemView>
#include <QEasingCurve>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <cmath>

namespace {

// Inside a card: the text from its left and top edges, the actions from its right.
constexpr int padLeft = Spacing::lg;
constexpr int padRight = Spacing::sm;
constexpr int padVertical = Spacing::md;
// The action cluster: 40-pixel buttons in a frame of 4.
constexpr int cardButtonSize = 40;
constexpr int frame = Spacing::xxs;
// The cluster is one button plus a frame on each side; with a 4-pixel frame that is 48 pixels
// square.
constexpr int cluster = cardButtonSize + 2 * frame;
// When fully open, the action row is this many button widths wide, to the left of the toggle.
constexpr int hiddenButtons = 3;
// Between two cards, half above and half below each.
constexpr int gap = Spacing::sm;
// Below the last card: room for the floating button.
constexpr int tailRoom = FloatingActionButton::diameter + Spacing::xxl;

QFont nameFont() { return AppFonts::font(TextRole::heading); }
QFont labelFont() { return AppFonts::font(TextRole::caption); }
QFont descriptionFont() { return AppFonts::font(TextRole::body); }

// Only the last row carries the extra room below it for the floating button.
bool isLast(const QModelIndex& index) { return index.row() == index.model()->rowCount() - 1; }

// The toggle's place on a card, and where the three buttons stand when open.
QRect toggleRect(const QRect& card)
{
    // The +1 is needed because QRect::right() is left + width - 1. For a card at x 0 that is 400
    // wide, right() is 399, and the toggle's right edge lands exactly padRight + frame inside it.
    return {card.right() - padRight - frame - cardButtonSize + 1, card.top() + padVertical + frame, cardButtonSize, cardButtonSize};
}

} // namespace

CourseListModel::CourseListModel(QObject* parent) : QAbstractListModel(parent)
{
    // A 16 ms interval gives about 60 repaints a second; the timer runs only while some row is
    // animating.
    m_ticker.setInterval(16);
    connect(&m_ticker, &QTimer::timeout, this, &CourseListModel::step);
    // The clock runs for the model's whole lifetime; opening records store start times as elapsed
    // milliseconds on it.
    m_clock.start();
}

// The row cache and opening records are keyed by row number, and after the reset those numbers
// refer to different courses, so both are cleared.
void CourseListModel::setCourses(const QList<CourseRecord>& courses)
{
    beginResetModel();
    m_courses = courses;
    m_rows.clear();
    m_openings.clear();
    m_ticker.stop();
    endResetModel();
}

// Builds a row's cut texts on first request and serves them from the cache afterwards. The name,
// grade and subject are cut to line length and the description to page length; the grade label
// stays empty unless both cut parts are non-empty.
const CourseListModel::Row& CourseListModel::rowAt(int row) const
{
    auto cached = m_rows.find(row);
    if (cached == m_rows.end()) {
        const CourseRecord& course = m_courses.at(row);
        const QString grade = OutsideText::cut(course.grade(), OutsideText::lineChars);
        const QString subject = OutsideText::cut(course.subject(), OutsideText::lineChars);
        cached = m_rows.emplace(row, Row{OutsideText::cut(course.name(), OutsideText::lineChars),
                                        grade.isEmpty() || subject.isEmpty() ? QString() : grade + QStringLiteral(" • ") + subject,
                                        OutsideText::cut(course.description().value_or(QStringLiteral("No description")),
                                                         OutsideText::pageChars)}).first;
    }
    return cached->second;
}

bool CourseListModel::isExpanded(int row) const { return m_openings.value(row).open; }

// Eases from the recorded starting openness toward 1 or 0 with OutCubic, with progress clamped at
// 1. For example, opening from 0 and halfway through gives 1 - 0.5³ = 0.875. A row with no record
// reads as 0.
qreal CourseListModel::openness(int row) const
{
    const auto opening = m_openings.constFind(row);
    if (opening == m_openings.cend())
        return 0;
    const qreal target = opening->open ? 1 : 0;
    const qreal done = qMin<qreal>(1, qreal(m_clock.elapsed() - opening->startedMs) / openingMs);
    return opening->from + (target - opening->from) * QEasingCurve(QEasingCurve::OutCubic).valueForProgress(done);
}

void CourseListModel::setExpanded(int row, bool expanded)
{
    // Out-of-range rows and requests that match the current state are ignored, so repeated clicks
    // do not restart the animation.
    if (row < 0 || row >= m_courses.size() || expanded == isExpanded(row))
        return;
    // Starting from the current openness lets a reversal mid-animation continue smoothly; the
    // insert replaces any earlier record for the row.
    const qreal from = openness(row);
    m_openings.insert(row, {expanded, from, m_clock.elapsed()});
    m_ticker.start();
    // DecorationRole changes only ask the view to repaint the row; the ticker keeps it repainting
    // until the animation ends.
    Q_EMIT dataChanged(index(row), index(row), {Qt::DecorationRole});
}

// Repaints every row that has a record on each tick. Closed rows whose animation has finished are
// erased, so they fall back to openness 0 and isExpanded false. Finished open rows keep their
// record, which is what makes them stay expanded.
void CourseListModel::step()
{
    bool moving = false;
    for (auto opening = m_openings.begin(); opening != m_openings.end();) {
        const int row = opening.key();
        const bool done = m_clock.elapsed() - opening->startedMs >= openingMs;
        Q_EMIT dataChanged(index(row), index(row), {Qt::DecorationRole});
        if (done && !opening->open) {
            opening = m_openings.erase(opening);
            continue;
        }
        moving = moving || !done;
        ++opening;
    }
    // The timer stops once no record is still moving; the next setExpanded starts it again.
    if (!moving)
        m_ticker.stop();
}

int CourseListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_courses.size()); }

QVariant CourseListModel::data(const QModelIndex& index, int role) const
{
    // Rows past the end produce an empty value.
    if (!index.isValid() || index.row() >= m_courses.size())
        return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return rowAt(index.row()).name;
    return {};
}

QRect CourseCardDelegate::cardRect(const QRect& row) const
{
    // Half the gap is taken above and half below each card, so neighbouring cards end up one full
    // gap apart.
    return row.adjusted(Spacing::sm, gap / 2, -Spacing::sm, -gap / 2);
}

QRect CourseCardDelegate::cardOf(const QRect& row, const QModelIndex& index) const
{
    const QRect card = cardRect(row);
    // On the last row the card ends above the tail room, which belongs to the row but not to the
    // card.
    return isLast(index) ? card.adjusted(0, 0, 0, -tailRoom) : card;
}

// Returns hit rectangles in row coordinates. The toggle is always present; the three buttons are
// added only while the row's target state is open, so a closing cluster has no button targets even
// while it is still drawn.
QList<CardAction> CourseCardDelegate::actions(const QRect& row, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const CourseListModel*>(index.model());
    if (!model || index.row() >= model->rowCount())
        return {};
    const QRect toggleBox = toggleRect(cardOf(row, index));
    QList<CardAction> places{{toggle, toggleBox}};
    if (model->isExpanded(index.row())) {
        // The shift uses the same rounding as paint(). Fully open, the shift is 120 and the
        // buttons sit at -120, -80 and -40 from the toggle; at openness 0.5 the shift is 60,
        // giving -60, -20 and +20. Button ids are manageSyllabus plus the button's index.
        const int shift = qRound(model->openness(index.row()) * hiddenButtons * cardButtonSize);
        for (int i = 0; i < hiddenButtons; ++i)
            places.append({manageSyllabus + i, toggleBox.translated(-shift + i * cardButtonSize, 0)});
    }
    return places;
}

int CourseCardDelegate::cardHeight(const QModelIndex& index, int width) const
{
    const auto* model = qobject_cast<const CourseListModel*>(index.model());
    if (!model || index.row() >= model->rowCount())
        return estimate;
    const CourseListModel::Row& row = model->rowAt(index.row());
    // This width equals the one paint() derives from toggleRect (card insets, both paddings, the
    // cluster and a Spacing::sm gap), so measured and painted line wraps agree.
    const qreal textWidth = width - 2 * Spacing::sm - padLeft - padRight - cluster - Spacing::sm;
    if (textWidth <= 0)
        return estimate;
    qreal text = wrapTitle(row.name, textWidth, nameFont()).size() * lineHeight(nameFont());
    if (!row.gradeLabel.isEmpty())
        text += Spacing::xxs + lineHeight(labelFont());
    // The description counts as at least one line even when wrapping yields none.
    const qsizetype lines = qMax<qsizetype>(1, wrapLines(row.description, textWidth, descriptionFont(), maxDescriptionLines).size());
    text += Spacing::xxs + lines * lineHeight(descriptionFont());
    // The text block is never shorter than the cluster. For example, a two-line name at 24 pixels
    // plus a 4-pixel gap and three description lines at 20 pixels gives 112, which beats 48; the
    // vertical padding is then added on both sides.
    const int card = int(std::ceil(qMax<qreal>(text, cluster))) + 2 * padVertical;
    return card + gap + (isLast(index) ? tailRoom : 0);
}

QSize CourseCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return measuredSize(option, index);
}

void CourseCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const CourseListModel*>(index.model());
    if (!model || index.row() >= model->rowCount())
        return;
    const CourseListModel::Row& row = model->rowAt(index.row());
    const ThemeContextExtension theme(option.widget);
    const QRect card = cardOf(option.rect, index);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    // During the entrance, the card fades in and slides in from the right by up to a tenth of its
    // width; halfway through it is half opaque and shifted 5% of the width.
    const qreal shown = entrance(option, index);
    painter->setOpacity(shown);
    painter->translate((1 - shown) * card.width() / 10.0, 0);

    // The glass card: a faint sheen under the glass fill and its edge.
    const QRectF area = QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = Radius::xxl;
    QLinearGradient sheen(area.topLeft(), area.bottomLeft());
    sheen.setColorAt(0, ThemeTokens::cardSheenTop(theme));
    sheen.setColorAt(1, ThemeTokens::cardSheenBottom(theme));
    painter->setPen(Qt::NoPen);
    painter->setBrush(sheen);
    painter->drawRoundedRect(area, radius, radius);
    painter->setPen(QPen(theme.glassBorder(), 1));
    painter->setBrush(theme.glassBg());
    painter->drawRoundedRect(area, radius, radius);

    // The texts, beside the closed cluster.
    const QRect toggleBox = toggleRect(card);
    const qreal left = card.left() + padLeft;
    const qreal width = toggleBox.left() - frame - Spacing::sm - left;
    qreal y = card.top() + padVertical;
    // With no room for text, all three texts are skipped rather than drawn at a negative width.
    if (width > 0) {
        y += drawLines(*painter, wrapTitle(row.name, width, nameFont()), {left, y}, width, nameFont(), theme.textColor());
        if (!row.gradeLabel.isEmpty()) {
            y += Spacing::xxs;
            // The grade line is limited to one line.
            y += drawLines(*painter, wrapLines(row.gradeLabel, width, labelFont(), 1), {left, y}, width, labelFont(),
                           ThemedLabel::colorOf(TextTone::primary, option.widget));
        }
        y += Spacing::xxs;
        drawLines(*painter, wrapLines(row.description, width, descriptionFont(), maxDescriptionLines), {left, y}, width,
                  descriptionFont(), theme.textColor70());
    }

    // The cluster: the frosted row while it is open, its three buttons, the toggle.
    const qreal open = model->openness(index.row());
    const std::optional<int> hovered = hoveredAction(option, index);
    // Draws a faint disc in the icon's colour under a hovered button, then a 22-pixel glyph
    // centred in the 40-pixel box, leaving 9 pixels on each side.
    const auto paintButton = [&](const QRect& box, AppIcon icon, const QColor& colour, bool isHovered) {
        if (isHovered) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(withOpacity(colour, 0.12));
            painter->drawEllipse(box);
        }
        const QRectF glyph = QRectF(box).adjusted((cardButtonSize - 22) / 2.0, (cardButtonSize - 22) / 2.0, -(cardButtonSize - 22) / 2.0, -(cardButtonSize - 22) / 2.0);
        Icons::paint(*painter, icon, glyph, colour);
    };
    const QColor iconColour = ThemedLabel::colorOf(TextTone::text60, option.widget);
    // The frosted strip grows from the cluster's width to three buttons wider. It is drawn
    // whenever openness is above 0, which includes the closing animation.
    if (open > 0) {
        const qreal rowWidth = open * hiddenButtons * cardButtonSize;
        const QRectF frosted(toggleBox.left() - frame - rowWidth, toggleBox.top() - frame, rowWidth + cluster, cluster);
        painter->setPen(QPen(theme.glassBorder(), 1));
        painter->setBrush(theme.glassBg());
        painter->drawRoundedRect(frosted.adjusted(0.5, 0.5, -0.5, -0.5), Radius::xl, Radius::xl);
        // Under the glass the text stays faint; the buttons slide out from behind the toggle.
        painter->save();
        // The clip is the strip left of the toggle, so buttons sliding out from behind it show
        // only as far as the row has opened.
        painter->setClipRect(QRectF(toggleBox.left() - rowWidth, toggleBox.top(), rowWidth, cardButtonSize));
        static const AppIcon icons[] = {AppIcon::topic, AppIcon::pencil, AppIcon::bin};
        for (int i = 0; i < hiddenButtons; ++i) {
            // The same rounded offset as actions() keeps the painted buttons under their hit
            // rectangles. The third button, the bin, takes the danger colour.
            const QRect box = toggleBox.translated(-qRound(rowWidth) + i * cardButtonSize, 0);
            paintButton(box, icons[i], i == 2 ? AppColors::danger : iconColour, hovered == manageSyllabus + i);
        }
        painter->restore();
    }
    // The toggle is painted last so it stays on top of the sliding buttons; it shows a cross while
    // the row's target state is open.
    paintButton(toggleBox, model->isExpanded(index.row()) ? AppIcon::cross : AppIcon::moreVert, iconColour, hovered == toggle);
    painter->restore();
}

// Any id that is not an action gives an empty tip.
QString CourseCardDelegate::tipOf(int action)
{
    switch (action) {
    case toggle:
        return QStringLiteral("More");
    case manageSyllabus:
        return QStringLiteral("Manage Syllabus");
    case edit:
        return QStringLiteral("Edit Course");
    case remove:
        return QStringLiteral("Delete");
    default:
        return {};
    }
}

bool CourseCardDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                   const QModelIndex& index)
{
    // Events other than tooltips, and invalid indexes, are passed to the base delegate.
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return CardDelegate::helpEvent(event, view, option, index);
    // Hit-tests the same rectangles that clicks use, laid out on the item's visual rectangle in
    // the view.
    for (const CardAction& place : actions(view->visualRect(index), index)) {
        if (place.rect.contains(event->pos())) {
            QToolTip::showText(event->globalPos(), tipOf(place.id), view);
            return true;
        }
    }
    // A hover over the card away from any action hides any shown tooltip and still consumes the
    // event, so the card itself shows no tooltip.
    QToolTip::hideText();
    return true;
}
