/*
 * Paints assignment cards from the AssignmentCardFacts that AssignmentListModel works out per row,
 * so painting never reads the Assignment record itself. actions() is the one place that positions
 * the buttons, and paint() asks it for the same rects, so what is drawn and what CardListView
 * hit-tests stay in step. Row heights are fixed per variant. The fonts are built once in
 * function-local statics and used both to measure and to draw, so a width measured for a button
 * fits the text drawn into it.
 */
#include "presentation/features/academic/assignments/assignment_card_delegate.h"

#include "presentation/features/academic/assignments/assignment_list_model.h"
#include "presentation/features/academic/coursework/resource_look.h"
#include "widgets/icons.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"

#include <QPainter>

namespace {

// Layout sizes in pixels. studentRow and tutorRow are whole row heights, and the tutor's extra
// height holds the footerHeight strip under the divider.
constexpr int assignmentPadding = 16;
constexpr int assignmentIconBox = 48;
constexpr int typeIcon = 26;
constexpr int smallIcon = 16;
constexpr int assignmentButtonHeight = 38;
constexpr int studentRow = 100;
constexpr int tutorRow = 164;
constexpr int footerHeight = 44;

const QFont& assignmentTitleFont()
{
    static const QFont font = AppFonts::font(FontTokens::cardTitle);
    return font;
}
const QFont& assignmentLineFont()
{
    static const QFont font = AppFonts::font(FontTokens::detailMedium);
    return font;
}
const QFont& boldLineFont()
{
    static const QFont font = [] {
        QFont bold = AppFonts::font(FontTokens::detailMedium);
        bold.setWeight(QFont::Bold);
        return bold;
    }();
    return font;
}
const QFont& assignmentButtonFont()
{
    static const QFont font = AppFonts::font(FontTokens::compactLabel);
    return font;
}

// Returns null when the index belongs to another model or its row is past the model's rows, so
// callers can read factsAt without going out of range. Both paint and actions return early on
// null.
const AssignmentListModel* assignmentModelOf(const QModelIndex& index)
{
    const auto* model = qobject_cast<const AssignmentListModel*>(index.model());
    return model && index.row() < model->rowCount() ? model : nullptr;
}

// Rounds the advance down and adds one pixel, so a 52.3 px text gets 53 px and is not elided by a
// box one pixel short.
int textWidth(const QFont& font, const QString& text) { return int(QFontMetricsF(font).horizontalAdvance(text)) + 1; }

// A text button with an icon before it: its width.
int iconTextWidth(const QString& label) { return textWidth(assignmentButtonFont(), label) + smallIcon + 6 + 2 * 12; }

// Centres the icon, a 6 px gap and the label as one group in `box`, while the hover tint fills the
// whole box. Adding 0.5 to QRect's integer centre moves it to the true middle: a box 101 px wide
// from x = 0 has centre 50 and middle 50.5.
void paintIconText(QPainter& painter, const QRect& box, AppIcon icon, const QString& label, const QColor& color,
                   bool hovered)
{
    if (hovered) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(color, 0.10));
        painter.drawRoundedRect(QRectF(box), 10, 10);
    }
    const int width = textWidth(assignmentButtonFont(), label);
    qreal x = box.center().x() + 0.5 - (width + smallIcon + 6) / 2.0;
    Icons::paint(painter, icon, QRectF(x, box.center().y() + 0.5 - smallIcon / 2.0, smallIcon, smallIcon), color);
    painter.setFont(assignmentButtonFont());
    painter.setPen(color);
    painter.drawText(QRectF(x + smallIcon + 6, box.top(), width + 2, box.height()), Qt::AlignLeft | Qt::AlignVCenter, label);
}

void paintChip(QPainter& painter, const QRect& box)
{
    painter.setPen(QPen(withOpacity(AppColors::success, 0.5), 1));
    painter.setBrush(withOpacity(AppColors::success, 0.14));
    // Inset by half the pen width so the 1 px edge lies inside the box; a radius of half the
    // height makes the ends round.
    painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), box.height() / 2.0, box.height() / 2.0);
    painter.setFont(assignmentLineFont());
    painter.setPen(AppColors::success);
    painter.drawText(box, Qt::AlignCenter, QStringLiteral("Completed"));
}

