#pragma once

#include <QString>

// Texts from other users that the chat shows on one line (names, the chat
// list's previews) are cut where they enter the screens, so a text of
// megabytes is never measured or elided whole.
namespace ChatText {

inline constexpr qsizetype nameCharacters = 100;
inline constexpr qsizetype previewCharacters = 200;

// `text` cut to at most `most` characters (never inside a pair of surrogates).
inline QString cut(const QString& text, qsizetype most)
{
    if (text.size() <= most)
        return text;
    const qsizetype end = text.at(most - 1).isHighSurrogate() ? most - 1 : most;
    return text.left(end);
}

} // namespace ChatText
