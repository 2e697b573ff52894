#pragma once

#include "core/async/result.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// A student of a batch as the performance grid reads it.
struct PerformanceStudent {
    // `_id` as text (a number in digits); none when missing or null.
    std::optional<QString> id;
    // `name` as text; none when missing, null or not text.
    std::optional<QString> name;
    // `email`; empty when missing.
    QString email;

    bool operator==(const PerformanceStudent&) const = default;
};

// One assignment of the batch, with only the keys the grid reads.
struct PerformanceAssignment {
    // The student's identifier: `student` itself, or its `_id` when it is a
    // record; none when missing or null (given to the whole batch).
    std::optional<QString> student;
    QString itemTitle;   // empty when missing
    QString itemType;    // empty when missing
    QString status;
    // Numbers only, held to ShownNumber::marks (never negative); none otherwise.
    std::optional<double> score;
    std::optional<double> totalQuestions;

    bool isCompleted() const { return status == QLatin1String("completed"); }
    bool operator==(const PerformanceAssignment&) const = default;
};

// The reply of GET "/assignments/batch/{id}/performances": the batch's
// students and their assignments, each list in the server's order. It is
// read straight from the reply's text (a large batch brings a hundred
// thousand assignments) into these compact rows rather than kept as JSON.
struct BatchPerformances {
    QList<PerformanceStudent> students;
    QList<PerformanceAssignment> assignments;

    // A missing or null list is empty; a reply that is not a JSON object, or
    // whose list is of another kind, is an error that says so. Entries that
    // are not objects are left out.
    static Result<BatchPerformances> read(const QByteArray& reply);

    bool operator==(const BatchPerformances&) const = default;
};
