/*
 * Paints each chat card by hand. The card is drawn with its glow when messages are unread, then a
 * gradient avatar with the initial. The name and time go on one line, with the preview and unread
 * badge under them. The two lines are centred as a block in the card. The texts come from the
 * model's per-row cache, so only eliding happens at paint time. The entrance progress from
 * CardDelegate fades the card in while sliding it in from the right.
 */
#include "presentation/features/chat/list/chat_row_delegate.h"

#include "presentation/features/chat/list/chat_list_model.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/theme/theme_tokens.h"
#include "widgets/theme/typography.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal padding = Spacing::md;
constexpr qreal avatarSize = 50;
constexpr qreal avatarGap = Spacing::md;
constexpr qreal rowRadius = Radius::xl;
constexpr qreal badgeSize = 20;
// At progress 0 the card is drawn 40 px right of its place, at 0.5 it is 20 px right, and at 1 it
// is in place.
constexpr qreal slideIn = 40;

QFont rowNameFont() { return AppFonts::font(FontTokens::cardTitle); }
QFont rowTimeFont() { return AppFonts::font(FontTokens::smallPrint); }
// Unread rows draw their preview in the compactLabel font instead of the body font.
QFont previewFont(bool unread) { return unread ? AppFonts::font(FontTokens::compactLabel) : AppFonts::font(TextRole::body); }
QFont initialFont() { return AppFonts::font(FontTokens::avatarInitial); }
QFont badgeFont() { return AppFonts::font(FontTokens::unreadBadge); }

void paintAvatar(QPainter& painter, const QRectF& box, const QString& letter, bool group)
{
    // The gradient runs diagonally, from the box's top-left to its bottom-right.
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0, group ? AppColors::violet : AppColors::blue);
    fill.setColorAt(1, group ? AppColors::pink : AppColors::teal);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(box);
    painter.setFont(initialFont());
    painter.setPen(AppColors::white);
    painter.drawText(box, Qt::AlignCenter, letter);
}

void paintBadge(QPainter& painter, const QRectF& box, qint64 count)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppColors::cyan);
    // A corner radius of half the height gives a pill, or a circle when the width equals the
    // height.
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setFont(badgeFont());
    painter.setPen(AppColors::black);
    painter.drawText(box, Qt::AlignCenter, QString::number(count));
}

} // namespace

QString ChatRowDelegate::initial(const QString& name)
{
    if (name.isEmpty())
        return QStringLiteral("C");
    // A whole character, even one outside the basic plane.
    const qsizetype length = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(length).toUpper();
}

// The width comes from the view and the height is fixed, matching the uniform item sizes the list
// uses.
QSize ChatRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const { return {option.rect.width(), rowHeight}; }

void ChatRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The delegate draws nothing for a model that is not a ChatListModel.
    const auto* model = qobject_cast<const ChatListModel*>(index.model());
    if (!model)
        return;
    const Chat& chat = model->chatAt(index.row());
    // Read and cut once, when the row is first shown.
    const ChatListModel::RowTexts& texts = model->textsAt(index.row());
    const QString& name = texts.name;
    const qint64 unread = chat.unreadCount();
    const bool highlighted = unread > 0;
    const ThemeContextExtension theme(option.widget);
    const qreal progress = entrance(option, index);

    // Saving and restoring the painter keeps this row's opacity, shift, pens and fonts from
    // reaching the next row.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setOpacity(progress);
    painter->translate(slideIn * (1 - progress), 0);

    // The card.
    const QRectF card = QRectF(cardRect(option.rect)).adjusted(0.75, 0.75, -0.75, -0.75);
    if (highlighted) {
        // There are two halo layers: 6 px out at 5% and 3 px out at 8%. The radius grows with the
        // spread so the rings stay concentric.
        for (const auto& [spread, opacity] : {std::pair{6.0, 0.05}, std::pair{3.0, 0.08}}) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(withOpacity(AppColors::cyan, opacity));
            painter->drawRoundedRect(card.adjusted(-spread, -spread, spread, spread), rowRadius + spread, rowRadius + spread);
        }
    }
    painter->setBrush(ThemeTokens::listRowFill(theme));
    painter->setPen(highlighted ? QPen(withOpacity(AppColors::cyan, 0.5), 1.5) : QPen(theme.glassBorder(), 1));
    painter->drawRoundedRect(card, rowRadius, rowRadius);

    // The avatar.
    const QRectF avatar(card.left() + padding, card.center().y() - avatarSize / 2, avatarSize, avatarSize);
    paintAvatar(*painter, avatar, initial(name), chat.isGroup());

    // The name and the time on the first line, the preview and the badge on the second.
    const qreal left = avatar.right() + avatarGap;
    const qreal right = card.right() - padding;
    const QFontMetricsF nameMetrics(rowNameFont());
    const QFontMetricsF previewMetrics(previewFont(highlighted));
    const qreal lineGap = 6;
    // This centres the two lines as one block. For example, a 20 px name, 6 px gap and 18 px
    // preview make 44 px, so top is 22 px above the card's centre.
    const qreal top = card.center().y() - (nameMetrics.height() + lineGap + previewMetrics.height()) / 2;

    const QString& time = texts.time;
    const qreal timeWidth = time.isEmpty() ? 0 : QFontMetricsF(rowTimeFont()).horizontalAdvance(time) + 1;
    // The name gives up the time's width plus a small gap. The width is clamped at 0 for very
    // narrow rows.
    const QRectF nameBox(left, top, std::max<qreal>(0, right - left - (timeWidth > 0 ? timeWidth + Spacing::xs : 0)), nameMetrics.height());
    painter->setFont(rowNameFont());
    painter->setPen(theme.textColor());
    painter->drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter, nameMetrics.elidedText(name, Qt::ElideRight, nameBox.width()));
    if (!time.isEmpty()) {
        painter->setFont(rowTimeFont());
        painter->setPen(highlighted ? AppColors::cyan : theme.textColor54());
        painter->drawText(QRectF(right - timeWidth, top, timeWidth, nameMetrics.height()), Qt::AlignRight | Qt::AlignVCenter, time);
    }

    const qreal previewTop = top + nameMetrics.height() + lineGap;
    qreal previewRight = right;
    if (highlighted) {
        const QString count = QString::number(unread);
        // The badge is at least 20 px wide and grows for long counts to the text's width plus 10
        // px of margin.
        const qreal badgeWidth = std::max<qreal>(badgeSize, QFontMetricsF(badgeFont()).horizontalAdvance(count) + 10);
        // The badge is centred vertically on the preview line.
        paintBadge(*painter, QRectF(right - badgeWidth, previewTop + (previewMetrics.height() - badgeSize) / 2, badgeWidth, badgeSize), unread);
        // The preview ends before the badge, with a small gap.
        previewRight = right - badgeWidth - Spacing::xs;
    }
    const QString& preview = texts.preview;
    const QRectF previewBox(left, previewTop, std::max<qreal>(0, previewRight - left), previewMetrics.height());
    painter->setFont(previewFont(highlighted));
    painter->setPen(highlighted ? theme.textColor() : theme.textColor54());
    painter->drawText(previewBox, Qt::AlignLeft | Qt::AlignVCenter, previewMetrics.elidedText(preview, Qt::ElideRight, previewBox.width()));
    painter->restore();
}
