#pragma once

#include "core/json/json.h"

#include <QString>

#include <optional>

// Numbers from outside held to what they can mean where they are shown. A
// server may send any number for a figure (1e308, a negative count, a text);
// each kind of figure has the range of what it can mean, and a number
// outside it is shown as the nearer end of that range, with a line in the
// log (category "korvani.numbers"). Records hand their figures to screens
// through these, so a screen never shows "$1e+308" or "-2147483649.0%".
namespace ShownNumber {

struct Range {
    double least;
    double most;
    const char* what;   // names the figure in the log ("a percentage")
};

// A percentage: a rate, a score.
inline constexpr Range percentage{0, 100, "a percentage"};
// A count of things: sessions, exams, students, sweets.
inline constexpr Range count{0, 1'000'000'000, "a count"};
// An amount of money on a fee item.
inline constexpr Range amount{0, 1'000'000'000, "an amount"};
// Marks of an exam, a report or a task.
inline constexpr Range marks{0, 1'000'000, "marks"};

// The number `value` holds: a number, whole or fractional, or a text that is
// one number and nothing else (" 12 ", "2.5"); none for anything else (null,
// a word, a list) and for NaN.
std::optional<double> numberIn(const JsonValue& value);

// `value` within `range`: itself when inside it, the nearer end otherwise
// (logged); none for NaN.
std::optional<double> held(double value, const Range& range);
std::optional<double> held(const std::optional<double>& value, const Range& range);

// The number `value` holds, within `range`; none when it holds none.
std::optional<double> of(const JsonValue& value, const Range& range);

// A count as digits: the number within `count`, cut toward zero ("2.7" is
// 2); `fallback` when `value` holds no number.
QString countText(const JsonValue& value, const QString& fallback = QStringLiteral("0"));
qint64 countOf(const JsonValue& value, qint64 fallback = 0);

// A number in its own written form when it lies within `range` (1500.0
// stays "1500.0", a text as written without blanks around it), else the
// nearer end of the range in digits; `fallback` when `value` holds no number.
QString writtenText(const JsonValue& value, const Range& range, const QString& fallback = {});

} // namespace ShownNumber
