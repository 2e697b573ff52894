/*
 * Loads pictures by URL into `Picture` values, each a bitmap or a shared SVG renderer that paints
 * itself centred and aspect-fitted in a box. `load` answers from a URL-keyed cache whose entries
 * are costed in KB. It joins a fetch already under way for the same URL, or else starts an HTTP(S)
 * GET with a silence time-out, a whole-fetch deadline and a body size cap. When the reply
 * finishes, failures are sorted into messages and the body goes to `decode`, which chooses SVG or
 * bitmap reading. `finish` removes the in-flight entry, caches successes only and then completes
 * the promise.
 */
#include "widgets/network_image_loader.h"

#include "platform/environment.h"
#include "platform/reply_body.h"

#include <QBuffer>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QSvgRenderer>
#include <QTimer>
#include <QUrl>

namespace {

// Whether a body reads as XML markup: after white space and a byte-order
// mark, it opens with "<" and holds an <svg element.
bool looksLikeSvg(const QByteArray& body)
{
    // Only the first 4096 bytes are inspected, so a large body is not scanned whole.
    QByteArray head = body.left(4096);
    if (head.startsWith("\xEF\xBB\xBF"))
        head.remove(0, 3);
    head = head.trimmed();
    // Example: "  <?xml version='1.0'?><svg …" gives true; "<html>" with no "<svg" gives false.
    return head.startsWith('<') && head.contains("<svg");
}

} // namespace

Picture Picture::fromImage(QImage image)
{
    Picture picture;
    picture.m_image = std::move(image);
    return picture;
}

Picture Picture::fromSvg(std::shared_ptr<QSvgRenderer> renderer)
{
    Picture picture;
    picture.m_svg = std::move(renderer);
    return picture;
}

QSizeF Picture::naturalSize() const
{
    // An SVG uses its default size when both sides are positive, else its view box; a bitmap uses
    // its size divided by its device pixel ratio.
    if (m_svg) {
        const QSize size = m_svg->defaultSize();
        if (size.width() > 0 && size.height() > 0)
            return size;
        return m_svg->viewBoxF().size();
    }
    return m_image.deviceIndependentSize();
}

QRectF Picture::containRect(const QSizeF& natural, const QRectF& box)
{
    // A degenerate size or box gives an empty rectangle at the box centre, which `paint` then
    // skips.
    if (natural.width() <= 0 || natural.height() <= 0 || box.isEmpty())
        return QRectF(box.center(), QSizeF());
    // Example: natural 200×100 in a 100×100 box scales to 100×50, centred so it spans y 25 to 75.
    const QSizeF fitted = natural.scaled(box.size(), Qt::KeepAspectRatio);
    QRectF rect(QPointF(), fitted);
    rect.moveCenter(box.center());
    return rect;
}

void Picture::paint(QPainter& painter, const QRectF& box) const
{
    const QRectF target = containRect(naturalSize(), box);
    if (target.isEmpty())
        return;
    if (m_svg) {
        m_svg->render(&painter, target);
        return;
    }
    // save/restore keeps the smooth-scaling hint from leaking into the caller's painter.
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_image);
    painter.restore();
}

int Picture::costKb() const
{
    // An SVG costs four times its markup size, a bitmap its pixel bytes; never less than 1 KB.
    // Example: 300 bytes of markup give 1200 bytes, so 1 KB; a 100×100 ARGB32 image gives 40000
    // bytes, so 39 KB.
    const qint64 bytes = m_svg ? qint64(m_svgBytes) * 4 : m_image.sizeInBytes();
    return int(qMax<qint64>(1, bytes / 1024));
}

NetworkImageLoader& NetworkImageLoader::instance()
{
    // Created on first use and never deleted, so it lives until the process ends.
    static auto* loader = new NetworkImageLoader;
    return *loader;
}

// `cacheKb` goes to the cache, whose entries are costed by `costKb`.
NetworkImageLoader::NetworkImageLoader(int cacheKb, QObject* parent) : QObject(parent), m_cache(cacheKb) {}

const Picture* NetworkImageLoader::cached(const QString& url) const { return m_cache.object(url); }

void NetworkImageLoader::clearCache() { m_cache.clear(); }

PictureResult NetworkImageLoader::fromMarkup(const QByteArray& markup)
{
    auto renderer = std::make_shared<QSvgRenderer>();
    if (!renderer->load(markup) || !renderer->isValid())
        return PictureResult::failure(QStringLiteral("The drawing could not be read"));
    Picture picture = Picture::fromSvg(std::move(renderer));
    // Clamped so the size fits an int; `costKb` later multiplies it by four in 64-bit arithmetic.
    picture.m_svgBytes = int(qMin<qsizetype>(markup.size(), INT_MAX / 4));
    // A drawing with no default size and no view box is refused, since it could never be painted.
    if (picture.naturalSize().isEmpty())
        return PictureResult::failure(QStringLiteral("The drawing has no size"));
    return PictureResult::success(std::move(picture));
}

