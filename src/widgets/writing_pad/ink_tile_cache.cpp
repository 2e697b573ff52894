#include "widgets/writing_pad/ink_tile_cache.h"

#include "widgets/writing_pad/parallel_rows.h"

#include <QElapsedTimer>
#include <QHashFunctions>
#include <QPainter>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>

namespace {

// Rounds towards minus infinity, so that tiles left of and above the world
// origin are counted -1, -2, ...
int floorDiv(int value, int divisor)
{
    return value >= 0 ? value / divisor : -int((qint64(divisor) - 1 - value) / divisor);
}

// A world rectangle in zoomed space, grown by what the rasteriser may add
// around ink (the faded edge and the rounding of the line's box).
QRect zoomedArea(const QRectF& world, double zoom)
{
    const auto bound = [](double v) { return int(std::clamp(v, -1e9, 1e9)); };
    return QRect(QPoint(bound(std::floor(world.left() * zoom - 1.5)), bound(std::floor(world.top() * zoom - 1.5))),
                 QPoint(bound(std::ceil(world.right() * zoom + 1.5)), bound(std::ceil(world.bottom() * zoom + 1.5))));
}

// A zoomed rectangle at another zoom, `factor` times as large.
QRect scaledRect(const QRect& zoomed, double factor)
{
    return QRectF(QPointF(zoomed.topLeft()) * factor, QSizeF(zoomed.size()) * factor).toAlignedRect();
}

} // namespace

size_t InkTileCache::KeyHash::operator()(const Key& key) const
{
    return qHashMulti(0, std::bit_cast<quint64>(key.zoom), key.x, key.y);
}

InkTileCache::InkTileCache() : InkTileCache(Settings()) {}

InkTileCache::InkTileCache(const Settings& settings) : m_settings(settings)
{
    m_settings.tileSize = std::max(8, m_settings.tileSize);
}

InkTileCache::~InkTileCache() = default;

void InkTileCache::clear()
{
    m_tiles.clear();
    m_spare.clear();
    m_lines.clear();
    m_last.reset();
    m_extents.clear();
    m_finished = 0;
    m_revision = 0;
    m_synced = false;
    m_restZoom = 0;
    m_restView = {};
    m_restArea = {};
}

int InkTileCache::tileCount(double zoom) const
{
    return int(std::count_if(m_tiles.begin(), m_tiles.end(), [zoom](const auto& entry) { return entry.first.zoom == zoom; }));
}

qint64 InkTileCache::bytes() const
{
    qint64 total = 0;
    for (const auto& [key, tile] : m_tiles)
        total += tile.image.sizeInBytes();
    return total;
}

InkTileCache::Range InkTileCache::rangeOf(const QRect& zoomed) const
{
    if (zoomed.isEmpty())
        return {};
    const int size = m_settings.tileSize;
    return {floorDiv(zoomed.left(), size), floorDiv(zoomed.top(), size), floorDiv(zoomed.right(), size),
            floorDiv(zoomed.bottom(), size)};
}

QRect InkTileCache::tileRect(int x, int y) const
{
    const int size = m_settings.tileSize;
    return QRect(x * size, y * size, size, size);
}

QImage InkTileCache::takeImage()
{
    if (!m_spare.empty()) {
        QImage image = std::move(m_spare.back());
        m_spare.pop_back();
        return image;
    }
    return QImage(m_settings.tileSize, m_settings.tileSize, QImage::Format_ARGB32_Premultiplied);
}

// Images of tiles no longer kept serve new tiles, up to as many as a view
// needs: fresh memory costs more to touch the first time than a tile takes
// to draw.
void InkTileCache::recycle(QImage image)
{
    if (qsizetype(m_spare.size()) < m_spareWanted && !image.isNull())
        m_spare.push_back(std::move(image));
}

void InkTileCache::dropAll()
{
    for (auto& [key, tile] : m_tiles)
        recycle(std::move(tile.image));
    m_tiles.clear();
}

void InkTileCache::dropArea(const QRectF& world)
{
    for (auto it = m_tiles.begin(); it != m_tiles.end();) {
        if (rangeOf(zoomedArea(world, it->first.zoom)).contains(it->first.x, it->first.y)) {
            recycle(std::move(it->second.image));
            it = m_tiles.erase(it);
        } else {
            ++it;
        }
    }
}

