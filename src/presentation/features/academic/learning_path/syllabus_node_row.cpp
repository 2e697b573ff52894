/*
 * Holds two widgets that paint themselves entirely, with no child widgets. SyllabusNodeRow puts
 * the level icon at the left and the chevron at the right for expandable rows, places the action
 * buttons right-aligned before the chevron, and elides the title into the space between them.
 * actionRect is the one source of button geometry: painting, hit-testing, the hover cursor and the
 * tooltips all use it. A press and a release are paired, so an action fires only when both land on
 * the same button, and a click elsewhere toggles expansion. NodeResourceList stacks one
 * fixed-height row per action and stores the texts once, when it is built.
 */
#include "presentation/features/academic/learning_path/syllabus_node_row.h"

#include "core/text/outside_text.h"
#include "presentation/features/academic/coursework/resource_look.h"
#include "widgets/icons.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

using LearningPath::NodeAction;

namespace {

constexpr int sidePadding = 12;
constexpr int levelIcon = 22;
// actionBox is the square area of a button, actionIcon the icon centred in it, and actionGap the
// space between neighbouring boxes.
constexpr int actionBox = 34;
constexpr int actionIcon = 20;
constexpr int actionGap = 2;
constexpr int chevron = 22;
// The height of one resource-list row; the list adds 8 pixels beyond its rows.
constexpr int listRowHeight = 38;

// Function-local statics build each font once, on first use, and share it across all rows.
const QFont& chapterFont()
{
    static const QFont font = AppFonts::font(FontTokens::cardTitle);
    return font;
}
const QFont& nodeFont()
{
    static const QFont font = [] {
        QFont medium = AppFonts::font(TextRole::bodyLarge);
        medium.setWeight(QFont::Medium);
        return medium;
    }();
    return font;
}
const QFont& listFont()
{
    static const QFont font = AppFonts::font(FontTokens::detailMedium);
    return font;
}

AppIcon iconOf(SyllabusNodeRow::Level level)
{
    switch (level) {
    case SyllabusNodeRow::Level::chapter:
        return AppIcon::book;
    case SyllabusNodeRow::Level::topic:
        return AppIcon::topic;
    case SyllabusNodeRow::Level::subTopic:
        return AppIcon::subTopicArrow;
    }
    // Reached only for a value outside the enum.
    return AppIcon::topic;
}

} // namespace

