/*
 * Draws the logo from an SVG resource into pixmaps cached by logical size and device pixel ratio,
 * and paints the cached pixmap in a fixed square widget.
 */
#include "widgets/app_logo.h"

#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

AppLogo::AppLogo(int size, QWidget* parent) : QWidget(parent), m_size(size)
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TranslucentBackground);
}

QPixmap AppLogo::pixmap(int size, qreal devicePixelRatio)
{
    static QHash<QPair<int, int>, QPixmap> cache;
    // The ratio is keyed in hundredths, so 1.5 becomes 150, and size 48 at ratio 1.0 and at 2.0
    // get separate entries.
    const auto key = qMakePair(size, qRound(devicePixelRatio * 100));
    if (const auto found = cache.constFind(key); found != cache.cend())
        return *found;

    static QSvgRenderer renderer(QStringLiteral(":/images/logo.svg"));
    // The backing pixels are size times the ratio; setting the ratio makes the picture draw at
    // size logical pixels.
    QPixmap picture(QSize(size, size) * devicePixelRatio);
    picture.setDevicePixelRatio(devicePixelRatio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, size, size));
    painter.end();
    cache.insert(key, picture);
    return picture;
}

void AppLogo::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawPixmap(0, 0, pixmap(m_size, devicePixelRatioF()));
}
