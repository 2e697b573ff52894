/*
 * Measures and paints tutorial cards for a CardListView. sizeHint and paint walk the same stack of
 * blocks in the column right of the thumbnail: title, description, tag row, then the author line
 * for students or the bin row for tutors. Each height that one adds must therefore match the
 * other. Row data comes from TutorialListModel through the index. An index from another model, or
 * one past its rows, gets the minimum height and is not painted. Only the tutor variant reports a
 * remove action, and paint draws the bin in the rectangle that actions returns, so the icon and
 * the hit area coincide.
 */
#include "presentation/features/academic/tutorials/tutorial_card_delegate.h"

#include "core/text/outside_text.h"
#include "presentation/features/academic/tutorials/tutorial_list_model.h"
#include "widgets/icons.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int tutorialPadding = 16;
constexpr int thumbWidth = 176;
constexpr int thumbHeight = 99;   // 16:9
constexpr int gap = 16;
constexpr int tagHeight = 24;
constexpr int binSize = 36;
// The most description lines per variant: 2 for students, and 40 for tutors, which in practice
// shows the whole text.
constexpr int studentLines = 2;
constexpr int tutorLines = 40;

// Each font is built once, on first call, and the same object serves sizeHint and paint, so
// measured and drawn text agree.
const QFont& tutorialTitleFont()
{
    static const QFont font = AppFonts::font(FontTokens::cardTitle);
    return font;
}
const QFont& textFont()
{
    static const QFont font = AppFonts::font(FontTokens::detail);
    return font;
}
const QFont& tagFont()
{
    static const QFont font = AppFonts::font(FontTokens::cardTag);
    return font;
}
const QFont& authorFont()
{
    static const QFont font = AppFonts::font(FontTokens::smallNote);
    return font;
}

const TutorialListModel* tutorialModelOf(const QModelIndex& index)
{
    // The model is found by type, and the row is checked against rowCount because tutorialAt
    // indexes with at().
    const auto* model = qobject_cast<const TutorialListModel*>(index.model());
    return model && index.row() < model->rowCount() ? model : nullptr;
}

// The title, chapter, date and author go through this cut; the description does not.
QString shown(const QString& text) { return OutsideText::cut(text, OutsideText::lineChars); }

// Where the texts go: right of the thumbnail.
qreal textLeft(const QRect& card) { return card.left() + tutorialPadding + thumbWidth + gap; }
// For example, a 400-wide card at x 0 has right() 399, so the text starts at 0+16+176+16 = 208 and
// gets 399−16−208 = 175. The floor of 60 keeps very narrow cards wrapping.
qreal textWidth(const QRect& card) { return qMax<qreal>(60, card.right() - tutorialPadding - textLeft(card)); }

// A small rounded tag: an icon and a text in the tag's colour; returns its width.
qreal paintTag(QPainter& painter, const QPointF& at, AppIcon icon, const QString& text, const QColor& color, qreal maxWidth)
{
    const QFontMetricsF metrics(tagFont());
    // The room left for text is the width minus 30: 8 left padding, 14 icon, 4 gap and 8 right
    // padding. It never drops below 20. A maxWidth of 100 leaves 70.
    const qreal textRoom = qMax<qreal>(20, maxWidth - 8 - 14 - 4 - 8);
    const QString elided = metrics.elidedText(text, Qt::ElideRight, textRoom);
    // The tag is as wide as its elided text, so short texts give short tags.
    const qreal width = 8 + 14 + 4 + metrics.horizontalAdvance(elided) + 8;
    const QRectF box(at, QSizeF(width, tagHeight));
    painter.setPen(Qt::NoPen);
    painter.setBrush(withOpacity(color, 0.14));
    painter.drawRoundedRect(box, 8, 8);
    Icons::paint(painter, icon, QRectF(box.left() + 8, box.center().y() - 7, 14, 14), color);
    painter.setFont(tagFont());
    painter.setPen(color);
    // The text starts 26 in, which is 8 padding plus 14 icon plus 4 gap, as counted above.
    painter.drawText(QRectF(box.left() + 26, box.top(), width - 26, box.height()), Qt::AlignLeft | Qt::AlignVCenter, elided);
    return width;
}

} // namespace

TutorialCardDelegate::TutorialCardDelegate(Variant variant, QObject* parent) : CardDelegate(parent), m_variant(variant) {}

