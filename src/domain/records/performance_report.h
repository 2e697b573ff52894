#pragma once

#include "core/json/json_record.h"
#include "core/json/shown_number.h"
#include "domain/records/outside_fields.h"

#include <optional>

// One topic of a chapter in the performance report.
class TopicPerformance : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    // Cut to a line (OutsideFields), as the other texts shown.
    QString topic() const { return OutsideFields::line(textOf(QLatin1String("topic")), "TopicPerformance.topic"); }
    // 0 when missing; held to 0–100.
    double scorePercentage() const
    {
        return ShownNumber::of(value(QLatin1String("score_percentage")), ShownNumber::percentage).value_or(0);
    }
    // Shown as received, held to ShownNumber::marks; empty when no number.
    QString marksObtained() const { return ShownNumber::writtenText(value(QLatin1String("marks_obtained")), ShownNumber::marks); }
    QString totalMarks() const { return ShownNumber::writtenText(value(QLatin1String("total_marks")), ShownNumber::marks); }
};

// One chapter (a "subject" of the record) in the performance report.
class SubjectPerformance : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    // `subject_display`, else `subject`.
    QString name() const;
    // The bar's height: `combined_score`, 0 when missing (no other key stands in).
    double combinedScore() const
    {
        return ShownNumber::of(value(QLatin1String("combined_score")), ShownNumber::percentage).value_or(0);
    }
    // The card's score: `combined_score`, else `average_score`, else `score_percentage`, else 0.
    double score() const;
    // `total_exams`, else `exams_taken`, else "0".
    QString exams() const;
    QString marksObtained() const { return ShownNumber::writtenText(value(QLatin1String("marks_obtained")), ShownNumber::marks); }
    QString totalMarks() const { return ShownNumber::writtenText(value(QLatin1String("total_marks")), ShownNumber::marks); }
    // `performance_rating`, else "Not Rated".
    QString rating() const;
    QList<TopicPerformance> topics() const { return records<TopicPerformance>(QLatin1String("topics")); }
};

// The student's exam performance, from GET "/exams/performance". The overall
// figures may sit in `overall` or in `summary`: each is read along a fixed
// chain of keys, the first present and not null winning. Every figure is
// held to what it can mean (ShownNumber): scores to 0–100, counts to whole
// numbers from 0, marks to ShownNumber::marks.
class PerformanceReport : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    QList<SubjectPerformance> subjects() const { return records<SubjectPerformance>(QLatin1String("subjects")); }
    bool hasSubjects() const { return arraySize(QLatin1String("subjects")) > 0; }

    // The exams taken and the chapters, as text ("0" when no key gives them).
    QString totalExams() const;
    QString chapters() const;
    // The average score in percent (0 when no key gives it).
    double averageScore() const;
    // The rating word ("Not Rated" when no key gives it).
    QString rating() const;
    // The score whose colour the rating takes: the overall average, else the
    // overall score percentage, else 0.
    double ratingScore() const;
    // `overall.marks_obtained` and `overall.total_marks` joined by "/", "0" for a missing one.
    QString marks() const;
    // `summary.overall_performance`; none when missing or null.
    std::optional<double> overviewBar() const;

private:
    JsonObject overall() const { return object(QLatin1String("overall")); }
    JsonObject summary() const { return object(QLatin1String("summary")); }
};
