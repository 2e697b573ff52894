/*
 * Loads a bundled OpenType math font and two text fonts once per process, parses the font's MATH
 * table into per-glyph lookups, and serves glyph metrics scaled to a pixel size. MathTableReader
 * walks the big-endian table with bounds checks and fills a MathTable. MathFont::Data holds the
 * bytes, raw fonts sized to font units, that table, hmtx advances and lazily measured ink boxes.
 * Each MathFont shares one Data and converts font units to pixels with m_scale. shared() loads
 * Data only once a QGuiApplication exists, and a post routine drops it when the application ends.
 * Stretchy glyphs come from size variants or from layoutAssembly, which picks extender repeats and
 * the overlap between parts.
 */
#include "platform/tex/math_font.h"

#include "platform/tex/script_glyphs.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMutex>
#include <QTransform>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <utility>

namespace Tex {

namespace {

// It lies outside the qint16 range the table values are read from, so it can never clash with a
// real attachment.
constexpr qint32 NoTopAccent = std::numeric_limits<qint32>::min();

const QString MathFontFile = QStringLiteral(":/fonts/math/latinmodern-math.otf");
const QString TextFontFiles[2] = {QStringLiteral(":/fonts/math/lmroman10-regular.otf"),
                                  QStringLiteral(":/fonts/math/lmroman10-bold.otf")};

// The MathValueRecords of the MathConstants table sit between four 16-bit
// values and the last percentage.
constexpr int LeadingPlainConstants = 4;
// Every constant after the four plain ones except the final percentage is a MathValueRecord.
constexpr int ValueRecordConstants = MathConstantCount - LeadingPlainConstants - 1;
// Plain constants take 2 bytes each and value records take 4 (a value plus a device offset). With
// 56 constants this is 4*2 + 51*4 + 2 = 214 bytes.
constexpr int MathConstantsSize = LeadingPlainConstants * 2 + ValueRecordConstants * 4 + 2;

template <typename T>
const T* entryOf(const std::vector<qint32>& index, const std::vector<T>& items, quint32 glyph)
{
    // The index maps a glyph to a position in `items`. Negative entries, and glyphs past the
    // index's end, mean the glyph has no entry, and the result is null.
    if (glyph >= index.size() || index[glyph] < 0)
        return nullptr;
    return &items[size_t(index[glyph])];
}

} // namespace

// MathFont::constant returns these three unscaled because they are percentages, not font units.
bool isPercentConstant(MathConstant constant)
{
    return constant == MathConstant::ScriptPercentScaleDown || constant == MathConstant::ScriptScriptPercentScaleDown
        || constant == MathConstant::RadicalDegreeBottomRaisePercent;
}

int MathKern::valueAt(qreal height) const
{
    // An empty kern contributes nothing at any height.
    if (kernValues.isEmpty())
        return 0;
    // The first correction height at or above `height` picks the value.
    const auto it = std::lower_bound(correctionHeights.cbegin(), correctionHeights.cend(), height,
                                     [](qint16 bound, qreal h) { return bound < h; });
    // There is one more value than heights. With heights {100, 300} and values {a, b, c}, heights
    // 50 and 100 pick a, 200 picks b, and 400 picks c. The min keeps the index inside kernValues
    // when it is shorter.
    const qsizetype i = std::min<qsizetype>(it - correctionHeights.cbegin(), kernValues.size() - 1);
    return kernValues[i];
}

// Reads the big-endian MATH table, checking every access against its size.
// Offsets are relative to the subtable that holds them. The first problem
// ends the reading; its message becomes the table's error.
class MathTableReader {
public:
    // The reader only points into `bytes`, which must outlive it. parse() has already clamped
    // glyphCount to 0..65536.
    MathTableReader(const QByteArray& bytes, int glyphCount)
        : m_data(reinterpret_cast<const uchar*>(bytes.constData()))
        , m_size(bytes.size())
        , m_glyphCount(glyphCount)
    {
    }

    bool read(MathTable& table)
    {
        // The header holds the major and minor version followed by three 16-bit offsets from the
        // table start.
        if (!need(0, 10, "header"))
            return false;
        if (u16(0) != 1)
            return fail(QStringLiteral("unsupported version %1").arg(u16(0)));
        const quint16 constants = u16(4);
        const quint16 glyphInfo = u16(6);
        const quint16 variants = u16(8);
        // An offset of zero means that part is absent and is skipped. The && chain stops at the
        // first part that fails.
        return (constants == 0 || readConstants(constants, table))
            && (glyphInfo == 0 || readGlyphInfo(glyphInfo, table))
            && (variants == 0 || readVariants(variants, table));
    }

    QString error() const { return m_error; }

private:
    // Only the first message is kept, so nested failures report their root cause.
    bool fail(const QString& message)
    {
        if (m_error.isEmpty())
            m_error = message;
        return false;
    }

    bool need(qsizetype offset, qsizetype length, const char* what)
    {
        // Comparing the length against m_size - offset avoids the overflow that offset + length
        // could hit.
        if (offset >= 0 && length >= 0 && offset <= m_size && length <= m_size - offset)
            return true;
        return fail(QStringLiteral("%1 at byte %2 runs past the end (%3 bytes)")
                        .arg(QLatin1String(what))
                        .arg(offset)
                        .arg(m_size));
    }

