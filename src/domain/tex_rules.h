#pragma once

#include <QString>
#include <QStringView>

// Two small rules that every view of mathematical content shares.
namespace TexRules {

// Whether a text without "$" signs is TeX all the same: true when, after
// trimming white space, it contains a backslash, "^", "_", "{" or "}". A plain
// containment test: "Use a_1 here" counts, "$x$" alone does not.
bool isLatex(QStringView text);

// The address a stored figure or image path is fetched from: "" for an empty
// path; the path itself when it starts with "http://" or "https://" (exactly,
// case-sensitive); otherwise the server origin, "/" and the path, untouched
// (so "/a.png" gives a doubled "/").
QString getImageUrl(const QString& path);

} // namespace TexRules
