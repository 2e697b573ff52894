#pragma once

#include "core/json/json_record.h"

#include <QList>

// The platform's figures, as GET "/stats/dashboard" answers them: the counts
// under `totals` and the registrations of each period under
// `registrationTrends` (a key such as "2024-09" naming the period, its value
// an object whose `student` is the number of students registered then).
class AdminStats : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    // One period of the registration trends.
    struct Registrations {
        QString period;    // the key, such as "2024-09"
        QString label;     // the part between its first and second "-" ("09"); empty without a "-"
        double students;   // `student`, held to ShownNumber::count; 0 when it is not a number

        bool operator==(const Registrations&) const = default;
    };

    // A count under `totals`, held to ShownNumber::count (a fraction cut
    // toward zero): 0 when `totals` or the key is missing or the value is not
    // a number.
    qint64 students() const { return total(QLatin1String("students")); }
    qint64 tutors() const { return total(QLatin1String("tutors")); }
    qint64 courses() const { return total(QLatin1String("courses")); }
    qint64 batches() const { return total(QLatin1String("batches")); }

    // The periods of `registrationTrends`, their keys sorted as text,
    // character by character ("2024-10" before "2024-9"); empty when the
    // field is missing or not an object.
    QList<Registrations> registrationTrends() const;

private:
    qint64 total(QLatin1String key) const;
};