    bool checkGlyph(quint32 glyph, const char* what)
    {
        // Every glyph value passed here came from a u16, so the int conversion cannot go negative.
        if (int(glyph) < m_glyphCount)
            return true;
        return fail(QStringLiteral("%1 names glyph %2, past the font's %3 glyphs")
                        .arg(QLatin1String(what))
                        .arg(glyph)
                        .arg(m_glyphCount));
    }

    // Unchecked: call need() first.
    quint16 u16(qsizetype offset) const { return qFromBigEndian<quint16>(m_data + offset); }
    qint16 s16(qsizetype offset) const { return qFromBigEndian<qint16>(m_data + offset); }

    // Calls visit(glyph, coverageIndex) for every glyph of the Coverage table
    // at `offset`; indexes must be below `count`.
    template <typename Visit>
    bool readCoverage(qsizetype offset, int count, const char* what, Visit visit)
    {
        // Both coverage formats start with a format number and a count.
        if (!need(offset, 4, what))
            return false;
        const quint16 format = u16(offset);
        const quint16 n = u16(offset + 2);
        if (format == 1) {
            if (!need(offset + 4, qsizetype(n) * 2, what))
                return false;
            // A list longer than the record count would hand out indexes past the records the
            // caller has checked.
            if (n > count)
                return fail(QStringLiteral("%1 covers %2 glyphs for %3 records").arg(QLatin1String(what)).arg(n).arg(count));
            for (int i = 0; i < n; ++i) {
                const quint16 glyph = u16(offset + 4 + i * 2);
                if (!checkGlyph(glyph, what))
                    return false;
                visit(glyph, i);
            }
            return true;
        }
        if (format == 2) {
            if (!need(offset + 4, qsizetype(n) * 6, what))
                return false;
            qsizetype covered = 0;
            for (int i = 0; i < n; ++i) {
                const qsizetype range = offset + 4 + i * 6;
                const quint16 start = u16(range);
                const quint16 end = u16(range + 2);
                const quint16 startIndex = u16(range + 4);
                // A reversed range is rejected before the subtraction below could produce a
                // negative span.
                if (start > end)
                    return fail(QStringLiteral("%1 has a range from glyph %2 down to %3").arg(QLatin1String(what)).arg(start).arg(end));
                // Ranges of a sound table do not overlap, so they cover at most
                // every glyph once; the bound keeps a hostile table cheap.
                covered += end - start + 1;
                // The range's indexes run from startIndex to startIndex + (end - start), and the
                // last must be below count. For example, glyphs 10..12 with startIndex 5 use
                // indexes 5..7, so count must be at least 8.
                if (covered > 65536 || int(startIndex) + (end - start) >= count)
                    return fail(QStringLiteral("%1 covers more glyphs than it has records").arg(QLatin1String(what)));
                // Checking `end` is enough because start ≤ end.
                if (!checkGlyph(end, what))
                    return false;
                // The loop variable is an int, so a range ending at glyph 65535 stops instead of
                // wrapping.
                for (int glyph = start; glyph <= end; ++glyph)
                    visit(quint16(glyph), startIndex + (glyph - start));
            }
            return true;
        }
        return fail(QStringLiteral("%1 has unknown coverage format %2").arg(QLatin1String(what)).arg(format));
    }

    template <typename T>
    static void store(std::vector<T>& perGlyph, quint16 glyph, T value, T absent)
    {
        // The vector grows on demand, and the gaps are filled with `absent`. A glyph covered twice
        // keeps its last value.
        if (perGlyph.size() <= glyph)
            perGlyph.resize(size_t(glyph) + 1, absent);
        perGlyph[glyph] = value;
    }

    bool readConstants(qsizetype offset, MathTable& table)
    {
        if (!need(offset, MathConstantsSize, "MathConstants"))
            return false;
        auto& c = table.m_constants;
        c[size_t(MathConstant::ScriptPercentScaleDown)] = s16(offset);
        c[size_t(MathConstant::ScriptScriptPercentScaleDown)] = s16(offset + 2);
        c[size_t(MathConstant::DelimitedSubFormulaMinHeight)] = u16(offset + 4);
        c[size_t(MathConstant::DisplayOperatorMinHeight)] = u16(offset + 6);
        // Only the value half of each 4-byte record is read. The values land at enum positions
        // after the plain ones, so MathConstant must list the record constants in table order.
        for (int i = 0; i < ValueRecordConstants; ++i)
            c[size_t(LeadingPlainConstants + i)] = s16(offset + LeadingPlainConstants * 2 + i * 4);
        // The last percentage is a plain 16-bit value in the final two bytes.
        c[size_t(MathConstant::RadicalDegreeBottomRaisePercent)] = s16(offset + MathConstantsSize - 2);
        return true;
    }

    // The four subtable offsets are relative to MathGlyphInfo itself, and zero means the subtable
    // is absent.
    bool readGlyphInfo(qsizetype base, MathTable& table)
    {
        if (!need(base, 8, "MathGlyphInfo"))
            return false;
        const quint16 italics = u16(base);
        const quint16 accents = u16(base + 2);
        const quint16 extended = u16(base + 4);
        const quint16 kerns = u16(base + 6);
        if (italics && !readValuesPerGlyph(base + italics, "MathItalicsCorrectionInfo", [&](quint16 glyph, qint16 value) {
                store<qint16>(table.m_italicsCorrection, glyph, value, 0);
            }))
            return false;
        if (accents && !readValuesPerGlyph(base + accents, "MathTopAccentAttachment", [&](quint16 glyph, qint16 value) {
                store<qint32>(table.m_topAccent, glyph, value, NoTopAccent);
            }))
            return false;
        // This coverage has no records, so 65536 is passed only to satisfy the index bound in
        // readCoverage.
        if (extended
            && !readCoverage(base + extended, 65536, "ExtendedShapeCoverage",
                             [&](quint16 glyph, int) { store<bool>(table.m_extendedShape, glyph, true, false); }))
            return false;
        return kerns == 0 || readKernInfo(base + kerns, table);
    }