// A line put on top of the finished ink is drawn onto the tiles it touches:
// the same pixels as drawing those tiles again with it.
void InkTileCache::addLine(const DrawnLine& line)
{
    const InkRasterizer::LineExtent extent = InkRasterizer::extentOf(line);
    if (extent.isEmpty)
        return;
    for (auto& [key, tile] : m_tiles) {
        const QRect box = InkRasterizer::deviceBox(extent, key.zoom);
        if (!rangeOf(box).contains(key.x, key.y))
            continue;
        const QRect rect = tileRect(key.x, key.y);
        InkRasterizer::paintLine(tile.image, key.zoom, QPointF(-rect.topLeft()), tile.image.rect(), line);
    }
}

void InkTileCache::rebuildExtents()
{
    m_extents.resize(size_t(m_finished));
    for (qsizetype i = 0; i < m_finished; ++i)
        m_extents[size_t(i)] = InkRasterizer::extentOf(*m_lines[i]);
}

void InkTileCache::sync(const DrawnLines& lines, qsizetype finishedCount, const InkChangeLog& changes)
{
    finishedCount = std::clamp<qsizetype>(finishedCount, 0, lines.size());
    const std::optional<QList<InkChangeLog::Change>> since =
        m_synced ? changes.since(m_revision) : std::nullopt;
    const qsizetype before = m_finished;
    bool onlyAdded = since.has_value();
    bool consistent = since.has_value();
    if (since) {
        DrawnLinePtr expectedLast = m_last;
        qsizetype expectedCount = m_finished;
        for (const InkChangeLog::Change& change : *since) {
            switch (change.kind) {
            case InkChangeLog::Change::Kind::lineAdded:
                addLine(*change.line);
                expectedLast = change.line;
                ++expectedCount;
                break;
            case InkChangeLog::Change::Kind::areaChanged:
                dropArea(change.area);
                onlyAdded = false;
                break;
            case InkChangeLog::Change::Kind::everything:
                dropAll();
                onlyAdded = false;
                break;
            }
        }
        // Lines added or taken away without a record would leave tiles
        // behind: check what can be checked.
        if (onlyAdded)
            consistent = finishedCount == expectedCount
                && (finishedCount == 0 || lines[finishedCount - 1] == expectedLast);
    }
    if (!consistent)
        dropAll();
    m_lines = lines;
    m_finished = finishedCount;
    m_last = finishedCount > 0 ? lines[finishedCount - 1] : nullptr;
    m_revision = changes.revision();
    m_synced = true;
    if (consistent && onlyAdded && before <= finishedCount) {
        m_extents.resize(size_t(finishedCount));
        for (qsizetype i = before; i < finishedCount; ++i)
            m_extents[size_t(i)] = InkRasterizer::extentOf(*lines[i]);
    } else {
        rebuildExtents();
    }
}

