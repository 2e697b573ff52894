#pragma once

#include "core/json/json_record.h"
#include "domain/records/user_record.h"

#include <optional>

// The student the math assistant talks to: an object with `name`, `email`,
// `grade` (or `gradeLevel`) and `batches` (or `enrolledBatches`), each of any
// JSON kind, read with the assistant's defaults. The assistant sheet builds it
// with `ofSignedInUser`.
class AssistantProfile : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    // The profile of the signed-in user, keys in this order: `name` (the
    // user's, else "Student"), `email` (the user's, else empty), `grade` (the
    // user's, else the server profile's, else "8") and `batches` (the server
    // profile's `enrolledBatches`, else the user's `batches`, else an empty
    // list). A missing or null field counts as absent.
    static AssistantProfile ofSignedInUser(const std::optional<UserRecord>& user,
                                           const std::optional<UserProfile>& profile);

    // `name`, else "Student".
    QString name() const;
    // `email`, else empty.
    QString email() const;
    // `grade`, else `gradeLevel`, else "8"; a number is written in digits.
    QString grade() const;
    // The batches as one line. When `batches` is a list: each entry's `name`,
    // else its `title`, else the entry itself as text (a plain identifier),
    // joined by ", "; an empty list gives "Standard Mathematics Batch".
    // Otherwise the entries of an `enrolledBatches` list as texts, joined by
    // ", "; otherwise "Standard Mathematics Batch".
    QString batchesText() const;
};
