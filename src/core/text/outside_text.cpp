/*
 * Shortens an overlong text to a prefix ending with an ellipsis.
 */
#include "core/text/outside_text.h"

namespace OutsideText {

QString cut(const QString& text, qsizetype maxChars)
{
    if (text.size() <= maxChars)
        return text;
    qsizetype keep = qMax<qsizetype>(0, maxChars - 1);
    // A trailing high surrogate is dropped too, so no pair is split.
    if (keep > 0 && text.at(keep - 1).isHighSurrogate())
        --keep;
    return text.left(keep) + QChar(0x2026);
}

} // namespace OutsideText