// Renders `tiles` of `zoom` from the finished ink: the first `mustCount`
// whatever the time, the others while `budgetMs` allows (at least one;
// a negative budget renders all).
void InkTileCache::render(double zoom, const std::vector<QPoint>& tiles, qsizetype mustCount, double budgetMs)
{
    if (tiles.empty())
        return;
    const qsizetype count = qsizetype(tiles.size());

    // Each tile's lines, in order: those whose box meets the tile.
    Range bounds{tiles.front().x(), tiles.front().y(), tiles.front().x(), tiles.front().y()};
    for (const QPoint& tile : tiles) {
        bounds.left = std::min(bounds.left, tile.x());
        bounds.right = std::max(bounds.right, tile.x());
        bounds.top = std::min(bounds.top, tile.y());
        bounds.bottom = std::max(bounds.bottom, tile.y());
    }
    const int columns = bounds.right - bounds.left + 1;
    std::vector<int> slot(size_t(columns) * size_t(bounds.bottom - bounds.top + 1), -1);
    for (qsizetype i = 0; i < count; ++i)
        slot[size_t(tiles[size_t(i)].y() - bounds.top) * size_t(columns) + size_t(tiles[size_t(i)].x() - bounds.left)] = int(i);
    std::vector<std::vector<const DrawnLine*>> linesOf(tiles.size());
    for (qsizetype i = 0; i < m_finished; ++i) {
        const Range reach = rangeOf(InkRasterizer::deviceBox(m_extents[size_t(i)], zoom));
        const int left = std::max(reach.left, bounds.left), right = std::min(reach.right, bounds.right);
        const int top = std::max(reach.top, bounds.top), bottom = std::min(reach.bottom, bounds.bottom);
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                const int index = slot[size_t(y - bounds.top) * size_t(columns) + size_t(x - bounds.left)];
                if (index >= 0)
                    linesOf[size_t(index)].push_back(m_lines[i].get());
            }
        }
    }

    std::vector<QImage> images(tiles.size());
    for (QImage& image : images)
        image = takeImage();
    std::vector<char> done(tiles.size(), 0);
    QElapsedTimer clock;
    clock.start();
    // Tiles are shared out among threads, one each at a time, unless one
    // tile takes so long that the budget needs them drawn one after another,
    // each by all threads.
    const int threads = QThread::idealThreadCount();
    const bool tilePerThread = count > 1 && threads > 1 && (budgetMs < 0 || m_tileCostMs * 2 < budgetMs);
    // How long the next tile takes: alone on a thread, or shared out.
    const double estimate = tilePerThread ? m_tileCostMs : m_tileCostMs / threads;
    const auto affordable = [&](qsizetype i) {
        return i == 0 || i < mustCount || budgetMs < 0 || double(clock.nsecsElapsed()) / 1e6 + estimate <= budgetMs;
    };
    const auto renderOne = [&](qsizetype i, int threadCount) {
        const QRect rect = tileRect(tiles[size_t(i)].x(), tiles[size_t(i)].y());
        QImage& image = images[size_t(i)];
        InkRasterizer::paintLines(image, zoom, QPointF(-rect.topLeft()), image.rect(), linesOf[size_t(i)], true, threadCount);
        done[size_t(i)] = 1;
    };

    std::atomic<qsizetype> next{0};
    std::atomic<qint64> busyNs{0};   // as if on one thread
    if (tilePerThread) {
        // A tile per thread at a time: the workers draw on their own.
        ParallelRows::together(int(std::min<qsizetype>(threads, count)), [&] {
            for (qsizetype i = next++; i < count && affordable(i); i = next++) {
                QElapsedTimer own;
                own.start();
                renderOne(i, 1);
                busyNs += own.nsecsElapsed();
            }
        });
    } else {
        for (qsizetype i = 0; i < count && affordable(i); ++i) {
            QElapsedTimer own;
            own.start();
            renderOne(i, threads);
            busyNs += own.nsecsElapsed() * threads;
        }
    }

    qsizetype rendered = 0;
    for (qsizetype i = 0; i < count; ++i) {
        if (!done[size_t(i)]) {
            recycle(std::move(images[size_t(i)]));
            continue;
        }
        ++rendered;
        ++m_rendered;
        m_tiles[Key{zoom, tiles[size_t(i)].x(), tiles[size_t(i)].y()}] = Tile{std::move(images[size_t(i)]), m_frame};
    }
    // What one tile costs on one thread, for the next budget.
    if (rendered > 0)
        m_tileCostMs = 0.5 * m_tileCostMs + 0.5 * double(busyNs) / 1e6 / double(rendered);
}

// The tiles of `range` at `zoom` not kept; those kept are marked as needed
// by this frame.
std::vector<QPoint> InkTileCache::lacking(double zoom, const Range& range)
{
    std::vector<QPoint> missing;
    for (int y = range.top; y <= range.bottom; ++y) {
        for (int x = range.left; x <= range.right; ++x) {
            const auto found = m_tiles.find(Key{zoom, x, y});
            if (found == m_tiles.end())
                missing.emplace_back(x, y);
            else
                found->second.used = m_frame;
        }
    }
    return missing;
}

void InkTileCache::ensure(double zoom, const Range& range)
{
    const std::vector<QPoint> missing = lacking(zoom, range);
    render(zoom, missing, qsizetype(missing.size()), -1);
}

void InkTileCache::sortFromTheMiddle(std::vector<QPoint>& tiles, const QPointF& middle) const
{
    const auto distance = [&](const QPoint& tile) {
        const QPointF d = QRectF(tileRect(tile.x(), tile.y())).center() - middle;
        return d.x() * d.x() + d.y() * d.y();
    };
    std::stable_sort(tiles.begin(), tiles.end(), [&](const QPoint& a, const QPoint& b) { return distance(a) < distance(b); });
}

// Renders `tiles` of `zoom` nearest `middle` first, within the frame's
// budget; true when some are left.
bool InkTileCache::renderFromTheMiddle(double zoom, std::vector<QPoint> tiles, const QPointF& middle)
{
    if (tiles.empty())
        return false;
    sortFromTheMiddle(tiles, middle);
    render(zoom, tiles, 0, m_settings.renderBudgetMs);
    return std::any_of(tiles.begin(), tiles.end(),
                       [&](const QPoint& tile) { return m_tiles.count(Key{zoom, tile.x(), tile.y()}) == 0; });
}