SyllabusNodeRow::SyllabusNodeRow(const SyllabusNode& node, Level level, QList<NodeAction> actions, QWidget* parent)
    : QWidget(parent), m_node(node), m_level(level), m_actions(std::move(actions)),
      m_title(OutsideText::cut(node.title(), OutsideText::lineChars))
{
    setObjectName(QStringLiteral("syllabusNodeRow"));
    setMouseTracking(true);
    // Tab focus lets the keyboard reach each row without a mouse click taking focus.
    setFocusPolicy(Qt::TabFocus);
    // Sub-topics never expand, so they start with the plain arrow cursor.
    setCursor(isExpandable() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(m_title);
}

int SyllabusNodeRow::rowHeight() const
{
    switch (m_level) {
    case Level::chapter:
        return 60;
    case Level::topic:
        return 50;
    case Level::subTopic:
        return 44;
    }
    // Reached only for a level outside the enum.
    return 48;
}

QSize SyllabusNodeRow::sizeHint() const { return {320, rowHeight()}; }
QSize SyllabusNodeRow::minimumSizeHint() const { return {160, rowHeight()}; }

void SyllabusNodeRow::setExpanded(bool expanded)
{
    // Sub-topics and repeated values are ignored, so expandedChanged fires only on a real change.
    if (!isExpandable() || expanded == m_expanded)
        return;
    m_expanded = expanded;
    update();
    Q_EMIT expandedChanged(expanded);
}

QRect SyllabusNodeRow::actionRect(NodeAction action) const
{
    const qsizetype index = m_actions.indexOf(action);
    if (index < 0)
        return {};
    // Right edge of the last button: sidePadding from the edge, less chevron plus 8 on expandable
    // rows. For example, a topic 320 wide with three actions and index 0 gives 320-12-30=278, then
    // 278-2*36=206, so the box spans x 172..206 and y 8..42 in a row 50 high.
    int right = width() - sidePadding - (isExpandable() ? chevron + 8 : 0);
    const qsizetype count = m_actions.size();
    right -= int(count - 1 - index) * (actionBox + actionGap);
    return {right - actionBox, (height() - actionBox) / 2, actionBox, actionBox};
}

std::optional<NodeAction> SyllabusNodeRow::actionAt(const QPoint& point) const
{
    for (const NodeAction action : m_actions) {
        if (actionRect(action).contains(point))
            return action;
    }
    return std::nullopt;
}

void SyllabusNodeRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const ThemeContextExtension theme(this);
    // The glass highlight appears on hover only for expandable rows, but always for keyboard
    // focus.
    if ((m_hovered && isExpandable()) || hasFocus()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(theme.glassBg());
        painter.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 12, 12);
    }
    const qreal centre = height() / 2.0;
    const QColor levelColor = m_level == Level::chapter ? theme.accentText() : theme.textColor60();
    Icons::paint(painter, iconOf(m_level), QRectF(sidePadding, centre - levelIcon / 2.0, levelIcon, levelIcon), levelColor);

    // The text ends before the chevron and is then pulled to 6 pixels left of the leftmost button.
    int textRight = width() - sidePadding - (isExpandable() ? chevron + 8 : 0);
    for (const NodeAction action : m_actions) {
        const QRect box = actionRect(action);
        textRight = qMin(textRight, box.left() - 6);
        const ResourceLook look = ResourceLook::of(action);
        if (m_hoveredAction == action) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(withOpacity(look.color, 0.14));
            painter.drawEllipse(QRectF(box));
        }
        Icons::paint(painter, look.icon,
                     QRectF(box.center().x() + 0.5 - actionIcon / 2.0, box.center().y() + 0.5 - actionIcon / 2.0, actionIcon,
                            actionIcon),
                     look.color);
    }
    if (isExpandable()) {
        Icons::paint(painter, m_expanded ? AppIcon::expandLess : AppIcon::dropDown,
                     QRectF(width() - sidePadding - chevron, centre - chevron / 2.0, chevron, chevron), theme.textColor60());
    }
    const QFont& font = m_level == Level::chapter ? chapterFont() : nodeFont();
    const qreal left = sidePadding + levelIcon + 12;
    // Clamped at zero, so a row crowded with buttons draws an empty elided title rather than a
    // negative rectangle.
    const qreal available = qMax<qreal>(0, textRight - left);
    painter.setFont(font);
    painter.setPen(m_level == Level::subTopic ? theme.textColor70() : theme.textColor());
    painter.drawText(QRectF(left, 0, available, height()), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(font).elidedText(m_title, Qt::ElideRight, available));
}

void SyllabusNodeRow::mouseMoveEvent(QMouseEvent* event)
{
    const std::optional<NodeAction> over = actionAt(event->position().toPoint());
    // A repaint happens only on entering the row or moving to another button, not on every mouse
    // move.
    if (!m_hovered || over != m_hoveredAction) {
        m_hovered = true;
        m_hoveredAction = over;
        // Even a sub-topic row gets the pointing cursor while over one of its buttons.
        setCursor(over || isExpandable() ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }
}

void SyllabusNodeRow::leaveEvent(QEvent*)
{
    m_hovered = false;
    m_hoveredAction.reset();
    update();
}

void SyllabusNodeRow::mousePressEvent(QMouseEvent* event)
{
    // The button under the press is remembered so the release can tell a click from a drag across
    // buttons.
    if (event->button() == Qt::LeftButton)
        m_pressedAction = actionAt(event->position().toPoint());
    // Accepting keeps the press from reaching the parent widgets.
    event->accept();
}

void SyllabusNodeRow::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    const std::optional<NodeAction> over = actionAt(event->position().toPoint());
    const std::optional<NodeAction> pressed = std::exchange(m_pressedAction, std::nullopt);
    // A release over a button fires only if the press began on that same button; either way it
    // never toggles expansion.
    if (over) {
        if (over == pressed)
            Q_EMIT actionTriggered(*over);
        return;
    }
    // A press that began on a button and ends on blank space neither runs the action nor toggles.
    if (!pressed)
        setExpanded(!m_expanded);
}

