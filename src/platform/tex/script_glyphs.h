#pragma once

#include <QByteArray>

#include <array>
#include <vector>

namespace Tex {

// The script-size forms of a math font's glyphs: the alternates its GSUB
// table offers under the 'ssty' feature, the first for script style, the
// second for scriptscript style. They are drawn wider and bolder than the
// base glyph scaled down, as TeX's 7pt and 5pt fonts are.
class ScriptGlyphs {
public:
    // Reads the 'ssty' lookups (alternate and single substitutions, also
    // behind extension lookups) from a GSUB table's bytes. Every offset and
    // count is checked and the work is bounded: what is malformed or cut off
    // is skipped, so damaged bytes give fewer forms, never a read past the
    // end. Glyph ids from `glyphCount` on are ignored.
    static ScriptGlyphs parse(const QByteArray& gsub, int glyphCount);

    // The glyph to draw for `glyph` at `level` (1 script, 2 scriptscript);
    // `glyph` itself at level 0 or where the font has no such form.
    quint32 atLevel(quint32 glyph, int level) const;

    bool isEmpty() const { return m_forms.empty(); }

private:
    // Per glyph id: its script and scriptscript forms, 0 where none.
    std::vector<std::array<quint16, 2>> m_forms;
};

} // namespace Tex
