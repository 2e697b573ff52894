#include "core/json/shown_number.h"

#include <QLoggingCategory>

#include <atomic>
#include <cmath>

Q_LOGGING_CATEGORY(numbersLog, "korvani.numbers")

namespace ShownNumber {

namespace {

// A hostile reply may hold a hundred thousand such numbers: the log tells of
// the first ones only.
constexpr int loggedAtMost = 50;
std::atomic<int> logged{0};

void logClamp(double value, double shown, const Range& range)
{
    // fetch_add returns the count before this call, so calls with n from 0 to 49 log, and the
    // fiftieth line (n 49) adds the note that further ones are dropped.
    const int n = logged.fetch_add(1, std::memory_order_relaxed);
    if (n >= loggedAtMost)
        return;
    qCWarning(numbersLog).noquote() << QStringLiteral("Out of range for %1: %2 is shown as %3 (%4 to %5)")
                                           .arg(QLatin1String(range.what), Json::numberText(value), Json::numberText(shown),
                                                Json::numberText(range.least), Json::numberText(range.most))
                                    + (n + 1 == loggedAtMost ? QStringLiteral("; further ones are not logged") : QString());
}

// The conversion to qint64 drops any fraction; callers pass whole values within their range.
QString digits(double whole) { return QString::number(qint64(whole)); }

} // namespace

std::optional<double> numberIn(const JsonValue& value)
{
    double number = 0;
    if (value.isInteger()) {
        number = double(value.toInteger());
    } else if (value.isDouble()) {
        number = value.toDouble();
    } else if (value.isString()) {
        bool ok = false;
        // A text with anything besides one number, such as "12 apples", fails to convert and gives
        // none; trimming lets " 12 " through.
        number = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    // NaN is turned away here because it compares false with both ends of a range.
    if (std::isnan(number))
        return std::nullopt;
    return number;
}

std::optional<double> held(double value, const Range& range)
{
    if (std::isnan(value))
        return std::nullopt;
    // Example with percentage: 42 is returned as it is, while 150 becomes 100 and -3 becomes 0,
    // each one logged.
    if (value >= range.least && value <= range.most)
        return value;
    const double shown = value < range.least ? range.least : range.most;
    logClamp(value, shown, range);
    return shown;
}

std::optional<double> held(const std::optional<double>& value, const Range& range)
{
    return value ? held(*value, range) : std::nullopt;
}

std::optional<double> of(const JsonValue& value, const Range& range) { return held(numberIn(value), range); }

qint64 countOf(const JsonValue& value, qint64 fallback)
{
    const std::optional<double> number = of(value, count);
    // Truncation runs after clamping, so "2.7" gives 2 and "-5" gives 0.
    return number ? qint64(std::trunc(*number)) : fallback;
}

QString countText(const JsonValue& value, const QString& fallback)
{
    const std::optional<double> number = of(value, count);
    return number ? digits(std::trunc(*number)) : fallback;
}

QString writtenText(const JsonValue& value, const Range& range, const QString& fallback)
{
    const std::optional<double> number = numberIn(value);
    if (!number)
        return fallback;
    if (*number >= range.least && *number <= range.most)
        return value.isString() ? value.toString().trimmed() : Json::textOf(value);
    const double shown = *held(*number, range);
    // A whole clamped end below 1e15 is written as plain digits; any other value goes through
    // Json::numberText.
    return shown == std::trunc(shown) && std::abs(shown) < 1e15 ? digits(shown) : Json::numberText(shown);
}

} // namespace ShownNumber