    // MathItalicsCorrectionInfo and MathTopAccentAttachment share a layout:
    // a coverage and one MathValueRecord per covered glyph.
    template <typename Store>
    bool readValuesPerGlyph(qsizetype base, const char* what, Store storeValue)
    {
        // Both subtables hold a coverage offset, a count, then 4-byte value records whose value is
        // read at index * 4.
        if (!need(base, 4, what))
            return false;
        const quint16 coverage = u16(base);
        const quint16 count = u16(base + 2);
        if (!need(base + 4, qsizetype(count) * 4, what))
            return false;
        return readCoverage(base + coverage, count, what,
                            [&](quint16 glyph, int index) { storeValue(glyph, s16(base + 4 + index * 4)); });
    }

    // Each covered glyph has a record of four 16-bit offsets, one per corner. The corner's
    // position in the record is used directly as the MathKernCorner index.
    bool readKernInfo(qsizetype base, MathTable& table)
    {
        if (!need(base, 4, "MathKernInfo"))
            return false;
        const quint16 coverage = u16(base);
        const quint16 count = u16(base + 2);
        if (!need(base + 4, qsizetype(count) * 8, "MathKernInfo"))
            return false;
        // Glyphs are collected first because the coverage visitor cannot report a failure, while
        // reading a kern can.
        std::vector<std::pair<quint16, int>> covered;
        if (!readCoverage(base + coverage, count, "MathKernInfo coverage",
                          [&](quint16 glyph, int index) { covered.emplace_back(glyph, index); }))
            return false;
        for (const auto& [glyph, index] : covered) {
            MathTable::Kerns kerns;
            for (int corner = 0; corner < 4; ++corner) {
                const quint16 offset = u16(base + 4 + index * 8 + corner * 2);
                // A zero offset leaves that corner's `present` flag false, so kern() returns null
                // for it.
                if (offset == 0)
                    continue;
                if (!readKern(base + offset, kerns.corners[size_t(corner)]))
                    return false;
                kerns.present[size_t(corner)] = true;
            }
            // The glyph points at the slot that push_back is about to fill.
            store<qint32>(table.m_kernIndex, glyph, qint32(table.m_kerns.size()), -1);
            table.m_kerns.push_back(kerns);
        }
        return true;
    }

    // A MathKern holds a height count, that many height records, then one more kern record, all 4
    // bytes each. Two heights need 2 + 5 * 4 = 22 bytes.
    bool readKern(qsizetype base, MathKern& kern)
    {
        if (!need(base, 2, "MathKern"))
            return false;
        const quint16 heights = u16(base);
        if (!need(base + 2, (qsizetype(heights) * 2 + 1) * 4, "MathKern"))
            return false;
        for (int i = 0; i < heights; ++i)
            kern.correctionHeights.append(s16(base + 2 + i * 4));
        for (int i = 0; i <= heights; ++i)
            kern.kernValues.append(s16(base + 2 + (heights + i) * 4));
        // valueAt()'s lower_bound relies on ascending heights, so an unsorted table is rejected.
        if (!std::is_sorted(kern.correctionHeights.cbegin(), kern.correctionHeights.cend()))
            return fail(QStringLiteral("MathKern at byte %1 has heights out of order").arg(base));
        return true;
    }

    bool readVariants(qsizetype base, MathTable& table)
    {
        if (!need(base, 10, "MathVariants"))
            return false;
        // The header holds minConnectorOverlap, the vertical and horizontal coverage offsets, then
        // the two counts. The vertical offset array follows directly, and the horizontal array
        // comes after it.
        table.m_minConnectorOverlap = u16(base);
        const quint16 verticalCoverage = u16(base + 2);
        const quint16 horizontalCoverage = u16(base + 4);
        const quint16 verticalCount = u16(base + 6);
        const quint16 horizontalCount = u16(base + 8);
        // One check covers both offset arrays, so readConstructions can read them unchecked.
        if (!need(base + 10, (qsizetype(verticalCount) + horizontalCount) * 2, "MathVariants"))
            return false;
        const qsizetype verticalOffsets = base + 10;
        const qsizetype horizontalOffsets = verticalOffsets + qsizetype(verticalCount) * 2;
        return readConstructions(base, verticalCoverage, verticalCount, verticalOffsets, table.m_verticalIndex, table)
            && readConstructions(base, horizontalCoverage, horizontalCount, horizontalOffsets,
                                 table.m_horizontalIndex, table);
    }

