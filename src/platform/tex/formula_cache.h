#pragma once

#include "platform/tex/tex_typesetter.h"

#include <QCache>
#include <QPixmap>
#include <QString>

class QPainter;

// Finished formulas and their drawings, so that a long list of texts with
// math lays each formula out once and repaints it with a blit.
//
// Two bounded caches, both least recently used first out:
//   - typeset results (parse errors too) by source and everything that
//     changes the look (size, colour, weight, style);
//   - painted pixmaps of those formulas per device pixel ratio, bounded by
//     their bytes.
// For the UI thread only (it holds QPixmaps).
namespace Tex {

struct FormulaKey {
    QString source;
    FormulaStyle style;

    bool operator==(const FormulaKey&) const = default;
};

size_t qHash(const FormulaKey& key, size_t seed = 0) noexcept;

class FormulaCache {
public:
    static constexpr int defaultMaxFormulas = 2000;
    static constexpr qint64 defaultMaxPixmapBytes = 32 * 1024 * 1024;

    explicit FormulaCache(int maxFormulas = defaultMaxFormulas, qint64 maxPixmapBytes = defaultMaxPixmapBytes);

    // The cache the views of the application share.
    static FormulaCache& instance();

    // The typeset formula or the parse error for `key`, laid out on a miss.
    TypesetResult typeset(const FormulaKey& key);

    // Paints `formula` (the one typeset for `key`) with its baseline's left
    // end at `baselineOrigin`, from a pixmap at the painter's device pixel
    // ratio that is drawn on first use. The origin is rounded to whole
    // device pixels so the blit is exact. A formula whose pixmap would take
    // more than a quarter of the pixmap budget is painted directly.
    void paint(QPainter& painter, const FormulaKey& key, const Formula& formula, const QPointF& baselineOrigin);

    void clear();
    void clearPixmaps();

    int formulaCount() const { return int(m_formulas.count()); }
    int pixmapCount() const { return int(m_pixmaps.count()); }
    qint64 pixmapBytes() const { return m_pixmaps.totalCost(); }
    int typesetCalls() const { return m_typesetCalls; }   // misses that ran the typesetter
    int pixmapDraws() const { return m_pixmapDraws; }     // misses that drew a pixmap

    // The room left around a formula's box in its pixmap, for ink that
    // overhangs the box (italic letters, emboldening).
    static int inkMargin(const FormulaStyle& style);

private:
    struct PixmapKey {
        FormulaKey formula;
        qreal devicePixelRatio = 1;
        bool operator==(const PixmapKey&) const = default;
    };
    friend size_t qHash(const PixmapKey& key, size_t seed) noexcept
    {
        return qHashMulti(seed, key.formula, key.devicePixelRatio);
    }
    struct Drawing {
        QPixmap pixmap;
        int ascent = 0;  // whole logical pixels from the pixmap's top to the baseline
    };

    QCache<FormulaKey, TypesetResult> m_formulas;
    QCache<PixmapKey, Drawing> m_pixmaps;
    qint64 m_maxPixmapBytes;
    int m_typesetCalls = 0;
    int m_pixmapDraws = 0;
};

} // namespace Tex
