/*
 * Reads the figures of a performance report and of its chapters out of JSON records, walking fixed
 * chains of keys in which the first value present and not null wins. firstPresent scans values
 * already read, and firstOf scans object-and-key links. textOr, countOr and scoreOr then turn the
 * winning value into display text, count digits or a percentage, giving a default when the chain
 * yields nothing. Each PerformanceReport figure first copies `overall` and `summary` into locals,
 * because the links hold pointers to them that must outlive the firstOf call.
 */
#include "domain/records/performance_report.h"

#include "core/json/shown_number.h"

#include <initializer_list>
#include <utility>

namespace {

using Link = std::pair<const JsonObject*, QLatin1String>;

// The first value of the chain that is present and not null; none when every one is missing.
std::optional<JsonValue> firstPresent(std::initializer_list<JsonValue> chain)
{
    for (const JsonValue& value : chain) {
        if (!value.isUndefined() && !value.isNull())
            return value;
    }
    return std::nullopt;
}

std::optional<JsonValue> firstOf(std::initializer_list<Link> chain)
{
    for (const auto& [object, key] : chain) {
        // Only presence decides which key wins: a text under the first key ends the chain, so a
        // later numeric key is never consulted.
        if (std::optional<JsonValue> value = firstPresent({object->value(key)}))
            return value;
    }
    return std::nullopt;
}

QString textOr(const std::optional<JsonValue>& value, const QString& fallback)
{
    return value ? Json::textOf(*value, fallback) : fallback;
}

// A count's digits; `fallback` when no key gives a number.
QString countOr(const std::optional<JsonValue>& value, const QString& fallback)
{
    return value ? ShownNumber::countText(*value, fallback) : fallback;
}

// A score in percent, held to 0–100; `fallback` when no key gives a number.
double scoreOr(const std::optional<JsonValue>& value, double fallback = 0)
{
    // Only a number reaches ShownNumber, so a winning text such as "n/a" gives the fallback rather
    // than the next key's value.
    return value && (value->isInteger() || value->isDouble()) ? ShownNumber::of(*value, ShownNumber::percentage).value_or(fallback)
                                                              : fallback;
}

// The shared fallback word of both rating methods.
const QString notRated = QStringLiteral("Not Rated");

} // namespace

QString SubjectPerformance::name() const
{
    if (auto display = optionalText(QLatin1String("subject_display")))
        return OutsideFields::line(*display, "SubjectPerformance.subject_display");
    return OutsideFields::line(textOf(QLatin1String("subject")), "SubjectPerformance.subject");
}

// A chapter's fields are read one by one (never its whole object: a chapter
// of megabytes is read member by member).
double SubjectPerformance::score() const
{
    return scoreOr(firstPresent(
        {value(QLatin1String("combined_score")), value(QLatin1String("average_score")), value(QLatin1String("score_percentage"))}));
}

QString SubjectPerformance::exams() const
{
    return countOr(firstPresent({value(QLatin1String("total_exams")), value(QLatin1String("exams_taken"))}), QStringLiteral("0"));
}

QString SubjectPerformance::rating() const
{
    return OutsideFields::line(textOr(firstPresent({value(QLatin1String("performance_rating"))}), notRated),
                               "SubjectPerformance.performance_rating");
}

QString PerformanceReport::totalExams() const
{
    const JsonObject o = overall(), s = summary();
    // Totals prefer `summary` over `overall`: with summary.total_exams 12 and overall.total_exams
    // 10 the result is "12".
    return countOr(firstOf({{&s, QLatin1String("total_exams")}, {&o, QLatin1String("total_exams")}}), QStringLiteral("0"));
}

QString PerformanceReport::chapters() const
{
    const JsonObject o = overall(), s = summary();
    return countOr(firstOf({{&s, QLatin1String("subjects_count")}, {&o, QLatin1String("total_subjects")}}),
                   QStringLiteral("0"));
}

double PerformanceReport::averageScore() const
{
    const JsonObject o = overall(), s = summary();
    // Scores prefer `overall` instead: overall.average_score, then overall.score_percentage, then
    // summary.average_performance, then summary.overall_performance.
    return scoreOr(firstOf({{&o, QLatin1String("average_score")},
                             {&o, QLatin1String("score_percentage")},
                             {&s, QLatin1String("average_performance")},
                             {&s, QLatin1String("overall_performance")}}));
}

QString PerformanceReport::rating() const
{
    const JsonObject o = overall(), s = summary();
    return OutsideFields::line(
        textOr(firstOf({{&o, QLatin1String("performance_rating")}, {&s, QLatin1String("performance_rating")}}), notRated),
        "PerformanceReport.performance_rating");
}

double PerformanceReport::ratingScore() const
{
    const JsonObject o = overall();
    // Only `overall` is consulted, so when summary.average_performance of 72 is the only figure,
    // averageScore gives 72 but this gives 0.
    return scoreOr(firstOf({{&o, QLatin1String("average_score")}, {&o, QLatin1String("score_percentage")}}));
}

QString PerformanceReport::marks() const
{
    const JsonObject o = overall();
    const QString zero = QStringLiteral("0");
    // A missing figure shows as "0": marks_obtained 45 with no total_marks gives "45/0".
    return ShownNumber::writtenText(o.value(QLatin1String("marks_obtained")), ShownNumber::marks, zero) + u'/'
        + ShownNumber::writtenText(o.value(QLatin1String("total_marks")), ShownNumber::marks, zero);
}

std::optional<double> PerformanceReport::overviewBar() const
{
    const JsonValue value = summary().value(QLatin1String("overall_performance"));
    // A text or null value yields none rather than a bar at 0.
    if (value.isInteger() || value.isDouble())
        return ShownNumber::of(value, ShownNumber::percentage);
    return std::nullopt;
}