    bool readConstructions(qsizetype base, quint16 coverage, quint16 count, qsizetype offsets,
                           std::vector<qint32>& index, MathTable& table)
    {
        if (count == 0)
            return true;
        // Constructions cannot be reached without a coverage, so a count with no coverage is a
        // broken table.
        if (coverage == 0)
            return fail(QStringLiteral("MathVariants lists constructions without a coverage"));
        std::vector<std::pair<quint16, int>> covered;
        if (!readCoverage(base + coverage, count, "MathVariants coverage",
                          [&](quint16 glyph, int i) { covered.emplace_back(glyph, i); }))
            return false;
        for (const auto& [glyph, i] : covered) {
            const quint16 offset = u16(offsets + i * 2);
            // A zero offset leaves the glyph out of the index, so construction() returns null for
            // it.
            if (offset == 0)
                continue;
            MathGlyphConstruction construction;
            if (!readConstruction(base + offset, construction))
                return false;
            // Both orientations append to the same m_constructions, and each index records
            // positions into it.
            store<qint32>(index, glyph, qint32(table.m_constructions.size()), -1);
            table.m_constructions.push_back(std::move(construction));
        }
        return true;
    }

    // A construction holds an assembly offset (zero when absent), a variant count, then 4-byte
    // variant records of glyph and advance.
    bool readConstruction(qsizetype base, MathGlyphConstruction& construction)
    {
        if (!need(base, 4, "MathGlyphConstruction"))
            return false;
        const quint16 assembly = u16(base);
        const quint16 variants = u16(base + 2);
        if (!need(base + 4, qsizetype(variants) * 4, "MathGlyphConstruction"))
            return false;
        construction.variants.reserve(variants);
        for (int i = 0; i < variants; ++i) {
            const MathGlyphVariant variant{u16(base + 4 + i * 4), u16(base + 6 + i * 4)};
            if (!checkGlyph(variant.glyph, "MathGlyphConstruction"))
                return false;
            construction.variants.append(variant);
        }
        // The assembly offset is relative to the construction.
        return assembly == 0 || readAssembly(base + assembly, construction.assembly);
    }

    bool readAssembly(qsizetype base, MathGlyphAssembly& assembly)
    {
        if (!need(base, 6, "GlyphAssembly"))
            return false;
        // Only the value half of the italics-correction record is read. The part count follows at
        // byte 4, and parts start at byte 6.
        assembly.italicsCorrection = s16(base);
        const quint16 parts = u16(base + 4);
        if (!need(base + 6, qsizetype(parts) * 10, "GlyphAssembly"))
            return false;
        assembly.parts.reserve(parts);
        for (int i = 0; i < parts; ++i) {
            const qsizetype part = base + 6 + i * 10;
            MathGlyphPart p;
            p.glyph = u16(part);
            p.startConnector = u16(part + 2);
            p.endConnector = u16(part + 4);
            p.fullAdvance = u16(part + 6);
            // Bit 0 of a part's flags marks it as an extender that may repeat.
            p.extender = (u16(part + 8) & 0x0001) != 0;
            if (!checkGlyph(p.glyph, "GlyphAssembly"))
                return false;
            assembly.parts.append(p);
        }
        return true;
    }