QSize TutorialCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // 99 + 2·16 + 12 = 143: a card is never shorter than its thumbnail with padding.
    const int minimum = thumbHeight + 2 * tutorialPadding + 12;
    const TutorialListModel* model = tutorialModelOf(index);
    if (!model)
        return {option.rect.width(), minimum};
    const Tutorial& tutorial = model->tutorialAt(index.row());
    // Only the width matters for wrapping, so a 1000-tall probe rectangle is enough to get the
    // card's inner width.
    const QRect card = cardRect(QRect(0, 0, option.rect.width(), 1000));
    const qreal width = textWidth(card);
    // The title is capped at two lines, the same cap paint uses.
    qreal height = tutorialPadding + lineHeight(tutorialTitleFont()) * qMin<qsizetype>(2, wrapLines(shown(tutorial.title()), width, tutorialTitleFont(), 2).size());
    if (!tutorial.description().isEmpty()) {
        const int lines = m_variant == Variant::student ? studentLines : tutorLines;
        height += 4 + lineHeight(textFont()) * wrapLines(tutorial.description(), width, textFont(), lines).size();
    }
    // A single tag row covers chapter, date, or both.
    if (!tutorial.chapter().isEmpty() || !tutorial.sessionDate().isEmpty())
        height += 8 + tagHeight;
    if (m_variant == Variant::student && !tutorial.tutorName().isEmpty())
        height += 6 + lineHeight(authorFont());
    // The tutor's bin gets its own row below the texts.
    if (m_variant == Variant::tutor)
        height += 4 + binSize;
    // The bottom padding plus the same 12 as in minimum.
    height += tutorialPadding + 12;
    // The float height is rounded up, so text never clips by a fraction of a pixel.
    return {option.rect.width(), qMax(minimum, int(std::ceil(height)))};
}

QList<CardAction> TutorialCardDelegate::actions(const QRect& row, const QModelIndex& index) const
{
    if (m_variant != Variant::tutor || !tutorialModelOf(index))
        return {};
    const QRect card = cardRect(row);
    // QRect's right and bottom are inclusive, hence the +1. On a 400-wide card at x 0, right() is
    // 399, so x = 399−8−36+1 = 356. The 36-pixel square then ends 8 pixels inside the edge.
    return {{remove, QRect(card.right() - tutorialPadding / 2 - binSize + 1, card.bottom() - tutorialPadding / 2 - binSize + 1, binSize, binSize)}};
}

void TutorialCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const TutorialListModel* model = tutorialModelOf(index);
    if (!model)
        return;
    // entrance gives the card's appear progress, and nothing is drawn until it is above zero.
    const qreal entered = entrance(option, index);
    if (entered <= 0)
        return;
    const int row = index.row();
    const Tutorial& tutorial = model->tutorialAt(row);
    const ThemeContextExtension theme(option.widget);
    const QRect card = cardRect(option.rect);
    const bool hovered = option.state & QStyle::State_MouseOver;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setOpacity(entered);
    // The card fades in while sliding up from a tenth of its height below. At entered 0.5 on a
    // 150-tall card, it sits 7.5 pixels low at half opacity.
    painter->translate(0, (1 - entered) * card.height() / 10.0);
    paintCard(*painter, card, option.widget, hovered);

    // The thumbnail, or what stands in for it.
    const QRectF thumb(card.left() + tutorialPadding, card.top() + tutorialPadding, thumbWidth, thumbHeight);
    // The thumbnail area is clipped to a rounded rectangle so the picture's corners round too. The
    // inner save and restore keep the clip from reaching the texts.
    QPainterPath rounded;
    rounded.addRoundedRect(thumb, 12, 12);
    painter->save();
    painter->setClipPath(rounded);
    painter->fillRect(thumb, withOpacity(theme.textColor(), 0.06));
    // The state is none for a link without a YouTube id, failed once a fetch has failed, and
    // otherwise loading or shown.
    const TutorialListModel::Thumbnail state = model->thumbnailStateAt(row);
    if (state == TutorialListModel::Thumbnail::none) {
        Icons::paint(*painter, AppIcon::videocam, QRectF(thumb.center() - QPointF(20, 20), QSizeF(40, 40)), theme.textColor54());
    } else if (state == TutorialListModel::Thumbnail::failed) {
        Icons::paint(*painter, AppIcon::videoLibrary, QRectF(thumb.center() - QPointF(20, 20), QSizeF(40, 40)), theme.textColor54());
    } else if (const Picture* picture = model->thumbnailAt(row)) {
        picture->paint(*painter, thumb);
        painter->fillRect(thumb, withOpacity(AppColors::shadow, 0.18));
    }
    painter->restore();
    // The play disc is drawn for loading as well as shown, and moves to a smaller corner disc over
    // the failed icon.
    if (state != TutorialListModel::Thumbnail::none) {
        // A play symbol in the middle (in the corner over the neutral
        // picture), and "Watch" in the other corner for students.
        const bool neutral = state == TutorialListModel::Thumbnail::failed;
        const QRectF disc = neutral ? QRectF(thumb.right() - 8 - 28, thumb.bottom() - 8 - 28, 28, 28)
                                    : QRectF(thumb.center() - QPointF(20, 20), QSizeF(40, 40));
        painter->setPen(Qt::NoPen);
        painter->setBrush(AppColors::error);
        painter->drawEllipse(disc);
        // The icon is inset by a 4.5th of the disc's width on each side: about 8.9 pixels on a
        // 40-pixel disc, leaving an icon about 22 pixels wide.
        Icons::paint(*painter, AppIcon::play, disc.adjusted(disc.width() / 4.5, disc.width() / 4.5, -disc.width() / 4.5, -disc.width() / 4.5), AppColors::onAccent);
        if (m_variant == Variant::student) {
            const QString watch = QStringLiteral("Watch");
            const qreal width = QFontMetricsF(tagFont()).horizontalAdvance(watch) + 16;
            const QRectF chip(thumb.left() + 8, thumb.bottom() - 8 - 22, width, 22);
            painter->setBrush(withOpacity(AppColors::shadow, 0.6));
            painter->drawRoundedRect(chip, 6, 6);
            painter->setFont(tagFont());
            painter->setPen(AppColors::onAccent);
            painter->drawText(chip, Qt::AlignCenter, watch);
        }
    }

    // The texts.
    const qreal left = textLeft(card);
    const qreal width = textWidth(card);
    // y advances by what each block draws, in the same order and with the same gaps that sizeHint
    // adds up.
    qreal y = card.top() + tutorialPadding;
    y += drawLines(*painter, wrapLines(shown(tutorial.title()), width, tutorialTitleFont(), 2), QPointF(left, y), width, tutorialTitleFont(),
                   theme.textColor());
    if (!tutorial.description().isEmpty()) {
        y += 4;
        const int lines = m_variant == Variant::student ? studentLines : tutorLines;
        y += drawLines(*painter, wrapLines(tutorial.description(), width, textFont(), lines), QPointF(left, y), width,
                       textFont(), theme.textColor70());
    }
    if (!tutorial.chapter().isEmpty() || !tutorial.sessionDate().isEmpty()) {
        y += 8;
        qreal x = left;
        if (!tutorial.chapter().isEmpty())
            x += paintTag(*painter, QPointF(x, y), AppIcon::book, shown(tutorial.chapter()), AppColors::secondary, width) + 8;
        // The date tag is drawn only if at least 40 pixels remain, and it may use only that
        // remaining room. Otherwise it is dropped, while its row height stays reserved.
        if (!tutorial.sessionDate().isEmpty() && x < left + width - 40)
            paintTag(*painter, QPointF(x, y), AppIcon::calendar, shown(tutorial.sessionDate()), AppColors::emerald,
                     left + width - x);
        y += tagHeight;
    }
    if (m_variant == Variant::student && !tutorial.tutorName().isEmpty()) {
        y += 6;
        painter->setFont(authorFont());
        painter->setPen(theme.textColor54());
        // The author line is elided to the column width, after "by " is added.
        painter->drawText(QRectF(left, y, width, lineHeight(authorFont())), Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetricsF(authorFont()).elidedText(QStringLiteral("by ") + shown(tutorial.tutorName()),
                                                                 Qt::ElideRight, width));
    }

    // actions is asked with the row's own rectangle, the same call that supplies the hit areas. It
    // is empty for students, so they get no bin.
    for (const CardAction& place : actions(option.rect, index)) {
        // The hovered bin gets a faint red disc behind it.
        if (hoveredAction(option, index) == place.id) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(withOpacity(AppColors::danger, 0.12));
            painter->drawEllipse(QRectF(place.rect));
        }
        Icons::paint(*painter, AppIcon::bin, QRectF(place.rect).adjusted(7, 7, -7, -7), AppColors::danger);
    }
    painter->restore();
}
