/*
 * Shows each batch category as a card row with a badge, the name, and the max members and fees
 * lines. Categories that have an id also get edit and remove buttons. actions computes the button
 * rectangles, and paint reuses them both for drawing and for where the text must stop. The model
 * gives the name for display and accessibility, and the delegate reads the full record through
 * categoryAt.
 */
#include "presentation/features/admin/batches/batch_category_rows.h"

#include "widgets/icons.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int categoryPadding = Spacing::lg;
constexpr int circle = 50;
constexpr int buttonSize = 40;

QString numberOrDash(std::optional<qint64> value)
{
    // A missing figure shows as an en dash rather than zero.
    return value ? QString::number(*value) : QStringLiteral("–");
}

} // namespace

QVariant BatchCategoryListModel::dataOf(const BatchCategoryRecord& category, int role) const
{
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return category.name().value_or(QString());
    return {};
}

QStringList BatchCategoryRowDelegate::figureLines(const BatchCategoryRecord& category)
{
    // Both lines are always returned, and paint reads index 0 and 1 from them.
    return {QStringLiteral("Max Members: ") + numberOrDash(category.maxMembers()), QStringLiteral("Fees: ") + numberOrDash(category.fees())};
}

QSize BatchCategoryRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), rowHeight};
}

QList<CardAction> BatchCategoryRowDelegate::actions(const QRect& row, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const BatchCategoryListModel*>(index.model());
    // A category without an identifier can be neither edited nor deleted.
    if (!model || index.row() >= model->rowCount() || !model->categoryAt(index.row()).id())
        return {};
    const QRect box = cardRect(row);
    const int top = box.center().y() - buttonSize / 2;
    const QRect removeRect(box.right() - categoryPadding - buttonSize + 1, top, buttonSize, buttonSize);
    // Both buttons are centred vertically. The remove button sits at the right padding, and the
    // edit button sits buttonSize+xs to its left.
    return {{edit, removeRect.translated(-buttonSize - Spacing::xs, 0)}, {remove, removeRect}};
}

void BatchCategoryRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const BatchCategoryListModel*>(index.model());
    if (!model || index.row() >= model->rowCount())
        return;
    const BatchCategoryRecord& category = model->categoryAt(index.row());
    const ThemeContextExtension theme(option.widget);
    const QRectF box = cardRect(option.rect);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    const qreal shown = entrance(option, index);
    painter->setOpacity(shown);
    painter->translate(0, (1 - shown) * 12);

    QPainterPath card;
    // The half-pixel inset puts the 1 px outline on pixel centres, so it stays sharp.
    card.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), Radius::lg, Radius::lg);
    painter->fillPath(card, theme.glassBg());
    // A primary tint over the glass fill, stronger under the pointer (0.09 against 0.05).
    painter->fillPath(card, withOpacity(AppColors::primary, option.state.testFlag(QStyle::State_MouseOver) ? 0.09 : 0.05));
    painter->setPen(QPen(withOpacity(AppColors::primary, 0.3), 1));
    painter->drawPath(card);

    // The 50-pixel badge is centred vertically. A 13 px inset gives a 24-pixel icon.
    const QRectF badge(box.left() + categoryPadding, box.center().y() - circle / 2.0, circle, circle);
    painter->setPen(Qt::NoPen);
    painter->setBrush(withOpacity(AppColors::primary, 0.2));
    painter->drawEllipse(badge);
    Icons::paint(*painter, AppIcon::classroom, badge.adjusted(13, 13, -13, -13), AppColors::secondary);

    const QList<CardAction> buttons = actions(option.rect, index);
    const qreal left = badge.right() + categoryPadding;
    const qreal right = buttons.isEmpty() ? box.right() - categoryPadding : buttons.first().rect.left() - Spacing::sm;
    const qreal width = right - left;
    const QFont nameFont = AppFonts::font(TextRole::heading);
    const QFont detailFont = AppFonts::font(FontTokens::detail);
    // Centres the block of the name line and two detail lines with their 4 and 2 px gaps. With a
    // 24 px name line and 18 px detail lines, the 66 px block starts 33 px above the centre.
    qreal y = box.center().y() - (lineHeight(nameFont) + 2 * lineHeight(detailFont) + 6) / 2;
    y += drawLines(*painter, rowLines(option, index, 0, category.name().value_or(QString()), width, nameFont, 1), {left, y}, width, nameFont,
                   theme.textColor()) + 4;
    const QStringList figures = figureLines(category);
    y += drawLines(*painter, {figures.at(0)}, {left, y}, width, detailFont, theme.textColor70()) + 2;
    drawLines(*painter, {figures.at(1)}, {left, y}, width, detailFont, theme.textColor70());

    const std::optional<int> hovered = hoveredAction(option, index);
    for (const CardAction& button : buttons) {
        const bool isEdit = button.id == edit;
        // Under the pointer a button gets a circle, primary for edit and error-coloured for
        // remove. The 9 px inset gives a 22-pixel icon.
        if (hovered == button.id) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(withOpacity(isEdit ? AppColors::primary : AppColors::error, 0.12));
            painter->drawEllipse(button.rect);
        }
        Icons::paint(*painter, isEdit ? AppIcon::pencil : AppIcon::bin, QRectF(button.rect).adjusted(9, 9, -9, -9),
                     isEdit ? theme.accentText() : AppColors::error);
    }
    painter->restore();
}