    const uchar* m_data;
    qsizetype m_size;
    int m_glyphCount;
    QString m_error;
};

MathTable::MathTable() = default;

MathTable MathTable::parse(const QByteArray& bytes, int glyphCount)
{
    MathTable table;
    // Clamping keeps m_glyphCount within what a 16-bit glyph id can name.
    MathTableReader reader(bytes, std::clamp(glyphCount, 0, 65536));
    // On failure a fresh table is returned, so no half-read data is exposed. Its m_valid stays
    // false, and its error carries the reader's first message.
    if (!reader.read(table)) {
        MathTable empty;
        empty.m_error = QStringLiteral("MATH table unusable: %1").arg(reader.error());
        return empty;
    }
    table.m_valid = true;
    return table;
}

int MathTable::italicsCorrection(quint32 glyph) const
{
    // A glyph never stored gives 0, as the MATH table defines for a missing correction.
    return glyph < m_italicsCorrection.size() ? m_italicsCorrection[glyph] : 0;
}

std::optional<int> MathTable::topAccentAttachment(quint32 glyph) const
{
    if (glyph >= m_topAccent.size() || m_topAccent[glyph] == NoTopAccent)
        return std::nullopt;
    return m_topAccent[glyph];
}

bool MathTable::isExtendedShape(quint32 glyph) const
{
    return glyph < m_extendedShape.size() && m_extendedShape[glyph];
}

const MathKern* MathTable::kern(quint32 glyph, MathKernCorner corner) const
{
    // This returns null when the glyph had no kern record or that corner's offset was zero.
    const Kerns* kerns = entryOf(m_kernIndex, m_kerns, glyph);
    if (!kerns || !kerns->present[size_t(corner)])
        return nullptr;
    return &kerns->corners[size_t(corner)];
}

int MathTable::kernAt(quint32 glyph, MathKernCorner corner, qreal height) const
{
    const MathKern* k = kern(glyph, corner);
    // A missing kern means no adjustment.
    return k ? k->valueAt(height) : 0;
}

const MathGlyphConstruction* MathTable::construction(quint32 glyph, Qt::Orientation orientation) const
{
    // Each orientation has its own glyph index into the shared construction list.
    return entryOf(orientation == Qt::Vertical ? m_verticalIndex : m_horizontalIndex, m_constructions, glyph);
}

// Lengths are in font units. The parts are laid out in table order, extenders are repeated in
// place, and one overlap is shared by every joint.
MathAssemblyLayout MathTable::layoutAssembly(const MathGlyphAssembly& assembly, int minConnectorOverlap, qreal target,
                                             int maxParts)
{
    MathAssemblyLayout layout;
    if (assembly.parts.isEmpty())
        return layout;
    // An infinite target is treated as the largest qreal. NaN fails `target > 0` and becomes 0.
    if (!std::isfinite(target))
        target = target > 0 ? std::numeric_limits<qreal>::max() : 0;
    // A negative overlap from the font is treated as zero.
    const qreal minOverlap = std::max(0, minConnectorOverlap);

    qreal fixedLength = 0;
    qreal extenderLength = 0;
    int fixedCount = 0;
    int extenderCount = 0;
    for (const MathGlyphPart& part : assembly.parts) {
        if (part.extender) {
            extenderLength += part.fullAdvance;
            ++extenderCount;
        } else {
            fixedLength += part.fullAdvance;
            ++fixedCount;
        }
    }

    // With r repetitions and the minimum overlap the assembly is
    // longest: longest(r) = shortest + r * growth.
    int repeats = 0;
    if (extenderCount > 0) {
        // Repeats are capped so the part count stays near maxParts. For example, maxParts 10 with
        // 3 fixed parts and 1 extender allows 7 repeats, and the cap is never below 1.
        const int maxRepeats = std::max(1, (std::max(maxParts, 1) - fixedCount) / extenderCount);
        // Each extra round of extenders adds their advances, less one minimum overlap per added
        // joint.
        const qreal growth = extenderLength - minOverlap * extenderCount;
        // This is the longest the fixed parts reach alone, with the minimum overlap at each of
        // their joints.
        const qreal longestWithout = fixedLength - minOverlap * std::max(fixedCount - 1, 0);
        // For example, two fixed parts of 500, one extender of 400 and an overlap of 100 give 900
        // without extenders and growth 300. A target of 1500 then needs ceil(600 / 300) = 2
        // repeats.
        if (growth > 0 && target > longestWithout)
            repeats = int(std::min<qreal>(std::ceil((target - longestWithout) / growth), maxRepeats));
        // An assembly of extenders alone needs one of each.
        if (fixedCount == 0)
            repeats = std::max(repeats, 1);
    }

    QList<const MathGlyphPart*> sequence;
    for (const MathGlyphPart& part : assembly.parts) {
        for (int i = 0, n = part.extender ? repeats : 1; i < n; ++i)
            sequence.append(&part);
    }
    if (sequence.isEmpty())
        return layout;

    // Each joint can overlap at most the smaller of the previous part's end connector and the next
    // part's start connector. The tightest joint bounds them all.
    qreal natural = 0;
    qreal maxOverlap = std::numeric_limits<qreal>::max();
    for (qsizetype i = 0; i < sequence.size(); ++i) {
        natural += sequence[i]->fullAdvance;
        if (i > 0)
            maxOverlap = std::min<qreal>(maxOverlap, std::min(sequence[i - 1]->endConnector, sequence[i]->startConnector));
    }
    qreal overlap = 0;
    if (sequence.size() > 1) {
        const qreal joints = qreal(sequence.size() - 1);
        // The overlap that hits the target exactly is spread evenly and then clamped, and the
        // minimum wins over the connector limit. Continuing the example, the natural length is
        // 1800 over 3 joints, so the overlap is (1800 - 1500) / 3 = 100.
        overlap = std::max(minOverlap, std::min(maxOverlap, (natural - target) / joints));
    }

    qreal position = 0;
    layout.parts.reserve(sequence.size());
    for (const MathGlyphPart* part : sequence) {
        layout.parts.append(MathPlacedPart{part->glyph, position, qreal(part->fullAdvance)});
        // Each part starts one overlap before the previous part's end.
        position += part->fullAdvance - overlap;
    }
    layout.overlap = overlap;
    // After the loop, position has one overlap subtracted too many, so it is added back: 1800 -
    // 4*100 + 100 = 1500.
    layout.size = position + overlap;
    return layout;
}

// The process-wide font: its bytes, the parsed table, and raw fonts whose
// pixel size equals the units per em, so that their metrics are font units.
struct MathFont::Data {
    QByteArray mathBytes;
    // This font's pixel size equals unitsPerEm, so its metrics come out in font units, and
    // MathFont scales them by m_scale.
    QRawFont unitFont;
    int unitsPerEm = 0;
    // The count comes from maxp. It sizes `boxes`, bounds box() and is passed to the table
    // parsers.
    int glyphCount = 0;
    MathTable table;
    ScriptGlyphs scriptGlyphs;
    // Advances per glyph from the font's hmtx table; empty when unreadable.
    std::vector<quint16> advances;
    // Ink boxes per glyph, measured on first use (the font engine takes
    // microseconds a glyph): left, top, right, bottom in font units, y down,
    // 16 bits each; UnknownBox until measured.
    std::unique_ptr<std::atomic<quint64>[]> boxes;
    // Index 0 holds the regular text font and index 1 the bold one, for these arrays and for
    // textStyles.
    QByteArray textBytes[2];
    QRawFont textUnitFonts[2];
    QString textFamily;
    QString textStyles[2];

