#pragma once

#include "core/json/json_record.h"

// A video lesson a tutor attached to a batch: a title, the link as the tutor
// typed it (YouTube or any other address), and optionally the class session
// ("yyyy-MM-dd") and the chapter it belongs to. The server fills in `tutor`.
class Tutorial : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    // A new tutorial as POST "/tutorials" takes it, its keys in that order.
    static Tutorial create(const QString& batchId, const QString& title, const QString& videoUrl,
                           const QString& sessionDate, const QString& chapter, const QString& description)
    {
        return Tutorial(JsonObject{{QStringLiteral("batchId"), batchId},
                                   {QStringLiteral("title"), title},
                                   {QStringLiteral("videoUrl"), videoUrl},
                                   {QStringLiteral("sessionDate"), sessionDate},
                                   {QStringLiteral("chapter"), chapter},
                                   {QStringLiteral("description"), description}});
    }

    // `_id`, else `id`: the identifier a deletion names.
    QString id() const
    {
        return identifier().value_or(QString());
    }
    QString title() const { return text(QLatin1String("title")); }
    QString videoUrl() const { return text(QLatin1String("videoUrl")); }
    // Empty for none.
    QString sessionDate() const { return text(QLatin1String("sessionDate")); }
    QString chapter() const { return text(QLatin1String("chapter")); }
    QString description() const { return text(QLatin1String("description")); }
    // The author's `name`; empty when the server sent none.
    QString tutorName() const { return Json::text(object(QLatin1String("tutor")), QLatin1String("name")).value_or(QString()); }
};
