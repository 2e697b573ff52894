#include "presentation/features/academic/learning_path/videos_sheet.h"

#include "core/text/outside_text.h"
#include "widgets/icons.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/themed_label.h"

#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr int cardHeight = 68;

} // namespace

VideoCard::VideoCard(const SyllabusVideo& video, QWidget* parent)
    : QAbstractButton(parent), m_title(OutsideText::cut(video.title(), OutsideText::lineChars)),
      m_url(OutsideText::cut(video.url(), OutsideText::lineChars))
{
    setObjectName(QStringLiteral("videoCard"));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setAccessibleName(m_title);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(cardHeight);
}

QSize VideoCard::sizeHint() const { return {400, cardHeight}; }

void VideoCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const ThemeContextExtension theme(this);
    painter.setPen(QPen(theme.glassBorder(), 1));
    painter.setBrush(underMouse() ? withOpacity(AppColors::error, 0.08) : theme.glassBg());
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    const qreal centre = height() / 2.0;
    Icons::paint(painter, AppIcon::playCircle, QRectF(14, centre - 14, 28, 28), AppColors::error);
    Icons::paint(painter, AppIcon::chevronRight, QRectF(width() - 36, centre - 11, 22, 22), theme.textColor54());
    const qreal left = 54;
    const qreal available = qMax<qreal>(0, width() - left - 44);
    const QFont title = AppFonts::font(FontTokens::cardTitle);
    const QFont link = AppFonts::font(FontTokens::cardDetailMedium);
    painter.setFont(title);
    painter.setPen(theme.textColor());
    painter.drawText(QRectF(left, 10, available, 26), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(title).elidedText(m_title, Qt::ElideRight, available));
    painter.setFont(link);
    painter.setPen(theme.textColor54());
    painter.drawText(QRectF(left, 36, available, 20), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(link).elidedText(m_url, Qt::ElideRight, available));
}

VideosSheet::VideosSheet(const SyllabusNode& node, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("videosSheet"));
    auto* heading = new ThemedLabel(QStringLiteral("Videos: ") + OutsideText::cut(node.title(), OutsideText::lineChars));
    heading->setObjectName(QStringLiteral("videosHeading"));
    heading->setFont(AppFonts::font(FontTokens::sheetTitle));
    heading->setWordWrap(true);
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    for (const SyllabusVideo& video : node.videos()) {
        auto* card = new VideoCard(video);
        connect(card, &QAbstractButton::clicked, this, [this, video] { Q_EMIT chosen(video); });
        column->addWidget(card);
        m_cards.append(card);
    }
    column->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setWidget(list);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    list->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);
    layout->addWidget(heading);
    layout->addWidget(scroll, 1);
}

QSize VideosSheet::sizeHint() const
{
    return {560, 24 + 30 + 16 + int(m_cards.size()) * (cardHeight + 10) + 24 + 16};
}
