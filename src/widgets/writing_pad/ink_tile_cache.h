#pragma once

#include "widgets/writing_pad/ink_change_log.h"
#include "widgets/writing_pad/ink_rasterizer.h"
#include "widgets/writing_pad/pad_model.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <unordered_map>
#include <vector>

class QPainter;

// The finished ink of the writing pad (see InkChangeLog), kept as tiles so
// that a repaint draws what it has and renders only what it lacks.
//
// A tile is a square of device pixels on a grid in zoomed space, where
// device pixel = world point * zoom before the view's offset; each zoom has
// its grid, and tiles are found by (zoom, column, row), columns and rows
// counted from the world origin in both directions. The view's offset is
// kept to whole device pixels, so a tile is drawn at a whole-pixel position
// and its pixels are exactly those a drawing of the whole area gives.
//
// A pan renders the tiles it uncovers at once (usually drawn ahead in idle
// time already). While the zoom changes under a pinch, the tiles of the
// zoom last shown in full are drawn scaled, rendered where they are lacking;
// when it settles, tiles of the new zoom are rendered from the middle out,
// as many as a frame's time budget allows, the old ones standing in for the
// rest until they are done. Tiles least recently used go first once the
// tiles take more memory than allowed; those on screen never do.
//
// Tiles are rendered on several threads, a tile per thread; each tile's
// lines are those whose box meets it, in order.
class InkTileCache {
public:
    struct Settings {
        int tileSize = 256;                      // device pixels
        qint64 memoryLimit = qint64(96) << 20;   // bytes, tiles on screen and a view's spare memory aside
        double renderBudgetMs = 8;               // per frame, for tiles while the zoom changes or settles
    };

    // How the ink is shown: device pixel = world point * zoom + origin.
    struct View {
        double zoom = 1;
        QPoint origin;
        bool operator==(const View&) const = default;
    };

    InkTileCache();
    explicit InkTileCache(const Settings& settings);
    ~InkTileCache();
    InkTileCache(const InkTileCache&) = delete;
    InkTileCache& operator=(const InkTileCache&) = delete;
    InkTileCache(InkTileCache&&) = default;
    InkTileCache& operator=(InkTileCache&&) = default;

    const Settings& settings() const { return m_settings; }
    void clear();

    // Brings the tiles up to date with the finished ink: the first
    // `finishedCount` of `lines`, changed as `changes` tells since the last
    // time. A change the log does not tell (lines added or taken away
    // without a record) drops every tile.
    void sync(const DrawnLines& lines, qsizetype finishedCount, const InkChangeLog& changes);

    // What a frame drew.
    struct Drawn {
        bool exact = true;        // every pixel from tiles of the view's own zoom: a fresh drawing's pixels
        bool moreToDraw = false;  // another frame would draw more of them
    };

    // Draws the finished ink of the device pixels `pixels` (of an area
    // `area`, both in the painter's device pixels) onto `painter`, whose
    // device has `dpr` device pixels per logical pixel and whose transform
    // is at most a translation by whole pixels. With `pinching`, the zoom is
    // on its way somewhere and no tile of it is rendered. While the zoom
    // settles, tiles not yet rendered and not stood in for are left out.
    Drawn draw(QPainter& painter, qreal dpr, const View& view, const QRect& pixels, const QRect& area,
               bool pinching);

    // The finished ink of the device pixels `pixels` into `layer`, whose
    // pixel (0, 0) is pixels.topLeft(); every tile it needs is rendered.
    void copyTo(QImage& layer, const View& view, const QRect& pixels);

    // Renders, for up to `budgetMs`, the tiles just beyond the area of the
    // last frame drawn in full at rest, if that frame showed `view`, so that
    // a pan finds them ready; then readies the memory for a view's worth of
    // tiles at another zoom. Returns true while some work remains.
    bool prefetch(const View& view, double budgetMs);

    // For the tests and the benchmark.
    int tileCount() const { return int(m_tiles.size()); }
    quint64 tilesRendered() const { return m_rendered; }   // since the cache was made
    int tileCount(double zoom) const;
    qint64 bytes() const;

private:
    struct Key {
        double zoom = 0;
        int x = 0;
        int y = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };
    struct Tile {
        QImage image;
        quint64 used = 0;   // frame that last needed it
    };
    // A range of tiles of one zoom, inclusive.
    struct Range {
        int left = 0, top = 0, right = -1, bottom = -1;
        bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
        qsizetype count() const { return right < left || bottom < top ? 0 : qsizetype(right - left + 1) * (bottom - top + 1); }
    };

    Range rangeOf(const QRect& zoomed) const;
    QRect tileRect(int x, int y) const;   // zoomed space
    void dropAll();
    void dropArea(const QRectF& world);
    void addLine(const DrawnLine& line);
    void rebuildExtents();
    QImage takeImage();
    void recycle(QImage image);
    void render(double zoom, const std::vector<QPoint>& tiles, qsizetype mustCount, double budgetMs);
    std::vector<QPoint> lacking(double zoom, const Range& range);
    void ensure(double zoom, const Range& range);
    void sortFromTheMiddle(std::vector<QPoint>& tiles, const QPointF& middle) const;
    bool renderFromTheMiddle(double zoom, std::vector<QPoint> tiles, const QPointF& middle);
    bool covers(double zoom, const QRect& zoomed) const;
    void trim();

    Settings m_settings;
    std::unordered_map<Key, Tile, KeyHash> m_tiles;
    std::vector<QImage> m_spare;     // images for new tiles
    qsizetype m_spareWanted = 64;
    quint64 m_frame = 0;

    // The finished ink the tiles hold.
    DrawnLines m_lines;
    qsizetype m_finished = 0;
    DrawnLinePtr m_last;             // the newest finished line
    std::vector<InkRasterizer::LineExtent> m_extents;
    quint64 m_revision = 0;
    bool m_synced = false;

    // The last frame drawn in full from tiles of its own zoom, and its area.
    double m_restZoom = 0;
    View m_restView;
    QRect m_restArea;
    double m_tileCostMs = 1;         // a running estimate of one tile's rendering
    quint64 m_rendered = 0;
};
