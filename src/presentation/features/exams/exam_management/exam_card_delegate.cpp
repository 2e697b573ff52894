/*
 * Lays out and paints one exam card from the ExamCard that its model holds for each row. actions
 * computes the button rectangles from the row's rect, and paint draws those same rectangles, so
 * the buttons that are hit and the buttons that are drawn agree. cardHeight grows a row by the
 * title's extra wrapped lines. Painting runs top to bottom: the icon and the wrapped title, three
 * elided detail lines, then the buttons or the Completed badge. All of it is faded and shifted
 * while the row's entrance runs.
 */
#include "presentation/features/exams/exam_management/exam_card_delegate.h"

#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"
#include "presentation/features/exams/exam_management/exam_list_model.h"
#include "widgets/icons.h"

#include <QPainter>

#include <cmath>

namespace {

constexpr int padding = 20;
constexpr int buttonHeight = 40;
constexpr int buttonGap = 10;
constexpr int buttonIcon = 18;
constexpr int titleIcon = 24;
constexpr qreal lineGap = 4;

QFont titleFont() { return AppFonts::font(TextRole::heading); }
QFont lineFont() { return AppFonts::font(TextRole::body); }
QFont buttonFont() { return AppFonts::font(FontTokens::compactLabel); }

QString mainLabel(ExamCard::Main main)
{
    return main == ExamCard::Main::startExam ? QStringLiteral("Start Exam") : QStringLiteral("View Results");
}

// The width of a button with `label` and, when given, an icon before it.
int buttonWidth(const QString& label, bool withIcon)
{
    // The text width plus 18 px on each side, plus the icon and an 8 px gap when there is one. For
    // example, a 60 px label with an icon gives 60 + 36 + 26 = 122.
    return int(QFontMetricsF(buttonFont()).horizontalAdvance(label)) + 2 * 18 + (withIcon ? buttonIcon + 8 : 0);
}

const ExamCard* cardOf(const QModelIndex& index)
{
    const auto* model = qobject_cast<const ExamListModel*>(index.model());
    // Null when the index belongs to another model or its row is past the end; callers then draw
    // nothing and offer no actions.
    return model && index.row() < model->rowCount() ? &model->cardAt(index.row()) : nullptr;
}

void paintButton(QPainter& painter, const QRect& box, const QString& label, std::optional<AppIcon> icon, bool filled,
                 bool hovered, const QColor& outlineText)
{
    // The outline is inset by half a pixel so that a 1 px pen lands on pixel centres.
    const QRectF shape = QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = box.height() / 2.0;
    painter.save();
    if (filled) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(hovered ? AppColors::primaryHover : AppColors::primary);
    } else {
        painter.setPen(QPen(withOpacity(AppColors::primary, 0.6), 1));
        painter.setBrush(hovered ? withOpacity(AppColors::primary, 0.08) : Qt::transparent);
    }
    painter.drawRoundedRect(shape, radius, radius);
    const QColor ink = filled ? AppColors::onAccent : outlineText;
    const qreal textWidth = QFontMetricsF(buttonFont()).horizontalAdvance(label);
    const qreal contentWidth = textWidth + (icon ? buttonIcon + 8 : 0);
    // The icon and text are centred together as one block across the button.
    qreal x = box.center().x() + 0.5 - contentWidth / 2;
    if (icon) {
        Icons::paint(painter, *icon, QRectF(x, box.center().y() + 0.5 - buttonIcon / 2.0, buttonIcon, buttonIcon), ink);
        x += buttonIcon + 8;
    }
    painter.setFont(buttonFont());
    painter.setPen(ink);
    painter.drawText(QRectF(x, box.top(), textWidth + 2, box.height()), Qt::AlignLeft | Qt::AlignVCenter, label);
    painter.restore();
}

} // namespace

namespace {

// The width of the title beside its icon, on a card `cardWidth` wide.
qreal titleWidthIn(qreal cardWidth) { return cardWidth - 2 * padding - titleIcon - 10; }

} // namespace

QSize ExamCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return measuredSize(option, index);
}

int ExamCardDelegate::cardHeight(const QModelIndex& index, int width) const
{
    // Taller by the lines the title takes beyond its first.
    const ExamCard* card = cardOf(index);
    // A 1 px high row is enough to learn the card's width inside a view of `width`.
    const int cardWidth = cardRect(QRect(0, 0, width, 1)).width();
    // Counts at least one line; with no card, or a card with no width, the row keeps the base
    // height.
    const qsizetype lines = card && cardWidth > 0 ? qMax<qsizetype>(1, wrapTitle(card->title, titleWidthIn(cardWidth), titleFont()).size()) : 1;
    // For example, a title on 3 lines with a 28.4 px line height adds ceil(2 * 28.4) = 57, giving
    // 168 + 57 = 225.
    return rowHeight + int(std::ceil((lines - 1) * lineHeight(titleFont())));
}

