#pragma once

#include "core/json/json_record.h"
#include "domain/records/batch_category_record.h"
#include "domain/records/user_record.h"

#include <optional>

// A class group, as the screens that open a batch's pages hand it on. Read
// here: the identifier, the name, the course (which the server sends either as
// an object, with `_id`, `id` and `name`, or as the course's identifier), the
// students and the class link.
class BatchRecord : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    // `_id`, else `id`; empty when neither is text.
    QString id() const
    {
        return identifier().value_or(QString());
    }
    // `id`, else `_id`: the order some screens look the identifier up in.
    QString idPreferringId() const
    {
        return identifier(Json::IdFirst::id).value_or(QString());
    }
    std::optional<QString> name() const { return optionalText(QLatin1String("name")); }
    // The batch's meeting address; empty when missing, null or not text.
    QString classLink() const { return text(QLatin1String("classLink")); }
    // The enrolled students (user records, read for `_id` and `name`); empty when absent.
    QList<UserRecord> students() const { return records<UserRecord>(QLatin1String("students")); }
    // Whether `students` holds a list, empty or not (a missing or null one does not).
    bool hasStudentList() const { return value(QLatin1String("students")).isArray(); }

    // The course's identifier: the object's `_id` (else its `id`), or the
    // value itself when the course is sent as an identifier.
    QString courseId() const
    {
        const JsonValue course = value(QLatin1String("course"));
        if (course.isMap())
            return Json::identifier(course.toMap()).value_or(QString());
        return Json::textOf(course);
    }
    // The course's identifier looked up as `id`, else `_id`, of the course object.
    QString courseIdPreferringId() const
    {
        return Json::identifier(object(QLatin1String("course")), Json::IdFirst::id).value_or(QString());
    }
    // The course's name when the course is sent as an object; none otherwise.
    std::optional<QString> courseName() const
    {
        const JsonValue course = value(QLatin1String("course"));
        if (!course.isMap())
            return std::nullopt;
        return Json::text(course.toMap(), QLatin1String("name"));
    }
    bool hasCourseObject() const { return value(QLatin1String("course")).isMap(); }
    // The batch's category, when the server sent it as an object.
    std::optional<BatchCategoryRecord> category() const
    {
        const JsonValue category = value(QLatin1String("category"));
        return category.isMap() ? std::optional(BatchCategoryRecord(category.toMap())) : std::nullopt;
    }
    // The lead tutor, when sent as an object.
    std::optional<UserRecord> tutor() const
    {
        const JsonValue tutor = value(QLatin1String("tutor"));
        return tutor.isMap() ? std::optional(UserRecord(tutor.toMap())) : std::nullopt;
    }
    // The mentors (user records, read for `id`, `_id` and `name`); empty when absent.
    QList<UserRecord> mentors() const { return records<UserRecord>(QLatin1String("mentors")); }
    // The class days as the server writes them ("Monday, Wednesday"); empty when absent.
    QString daysOfWeek() const { return text(QLatin1String("daysOfWeek")); }
    // The class time ("05:00 PM - 06:00 PM"); none when absent.
    std::optional<QString> timePeriod() const { return optionalText(QLatin1String("timePeriod")); }
    // The first day, as the server's ISO-8601 text; none when absent.
    std::optional<QString> startDate() const { return optionalText(QLatin1String("startDate")); }
};
