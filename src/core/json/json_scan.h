#pragma once

#include <QtGlobal>

// Places in JSON text found by its quotes, brackets, commas and white space
// alone, building nothing. On text already checked as JSON they are exactly
// its values' bounds; on other text they mean nothing, but no scan reads
// past `size`.
namespace JsonScan {

bool isSpace(char c);
// The first place from `at` that is not white space; `size` when none is.
qsizetype skipSpace(const char* data, qsizetype size, qsizetype at);
// Past the string whose opening quote is at `at`; `size` when it has no end.
qsizetype stringEnd(const char* data, qsizetype size, qsizetype at);
// Past the value that starts at `at`; `size` when it has no end.
qsizetype valueEnd(const char* data, qsizetype size, qsizetype at);

} // namespace JsonScan
