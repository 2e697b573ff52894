#pragma once

#include <QStringView>

#include <algorithm>

// Where the lines of a text end, in any script: at "\n", "\r\n", "\r",
// U+2028 (line separator) and U+2029 (paragraph separator). The chat's
// bubbles and whole-message view and the assistant's bubbles break their lines
// here, and show none of these characters: a text layout handed "\n" or "\r"
// would not break there.
namespace LineEnds {

struct End {
    qsizetype at = -1;      // where the line end starts; -1 when there is none
    qsizetype length = 0;   // how many characters it takes: 1, or 2 for "\r\n"
};

inline bool isLineEnd(char16_t c) { return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029; }

// The first line end of `text` that starts at or after `from` and before
// `to` (the text's end when negative). A "\r" just before `to` followed by
// "\n" is one line end of two characters.
inline End next(QStringView text, qsizetype from, qsizetype to = -1)
{
    const qsizetype stop = to < 0 ? text.size() : std::min(to, text.size());
    for (qsizetype at = from; at < stop; ++at) {
        const char16_t c = text[at].unicode();
        if (isLineEnd(c))
            return {at, c == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n' ? 2 : 1};
    }
    return {};
}

} // namespace LineEnds
