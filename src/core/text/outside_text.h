#pragma once

#include <QString>

#include <optional>

// Texts from outside (the server, DeepSeek, a stored file) held to a length
// a person can read where they are shown or stored: longer ones are cut and
// end with "…". A megabyte from a hostile server then costs no more to lay
// out or to store than a page.
namespace OutsideText {

// A page of text: an error a server sent, an answer of the assistant.
inline constexpr qsizetype pageChars = 4000;
// A name or a title on one line.
inline constexpr qsizetype lineChars = 200;

// `text` when it has at most `maxChars` characters; else its first
// characters (never half of a surrogate pair) and "…", `maxChars` in all.
QString cut(const QString& text, qsizetype maxChars = pageChars);

// An optional name or title as one line: empty when absent.
inline QString line(const std::optional<QString>& text)
{
    return cut(text.value_or(QString()), lineChars);
}

} // namespace OutsideText
