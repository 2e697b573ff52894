#pragma once

#include "core/async/result.h"
#include "core/async/task.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QRectF>
#include <QSizeF>

#include <memory>

class QPainter;
class QSvgRenderer;

// A decoded picture: a raster image or an SVG drawing, painted contain-fitted
// (proportions kept, as large as fits) and centred in any box.
class Picture {
public:
    Picture() = default;
    static Picture fromImage(QImage image);
    static Picture fromSvg(std::shared_ptr<QSvgRenderer> renderer);

    bool isNull() const { return m_image.isNull() && !m_svg; }
    bool isSvg() const { return bool(m_svg); }
    const QImage& image() const { return m_image; }
    // The picture's own size: the image's, or the drawing's width and height
    // (its view box when it gives none).
    QSizeF naturalSize() const;

    void paint(QPainter& painter, const QRectF& box) const;

    // Where a picture of `natural` size goes inside `box`: contain-fitted and
    // centred; an empty size gives an empty rectangle at the box's centre.
    static QRectF containRect(const QSizeF& natural, const QRectF& box);

    // Approximate memory held, in kilobytes (at least 1).
    int costKb() const;

private:
    friend class NetworkImageLoader;

    QImage m_image;
    std::shared_ptr<QSvgRenderer> m_svg;
    int m_svgBytes = 0;
};

using PictureResult = Result<Picture>;

// The one loader of fetched pictures (figures, option images, photos): fetches
// an address with a plain GET through the process-wide network access (stored
// files need no sign-in), decodes rasters with QImageReader and SVG with
// QSvgRenderer, and keeps decoded pictures in a memory cache bounded by size.
// Requests for an address already on its way share that one fetch; a failure
// is reported with a message and is not cached, so a later request tries again.
//
//     NetworkImageLoader::instance().load(url).then(this, [this](const PictureResult& r) { ... });
class NetworkImageLoader : public QObject {
    Q_OBJECT

public:
    static NetworkImageLoader& instance();

    explicit NetworkImageLoader(int cacheKb = defaultCacheKb, QObject* parent = nullptr);

    // Default bound of the cache: 64 MB of decoded pictures.
    static constexpr int defaultCacheKb = 64 * 1024;
    // A body larger than this is not read to the end: counted as it
    // arrives, however the server sends it, so no fetch holds more.
    static constexpr qint64 maxBodyBytes = 32 * 1024 * 1024;
    // A fetch that has not finished this long after it started fails,
    // whether the server went quiet or keeps sending a byte now and then.
    static constexpr int defaultDeadlineMs = 30000;

    // The picture at `url` (http or https), from the cache when it is there.
    Task<PictureResult> load(const QString& url);
    // The cached picture at `url`, or nullptr; never fetches.
    const Picture* cached(const QString& url) const;

    // SVG given as markup, rendered without any request.
    static PictureResult fromMarkup(const QByteArray& markup);
    // Decodes a fetched body: SVG when the content type names SVG or the body
    // reads as XML markup, a raster image otherwise.
    static PictureResult decode(const QByteArray& body, const QByteArray& contentType);

    // How many fetches have been started (each address once while in flight).
    int fetchCount() const { return m_fetchCount; }
    // Changes the deadline, and the largest body, of later fetches.
    void setDeadlineMs(int milliseconds) { m_deadlineMs = milliseconds; }
    void setMaxBodyBytes(qint64 bytes) { m_maxBodyBytes = bytes; }
    void clearCache();

private:
    void finish(const QString& url, const PictureResult& result);

    QCache<QString, Picture> m_cache;
    QHash<QString, Promise<PictureResult>> m_inFlight;
    int m_fetchCount = 0;
    int m_deadlineMs = defaultDeadlineMs;
    qint64 m_maxBodyBytes = maxBodyBytes;
};
