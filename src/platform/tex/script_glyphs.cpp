/*
 * Reads a math font's GSUB table to find each glyph's script and scriptscript forms under the
 * 'ssty' feature, and answers which glyph to draw at a given script level. Every read goes through
 * Reader, which fails instead of reading past the end. parse() looks up each 'ssty' feature
 * record, follows its lookup indices into the lookup list, and unwraps extension subtables. It
 * hands each subtable to readSubtable, which walks the subtable's coverage with forEachCovered and
 * stores forms through setForms. One work budget is shared by the whole walk; for 1000 glyphs it
 * is 16 × 1000 + 4096 = 20096 visits.
 */
#include "platform/tex/script_glyphs.h"

#include <QtEndian>

#include <algorithm>
#include <functional>

namespace Tex {
namespace {

constexpr int AlternateSubstitution = 3;
constexpr int SingleSubstitution = 1;
constexpr int ExtensionSubstitution = 7;

// Big-endian reads that answer false instead of reading past the end.
class Reader {
public:
    explicit Reader(const QByteArray& bytes)
        : m_data(reinterpret_cast<const uchar*>(bytes.constData()))
        , m_size(bytes.size())
    {
    }

    bool has(qint64 offset, qint64 length) const
    {
        // Compares the length with what is left after the offset rather than adding the two, so a
        // huge offset or length cannot overflow; offset 10 and length 4 in 12 bytes gives 4 <= 2,
        // false.
        return offset >= 0 && length >= 0 && offset <= m_size && length <= m_size - offset;
    }
    bool u16(qint64 offset, quint16& value) const
    {
        if (!has(offset, 2))
            return false;
        value = qFromBigEndian<quint16>(m_data + offset);
        return true;
    }
    bool u32(qint64 offset, quint32& value) const
    {
        if (!has(offset, 4))
            return false;
        value = qFromBigEndian<quint32>(m_data + offset);
        return true;
    }

private:
    const uchar* m_data;
    qint64 m_size;
};

// Calls visit(glyph, coverageIndex) for each glyph below `glyphCount` of
// the Coverage table at `offset`; a malformed table stops the visit. Each
// visit spends one unit of `budget`, shared by the whole reading, so that
// no table, however made, keeps it busy for long.
void forEachCovered(const Reader& r, qint64 offset, int glyphCount, qint64& budget,
                    const std::function<void(quint16, int)>& visit)
{
    quint16 format = 0;
    quint16 count = 0;
    if (!r.u16(offset, format) || !r.u16(offset + 2, count))
        return;
    if (format == 1) {
        // Format 1 lists glyph ids, and a glyph's coverage index is its position in the list.
        for (int i = 0; i < count && budget-- > 0; ++i) {
            quint16 glyph = 0;
            if (!r.u16(offset + 4 + 2 * i, glyph))
                return;
            visit(glyph, i);
        }
    } else if (format == 2) {
        for (int i = 0; i < count && budget > 0; ++i) {
            // Format 2 has 6-byte range records: start, end and the coverage index of start.
            const qint64 record = offset + 4 + 6 * i;
            quint16 start = 0;
            quint16 end = 0;
            quint16 index = 0;
            if (!r.u16(record, start) || !r.u16(record + 2, end) || !r.u16(record + 4, index) || end < start)
                return;
            // Ids from glyphCount on are neither visited nor charged. A record with start 10, end
            // 12 and index 5 visits glyphs 10, 11 and 12 with coverage indices 5, 6 and 7.
            for (int glyph = start; glyph <= std::min<int>(end, glyphCount - 1); ++glyph) {
                if (budget-- <= 0)
                    return;
                visit(quint16(glyph), index + (glyph - start));
            }
        }
    }
}

} // namespace

ScriptGlyphs ScriptGlyphs::parse(const QByteArray& gsub, int glyphCount)
{
    ScriptGlyphs result;
    const Reader r(gsub);
    quint16 major = 0;
    quint16 featureList = 0;
    quint16 lookupList = 0;
    // The header's major version must be 1, and the feature list and lookup list offsets are at
    // bytes 6 and 8.
    if (glyphCount <= 0 || !r.u16(0, major) || major != 1 || !r.u16(6, featureList) || !r.u16(8, lookupList))
        return result;
    // Glyph ids are 16-bit, so the table never needs more than 65536 entries.
    std::vector<std::array<quint16, 2>> forms(size_t(std::min(glyphCount, 65536)), {0, 0});
    bool found = false;
    // A sound table visits each glyph about once.
    qint64 budget = 16 * qint64(forms.size()) + 4096;
    auto setForms = [&](quint16 glyph, quint16 script, quint16 scriptScript) {
        // The first lookup that gives a glyph a form wins, and a substitute outside the font is
        // dropped.
        if (glyph < forms.size() && script < forms.size() && scriptScript < forms.size() && forms[glyph][0] == 0) {
            forms[glyph] = {script, scriptScript};
            found = true;
        }
    };
    // One substitution subtable of `type` at `offset`.
    auto readSubtable = [&](int type, qint64 offset) {
        quint16 format = 0;
        quint16 coverage = 0;
        if (!r.u16(offset, format) || !r.u16(offset + 2, coverage))
            return;
        // In an alternate set, the first alternate becomes the script form and the second the
        // scriptscript form. A set with a single alternate uses it for both.
        if (type == AlternateSubstitution && format == 1) {
            quint16 sets = 0;
            if (!r.u16(offset + 4, sets))
                return;
            forEachCovered(r, offset + coverage, int(forms.size()), budget, [&](quint16 glyph, int index) {
                quint16 set = 0;
                quint16 count = 0;
                quint16 first = 0;
                quint16 second = 0;
                if (index >= sets || !r.u16(offset + 6 + 2 * index, set) || !r.u16(offset + set, count) || count == 0
                    || !r.u16(offset + set + 2, first))
                    return;
                if (count < 2 || !r.u16(offset + set + 4, second))
                    second = first;
                setForms(glyph, first, second);
            });
        } else if (type == SingleSubstitution && format == 1) {
            // Single substitutions give the same glyph for both levels.
            quint16 delta = 0;
            if (!r.u16(offset + 4, delta))
                return;
            forEachCovered(r, offset + coverage, int(forms.size()), budget, [&](quint16 glyph, int) {
                const quint16 substitute = quint16(glyph + delta);  // modulo 65536, as the format says
                setForms(glyph, substitute, substitute);
            });
        } else if (type == SingleSubstitution && format == 2) {
            quint16 count = 0;
            if (!r.u16(offset + 4, count))
                return;
            forEachCovered(r, offset + coverage, int(forms.size()), budget, [&](quint16 glyph, int index) {
                quint16 substitute = 0;
                // The substitute array is indexed by coverage index and starts at byte 6 of the
                // subtable.
                if (index < count && r.u16(offset + 6 + 2 * index, substitute))
                    setForms(glyph, substitute, substitute);
            });
        }
    };

    quint16 features = 0;
    quint16 lookups = 0;
    if (!r.u16(featureList, features) || !r.u16(lookupList, lookups))
        return result;
    for (int f = 0; f < features; ++f) {
        // Feature records are 6 bytes: a 4-byte tag, then the feature's offset from the feature
        // list. A record that cannot be read ends the loop, since every later record lies beyond
        // it.
        const qint64 record = featureList + 2 + 6 * qint64(f);
        quint32 tag = 0;
        quint16 feature = 0;
        if (!r.u32(record, tag) || !r.u16(record + 4, feature))
            break;
        if (tag != 0x73737479)  // 'ssty'
            continue;
        quint16 indexCount = 0;
        // The feature table's lookup index count follows its 2-byte parameters offset.
        if (!r.u16(featureList + feature + 2, indexCount))
            continue;
        for (int i = 0; i < indexCount && budget-- > 0; ++i) {
            quint16 lookupIndex = 0;
            quint16 lookupOffset = 0;
            // The index is checked against the lookup count before its offset is read from the
            // lookup list.
            if (!r.u16(featureList + feature + 4 + 2 * i, lookupIndex) || lookupIndex >= lookups
                || !r.u16(lookupList + 2 + 2 * lookupIndex, lookupOffset))
                continue;
            const qint64 lookup = lookupList + lookupOffset;
            quint16 type = 0;
            quint16 subtables = 0;
            // A lookup keeps its type at byte 0 and its subtable count at byte 4, after the lookup
            // flag.
            if (!r.u16(lookup, type) || !r.u16(lookup + 4, subtables))
                continue;
            for (int s = 0; s < subtables && budget-- > 0; ++s) {
                quint16 subtable = 0;
                if (!r.u16(lookup + 6 + 2 * s, subtable))
                    break;
                qint64 offset = lookup + subtable;
                int subtableType = type;
                // An extension subtable names the real lookup type at byte 2 and gives a 32-bit
                // offset, relative to itself, to the real subtable.
                if (type == ExtensionSubstitution) {
                    quint16 extensionType = 0;
                    quint32 extensionOffset = 0;
                    if (!r.u16(offset + 2, extensionType) || !r.u32(offset + 4, extensionOffset))
                        continue;
                    subtableType = extensionType;
                    offset += extensionOffset;
                }
                readSubtable(subtableType, offset);
            }
        }
    }
    // The forms are kept only when something was found, so a font without 'ssty' forms gives an
    // empty result.
    if (found)
        result.m_forms = std::move(forms);
    return result;
}

quint32 ScriptGlyphs::atLevel(quint32 glyph, int level) const
{
    if (level <= 0 || glyph >= m_forms.size())
        return glyph;
    // Level 1 reads slot 0, and level 2 or higher reads slot 1. A stored 0 means no form, so the
    // glyph itself is returned.
    const quint16 form = m_forms[glyph][level >= 2 ? 1 : 0];
    return form != 0 ? form : glyph;
}

} // namespace Tex
