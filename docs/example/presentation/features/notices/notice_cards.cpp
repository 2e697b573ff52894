/*
 * Supplies the rows and the painting of notice cards. The list model gives each notice's title as
 * its display and accessible text. The delegate paints a fixed-height card: a one-line title, the
 * posting day, at most two lines of body and a dismiss cross. The cross's rectangle comes only
 * from actions, so the area the view reacts to and the area painted are the same.
 */
#include "presentation/features/notices/notice_cards.h"

#include "widgets/icons.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"

#include <QPainter>

namespace {

constexpr int padding = Spacing::lg;
// Side of the square area of the dismiss cross, in pixels; the icon inside it is inset by
// Spacing::xs on each side.
constexpr int crossSize = 36;
constexpr int bodyLines = 2;

} // namespace

void NoticeListModel::setNotices(const QList<Notice>& notices)
{
    // Equal lists skip setRecords entirely, so repeated renders with unchanged data do not touch
    // the rows.
    if (notices != records())
        setRecords(notices);
}

QVariant NoticeListModel::dataOf(const Notice& notice, int role) const
{
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return notice.title();
    return {};
}

QSize NoticeCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), rowHeight};
}

QList<CardAction> NoticeCardDelegate::actions(const QRect& row, const QModelIndex&) const
{
    const QRect box = cardRect(row);
    // The cross sits half a padding in from the card's top and right; QRect::right() is left +
    // width - 1, hence the + 1. With a padding of 16 and box.right() at 399, the cross spans x 356
    // to 391, ending 8 pixels inside the edge.
    return {{dismiss, QRect(box.right() - padding / 2 - crossSize + 1, box.top() + padding / 2, crossSize, crossSize)}};
}

void NoticeCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const NoticeListModel*>(index.model());
    // Paints nothing for an index of another model or a row past the records.
    if (!model || index.row() >= model->rowCount())
        return;
    const Notice& notice = model->noticeAt(index.row());
    const ThemeContextExtension theme(option.widget);
    const QRect box = cardRect(option.rect);
    const QFont titleFont = AppFonts::font(FontTokens::cardTitle);
    const QFont dateFont = AppFonts::font(FontTokens::detail);
    const QFont bodyFont = AppFonts::font(TextRole::bodyLarge);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    paintCard(*painter, box, option.widget, option.state.testFlag(QStyle::State_MouseOver));

    // The same rectangle the view uses for the action, so the hover circle matches the area that
    // can be clicked.
    const CardAction cross = actions(option.rect, index).first();
    const bool crossHovered = hoveredAction(option, index) == dismiss;
    if (crossHovered) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(withOpacity(AppColors::primary, 0.1));
        painter->drawEllipse(cross.rect);
    }
    const QRectF crossIcon = QRectF(cross.rect).adjusted(Spacing::xs, Spacing::xs, -Spacing::xs, -Spacing::xs);
    Icons::paint(*painter, AppIcon::cross, crossIcon, crossHovered ? theme.accentText() : theme.textColor54());

    const qreal left = box.left() + padding;
    // Title and date stop 8 pixels short of the cross; the body, drawn lower, runs to the card's
    // right padding instead.
    const qreal width = cross.rect.left() - 8 - left;
    qreal y = box.top() + padding;
    // The title is wrapped to at most one line, and y advances by what drawLines returns.
    y += drawLines(*painter, wrapLines(notice.title(), width, titleFont, 1), {left, y}, width, titleFont,
                   theme.textColor());
    const QDateTime posted = notice.postedAt();
    // A missing or unreadable posting time leaves the date line blank.
    if (posted.isValid()) {
        const QString day = posted.toLocalTime().toString(QStringLiteral("d MMM yyyy"));
        drawLines(*painter, {day}, {left, y + 2}, width, dateFont, theme.textColor60());
    }
    // The date's line height is added even when no date is drawn, so the body starts at the same
    // height on every card.
    y += lineHeight(dateFont) + Spacing::sm;
    const qreal bodyWidth = box.right() - padding - left;
    drawLines(*painter, wrapLines(notice.body(), bodyWidth, bodyFont, bodyLines), {left, y}, bodyWidth, bodyFont,
              theme.textColor70());
    painter->restore();
}
