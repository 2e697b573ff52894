#pragma once

#include <QtGlobal>

#include <vector>

// Places in JSON text found by its quotes, brackets, commas and white space
// alone, building nothing: the one scanner of JSON text, over a whole text
// or piece by piece as the text comes (a value may be cut anywhere: inside a
// string, an escape or a character). On text already checked as JSON the
// places are exactly its values' bounds; on other text they mean nothing,
// but no scan reads past `size`.
namespace JsonScan {

bool isSpace(char c);
// The first place from `at` that is not white space; `size` when none is.
qsizetype skipSpace(const char* data, qsizetype size, qsizetype at);
// Past the string whose opening quote is at `at`; `size` when it has no end.
qsizetype stringEnd(const char* data, qsizetype size, qsizetype at);
// Past the value that starts at `at`; `size` when it has no end.
qsizetype valueEnd(const char* data, qsizetype size, qsizetype at);

// Finds where one value ends, piece by piece: a string by its closing quote
// (one after an even run of backslashes, counted across pieces), a list or
// an object by its closing bracket outside strings (64 bytes at a time where
// the processor has SSE2), anything else by the comma, bracket or white
// space after it.
class ValueScanner {
public:
    // A value begins with `first`; how many bytes of it this took (its
    // opening quote or bracket: 1, the first character of a number or a
    // word: 0, which scan() reads again).
    int begin(char first);
    // From `i` within a piece of `size` bytes: past the value's end, or
    // `size` when it goes on into the next piece.
    qsizetype scan(const char* data, qsizetype size, qsizetype i);
    // Whether the value has ended.
    bool isDone() const { return m_done; }

private:
    enum class Kind { scalar, string, container };

    qsizetype scalarFrom(const char* data, qsizetype size, qsizetype i);
    qsizetype stringFrom(const char* data, qsizetype size, qsizetype i);
    qsizetype containerFrom(const char* data, qsizetype size, qsizetype i);
    quint64 escapedBy(quint64 slashes);

    Kind m_kind = Kind::scalar;
    int m_depth = 0;
    bool m_inString = false;
    bool m_done = false;
    quint64 m_slashes = 0;   // 1 when the byte at the place reached is escaped (an odd run of backslashes before it)
};

// Cuts a JSON list into its elements, piece by piece as its text comes. On
// JSON text these are exactly its elements; each is checked as JSON where it
// is read. The outcome is `notList` when the text does not begin with "[",
// `broken` when its elements are not separated as a list's are (a value cut
// short, an empty one, text after the list).
class ListScanner {
public:
    enum class Outcome { list, notList, broken };

    std::vector<quint32> starts;   // where each element begins
    std::vector<quint32> ends;     // and where it ends

    // The next piece of the text; it begins at `base`.
    void scan(const char* data, qsizetype size, qsizetype base);
    // No further text changes the outcome.
    bool isOver() const { return m_phase == Phase::broken || m_phase == Phase::notList; }
    // What the text scanned so far is, taken as the whole text.
    Outcome outcome() const;

private:
    enum class Phase { opening, firstValue, nextValue, value, afterValue, closed, broken, notList };

    // A value may begin with `c` at `at`; how many bytes this took.
    qsizetype startValue(char c, qsizetype at);

    Phase m_phase = Phase::opening;
    ValueScanner m_value;
    qsizetype m_start = 0;   // where the element being scanned begins
};

} // namespace JsonScan
