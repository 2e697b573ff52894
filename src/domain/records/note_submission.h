#pragma once

#include "core/json/json_record.h"
#include "domain/records/outside_fields.h"

// One student's note of a class session: a title, a description and an
// uploaded file, reviewed by staff against a list of criteria.
class NoteSubmission : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    // `_id`, else `id`.
    QString id() const
    {
        return identifier().value_or(QString());
    }
    QString title() const { return OutsideFields::line(text(QLatin1String("title")), "NoteSubmission.title"); }
    QString description() const
    {
        return OutsideFields::page(text(QLatin1String("description")), "NoteSubmission.description");
    }
    // The stored file's path relative to the server origin.
    QString fileUrl() const { return text(QLatin1String("fileUrl")); }
    // The session's date-time exactly as the server wrote it.
    QString sessionDateText() const { return OutsideFields::line(text(QLatin1String("sessionDate")), "NoteSubmission.sessionDate"); }
    // The batch's identifier, whether `batch` is sent as the identifier or as the batch object.
    QString batchId() const
    {
        const JsonValue batch = value(QLatin1String("batch"));
        if (batch.isMap())
            return Json::text(batch.toMap(), QLatin1String("_id")).value_or(QString());
        return Json::textOf(batch);
    }
    QString studentName() const
    {
        return OutsideFields::line(Json::text(object(QLatin1String("student")), QLatin1String("name")).value_or(QString()),
                                   "NoteSubmission.student.name");
    }
    // "REVIEWED" once reviewed; anything else waits for a review.
    QString status() const { return text(QLatin1String("status")); }
    bool isReviewed() const { return status() == QLatin1String("REVIEWED"); }
    // The review's value of `criterion` ("Y" or "N" as saved); none when the
    // note has no entry for it, or its entry is not text.
    std::optional<QString> criterionValue(const QString& criterion) const
    {
        const JsonValue entry = object(QLatin1String("criteriaValues")).value(criterion);
        if (!entry.isString())
            return std::nullopt;
        return entry.toString();
    }
};