    static std::shared_ptr<const Data> load();
    QRectF box(quint32 glyph) const;
};

namespace {

QByteArray readResource(const QString& path)
{
    // On failure a warning is printed and an empty array is returned. load() then finds the raw
    // font made from it unusable.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("Math font: cannot read %s", qPrintable(path));
        return {};
    }
    return file.readAll();
}

int glyphCountOf(const QRawFont& font)
{
    const QByteArray maxp = font.fontTable("maxp");
    // numGlyphs sits at byte 4. A maxp table too short to hold it gives 0 glyphs.
    if (maxp.size() < 6)
        return 0;
    return qFromBigEndian<quint16>(maxp.constData() + 4);
}

// The advance of every glyph, from hhea's metric count and hmtx.
std::vector<quint16> advancesOf(const QRawFont& font, int glyphCount)
{
    const QByteArray hhea = font.fontTable("hhea");
    const QByteArray hmtx = font.fontTable("hmtx");
    if (hhea.size() < 36)
        return {};
    // numberOfHMetrics sits at byte 34 of hhea. Each hmtx record is 4 bytes with the advance
    // first.
    const int metrics = qFromBigEndian<quint16>(hhea.constData() + 34);
    if (metrics == 0 || hmtx.size() < qsizetype(metrics) * 4)
        return {};
    // The vector covers the larger of the two counts, so every glyph maxp names has an advance.
    std::vector<quint16> advances(size_t(std::max(glyphCount, metrics)));
    for (size_t glyph = 0; glyph < advances.size(); ++glyph) {
        // Glyphs past the metric count share the last advance.
        const int record = std::min(int(glyph), metrics - 1);
        advances[glyph] = qFromBigEndian<quint16>(hmtx.constData() + record * 4);
    }
    return advances;
}

// Each 16-bit field holds -32768, which packBox never writes because it clamps at -32767, so this
// value always means "not measured yet".
constexpr quint64 UnknownBox = 0x8000800080008000ull;

quint64 packBox(const QRectF& box)
{
    // Left and top are floored and right and bottom ceiled, so the stored box never shrinks the
    // ink. Each edge is clamped to 16 bits and packed at shifts 48, 32, 16 and 0.
    auto edge = [](qreal value) { return quint64(quint16(qint16(std::clamp(value, -32767.0, 32767.0)))); };
    return edge(std::floor(box.left())) << 48 | edge(std::floor(box.top())) << 32 | edge(std::ceil(box.right())) << 16
        | edge(std::ceil(box.bottom()));
}

QRectF unpackBox(quint64 packed)
{
    // The qint16 cast sign-extends each field back to its signed edge.
    auto edge = [packed](int shift) { return qreal(qint16(quint16(packed >> shift))); };
    return QRectF(QPointF(edge(48), edge(32)), QPointF(edge(16), edge(0)));
}

QRawFont unitSized(const QByteArray& bytes)
{
    // The font is made at 12 px and then resized to unitsPerEm. An invalid font is returned
    // unchanged, and callers check isValid().
    QRawFont font(bytes, 12, QFont::PreferNoHinting);
    if (font.isValid() && font.unitsPerEm() > 0)
        font.setPixelSize(font.unitsPerEm());
    return font;
}

QMutex& sharedMutex()
{
    // This mutex guards the shared slot in shared() and releaseShared().
    static QMutex mutex;
    return mutex;
}

} // namespace

// The font's engines need Qt's FreeType state, which may be gone by the
// time static destructors run: the font is released when the application
// object is destroyed (releaseShared) and never by a static destructor. A
// program that ends without destroying its application leaves it to the
// system.
std::shared_ptr<const MathFont::Data>& MathFont::sharedSlot()
{
    static auto* slot = new std::shared_ptr<const Data>;
    return *slot;
}

void MathFont::releaseShared()
{
    QMutexLocker lock(&sharedMutex());
    // Only the slot's reference is dropped. MathFont objects that still hold the pointer keep Data
    // alive until they go.
    sharedSlot().reset();
}

std::shared_ptr<const MathFont::Data> MathFont::Data::load()
{
    // Nothing here fails hard. An unusable math font leaves unitsPerEm and glyphCount at 0 and the
    // table invalid, and the text fonts still load.
    auto data = std::make_shared<Data>();
    data->mathBytes = readResource(MathFontFile);
    data->unitFont = unitSized(data->mathBytes);
    if (!data->unitFont.isValid()) {
        qWarning("Math font: %s is not a usable font", qPrintable(MathFontFile));
    } else {
        data->unitsPerEm = int(data->unitFont.unitsPerEm());
        data->glyphCount = glyphCountOf(data->unitFont);
        data->table = MathTable::parse(data->unitFont.fontTable("MATH"), data->glyphCount);
        data->scriptGlyphs = ScriptGlyphs::parse(data->unitFont.fontTable("GSUB"), data->glyphCount);
        data->advances = advancesOf(data->unitFont, data->glyphCount);
        // Every box starts as UnknownBox, and box() measures it on first request.
        data->boxes.reset(new std::atomic<quint64>[size_t(data->glyphCount)]);
        for (int glyph = 0; glyph < data->glyphCount; ++glyph)
            data->boxes[glyph].store(UnknownBox, std::memory_order_relaxed);
        if (!data->table.isValid())
            qWarning("Math font: %s; formulas are set without its constants and variants",
                     qPrintable(data->table.error()));
    }
    for (int i = 0; i < 2; ++i) {
        data->textBytes[i] = readResource(TextFontFiles[i]);
        data->textUnitFonts[i] = unitSized(data->textBytes[i]);
        // The style name lets textFont() pick this exact cut when the system has others of the
        // same family.
        data->textStyles[i] = data->textUnitFonts[i].styleName();
        // Registering the bytes lets a QFont find the family by name. The family is taken from the
        // regular file only.
        const int id = QFontDatabase::addApplicationFontFromData(data->textBytes[i]);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (i == 0 && !families.isEmpty())
            data->textFamily = families.first();
    }
    return data;
}

