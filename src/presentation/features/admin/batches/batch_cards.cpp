/*
 * Shows each batch the search leaves as a card in a CardListView: the model exposes only the
 * batch's name, for display and for accessibility, while the delegate reads the whole summary
 * through summaryAt. Painting a card starts from a background pixmap that is drawn once per size,
 * theme, hover state and pixel ratio and then reused through QPixmapCache. Over it go the menu
 * button, the name with an optional category chip, and the course, days and time lines. actions
 * supplies the menu button's rectangle, and paint asks for that same rectangle, so the button is
 * drawn where actions reports it.
 */
#include "presentation/features/admin/batches/batch_cards.h"

#include "widgets/icons.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>

namespace {

constexpr int padding = Spacing::lg;
constexpr int menuSize = 36;
// Room under a card for its shadow.
constexpr int shadowRoom = 3;

} // namespace

QVariant BatchListModel::dataOf(const BatchSummary& batch, int role) const
{
    // Every other role yields an empty QVariant.
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return batch.name;
    return {};
}

// The key holds everything that changes the picture, so a theme switch or a move to a screen with
// another ratio makes a new picture and keeps the old one cached under its own key.
QPixmap BatchCardDelegate::cardPicture(QSize size, const QWidget* context, bool hovered)
{
    const ThemeContextExtension theme(context);
    const qreal ratio = context ? context->devicePixelRatioF() : 1.0;
    const QString key = QStringLiteral("batchCard:%1x%2:%3:%4:%5")
                            .arg(size.width())
                            .arg(size.height())
                            .arg(int(theme.isDark()))
                            .arg(int(hovered))
                            .arg(ratio);
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    // The pixmap is shadowRoom taller than the card to hold the shadow. It is sized in device
    // pixels: a 300×150 card at ratio 2 gives 600×306.
    picture = QPixmap((size + QSize(0, shadowRoom)) * ratio);
    // With the ratio set, paintCard draws in logical coordinates.
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    paintCard(painter, QRectF(QPointF(0, 0), QSizeF(size)), context, hovered);
    painter.end();
    QPixmapCache::insert(key, picture);
    return picture;
}

QSize BatchCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // Every row has the same fixed height and takes its width from the view.
    return {option.rect.width(), rowHeight};
}

QList<CardAction> BatchCardDelegate::actions(const QRect& row, const QModelIndex&) const
{
    const QRect box = cardRect(row);
    // The menu button is a 36-pixel square padding/2 in from the card's top and right edges. The
    // +1 makes up for QRect::right() being left+width−1, so its right edge lands exactly padding/2
    // inside.
    return {{menu, QRect(box.right() - padding / 2 - menuSize + 1, box.top() + padding / 2, menuSize, menuSize)}};
}

void BatchCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto* model = qobject_cast<const BatchListModel*>(index.model());
    // A row past the model's end paints nothing.
    if (!model || index.row() >= model->rowCount())
        return;
    const BatchSummary& batch = model->summaryAt(index.row());
    const ThemeContextExtension theme(option.widget);
    const QRect box = cardRect(option.rect);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    // While the entrance runs, the card fades in and slides up. At shown 0.5 it is half opaque and
    // drawn 6 px lower.
    const qreal shown = entrance(option, index);
    painter->setOpacity(shown);
    painter->translate(0, (1 - shown) * 12);
    painter->drawPixmap(box.topLeft(), cardPicture(box.size(), option.widget, option.state.testFlag(QStyle::State_MouseOver)));

    const CardAction more = actions(option.rect, index).first();
    // The highlight circle appears only while the pointer is over the menu button.
    if (hoveredAction(option, index) == menu) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(withOpacity(AppColors::primary, 0.1));
        painter->drawEllipse(more.rect);
    }
    Icons::paint(*painter, AppIcon::moreVert, QRectF(more.rect).adjusted(7, 7, -7, -7), theme.textColor70());

    const QFont titleFont = AppFonts::font(FontTokens::cardTitle);
    const QFont chipFont = AppFonts::font(FontTokens::detailMedium);
    const QFont lineFont = AppFonts::font(FontTokens::detail);
    const qreal left = box.left() + padding;
    // The title line stops sm short of the menu button.
    const qreal right = more.rect.left() - Spacing::sm;
    qreal y = box.top() + padding;

    // The name, then the category's chip when there is room for it.
    const bool category = batch.categoryName.has_value();
    const QString chip = batch.categoryName.value_or(QString());
    // The chip is its text width plus 16, capped at half the title line. With a 200-wide line and
    // 120-wide text, min(136, 100) gives 100.
    const qreal chipWidth = category ? std::min<qreal>(QFontMetricsF(chipFont).horizontalAdvance(chip) + 16, (right - left) / 2) : 0;
    // The name gets the rest of the line, less the gap before the chip.
    const qreal nameWidth = right - left - (category ? chipWidth + Spacing::sm : 0);
    const QString name = QFontMetricsF(titleFont).elidedText(batch.name, Qt::ElideRight, nameWidth);
    drawLines(*painter, {name}, {left, y}, nameWidth, titleFont, theme.textColor());
    if (category) {
        const qreal nameDrawn = QFontMetricsF(titleFont).horizontalAdvance(name);
        // The chip follows the name as actually drawn, after eliding, so it sits right beside a
        // short name. It is inset 1 px above and below within the title line.
        const QRectF chipBox(left + nameDrawn + Spacing::sm, y + 1, chipWidth, lineHeight(titleFont) - 2);
        QPainterPath pill;
        pill.addRoundedRect(chipBox, chipBox.height() / 2, chipBox.height() / 2);
        painter->fillPath(pill, withOpacity(AppColors::primary, 0.18));
        painter->setFont(chipFont);
        painter->setPen(theme.accentText());
        // The chip text is elided 12 px narrower than the chip, leaving 6 px at each end.
        painter->drawText(chipBox, Qt::AlignCenter, QFontMetricsF(chipFont).elidedText(chip, Qt::ElideRight, chipWidth - 12));
    }
    y += lineHeight(titleFont) + Spacing::sm;
    // The detail lines sit below the menu button, so they run to the card's right padding, wider
    // than the title line.
    const qreal width = box.right() - padding - left;
    for (const QString& line : {QStringLiteral("Course: ") + batch.courseName, QStringLiteral("Days: ") + batch.days,
                                QStringLiteral("Time: ") + batch.time}) {
        // Each line moves y down by the height drawLines reports, plus a 4 px gap.
        y += drawLines(*painter, wrapLines(line, width, lineFont, 1), {left, y}, width, lineFont, theme.textColor70()) + 4;
    }
    painter->restore();
}
