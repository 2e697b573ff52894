/*
 * Shows one stored slide picture in a rounded, tinted box. The constructor turns the stored path
 * into a server address: an empty or rejected address fails at once, and a cached picture is shown
 * at once. Otherwise the shared loader fetches the picture, and take records the outcome, repaints
 * and emits statusChanged. paintEvent crops the picture to fill the box, draws the fallback icon
 * on failure, and draws only the tint while loading.
 */
#include "presentation/features/admin/courses/slide_picture_view.h"

#include "core/config/build_settings.h"
#include "domain/stored_files.h"
#include "platform/environment.h"
#include "widgets/themed_label.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/metrics.h"

#include <QPainter>
#include <QPainterPath>
#include <QUrl>

SlidePictureView::SlidePictureView(const QString& storedPath, AppIcon fallback, QWidget* parent)
    : QWidget(parent), m_fallback(fallback), m_address(addressOf(storedPath))
{
    setObjectName(QStringLiteral("slidePicture"));
    if (m_address.isEmpty()) {
        m_status = Status::failed;
        return;
    }
    if (const Picture* cached = NetworkImageLoader::instance().cached(m_address)) {
        m_picture = *cached;
        m_status = Status::shown;
        return;
    }
    NetworkImageLoader::instance().load(m_address).then(this, [this](const PictureResult& result) { take(result); });
}

// Returns empty for an empty path or for an address that leaves the server's origin; the
// constructor treats either as failed.
QString SlidePictureView::addressOf(const QString& storedPath)
{
    if (storedPath.isEmpty())
        return {};
    const QString origin = Environment::instance().settings().serverOrigin();
    const QString address = StoredFiles::address(origin, storedPath);
    const QUrl url(address);
    const QUrl server(origin);
    // The stored path stays a path: whatever it holds, the address keeps the server's scheme, host and port.
    if (!url.isValid() || url.scheme() != server.scheme() || url.host() != server.host() || url.port() != server.port()
        || !url.userInfo().isEmpty())
        return {};
    return address;
}

void SlidePictureView::take(const PictureResult& result)
{
    // A result that succeeded but holds a null picture also counts as failed.
    if (result.ok() && !result.value().isNull()) {
        m_picture = result.value();
        m_status = Status::shown;
    } else {
        m_status = Status::failed;
    }
    update();
    Q_EMIT statusChanged();
}

void SlidePictureView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF box = rect();
    // The radius never exceeds a quarter of the shorter side: in a 20×20 box it is at most 5,
    // whatever Radius::sm is.
    const qreal radius = qMin<qreal>(Radius::sm, qMin(box.width(), box.height()) / 4);
    QPainterPath rounded;
    rounded.addRoundedRect(box, radius, radius);
    painter.setClipPath(rounded);
    painter.fillPath(rounded, withOpacity(AppColors::pink, 0.08));
    if (m_status == Status::shown) {
        // Cropped to fill: scaled until it covers the box, centred.
        const QSizeF natural = m_picture.naturalSize();
        if (natural.width() > 0 && natural.height() > 0) {
            // For a 200×100 box and a 400×400 picture, scale is max(0.5, 0.25) = 0.5, so the
            // picture is drawn 200×200, centred, with 50 clipped above and below.
            const qreal scale = qMax(box.width() / natural.width(), box.height() / natural.height());
            const QSizeF drawn = natural * scale;
            m_picture.paint(painter, QRectF(box.center() - QPointF(drawn.width() / 2, drawn.height() / 2), drawn));
        }
        return;
    }
    if (m_status == Status::failed) {
        // The icon takes 60% of the shorter side, capped at 48: a 100×60 box gives 36.
        const qreal side = qMin<qreal>(qMin(box.width(), box.height()) * 0.6, 48);
        Icons::paint(painter, m_fallback, QRectF(box.center() - QPointF(side / 2, side / 2), QSizeF(side, side)),
                     ThemedLabel::colorOf(TextTone::text54, this));
    }
}