QList<CardAction> ExamCardDelegate::actions(const QRect& row, const QModelIndex& index) const
{
    const ExamCard* card = cardOf(index);
    // A card whose main action is none, which includes every completed card, gets no buttons.
    if (!card || card->main == ExamCard::Main::none)
        return {};
    const QRect box = cardRect(row);
    // The buttons sit on the card's bottom padding; the +1 is there because QRect's bottom() and
    // right() are one less than top plus height.
    const int top = box.bottom() - padding - buttonHeight + 1;
    int right = box.right() - padding + 1;
    QList<CardAction> places;
    const int mainWidth = buttonWidth(mainLabel(card->main), true);
    // The main button takes the right edge, and Edit goes buttonGap to its left.
    places.append({open, QRect(right - mainWidth, top, mainWidth, buttonHeight)});
    right -= mainWidth + buttonGap;
    if (card->canEdit) {
        const int editWidth = buttonWidth(QStringLiteral("Edit"), false);
        places.append({edit, QRect(right - editWidth, top, editWidth, buttonHeight)});
    }
    return places;
}

void ExamCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const ExamCard* card = cardOf(index);
    if (!card)
        return;
    const ThemeContextExtension theme(option.widget);
    const QRect box = cardRect(option.rect);
    // Nothing is drawn until the row's entrance has begun.
    const qreal shown = entrance(option, index);
    if (shown <= 0)
        return;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    // Coming in: faded, and lower by up to a tenth of its height.
    painter->setOpacity(shown);
    // For example, halfway in (0.5) on a 168 px card, the card is drawn 8.4 px lower.
    painter->translate(0, (1 - shown) * box.height() / 10.0);
    paintCard(*painter, box, option.widget, false);

    // The same rectangles that hit testing uses, so each drawn button matches what can be clicked.
    const QList<CardAction> places = actions(option.rect, index);
    const qreal left = box.left() + padding;
    const qreal width = box.width() - 2 * padding;
    qreal y = box.top() + padding;

    // The first line is as tall as the icon or the title font, whichever is more, and the icon is
    // centred in it.
    const qreal lineHeightOfTitle = qMax<qreal>(titleIcon, lineHeight(titleFont()));
    Icons::paint(*painter, AppIcon::quiz, QRectF(left, y + (lineHeightOfTitle - titleIcon) / 2, titleIcon, titleIcon), theme.accentText());
    const qreal titleLeft = left + titleIcon + 10;
    // The title in full, on as many lines as it takes.
    const QStringList title = rowLines(option, index, 0, card->title, titleWidthIn(box.width()), titleFont(), maxTitleLines);
    const qreal firstLineDrop = (lineHeightOfTitle - lineHeight(titleFont())) / 2;
    const qreal titleHeight = drawLines(*painter, title, {titleLeft, y + firstLineDrop}, width - titleIcon - 10, titleFont(), theme.textColor());
    // Moves past the taller of the icon line and the title block, then 10 px more.
    y += qMax(lineHeightOfTitle, titleHeight + firstLineDrop) + 10;

    // The last line ends where the buttons begin.
    qreal buttonsLeft = box.right() - padding;
    for (const CardAction& place : places)
        buttonsLeft = qMin<qreal>(buttonsLeft, place.rect.left());
    const QString lines[] = {card->subject, card->duration, card->questions};
    for (int i = 0; i < 3; ++i) {
        // Only the third line, the question count, shares its height with the buttons, so only
        // that line is cut to end 12 px before the leftmost button.
        const qreal lineWidth = i == 2 && !places.isEmpty() ? buttonsLeft - left - 12 : width;
        y += drawLines(*painter, {elided(lines[i], lineFont(), lineWidth)}, {left, y},
                       lineWidth, lineFont(), theme.textColor70());
        y += lineGap;
    }

    const std::optional<int> hovered = hoveredAction(option, index);
    for (const CardAction& place : places) {
        if (place.id == open) {
            const AppIcon icon = card->main == ExamCard::Main::startExam ? AppIcon::play : AppIcon::barChart;
            paintButton(*painter, place.rect, mainLabel(card->main), icon, true, hovered == open, theme.accentText());
        } else {
            paintButton(*painter, place.rect, QStringLiteral("Edit"), std::nullopt, false, hovered == edit, theme.accentText());
        }
    }

    if (card->completed) {
        // The green badge where the buttons would be.
        const QString label = QStringLiteral("Completed");
        // Sized like an icon button but 8 px narrower, and 34 px high with a radius of 17 so its
        // ends are fully round.
        const int badgeWidth = buttonWidth(label, true) - 8;
        const QRect badge(box.right() - padding - badgeWidth + 1, box.bottom() - padding - 34 + 1, badgeWidth, 34);
        painter->setPen(QPen(withOpacity(AppColors::emerald, 0.5), 1));
        painter->setBrush(withOpacity(AppColors::emerald, 0.14));
        painter->drawRoundedRect(QRectF(badge).adjusted(0.5, 0.5, -0.5, -0.5), 17, 17);
        const qreal textWidth = QFontMetricsF(buttonFont()).horizontalAdvance(label);
        qreal x = badge.center().x() + 0.5 - (textWidth + buttonIcon + 6) / 2;
        Icons::paint(*painter, AppIcon::checkCircle, QRectF(x, badge.center().y() + 0.5 - buttonIcon / 2.0, buttonIcon, buttonIcon),
                     AppColors::emerald);
        painter->setFont(buttonFont());
        painter->setPen(AppColors::emerald);
        painter->drawText(QRectF(x + buttonIcon + 6, badge.top(), textWidth + 2, badge.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          label);
    }
    painter->restore();
}