// Whether tiles of `zoom` hold every pixel of the zoomed rectangle.
bool InkTileCache::covers(double zoom, const QRect& zoomed) const
{
    const Range range = rangeOf(zoomed);
    for (int y = range.top; y <= range.bottom; ++y) {
        for (int x = range.left; x <= range.right; ++x) {
            if (m_tiles.find(Key{zoom, x, y}) == m_tiles.end())
                return false;
        }
    }
    return true;
}

InkTileCache::Drawn InkTileCache::draw(QPainter& painter, qreal dpr, const View& view, const QRect& pixels,
                                       const QRect& area, bool pinching)
{
    ++m_frame;
    const QRect zoomed = pixels.translated(-view.origin);
    const Range range = rangeOf(zoomed);
    std::vector<QPoint> missing = lacking(view.zoom, range);

    // The zoom last shown in full stands in, scaled, while this one is
    // incomplete. Under a pinch only that zoom is rendered, where it lacks
    // tiles; once it would take far more tiles than the view, the zoom of
    // this frame takes its place. Either way tiles are rendered from the
    // middle out while the frame's time allows, and those not yet rendered
    // are left out for a frame or two. Without a zoom to stand in (a pan),
    // every tile is rendered at once.
    double standIn = m_restZoom > 0 && m_restZoom != view.zoom ? m_restZoom : 0;
    if (standIn > 0 && pinching && rangeOf(scaledRect(zoomed, standIn / view.zoom)).count()
            > 4 * std::max<qsizetype>(range.count(), 16)) {
        m_restZoom = view.zoom;
        standIn = 0;
    }
    const double toOld = standIn > 0 ? standIn / view.zoom : 0;
    bool moreToDraw = false;
    if (!missing.empty() && standIn > 0 && pinching) {
        const QRect old = scaledRect(zoomed, toOld);
        moreToDraw = renderFromTheMiddle(standIn, lacking(standIn, rangeOf(old)), QRectF(old).center());
    } else if (!missing.empty() && (standIn > 0 || pinching)) {
        // First the tiles nothing stands in for.
        const auto uncovered = [&](const QPoint& tile) {
            return standIn <= 0 || !covers(standIn, scaledRect(tileRect(tile.x(), tile.y()), toOld));
        };
        std::vector<QPoint> order = missing;
        const auto split = std::stable_partition(order.begin(), order.end(), uncovered);
        std::vector<QPoint> first(order.begin(), split), then(split, order.end());
        const QPointF middle = QRectF(zoomed).center();
        sortFromTheMiddle(first, middle);
        sortFromTheMiddle(then, middle);
        first.insert(first.end(), then.begin(), then.end());
        render(view.zoom, first, 0, m_settings.renderBudgetMs);
    } else if (!missing.empty()) {
        render(view.zoom, missing, qsizetype(missing.size()), -1);
    }
    std::erase_if(missing, [&](const QPoint& tile) { return m_tiles.count(Key{view.zoom, tile.x(), tile.y()}) > 0; });
    if (!pinching)
        moreToDraw = !missing.empty();

    // The tiles of this zoom, each at its whole-pixel place.
    for (int y = range.top; y <= range.bottom; ++y) {
        for (int x = range.left; x <= range.right; ++x) {
            const auto found = m_tiles.find(Key{view.zoom, x, y});
            if (found == m_tiles.end())
                continue;
            const QRect placed = tileRect(x, y).translated(view.origin);
            const QRect part = placed & pixels;
            QImage& image = found->second.image;
            if (image.devicePixelRatio() != dpr)
                image.setDevicePixelRatio(dpr);
            painter.drawImage(QPointF(part.topLeft()) / dpr, image, QRectF(part.translated(-placed.topLeft())));
        }
    }

    // The old zoom, scaled, where this one has no tiles yet: each old tile
    // in the parts of the missing tiles it covers. (Without smoothing: it
    // is there for a few frames, and smoothing takes twice as long.)
    if (!missing.empty() && standIn > 0) {
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        const double toNew = view.zoom / standIn;
        const int size = m_settings.tileSize;
        std::vector<QRect> holes;
        for (const QPoint& tile : missing)
            holes.push_back(tileRect(tile.x(), tile.y()).translated(view.origin) & pixels);
        const Range oldRange = rangeOf(scaledRect(zoomed, toOld));
        for (int y = oldRange.top; y <= oldRange.bottom; ++y) {
            for (int x = oldRange.left; x <= oldRange.right; ++x) {
                const auto found = m_tiles.find(Key{standIn, x, y});
                if (found == m_tiles.end())
                    continue;
                found->second.used = m_frame;
                const QRectF target(QPointF(x * size * toNew + view.origin.x(), y * size * toNew + view.origin.y()),
                                    QSizeF(size * toNew, size * toNew));
                for (const QRect& hole : holes) {
                    const QRectF part = target & QRectF(hole);
                    if (part.isEmpty())
                        continue;
                    const QRectF source((part.topLeft() - target.topLeft()) / toNew, part.size() / toNew);
                    painter.drawImage(QRectF(part.topLeft() / dpr, part.size() / dpr), found->second.image, source);
                }
            }
        }
        painter.restore();
    }

    if (missing.empty() && pixels.contains(area)) {
        m_restZoom = view.zoom;
        m_restView = view;
        m_restArea = area;
    }
    trim();
    return {missing.empty(), moreToDraw};
}

