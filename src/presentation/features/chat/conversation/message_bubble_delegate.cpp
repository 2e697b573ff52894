/*
 * Lays out and paints conversation rows as bubbles, reading messages from MessageListModel and
 * wrapping text through one shared BubbleText. Two caches serve the view: m_heights holds a
 * measured height per row (negative until measured), filled by sizeHint through blockHeight, and
 * m_wrapped holds the wrapped lines of recently painted rows, filled by paint through wrapped().
 * Every measure depends on m_rowWidth, so setRowWidth, a model reset, a removal or any data change
 * drops both caches through forget(). The static layOut overloads stack the name, bubble, content,
 * "Show whole message" link and time from the row's top, and paint draws each part at those
 * rectangles.
 */
#include "presentation/features/chat/conversation/message_bubble_delegate.h"

#include "presentation/features/chat/conversation/bubble_text.h"
#include "presentation/features/chat/conversation/message_list_model.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/theme/typography.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr qreal paddingX = Spacing::md;
constexpr qreal paddingY = Spacing::sm;
constexpr qreal timeGap = Spacing::xxs;
constexpr qreal nameGap = Spacing::xxs;
constexpr qreal radius = Radius::xl;
constexpr qreal maxShare = 0.75;
// Pixels a row sits below its place at entrance progress 0, rising into place as progress reaches
// 1.
constexpr qreal entranceRise = 10;
// Rows whose wrapped lines are kept: a few screens' worth.
constexpr qsizetype wrappedRowsKept = 256;

QFont contentFont() { return AppFonts::font(TextRole::bodyLarge); }
QFont timeFont() { return AppFonts::font(FontTokens::messageTime); }
QFont nameFont() { return AppFonts::font(FontTokens::smallPrint); }
QFont moreFont() { return AppFonts::font(FontTokens::compactLabel); }
// Measured in layOut and drawn in paint with moreFont, so the link's rectangle fits its text.
const QString showWhole = QStringLiteral("Show whole message");

// The widest time a bubble may show.
qreal timeWidth()
{
    // Computed once on the first call, with one pixel over the measured advance; it is also the
    // narrowest content a bubble gets, so the time fits in any bubble.
    static const qreal width = QFontMetricsF(timeFont()).horizontalAdvance(QStringLiteral("00:00 AM")) + 1;
    return width;
}

// A single BubbleText in the content font, so every row is wrapped and drawn with the same
// advances and line height.
const BubbleText& contentText()
{
    // Kept for the whole run and never destroyed: a widget may not outlive
    // the application object, which is gone before static destructors run.
    static const BubbleText* const text = new BubbleText(contentFont());
    return *text;
}

// A rounded rectangle with one square corner at the bottom, right or left.
QPainterPath bubbleShape(const QRectF& box, bool squareRight)
{
    // The radius never exceeds half of either side, so opposite arcs cannot overlap: a box 20 high
    // gets r = 10 whenever radius is larger.
    const qreal r = std::min({radius, box.width() / 2, box.height() / 2});
    const qreal d = 2 * r;
    QPainterPath path;
    // The outline runs clockwise from the end of the top-left arc: top-right arc, bottom-right,
    // bottom-left, then top-left arc back to the start.
    path.moveTo(box.left() + r, box.top());
    path.arcTo(QRectF(box.right() - d, box.top(), d, d), 90, -90);
    if (squareRight) {
        // paint passes mine as squareRight, so the user's own bubbles get the square lower-right
        // corner.
        path.lineTo(box.bottomRight());
    } else {
        path.arcTo(QRectF(box.right() - d, box.bottom() - d, d, d), 0, -90);
    }
    if (squareRight) {
        path.arcTo(QRectF(box.left(), box.bottom() - d, d, d), 270, -90);
    } else {
        path.lineTo(box.bottomLeft());
    }
    path.arcTo(QRectF(box.left(), box.top(), d, d), 180, -90);
    path.closeSubpath();
    return path;
}

} // namespace

MessageBubbleDelegate::MessageBubbleDelegate(MessageListModel* model, QObject* parent)
    : QStyledItemDelegate(parent), m_model(model)
{
    connect(model, &QAbstractItemModel::modelReset, this, &MessageBubbleDelegate::forget);
    connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        if (first < int(m_heights.size()))
            m_wrapped.clear();   // rows moved (the model only appends: this is not expected)
        // When m_heights is already out of step (first beyond its end, as after forget()), nothing
        // is inserted; blockHeight refills the whole vector once its size differs from the row
        // count.
        if (first <= int(m_heights.size()))
            m_heights.insert(m_heights.begin() + first, size_t(last - first + 1), -1.0F);
    });
    connect(model, &QAbstractItemModel::rowsRemoved, this, &MessageBubbleDelegate::forget);
    // Any change to any row drops every kept height and wrapped text, not just the changed rows.
    connect(model, &QAbstractItemModel::dataChanged, this, &MessageBubbleDelegate::forget);
}

