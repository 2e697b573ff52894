#include "widgets/icons.h"

#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>
#include <QtMath>

#include <memory>

namespace {

// The file of each icon, in the order of AppIcon.
constexpr const char* files[] = {
#define KORVANI_ICON_FILE(name, file) file,
    KORVANI_ICONS(KORVANI_ICON_FILE, KORVANI_ICON_FILE)
#undef KORVANI_ICON_FILE
};

// The parsed SVG of each icon drawn so far; none is read before it is drawn.
QSvgRenderer* renderer(AppIcon icon)
{
    static QHash<int, std::shared_ptr<QSvgRenderer>> loaded;
    std::shared_ptr<QSvgRenderer>& slot = loaded[int(icon)];
    if (!slot)
        slot = std::make_shared<QSvgRenderer>(Icons::resourcePath(icon));
    return slot->isValid() ? slot.get() : nullptr;
}

// The icon `pixels` device pixels square, its shape filled with `color`.
QPixmap tinted(AppIcon icon, int pixels, const QColor& color, qreal devicePixelRatio)
{
    const QString key = QStringLiteral("korvani-icon/%1/%2/%3/%4")
                            .arg(int(icon))
                            .arg(pixels)
                            .arg(quint64(color.rgba64()), 16, 16, QLatin1Char('0'))
                            .arg(devicePixelRatio);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached))
        return cached;
    QSvgRenderer* svg = renderer(icon);
    if (!svg || pixels <= 0)
        return {};
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg->render(&painter, QRectF(0, 0, pixels, pixels));
    // The shape keeps its coverage and takes the colour.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    painter.end();
    cached = QPixmap::fromImage(std::move(image));
    cached.setDevicePixelRatio(devicePixelRatio);
    QPixmapCache::insert(key, cached);
    return cached;
}

} // namespace

namespace Icons {

QList<AppIcon> all()
{
    QList<AppIcon> icons;
    for (int i = 0; i < int(std::size(files)); ++i)
        icons.append(AppIcon(i));
    return icons;
}

QString resourcePath(AppIcon icon)
{
    return QStringLiteral(":/icons/%1.svg").arg(QLatin1String(files[int(icon)]));
}

QPixmap pixmap(AppIcon icon, qreal size, const QColor& color, qreal devicePixelRatio)
{
    return tinted(icon, qRound(size * devicePixelRatio), color, devicePixelRatio);
}

void paint(QPainter& painter, AppIcon icon, const QRectF& box, const QColor& color)
{
    const qreal side = qMin(box.width(), box.height());
    if (side <= 0 || !color.isValid())
        return;
    // Drawn at the pixels the square covers on the device, scale included.
    const QTransform& transform = painter.worldTransform();
    const qreal scale = std::sqrt(qAbs(transform.determinant()));
    const qreal deviceRatio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const qreal ratio = qMax<qreal>(deviceRatio * scale, 0.01);
    const QPixmap picture = pixmap(icon, side, color, ratio);
    if (picture.isNull())
        return;
    const QRectF square(box.center() - QPointF(side, side) / 2, QSizeF(side, side));
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(square, picture, QRectF(picture.rect()));
    painter.restore();
}

} // namespace Icons
