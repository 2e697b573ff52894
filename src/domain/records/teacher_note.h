#pragma once

#include "core/json/json_record.h"
#include "domain/records/outside_fields.h"

// A staff member's note of a class session: a title, an optional
// description and file, whether students may download the file, and the
// criteria the session's student notes are reviewed against.
class TeacherNote : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    // `_id`, else `id`.
    QString id() const
    {
        return identifier().value_or(QString());
    }
    QString title() const { return OutsideFields::line(text(QLatin1String("title")), "TeacherNote.title"); }
    // Empty when missing.
    QString description() const { return OutsideFields::page(text(QLatin1String("description")), "TeacherNote.description"); }
    // The stored file's path relative to the server origin; empty when there is none.
    QString fileUrl() const { return text(QLatin1String("fileUrl")); }
    bool hasFile() const { return contains(QLatin1String("fileUrl")) && value(QLatin1String("fileUrl")).isString(); }
    // Whether students may download the file; false when missing.
    bool isDownloadable() const { return flag(QLatin1String("isDownloadable")); }
    // The session's date-time exactly as the server wrote it.
    QString sessionDateText() const { return OutsideFields::line(text(QLatin1String("sessionDate")), "TeacherNote.sessionDate"); }
    // The review criteria of the session; none when the note carries no list.
    std::optional<QStringList> criteria() const
    {
        if (!value(QLatin1String("criteria")).isArray())
            return std::nullopt;
        return textList(QLatin1String("criteria"));
    }
};
