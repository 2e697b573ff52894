#pragma once

#include "core/json/json_record.h"

#include <optional>

// A class group, as the screens that open a batch's pages hand it on. Read
// here: the identifier, the name and the course, which the server sends
// either as an object (with `_id` and `name`) or as the course's identifier.
class BatchRecord : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    // `_id`, else `id`; empty when neither is text.
    QString id() const
    {
        if (auto id = optionalText(QLatin1String("_id")))
            return *id;
        return text(QLatin1String("id"));
    }
    std::optional<QString> name() const { return optionalText(QLatin1String("name")); }

    // The course's identifier: the object's `_id` (else its `id`), or the
    // value itself when the course is sent as an identifier.
    QString courseId() const
    {
        const JsonValue course = value(QLatin1String("course"));
        if (course.isMap()) {
            const JsonObject object = course.toMap();
            if (auto id = Json::text(object, QLatin1String("_id")))
                return *id;
            return Json::text(object, QLatin1String("id")).value_or(QString());
        }
        return Json::textOf(course);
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
};