PictureResult NetworkImageLoader::decode(const QByteArray& body, const QByteArray& contentType)
{
    if (body.isEmpty())
        return PictureResult::failure(QStringLiteral("The picture is empty"));
    // Either the Content-Type names svg or the body itself looks like SVG markup.
    if (contentType.contains("svg") || looksLikeSvg(body)) {
        // An XML declaration must open the document: drop the white space
        // and byte-order mark some servers put before it.
        QByteArray markup = body;
        if (markup.startsWith("\xEF\xBB\xBF"))
            markup.remove(0, 3);
        qsizetype start = 0;
        // Skips leading white space so the markup starts at its first tag.
        while (start < markup.size() && QChar::isSpace(uchar(markup.at(start))))
            ++start;
        return fromMarkup(markup.mid(start));
    }

    QBuffer buffer;
    buffer.setData(body);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Auto-transform applies the image's orientation metadata, so photos come out upright.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return PictureResult::failure(QStringLiteral("The picture could not be read: %1").arg(reader.errorString()));
    return PictureResult::success(Picture::fromImage(std::move(image)));
}

Task<PictureResult> NetworkImageLoader::load(const QString& url)
{
    // A cache hit is answered at once with a copy of the cached picture, which stays valid if the
    // cache later evicts it.
    if (const Picture* picture = m_cache.object(url))
        return Task<PictureResult>::ready(PictureResult::success(*picture));
    // A second request for a URL being fetched shares that fetch rather than starting another.
    if (auto it = m_inFlight.find(url); it != m_inFlight.end()) {
        // Everyone who waited went away: the fetch goes on into the cache,
        // and its result goes to the new waiters.
        if (it->isAbandoned())
            *it = Promise<PictureResult>();
        return it->task();
    }

    Promise<PictureResult> promise;
    const QUrl address(url);
    const QString scheme = address.scheme();
    // A bad or non-HTTP(S) address fails at once: nothing enters m_inFlight or the cache, so the
    // next load tries again.
    if (!address.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        promise.finish(PictureResult::failure(QStringLiteral("Not a picture address: %1").arg(url)));
        return promise.task();
    }
    m_inFlight.insert(url, promise);
    // Counts network fetches actually started, not cache hits or joined waiters.
    ++m_fetchCount;

    QNetworkRequest request(address);
    request.setTransferTimeout(m_deadlineMs);
    QNetworkReply* reply = Environment::instance().network().get(request);
    ReplyBody* body = ReplyBody::collect(reply, m_maxBodyBytes);
    // The transfer time-out above fires only on silence; this one on the
    // whole fetch. Tied to the reply, so it goes with it.
    QTimer::singleShot(m_deadlineMs, reply, [reply] {
        if (reply->isRunning())
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, url, reply, body] {
        // Deferred, since this runs inside the reply's own finished signal.
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray received = body->take();
        // Checked first: an abort by the deadline timer leaves OperationCanceledError, and a body
        // over the cap is refused whatever the status.
        if (body->isTooLarge() || reply->error() == QNetworkReply::OperationCanceledError) {
            finish(url, PictureResult::failure(QStringLiteral("The picture is too large or took too long")));
            return;
        }
        // Status 0 (no HTTP status, as when the connection failed) falls through to the error
        // check; example: 404 gives "(HTTP 404)".
        if (status != 0 && (status < 200 || status > 299)) {
            finish(url, PictureResult::failure(QStringLiteral("The picture could not be loaded (HTTP %1)").arg(status)));
            return;
        }
        if (reply->error() != QNetworkReply::NoError) {
            finish(url, PictureResult::failure(QStringLiteral("The picture could not be loaded: %1").arg(reply->errorString())));
            return;
        }
        finish(url, decode(received, reply->header(QNetworkRequest::ContentTypeHeader).toByteArray()));
    });
    return promise.task();
}

void NetworkImageLoader::finish(const QString& url, const PictureResult& result)
{
    // Removed before the promise finishes, so a later load of the same URL finds the cache on
    // success or starts a new fetch on failure, never this finished one.
    const Promise<PictureResult> promise = m_inFlight.take(url);
    // Only successes are cached, so a failed URL is fetched again next time.
    if (result.ok())
        m_cache.insert(url, new Picture(result.value()), result.value().costKb());
    promise.finish(result);
}