void SyllabusNodeRow::keyPressEvent(QKeyEvent* event)
{
    // Enter, Return and Space toggle expansion; every other key goes to QWidget.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)
        setExpanded(!m_expanded);
    else
        QWidget::keyPressEvent(event);
}

bool SyllabusNodeRow::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        // Passing the button's rect hides the tooltip once the pointer leaves that box.
        if (const std::optional<NodeAction> over = actionAt(help->pos()))
            QToolTip::showText(help->globalPos(), LearningPath::actionText(*over), this, actionRect(*over));
        else
            QToolTip::hideText();
        // The event is always consumed, so a row shows no tooltip of its own between buttons.
        return true;
    }
    return QWidget::event(event);
}

// ---- the resource list -----------------------------------------------------

NodeResourceList::NodeResourceList(const SyllabusNode& node, QList<NodeAction> actions, QWidget* parent)
    : QWidget(parent), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("nodeResourceList"));
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The texts are built here from the node, so later changes to counts are not reflected.
    for (const NodeAction action : m_actions)
        m_texts.append(LearningPath::listText(action, node));
    // The height is fixed by the number of actions: three actions give 3*38+8 = 122 pixels.
    setFixedHeight(int(m_actions.size()) * listRowHeight + 8);
}

QSize NodeResourceList::sizeHint() const { return {320, int(m_actions.size()) * listRowHeight + 8}; }

QRect NodeResourceList::rowRect(NodeAction action) const
{
    const qsizetype index = m_actions.indexOf(action);
    // Rows start at y 4, so the 8 extra pixels leave 4 above and 4 below the rows.
    return index < 0 ? QRect() : QRect(0, 4 + int(index) * listRowHeight, width(), listRowHeight);
}

void NodeResourceList::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const ThemeContextExtension theme(this);
    painter.setFont(listFont());
    for (int i = 0; i < m_actions.size(); ++i) {
        const QRect row = rowRect(m_actions.at(i));
        const ResourceLook look = ResourceLook::of(m_actions.at(i));
        // m_hovered is an index into m_actions, with -1 meaning no row.
        if (i == m_hovered) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(withOpacity(look.color, 0.10));
            painter.drawRoundedRect(QRectF(row).adjusted(4, 2, -4, -2), 10, 10);
        }
        Icons::paint(painter, look.icon, QRectF(16, row.center().y() + 0.5 - 9, 18, 18), look.color);
        painter.setPen(theme.textColor70());
        // The text starts at x 44, after the icon, and ends 8 pixels short of the right edge.
        painter.drawText(QRectF(44, row.top(), qMax(0, row.width() - 52), row.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         m_texts.at(i));
    }
}

void NodeResourceList::mouseMoveEvent(QMouseEvent* event)
{
    // The rows do not overlap, so at most one matches; -1 remains when the pointer is in the top
    // or bottom margin.
    int over = -1;
    for (int i = 0; i < m_actions.size(); ++i) {
        if (rowRect(m_actions.at(i)).contains(event->position().toPoint()))
            over = i;
    }
    if (over != m_hovered) {
        m_hovered = over;
        update();
    }
}

void NodeResourceList::leaveEvent(QEvent*)
{
    m_hovered = -1;
    update();
}

void NodeResourceList::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // No press is tracked here, so a left release over a row fires its action wherever the press
    // began.
    for (const NodeAction action : m_actions) {
        if (rowRect(action).contains(event->position().toPoint())) {
            Q_EMIT actionTriggered(action);
            return;
        }
    }
}
