#pragma once

#include <QFont>
#include <QString>

// Text laid out only as far as it can be seen. Shaping a text costs in
// proportion to its length, whatever part of it shows: a name of megabytes
// elided into a card would be shaped whole. These helpers first take the
// part of a text that could possibly fill the room (no glyph of a font is
// narrower than a fraction of its height), then lay out only that part.
namespace VisibleText {

// At most how many characters could fill `lines` lines of `width` in `font`.
qsizetype fitting(const QFont& font, qreal width, int lines = 1);

// The first characters of `text`, its runs of white space (line breaks
// included) turned into one space and its ends trimmed, as QString::simplified
// does, up to `maxChars` characters; when more of it follows, "…" ends the
// result. Only the part of `text` that is read is scanned.
QString flatPrefix(const QString& text, qsizetype maxChars);

// `text` elided to `width` in `font`, as QFontMetricsF::elidedText does, having
// shaped no more of it than could fill the width. Line breaks count as spaces.
QString elided(const QString& text, const QFont& font, qreal width, Qt::TextElideMode mode = Qt::ElideRight);

} // namespace VisibleText