// The chip's right edge lies assignmentPadding inside the card's right edge. QRect's right() is
// left + width - 1, hence the +1.
QRect chipRect(const QRect& card, int top)
{
    const int width = textWidth(assignmentLineFont(), QStringLiteral("Completed")) + 24;
    return {card.right() - assignmentPadding - width + 1, top, width, 28};
}

} // namespace

AssignmentCardDelegate::AssignmentCardDelegate(Variant variant, QObject* parent) : CardDelegate(parent), m_variant(variant) {}

// The height depends only on the variant, which lets the list use uniform item sizes.
QSize AssignmentCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), m_variant == Variant::student ? studentRow : tutorRow};
}

QList<CardAction> AssignmentCardDelegate::actions(const QRect& row, const QModelIndex& index) const
{
    const AssignmentListModel* model = assignmentModelOf(index);
    if (!model)
        return {};
    const QRect card = cardRect(row);
    // A completed student card shows the chip instead, so it has no button to click.
    if (m_variant == Variant::student) {
        if (model->factsAt(index.row()).isCompleted)
            return {};
        const int width = textWidth(assignmentButtonFont(), QStringLiteral("Start")) + 2 * 20;
        // Start sits at the right and is centred vertically, with 20 px of padding on each side of
        // the label and its right edge assignmentPadding in from the card's.
        return {{start, QRect(card.right() - assignmentPadding - width + 1, card.center().y() - assignmentButtonHeight / 2 + 1, width,
                              assignmentButtonHeight)}};
    }
    // Footer buttons begin 4 px below the divider and are footerHeight - 10 = 34 px tall. Delete
    // is rightmost and Edit Date sits 8 px to its left, each as wide as iconTextWidth gives.
    const int top = card.bottom() - footerHeight + 4;
    const int deleteWidth = iconTextWidth(QStringLiteral("Delete"));
    const int editWidth = iconTextWidth(QStringLiteral("Edit Date"));
    const QRect deleteButton(card.right() - assignmentPadding + 1 - deleteWidth, top, deleteWidth, footerHeight - 10);
    const QRect editButton(deleteButton.left() - 8 - editWidth, top, editWidth, footerHeight - 10);
    return {{editDate, editButton}, {remove, deleteButton}};
}

void AssignmentCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const AssignmentListModel* model = assignmentModelOf(index);
    if (!model)
        return;
    const AssignmentCardFacts& facts = model->factsAt(index.row());
    // Entrance progress from CardDelegate. At 0 or below the card is not drawn at all; values
    // above that fade it and slide it in below.
    const qreal shown = entrance(option, index);
    if (shown <= 0)
        return;
    const ThemeContextExtension theme(option.widget);
    const QRect card = cardRect(option.rect);
    const std::optional<int> hovered = hoveredAction(option, index);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    // Coming in: faded, and to the right by up to a twentieth of its width.
    painter->setOpacity(shown);
    // At shown = 0.5 on a 600 px card, the card is drawn 15 px to the right and half transparent.
    // save() and restore() keep both effects to this card.
    painter->translate((1 - shown) * card.width() / 20.0, 0);
    paintCard(*painter, card, option.widget, false);
    // The red overdue edge is drawn over the card's own edge; a 1.5 px pen inset by 0.75 stays
    // wholly inside the card's rounded outline.
    if (facts.isOverdue) {
        painter->setPen(QPen(withOpacity(AppColors::error, 0.5), 1.5));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(card).adjusted(0.75, 0.75, -0.75, -0.75), 16, 16);
    }

    // The type's icon in a tinted square.
    const ResourceLook look = ResourceLook::of(
        facts.type, m_variant == Variant::student ? ResourceLook::studentOther : ResourceLook::tutorOther);
    // On the tutor's card the icon and texts are centred in the area above the footer, not in the
    // whole card.
    const int contentHeight = m_variant == Variant::student ? card.height() : card.height() - footerHeight;
    const QRectF iconSquare(card.left() + assignmentPadding, card.top() + (contentHeight - assignmentIconBox) / 2.0, assignmentIconBox, assignmentIconBox);
    painter->setPen(Qt::NoPen);
    painter->setBrush(withOpacity(look.color, 0.12));
    painter->drawRoundedRect(iconSquare, 12, 12);
    Icons::paint(*painter, look.icon, QRectF(iconSquare.center().x() - typeIcon / 2.0, iconSquare.center().y() - typeIcon / 2.0,
                                             typeIcon, typeIcon),
                 look.color);

    // The right side: the chip or the Start button.
    const QList<CardAction> places = actions(option.rect, index);
    // `right` is where the texts must stop: 12 px before the chip or the Start button, whichever
    // is placed.
    qreal right = card.right() - assignmentPadding;
    std::optional<QRect> chip;
    if (facts.isCompleted) {
        // The student's chip is centred on the card like Start (28 px tall, so 14 px above the
        // centre). The tutor's chip sits at the top right, clear of the footer.
        const int chipTop = m_variant == Variant::student ? card.center().y() - 14 + 1 : card.top() + assignmentPadding;
        chip = chipRect(card, chipTop);
        right = chip->left() - 12;
    }
    for (const CardAction& place : places) {
        if (place.id == start) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(hovered == start ? AppColors::primaryHover : AppColors::primary);
            painter->drawRoundedRect(QRectF(place.rect), assignmentButtonHeight / 2.0, assignmentButtonHeight / 2.0);
            painter->setFont(assignmentButtonFont());
            painter->setPen(AppColors::onAccent);
            painter->drawText(place.rect, Qt::AlignCenter, QStringLiteral("Start"));
            right = place.rect.left() - 12;
        }
    }
    if (chip)
        paintChip(*painter, *chip);

    // The texts, between the icon and the right side.
    const qreal left = iconSquare.right() + 14;
    // The width is at least 40 px, so a long chip or a narrow card still leaves room for elided
    // text instead of a negative width.
    const qreal width = qMax<qreal>(40, right - left);
    const qreal titleHeight = lineHeight(assignmentTitleFont());
    const qreal line = lineHeight(assignmentLineFont());
    const int lines = m_variant == Variant::student ? 2 : 3;
    // Centres the block of lines: the title, plus each further line with a 6 px gap above it. With
    // content 100 px high, a 22 px title and two lines of 18 px, the block is 22 + 24 = 46 px, so
    // the title starts 27 px below the card's top.
    qreal y = card.top() + (contentHeight - titleHeight - (lines - 1) * (line + 6)) / 2.0;
    painter->setFont(assignmentTitleFont());
    painter->setPen(theme.textColor());
    painter->drawText(QRectF(left, y, width, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetricsF(assignmentTitleFont()).elidedText(facts.title, Qt::ElideRight, width));
    y += titleHeight + 6;
    if (m_variant == Variant::tutor) {
        painter->setFont(assignmentLineFont());
        painter->setPen(theme.textColor70());
        painter->drawText(QRectF(left, y, width, line), Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetricsF(assignmentLineFont()).elidedText(facts.assignedTo, Qt::ElideRight, width));
        y += line + 6;
    }
    // Overdue cards draw the calendar icon and the due text in the error colour, with the text in
    // bold. The text starts 20 px in, after the 14 px icon and a 6 px gap.
    const QColor dueColor = facts.isOverdue ? AppColors::error : theme.textColor60();
    const QFont& dueFont = facts.isOverdue ? boldLineFont() : assignmentLineFont();
    Icons::paint(*painter, AppIcon::calendar, QRectF(left, y + (line - 14) / 2.0, 14, 14), dueColor);
    painter->setFont(dueFont);
    painter->setPen(dueColor);
    painter->drawText(QRectF(left + 20, y, width - 20, line), Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetricsF(dueFont).elidedText(facts.dueLine, Qt::ElideRight, width - 20));

    if (m_variant == Variant::tutor) {
        // The half pixel puts the 1 px divider on a whole pixel row, so it stays sharp with
        // antialiasing on.
        const qreal dividerY = card.bottom() - footerHeight + 0.5;
        painter->setPen(QPen(theme.glassBorder(), 1));
        painter->drawLine(QPointF(card.left() + assignmentPadding, dividerY), QPointF(card.right() - assignmentPadding, dividerY));
        for (const CardAction& place : places) {
            if (place.id == editDate)
                paintIconText(*painter, place.rect, AppIcon::editCalendar, QStringLiteral("Edit Date"), AppColors::primary,
                              hovered == editDate);
            else if (place.id == remove)
                paintIconText(*painter, place.rect, AppIcon::bin, QStringLiteral("Delete"), AppColors::error,
                              hovered == remove);
        }
    }
    painter->restore();
}
