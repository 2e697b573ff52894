#include "widgets/card.h"

#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"
#include "widgets/theme/theme_tokens.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPixmapCache>

namespace {

// A card's plain fill, the costly part of its painting, drawn once per size,
// colour and pixel ratio and kept: alone over transparency, so that laying it
// over what lies behind gives the very pixels of filling there. The glass
// sheen and the edge are drawn each time (neither blends back exactly from
// transparency: the sheen's gradient is blended at another precision, and
// the edge's corners overlap themselves).
constexpr qsizetype largestKeptPixels = 1024 * 1024;

QRectF frameOf(QSizeF size) { return QRectF(QPointF(0, 0), size).adjusted(0.5, 0.5, -0.5, -0.5); }

void fillFrame(QPainter& painter, const QRectF& area, const QBrush& brush)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(brush);
    painter.drawRoundedRect(area, Card::radius, Card::radius);
}

QLinearGradient sheenOf(const QRectF& area, const ThemeContextExtension& theme)
{
    QLinearGradient sheen(area.topLeft(), area.bottomLeft());
    sheen.setColorAt(0, ThemeTokens::cardSheenTop(theme));
    sheen.setColorAt(1, ThemeTokens::cardSheenBottom(theme));
    return sheen;
}

// The fill `colour` of a card of `size` alone, drawn once and kept; a null
// pixmap when it would be too large to keep.
QPixmap keptFill(QSize size, qreal ratio, const QString& key, const QColor& colour)
{
    const QSize pixels = size * ratio;
    if (qsizetype(pixels.width()) * pixels.height() > largestKeptPixels)
        return {};
    QPixmap fill;
    if (QPixmapCache::find(key, &fill))
        return fill;
    fill = QPixmap(pixels);
    fill.setDevicePixelRatio(ratio);
    fill.fill(Qt::transparent);
    {
        QPainter painter(&fill);
        painter.setRenderHint(QPainter::Antialiasing);
        fillFrame(painter, frameOf(size), colour);
    }
    QPixmapCache::insert(key, fill);
    return fill;
}

} // namespace

Card::Card(Fill fill, QWidget* parent) : QWidget(parent), m_fill(fill) {}

void Card::paintEvent(QPaintEvent* event)
{
    const ThemeContextExtension theme(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = frameOf(size());
    const qreal ratio = devicePixelRatioF();
    // Kept fills only where they land on whole device pixels unscaled.
    const bool keeps = ratio == qRound(ratio) && painter.transform().type() <= QTransform::TxTranslate;
    QColor fill;
    if (m_fill == Fill::surface) {
        fill = ThemeTokens::cardSurface(theme);
    } else {
        fillFrame(painter, area, sheenOf(area, theme));
        fill = theme.glassBg();
    }
    const QString key = QStringLiteral("card:%1x%2@%3:%4").arg(width()).arg(height()).arg(ratio).arg(fill.rgba(), 8, 16, QLatin1Char('0'));
    if (const QPixmap kept = keeps ? keptFill(size(), ratio, key, fill) : QPixmap(); !kept.isNull())
        painter.drawPixmap(0, 0, kept);
    else
        fillFrame(painter, area, fill);
    painter.setPen(QPen(theme.glassBorder(), 1));
    painter.setBrush(Qt::NoBrush);
    // The edge is stroked once for each rectangle of what is repainted, clipped
    // to it: the raster engine strokes a thin line clipped to a rectangle many
    // times faster than one clipped to the widget's repainted region alone,
    // and gives the very same pixels.
    for (const QRect& part : event->region()) {
        painter.setClipRect(part);
        painter.drawRoundedRect(area, radius, radius);
    }
}