void MessageBubbleDelegate::forget()
{
    m_heights.clear();
    m_wrapped.clear();
}

void MessageBubbleDelegate::setRowWidth(int width)
{
    if (width == m_rowWidth)
        return;
    m_rowWidth = width;
    // Both caches were measured at the old width, so none of them holds at the new one.
    forget();
}

QStringView MessageBubbleDelegate::shownPart(const QString& content)
{
    if (content.size() <= shownCharacters)
        return content;
    // A high surrogate at the last kept index would have its low half cut off, so the cut moves
    // one earlier: with 10,000 shown characters and a pair at indices 9,999 and 10,000, 9,999 are
    // shown.
    const qsizetype cut = content.at(shownCharacters - 1).isHighSurrogate() ? shownCharacters - 1 : shownCharacters;
    return QStringView(content).left(cut);
}

qreal MessageBubbleDelegate::contentWidth(int rowWidth)
{
    // In a row 800 wide the bubble may take at most 600 (three quarters), less when the padded
    // width is narrower, but never less than the time plus both paddings; the content gets that
    // width less both paddings.
    const qreal usable = std::max<qreal>(0, rowWidth - 2 * listPadding);
    const qreal maxBubble = std::max<qreal>(2 * paddingX + timeWidth(), std::min<qreal>(usable, rowWidth * maxShare));
    return maxBubble - 2 * paddingX;
}

BubbleLayout MessageBubbleDelegate::layOut(const QString& content, bool mine, int rowWidth)
{
    const QStringView shown = shownPart(content);
    // The shown part is shorter than the content exactly when the message is cut.
    return layOut(contentText().wrap(shown, contentWidth(rowWidth)), shown.size() < content.size(), mine, rowWidth);
}

BubbleLayout MessageBubbleDelegate::layOut(const WrappedText& wrapped, bool cut, bool mine, int rowWidth)
{
    const qreal usable = std::max<qreal>(0, rowWidth - 2 * listPadding);
    const qreal maxBubble = contentWidth(rowWidth) + 2 * paddingX;
    const QSizeF text = wrapped.size;
    const qreal timeHeight = std::ceil(QFontMetricsF(timeFont()).height());
    const qreal moreHeight = cut ? std::ceil(QFontMetricsF(moreFont()).height()) + timeGap : 0;
    const qreal moreWidth = cut ? std::ceil(QFontMetricsF(moreFont()).horizontalAdvance(showWhole)) + 1 : 0;
    // The bubble is as wide as the widest of text, time and link plus padding, capped at
    // maxBubble: text 120 wide beside a time 60 wide gives 120 plus both paddings.
    const qreal bubbleWidth = std::min(maxBubble, std::max({text.width(), timeWidth(), moreWidth}) + 2 * paddingX);
    // Heights are rounded up to whole pixels, so row heights built from them stay whole.
    const qreal bubbleHeight = 2 * paddingY + text.height() + moreHeight + timeGap + timeHeight;

    BubbleLayout layout;
    qreal top = 0;
    if (!mine) {
        const qreal nameHeight = std::ceil(QFontMetricsF(nameFont()).height());
        // Only others' messages get a name line; the bubble then starts below it and the name gap.
        layout.name = QRectF(listPadding + Spacing::xxs, 0, usable - Spacing::xxs, nameHeight);
        top = nameHeight + nameGap;
    }
    // Own bubbles end at the right padding, others' start at the left padding.
    const qreal left = mine ? rowWidth - listPadding - bubbleWidth : listPadding;
    layout.bubble = QRectF(left, top, bubbleWidth, bubbleHeight);
    layout.content = QRectF(left + paddingX, top + paddingY, bubbleWidth - 2 * paddingX, text.height());
    if (cut)
        layout.more = QRectF(left + paddingX, layout.content.bottom() + timeGap, std::min(moreWidth, bubbleWidth - 2 * paddingX), moreHeight - timeGap);
    layout.time = QRectF(left + paddingX, layout.content.bottom() + moreHeight + timeGap, bubbleWidth - 2 * paddingX, timeHeight);
    layout.height = top + bubbleHeight;
    return layout;
}

const WrappedText& MessageBubbleDelegate::wrapped(int row) const
{
    const auto found = m_wrapped.constFind(row);
    if (found != m_wrapped.cend())
        return *found;
    // When full, the whole cache is dropped at once rather than one row; rows in view are wrapped
    // again on their next paint.
    if (m_wrapped.size() >= wrappedRowsKept)
        m_wrapped.clear();
    // The reference points into m_wrapped, so it holds only until the next insert or clear; paint
    // uses it before calling wrapped() again.
    return *m_wrapped.insert(row, contentText().wrap(shownPart(m_model->messageAt(row).content()), contentWidth(m_rowWidth)));
}