QRectF MathFont::Data::box(quint32 glyph) const
{
    // A glyph outside the font gives an empty rectangle.
    if (glyph >= quint32(glyphCount))
        return {};
    quint64 packed = boxes[glyph].load(std::memory_order_relaxed);
    // Two threads may both measure the same unknown glyph and both store a box. Each 64-bit load
    // still sees one whole packed box.
    if (packed == UnknownBox) {
        packed = packBox(unitFont.boundingRect(glyph));
        boxes[glyph].store(packed, std::memory_order_relaxed);
    }
    return unpackBox(packed);
}

std::shared_ptr<const MathFont::Data> MathFont::shared()
{
    QMutexLocker lock(&sharedMutex());
    auto& slot = sharedSlot();
    // Once loaded, the same Data is returned until releaseShared() empties the slot.
    if (slot)
        return slot;
    // Font engines need the application; without one nothing is kept, so
    // that a later call, once it exists, loads the font.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // The empty Data has unitsPerEm 0, so fonts built on it have scale 0 and invalid raw
        // fonts. It is shared but never stored in the slot.
        static const auto empty = std::make_shared<const Data>();
        static bool warned = false;
        // The warning is printed only on the first call without an application.
        if (!std::exchange(warned, true))
            qWarning("Math font: no QGuiApplication yet; the font cannot be loaded");
        return empty;
    }
    slot = Data::load();
    // The post routine runs when the application object is destroyed. A call to shared() after
    // that loads again and registers again.
    qAddPostRoutine(releaseShared);
    return slot;
}

MathFont::MathFont(qreal pixelSize)
    : MathFont(shared(), pixelSize)
{
}

MathFont::MathFont(std::shared_ptr<const Data> data, qreal pixelSize)
    : m_data(std::move(data))
    , m_pixelSize(pixelSize)
    , m_scale(m_data->unitsPerEm > 0 ? pixelSize / m_data->unitsPerEm : 0)
{
}

MathFont MathFont::withPixelSize(qreal pixelSize, int scriptLevel) const
{
    // The new font shares the same Data and changes only its size and the script level that
    // glyphIndex() applies.
    MathFont font(m_data, pixelSize);
    font.m_scriptLevel = scriptLevel;
    return font;
}

// A font whose MATH table failed to parse still draws glyphs but counts as invalid here.
bool MathFont::isValid() const { return m_data->unitFont.isValid() && m_data->table.isValid(); }

int MathFont::unitsPerEm() const { return m_data->unitsPerEm; }

const MathTable& MathFont::table() const { return m_data->table; }

QRawFont MathFont::rawFont() const
{
    // A copy of the unit-sized font is resized to this size. A non-positive size leaves it in font
    // units.
    QRawFont font = m_data->unitFont;
    if (font.isValid() && m_pixelSize > 0)
        font.setPixelSize(m_pixelSize);
    return font;
}

quint32 MathFont::glyphIndex(char32_t codePoint) const
{
    if (!m_data->unitFont.isValid())
        return 0;
    const QString text = QString::fromUcs4(&codePoint, 1);
    // One code point becomes up to two UTF-16 units, so room for two glyphs is given. Only the
    // first is used.
    quint32 glyphs[2] = {0, 0};
    int count = 2;
    if (!m_data->unitFont.glyphIndexesForChars(text.constData(), int(text.size()), glyphs, &count) || count < 1)
        return 0;
    // The glyph is mapped to its script-level form through the GSUB data read at load.
    return m_data->scriptGlyphs.atLevel(glyphs[0], m_scriptLevel);
}

qreal MathFont::advance(quint32 glyph) const
{
    // Advances from hmtx are preferred. The font engine is asked only for glyphs outside that
    // table or when it was unreadable.
    if (glyph < m_data->advances.size())
        return m_data->advances[glyph] * m_scale;
    QPointF advance;
    if (!m_data->unitFont.advancesForGlyphIndexes(&glyph, &advance, 1, QRawFont::UseDesignMetrics))
        return 0;
    return advance.x() * m_scale;
}

QRectF MathFont::boundingRect(quint32 glyph) const
{
    const QRectF box = m_data->box(glyph);
    // The unit box is y-down, so the scaled rectangle keeps the top edge above the baseline as a
    // negative y.
    return QRectF(box.topLeft() * m_scale, box.size() * m_scale);
}

QPainterPath MathFont::path(quint32 glyph) const
{
    return QTransform::fromScale(m_scale, m_scale).map(m_data->unitFont.pathForGlyph(glyph));
}

qreal MathFont::constant(MathConstant constant) const
{
    const int value = m_data->table.constant(constant);
    // Percent constants stay as read, and every other constant is converted to pixels.
    return isPercentConstant(constant) ? value : value * m_scale;
}

qreal MathFont::italicsCorrection(quint32 glyph) const { return m_data->table.italicsCorrection(glyph) * m_scale; }

qreal MathFont::topAccentAttachment(quint32 glyph) const
{
    if (const std::optional<int> attachment = m_data->table.topAccentAttachment(glyph))
        return *attachment * m_scale;
    const qreal width = advance(glyph);
    // Without an attachment in the table, the accent sits at half the advance, or at the ink
    // centre for a zero-width glyph.
    return width > 0 ? width / 2 : boundingRect(glyph).center().x();
}

bool MathFont::isExtendedShape(quint32 glyph) const { return m_data->table.isExtendedShape(glyph); }

