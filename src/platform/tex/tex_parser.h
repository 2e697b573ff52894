#pragma once

#include "platform/tex/tex_ast.h"

#include <QString>
#include <QStringView>

#include <optional>

// The TeX math parser: a formula's source (without the surrounding $ signs)
// in, its math list out, or the first error with its position. It never
// throws, accepts at most maxNestingDepth lists nested inside the formula
// (groups, arguments, scripts, cells, \left bodies, text) and reads every
// character a bounded number of times, whatever the input. No global state:
// any thread may parse.
namespace Tex {

constexpr int maxNestingDepth = 64;

struct ParseError {
    QString message;    // "Unknown command \foo", "Double superscript", "Missing close brace" ...
    int position = 0;   // index (UTF-16 code units) of the character where the problem was found
};

struct ParseResult {
    MathList list;                     // empty when error is set
    std::optional<ParseError> error;
    bool ok() const { return !error.has_value(); }
};

ParseResult parse(QStringView source);

} // namespace Tex