void InkTileCache::copyTo(QImage& layer, const View& view, const QRect& pixels)
{
    ++m_frame;
    const QRect zoomed = pixels.translated(-view.origin);
    const Range range = rangeOf(zoomed);
    ensure(view.zoom, range);
    uchar* const bits = layer.bits();
    const qsizetype bytesPerLine = layer.bytesPerLine();
    for (int y = range.top; y <= range.bottom; ++y) {
        for (int x = range.left; x <= range.right; ++x) {
            const QRect rect = tileRect(x, y);
            const QRect part = rect & zoomed;
            const QImage& image = m_tiles.at(Key{view.zoom, x, y}).image;
            for (int row = part.top(); row <= part.bottom(); ++row) {
                const uchar* from = image.constScanLine(row - rect.top()) + qsizetype(part.left() - rect.left()) * 4;
                uchar* to = bits + qsizetype(row - zoomed.top()) * bytesPerLine + qsizetype(part.left() - zoomed.left()) * 4;
                std::memcpy(to, from, size_t(part.width()) * 4);
            }
        }
    }
    trim();
}

bool InkTileCache::prefetch(const View& view, double budgetMs)
{
    if (!m_synced || m_restZoom <= 0 || !(view == m_restView) || m_restArea.isEmpty())
        return false;
    const Range inner = rangeOf(m_restArea.translated(-m_restView.origin));
    const Range ring{inner.left - 1, inner.top - 1, inner.right + 1, inner.bottom + 1};
    std::vector<QPoint> missing;
    for (int y = ring.top; y <= ring.bottom; ++y) {
        for (int x = ring.left; x <= ring.right; ++x) {
            if (!inner.contains(x, y) && m_tiles.find(Key{m_restZoom, x, y}) == m_tiles.end())
                missing.emplace_back(x, y);
        }
    }
    if (!missing.empty()) {
        render(m_restZoom, missing, 0, budgetMs);
        std::erase_if(missing, [&](const QPoint& tile) { return m_tiles.count(Key{m_restZoom, tile.x(), tile.y()}) > 0; });
        trim();
        return true;
    }
    // Then memory for a view's tiles at another zoom, touched once.
    m_spareWanted = inner.count();
    QElapsedTimer clock;
    clock.start();
    while (qsizetype(m_spare.size()) < m_spareWanted) {
        QImage image(m_settings.tileSize, m_settings.tileSize, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        m_spare.push_back(std::move(image));
        if (double(clock.nsecsElapsed()) / 1e6 >= budgetMs)
            return qsizetype(m_spare.size()) < m_spareWanted;
    }
    return false;
}

// Least recently used first, never a tile the current frame needs.
void InkTileCache::trim()
{
    qint64 total = bytes();
    if (total <= m_settings.memoryLimit)
        return;
    std::vector<std::pair<quint64, Key>> candidates;
    for (const auto& [key, tile] : m_tiles) {
        if (tile.used < m_frame)
            candidates.emplace_back(tile.used, key);
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [used, key] : candidates) {
        if (total <= m_settings.memoryLimit)
            break;
        const auto found = m_tiles.find(key);
        total -= found->second.image.sizeInBytes();
        recycle(std::move(found->second.image));
        m_tiles.erase(found);
    }
}
