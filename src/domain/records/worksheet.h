#pragma once

#include "core/json/json_record.h"
#include "domain/records/outside_fields.h"

#include <QDateTime>

#include <optional>

// A worksheet a tutor set for one class session of a batch: what to do, by
// when, for how many marks, and an attached file students may open.
class Worksheet : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    // `_id`: every worksheet path names it.
    QString id() const { return text(QLatin1String("_id")); }
    // Cut to a line and a page (OutsideFields).
    QString title() const { return OutsideFields::line(text(QLatin1String("title")), "Worksheet.title"); }
    QString description() const
    {
        return OutsideFields::page(text(QLatin1String("description")), "Worksheet.description");
    }
    // The highest score; none when missing or not a number.
    std::optional<double> maxScore() const { return optionalNumber(QLatin1String("maxScore")); }
    // `maxScore` as text for a form ("20", "12.5"); empty when missing.
    QString maxScoreText() const { return textOf(QLatin1String("maxScore")); }
    QString dueDateText() const { return text(QLatin1String("dueDate")); }
    QString sessionDateText() const { return text(QLatin1String("sessionDate")); }
    // Missing counts as false.
    bool isDownloadable() const { return flag(QLatin1String("isDownloadable")); }
    // The attachment's path relative to the server origin; empty when there is none.
    QString fileUrl() const { return text(QLatin1String("fileUrl")); }
};

// A student's answer to a worksheet: the PDF they handed in, and once graded
// the score, the remark and the tutor's marked copy.
class WorksheetSubmission : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    QString id() const { return text(QLatin1String("_id")); }
    QString studentName() const
    {
        return OutsideFields::line(Json::text(object(QLatin1String("student")), QLatin1String("name")).value_or(QString()),
                                   "WorksheetSubmission.student.name");
    }
    // "GRADED" once graded; anything else waits for grading.
    QString status() const { return text(QLatin1String("status")); }
    bool isGraded() const { return status() == QLatin1String("GRADED"); }
    std::optional<double> totalScore() const { return optionalNumber(QLatin1String("totalScore")); }
    // `totalScore` as text ("12", "12.5"); empty when missing.
    QString totalScoreText() const { return textOf(QLatin1String("totalScore")); }
    QString remark() const { return OutsideFields::page(text(QLatin1String("remark")), "WorksheetSubmission.remark"); }
    // The student's PDF, relative to the server origin; empty when missing or null.
    QString fileUrl() const { return text(QLatin1String("fileUrl")); }
    // The tutor's marked copy; empty until an annotation was saved.
    QString annotatedFileUrl() const { return text(QLatin1String("annotatedFileUrl")); }
};