BubbleLayout MessageBubbleDelegate::layoutOf(int row) const
{
    const QString& content = m_model->messageAt(row).content();
    return layOut(wrapped(row), content.size() > shownCharacters, m_model->isMine(row), m_rowWidth);
}

qreal MessageBubbleDelegate::blockHeight(int row) const
{
    if (m_heights.size() != size_t(m_model->rowCount()))
        m_heights.assign(size_t(m_model->rowCount()), -1.0F);
    float& height = m_heights[size_t(row)];
    if (height < 0) {
        // Measured without keeping the lines: a conversation opening measures every row once.
        const QString& content = m_model->messageAt(row).content();
        const auto kept = m_wrapped.constFind(row);
        // Both branches wrap the shown part at contentWidth(m_rowWidth), so they give the same
        // height; kept lines only save wrapping again.
        height = float(kept != m_wrapped.cend() ? layOut(*kept, content.size() > shownCharacters, m_model->isMine(row), m_rowWidth).height
                                                : layOut(content, m_model->isMine(row), m_rowWidth).height);
    }
    return height;
}

QSize MessageBubbleDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const int row = index.row();
    const bool last = row == m_model->rowCount() - 1;
    // Row 0 gets listPadding above and the last row listPadding below, the others rowGap above.
    return {m_rowWidth, topSpace(row) + int(std::ceil(blockHeight(row))) + (last ? listPadding : 0)};
}

void MessageBubbleDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const int row = index.row();
    const ChatMessage& message = m_model->messageAt(row);
    const bool mine = m_model->isMine(row);
    const WrappedText& text = wrapped(row);
    const BubbleLayout layout = layOut(text, message.content().size() > shownCharacters, mine, m_rowWidth);
    const qreal progress = m_model->entranceProgress(row);
    // Progress 0.5 puts the row 5 px below its place, half transparent, through the opacity set
    // below.
    const qreal top = option.rect.top() + topSpace(row) + entranceRise * (1 - progress);
    // What of the row can be seen, in the row's own coordinates.
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    // The viewport and option.rect share viewport coordinates, so moving by the row's left and top
    // gives what can be seen in row coordinates; draw() skips lines outside it.
    const QRectF seen = QRectF(view ? QRect(view->viewport()->rect()) : option.rect).translated(-option.rect.left(), -top);

    // Font, pen, opacity and translation are restored before returning, so later rows start from
    // the view's painter state.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setOpacity(progress);
    painter->translate(option.rect.left(), top);

    if (!mine) {
        painter->setFont(nameFont());
        painter->setPen(ThemeContextExtension(option.widget).textColor54());
        // Long names end in an ellipsis at the width of the name rectangle.
        const QString name = QFontMetricsF(nameFont()).elidedText(MessageListModel::senderName(message), Qt::ElideRight, layout.name.width());
        painter->drawText(layout.name, Qt::AlignLeft | Qt::AlignVCenter, name);
    }

    const QPainterPath shape = bubbleShape(layout.bubble, mine);
    QLinearGradient fill(layout.bubble.topLeft(), layout.bubble.topRight());
    if (mine) {
        // A soft blue shadow below the bubble.
        for (const auto& [offset, opacity] : {std::pair{7.0, 0.04}, std::pair{5.0, 0.06}, std::pair{3.0, 0.09}})
            painter->fillPath(shape.translated(0, offset), withOpacity(AppColors::blue, opacity));
        fill.setColorAt(0, AppColors::blue);
        fill.setColorAt(1, AppColors::teal);
        painter->fillPath(shape, fill);
    } else {
        fill.setColorAt(0, AppColors::slate800);
        fill.setColorAt(1, AppColors::slate700);
        painter->fillPath(shape, fill);
        painter->setPen(QPen(ThemeContextExtension(option.widget).glassBorder(), 1));
        painter->drawPath(shape);
    }

    painter->setPen(AppColors::white);
    // The same shown part that wrapped() wrapped, so each line's start and length index into it.
    contentText().draw(*painter, shownPart(message.content()), text, layout.content.topLeft(), layout.content.width(), seen);

    // More is empty unless the message was cut.
    if (!layout.more.isEmpty()) {
        QFont more = moreFont();
        more.setUnderline(true);
        painter->setFont(more);
        painter->setPen(mine ? AppColors::white : AppColors::cyan);
        painter->drawText(layout.more, Qt::AlignLeft | Qt::AlignVCenter, showWhole);
    }

    painter->setFont(timeFont());
    painter->setPen(withOpacity(AppColors::white, 0.38));
    painter->drawText(layout.time, Qt::AlignRight | Qt::AlignVCenter, ChatTimes::format(message.createdAt()));
    painter->restore();
}
