/*
 * Maps worksheets to card roles and paints their cards. WorksheetListModel stores a tutor flag
 * with each reset so every row reports it through tutorRole, and WorksheetCardDelegate uses that
 * role to decide whether actions returns edit and view button rectangles. paint draws the same
 * rectangles that actions returns, and lets the text run only up to the leftmost button or, with
 * no buttons, up to the arrow.
 */
#include "presentation/features/academic/worksheets/worksheet_cards.h"

#include "presentation/features/academic/worksheets/worksheet_rules.h"
#include "widgets/icons.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"

#include <QPainter>

namespace {

constexpr int worksheetIconBox = 44;
constexpr int worksheetIconSize = 24;
constexpr int buttonSize = 36;
constexpr int buttonIcon = 22;

} // namespace

void WorksheetListModel::setWorksheets(const QList<Worksheet>& worksheets, bool isTutor)
{
    m_isTutor = isTutor;   // read by the rows the reset brings
    setRecords(worksheets);
}

QVariant WorksheetListModel::dataOf(const Worksheet& worksheet, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return worksheet.title();
    case dueRole:
        // The due text is turned into the shown line by WorksheetRules.
        return WorksheetRules::dueLine(worksheet.dueDateText());
    case hasFileRole:
        return !worksheet.fileUrl().isEmpty();
    case tutorRole:
        return m_isTutor;
    default:
        return {};
    }
}

QSize WorksheetCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), rowHeight};
}

// Non-tutor rows get no buttons. Edit sits at the card's right edge less md; view, when there is a
// file, sits buttonSize plus xs further left.
QList<CardAction> WorksheetCardDelegate::actions(const QRect& row, const QModelIndex& index) const
{
    if (!index.data(WorksheetListModel::tutorRole).toBool())
        return {};
    const QRect box = cardRect(row);
    // Centres the 36-pixel buttons vertically on the card.
    const int top = box.center().y() - buttonSize / 2 + 1;
    int right = box.right() - Spacing::md + 1;
    QList<CardAction> places{{edit, QRect(right - buttonSize, top, buttonSize, buttonSize)}};
    right -= buttonSize + Spacing::xs;
    if (index.data(WorksheetListModel::hasFileRole).toBool())
        places.append({view, QRect(right - buttonSize, top, buttonSize, buttonSize)});
    return places;
}

void WorksheetCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const qreal shown = entrance(option, index);
    if (shown <= 0)
        return;
    const ThemeContextExtension theme(option.widget);
    const QRect box = cardRect(option.rect);
    // Which button, if any, the pointer is over, so that button alone gets a tinted circle.
    const std::optional<int> hovered = hoveredAction(option, index);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    // Coming in: faded, and lower by up to a tenth of its height.
    painter->setOpacity(shown);
    painter->translate(0, (1 - shown) * box.height() / 10.0);
    paintCard(*painter, box, option.widget, option.state & QStyle::State_MouseOver);

    // The book badge is a 44-pixel rounded square at the left, centred vertically.
    const QRectF badge(box.left() + Spacing::lg, box.center().y() + 0.5 - worksheetIconBox / 2.0, worksheetIconBox, worksheetIconBox);
    painter->setPen(Qt::NoPen);
    painter->setBrush(withOpacity(AppColors::primary, 0.15));
    painter->drawRoundedRect(badge, Radius::md, Radius::md);
    Icons::paint(*painter, AppIcon::book, QRectF(badge.center() - QPointF(worksheetIconSize / 2.0, worksheetIconSize / 2.0), QSizeF(worksheetIconSize, worksheetIconSize)),
                 theme.accentText());

    const QList<CardAction> places = actions(option.rect, index);
    qreal right = box.right() - Spacing::lg;
    // Each button draws its icon, pencil for edit and eye for view, and pulls the text's right
    // limit to sm left of the button.
    for (const CardAction& place : places) {
        const bool over = hovered == place.id;
        if (over) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(withOpacity(AppColors::primary, 0.12));
            painter->drawEllipse(QRectF(place.rect));
        }
        const QRectF icon(QRectF(place.rect).center() - QPointF(buttonIcon / 2.0, buttonIcon / 2.0), QSizeF(buttonIcon, buttonIcon));
        Icons::paint(*painter, place.id == edit ? AppIcon::pencil : AppIcon::eye, icon,
                     place.id == edit ? theme.accentText() : theme.textColor70());
        right = qMin<qreal>(right, place.rect.left() - Spacing::sm);
    }
    // Without buttons the card shows a 24-pixel chevron, and the text stops sm before it.
    if (places.isEmpty()) {
        Icons::paint(*painter, AppIcon::chevronRight,
                     QRectF(box.right() - Spacing::lg - 24, box.center().y() + 0.5 - 12, 24, 24), theme.textColor54());
        right = box.right() - Spacing::lg - 24 - Spacing::sm;
    }

    const qreal left = badge.right() + Spacing::md;
    // The title and due line share the width between the badge and the right limit.
    const qreal width = right - left;
    const QFont titleFont = AppFonts::font(TextRole::heading);
    const QFont dueFont = AppFonts::font(TextRole::body);
    const qreal textHeight = lineHeight(titleFont) + Spacing::xxs + lineHeight(dueFont);
    // Centres the title, the xxs gap and the due line as one block.
    qreal y = box.center().y() + 0.5 - textHeight / 2;
    y += drawLines(*painter, rowLines(option, index, 0, index.data(Qt::DisplayRole).toString(), width, titleFont, 1), {left, y}, width,
                   titleFont, theme.textColor());
    y += Spacing::xxs;
    drawLines(*painter, rowLines(option, index, 1, index.data(WorksheetListModel::dueRole).toString(), width, dueFont, 1), {left, y}, width,
              dueFont, theme.textColor70());
    painter->restore();
}
