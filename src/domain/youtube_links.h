#pragma once

#include <QString>

#include <optional>

// The two rules that find a YouTube video's identifier (11 characters) in a
// link. They differ on purpose: each serves the screens that have always read
// links its way.
namespace YoutubeLinks {

// The tutorials' rule, also used by the learning path's video sheet: the
// first place in the text (letters in any case) where YouTube's main domain
// is followed by "/" and a two-level path, "v/", "e/" or "embed/", or by a
// query holding "v=", or where the short-link domain is followed by "/"; the
// identifier is the next 11 characters, none of them a double quote, "&",
// "?", "/" or white space. Later characters are ignored.
std::optional<QString> tutorialVideoId(const QString& address);

// The syllabus editor's rule, also used to start a video assignment: the
// last place in the link (letters in any case) where one of the markers
// "youtu.be/" (any character in place of the dot), "v/", "u/X/" (X a letter,
// digit or underscore), "embed/", "watch?v=" or "&v=" begins; the identifier
// is what follows up to the first "#", "&" or "?", when that is exactly 11
// characters long.
std::optional<QString> syllabusVideoId(const QString& link);

// YouTube's thumbnail picture of a video: "/vi/" + id + "/mqdefault.jpg".
QString thumbnailAddress(const QString& videoId);

} // namespace YoutubeLinks
