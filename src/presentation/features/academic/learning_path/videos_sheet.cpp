/*
 * Shows a node's videos as painted cards. VideoListModel keeps the videos together with their
 * title and link, each cut to a line once when set. VideoCardDelegate paints each row from the
 * model's display and urlRole data. VideosSheet puts a heading above the CardListView and emits
 * chosen with the video of a clicked card.
 */
#include "presentation/features/academic/learning_path/videos_sheet.h"

#include "core/text/outside_text.h"
#include "widgets/icons.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/themed_label.h"

#include <QPainter>
#include <QVBoxLayout>

void VideoListModel::setVideos(const QList<SyllabusVideo>& videos)
{
    // The reset tells attached views to drop every row; the titles and links are cut here once,
    // not on each paint.
    beginResetModel();
    m_videos = videos;
    m_titles.clear();
    m_urls.clear();
    m_titles.reserve(videos.size());
    m_urls.reserve(videos.size());
    for (const SyllabusVideo& video : videos) {
        m_titles.append(OutsideText::cut(video.title(), OutsideText::lineChars));
        m_urls.append(OutsideText::cut(video.url(), OutsideText::lineChars));
    }
    endResetModel();
}

// A flat list: any valid parent has no rows.
int VideoListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_videos.size()); }

QVariant VideoListModel::data(const QModelIndex& index, int role) const
{
    // Rows past the end return an empty QVariant rather than reading out of range.
    if (!index.isValid() || index.row() >= m_videos.size())
        return {};
    // Accessibility reads the same cut title as the display.
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return m_titles.at(index.row());
    if (role == urlRole)
        return m_urls.at(index.row());
    return {};
}

QSize VideoCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    Q_UNUSED(index);
    // Each row is cardHeight + gap = 78 px tall; cardRect takes the 10-px gap off the bottom,
    // leaving a 68-px card.
    return {listWidth(option), cardHeight + gap};
}

void VideoCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const ThemeContextExtension theme(option.widget);
    const QRect card = cardRect(option.rect);
    const bool hovered = option.state.testFlag(QStyle::State_MouseOver);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    // The translation makes every coordinate below relative to the card's top-left corner.
    painter->translate(card.topLeft());
    painter->setPen(QPen(theme.glassBorder(), 1));
    // A hovered card is tinted with the error colour at 8% opacity instead of the glass fill.
    painter->setBrush(hovered ? withOpacity(AppColors::error, 0.08) : theme.glassBg());
    painter->drawRoundedRect(QRectF(0, 0, card.width(), card.height()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    const qreal centre = card.height() / 2.0;
    Icons::paint(*painter, AppIcon::playCircle, QRectF(14, centre - 14, 28, 28), AppColors::error);
    Icons::paint(*painter, AppIcon::chevronRight, QRectF(card.width() - 36, centre - 11, 22, 22), theme.textColor54());
    const qreal left = 54;
    // Text starts at 54, past the 28-px play icon at 14, and ends 44 from the right, before the
    // chevron at width - 36. For example, a 500-px card leaves 402 px. A card too narrow for this
    // gets 0, not a negative width.
    const qreal available = qMax<qreal>(0, card.width() - left - 44);
    const QFont title = AppFonts::font(FontTokens::cardTitle);
    const QFont link = AppFonts::font(FontTokens::detailMedium);
    painter->setFont(title);
    painter->setPen(theme.textColor());
    // The title fills the band from 10 to 36 and the link the band from 36 to 56 of the 68-px
    // card, each fitted to the available width by elided.
    painter->drawText(QRectF(left, 10, available, 26), Qt::AlignLeft | Qt::AlignVCenter, elided(index.data().toString(), title, available));
    painter->setFont(link);
    painter->setPen(theme.textColor54());
    painter->drawText(QRectF(left, 36, available, 20), Qt::AlignLeft | Qt::AlignVCenter,
                      elided(index.data(VideoListModel::urlRole).toString(), link, available));
    painter->restore();
}

VideosSheet::VideosSheet(const SyllabusNode& node, QWidget* parent)
    : QWidget(parent), m_videos(new VideoListModel(this)), m_list(new CardListView)
{
    setObjectName(QStringLiteral("videosSheet"));
    // The title is cut to a line before being joined to the heading.
    auto* heading = new ThemedLabel(QStringLiteral("Videos: ") + OutsideText::cut(node.title(), OutsideText::lineChars));
    heading->setObjectName(QStringLiteral("videosHeading"));
    heading->setFont(AppFonts::font(FontTokens::sheetTitle));
    heading->setWordWrap(true);
    m_videos->setVideos(node.videos());
    m_list->setObjectName(QStringLiteral("videoList"));
    m_list->setModel(m_videos);
    m_list->setCardDelegate(new VideoCardDelegate(m_list));
    m_list->setUniformItemSizes(true);
    m_list->setCursor(Qt::PointingHandCursor);
    connect(m_list, &CardListView::cardClicked, this, [this](const QModelIndex& index) {
        // Checked against the row count because videoAt uses at(), which requires a valid row.
        if (index.isValid() && index.row() < m_videos->rowCount())
            Q_EMIT chosen(m_videos->videoAt(index.row()));
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);
    layout->addWidget(heading);
    layout->addWidget(m_list, 1);
}

QSize VideosSheet::sizeHint() const
{
    // Beyond a screenful the sheet's own height bounds it and the list scrolls.
    const int cards = int(qMin<qsizetype>(m_videos->rowCount(), 40));
    return {560, 24 + 30 + 16 + cards * (VideoCardDelegate::cardHeight + VideoCardDelegate::gap) + 24 + 16};
}