qreal MathFont::kern(quint32 glyph, MathKernCorner corner, qreal height) const
{
    if (m_scale <= 0)
        return 0;
    // The height is converted to font units for the lookup. At scale 0.02, 5 px becomes 250 units,
    // and the result is scaled back.
    return m_data->table.kernAt(glyph, corner, height / m_scale) * m_scale;
}

qreal MathFont::minConnectorOverlap() const { return m_data->table.minConnectorOverlap() * m_scale; }

MathStretchedGlyph MathFont::single(quint32 glyph, Qt::Orientation orientation, qreal size) const
{
    MathStretchedGlyph result;
    result.pieces.append(MathGlyphPiece{glyph, QPointF()});
    result.bounds = boundingRect(glyph);
    result.advance = advance(glyph);
    result.italicsCorrection = italicsCorrection(glyph);
    // A non-negative size is taken as given. A negative one asks for the natural size: the ink
    // height when vertical, the advance when horizontal.
    if (size >= 0)
        result.size = size;
    else
        result.size = orientation == Qt::Vertical ? result.bounds.height() : result.advance;
    return result;
}

MathStretchedGlyph MathFont::assembled(const MathGlyphAssembly& assembly, Qt::Orientation orientation,
                                       qreal target) const
{
    const MathAssemblyLayout layout =
        MathTable::layoutAssembly(assembly, m_data->table.minConnectorOverlap(), target / m_scale);
    MathStretchedGlyph result;
    result.isAssembly = true;
    result.size = layout.size * m_scale;
    result.italicsCorrection = assembly.italicsCorrection * m_scale;
    result.pieces.reserve(layout.parts.size());
    for (const MathPlacedPart& part : layout.parts) {
        const QRectF ink = boundingRect(part.glyph);
        QPointF origin;
        if (orientation == Qt::Vertical) {
            // The part's ink top meets the top of its slot.
            origin.setY(-(part.offset + part.fullAdvance) * m_scale - ink.top());
            // A vertical assembly is as wide as its widest part.
            result.advance = std::max(result.advance, advance(part.glyph));
        } else {
            origin.setX(part.offset * m_scale);
        }
        result.pieces.append(MathGlyphPiece{part.glyph, origin});
        // The first piece starts the bounds from its own ink box, and each later piece is united
        // into them.
        result.bounds = result.bounds.isNull() ? ink.translated(origin) : result.bounds.united(ink.translated(origin));
    }
    if (orientation == Qt::Horizontal)
        result.advance = result.size;
    return result;
}

MathStretchedGlyph MathFont::stretched(quint32 glyph, Qt::Orientation orientation, qreal target) const
{
    const MathGlyphConstruction* construction = m_data->table.construction(glyph, orientation);
    // With no construction, or no font, the glyph is used at its natural size.
    if (!construction || m_scale <= 0)
        return single(glyph, orientation, -1);
    const qreal targetUnits = target / m_scale;
    for (const MathGlyphVariant& variant : construction->variants) {
        // Variants are tried in table order, and the first at least as long as the target wins.
        if (variant.advance >= targetUnits)
            return single(variant.glyph, orientation, variant.advance * m_scale);
    }
    // If no variant is long enough, the assembly is built. Without an assembly, the last variant
    // is used.
    if (!construction->assembly.parts.isEmpty())
        return assembled(construction->assembly, orientation, target);
    if (!construction->variants.isEmpty()) {
        const MathGlyphVariant& largest = construction->variants.constLast();
        return single(largest.glyph, orientation, largest.advance * m_scale);
    }
    return single(glyph, orientation, -1);
}

MathStretchedGlyph MathFont::largestVariantWithin(quint32 glyph, Qt::Orientation orientation, qreal maxSize) const
{
    const MathGlyphConstruction* construction = m_data->table.construction(glyph, orientation);
    if (!construction || construction->variants.isEmpty() || m_scale <= 0)
        return single(glyph, orientation, -1);
    // The search starts at the first variant and keeps the longest one that fits within maxSize.
    // If none fits, the first variant is returned.
    const MathGlyphVariant* chosen = &construction->variants.constFirst();
    for (const MathGlyphVariant& variant : construction->variants) {
        if (variant.advance * m_scale <= maxSize && variant.advance >= chosen->advance)
            chosen = &variant;
    }
    return single(chosen->glyph, orientation, chosen->advance * m_scale);
}

QFont MathFont::textFont(qreal pixelSize, bool bold)
{
    const std::shared_ptr<const Data> data = shared();
    // If registering the font gave no family, the family is asked for by name.
    QFont font(data->textFamily.isEmpty() ? QStringLiteral("Latin Modern Roman") : data->textFamily);
    // Pixel sizes are rounded, and the minimum is 1 px.
    font.setPixelSize(std::max(1, qRound(pixelSize)));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setStyle(QFont::StyleNormal);
    // The family has a cut per design size ("5 Regular" ... "17 Regular")
    // where fonts-lmodern is installed: ask for ours by its style name.
    font.setStyleName(data->textStyles[bold ? 1 : 0]);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

QRawFont MathFont::textRawFont(qreal pixelSize, bool bold)
{
    const std::shared_ptr<const Data> data = shared();
    QRawFont font = data->textUnitFonts[bold ? 1 : 0];
    // A non-positive size leaves the font at its unit size.
    if (font.isValid() && pixelSize > 0)
        font.setPixelSize(pixelSize);
    return font;
}

} // namespace Tex
