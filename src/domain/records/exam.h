#pragma once

#include "core/json/json_record.h"
#include "core/json/shown_number.h"
#include "domain/records/outside_fields.h"
#include "domain/records/course_question.h"

#include <optional>

// An exam of a batch, made of course questions. The client writes the
// questions as identifiers; the server's replies carry the question records.
class Exam : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    // The working time written when the duration field holds no whole number.
    static constexpr qint64 defaultDuration = 15;
    // What a duration can mean: from no time to a week, in minutes.
    static constexpr ShownNumber::Range minutes{0, 7 * 24 * 60, "an exam's minutes"};

    // The body of a new exam, keys in the order the server expects.
    static JsonObject creationBody(const QString& title, const QString& description, const QString& batch,
                                   qint64 duration, const QStringList& questionIds)
    {
        return {{QStringLiteral("title"), title},
                {QStringLiteral("description"), description},
                {QStringLiteral("batch"), batch},
                {QStringLiteral("duration"), duration},
                {QStringLiteral("questions"), JsonArray::fromStringList(questionIds)}};
    }
    // The body of an edit: as a new exam's, without the batch.
    static JsonObject updateBody(const QString& title, const QString& description, qint64 duration,
                                 const QStringList& questionIds)
    {
        return {{QStringLiteral("title"), title},
                {QStringLiteral("description"), description},
                {QStringLiteral("duration"), duration},
                {QStringLiteral("questions"), JsonArray::fromStringList(questionIds)}};
    }

    // `_id`, else `id`.
    QString id() const
    {
        return identifier().value_or(QString());
    }
    // Cut to a line and a page (OutsideFields).
    std::optional<QString> title() const { return OutsideFields::line(optionalText(QLatin1String("title")), "Exam.title"); }
    QString description() const { return OutsideFields::page(text(QLatin1String("description")), "Exam.description"); }
    // The working time in minutes as written ("45"); none when missing.
    std::optional<QString> durationText() const
    {
        const QString duration = textOf(QLatin1String("duration"));
        return duration.isEmpty() ? std::nullopt : std::optional(duration);
    }
    // The working time as a card shows it: as written while it lies within
    // `minutes`, the nearer end of that range outside it ("-5" shows 0, 1e308
    // a week); none when it holds no number (missing, a word, "NaN").
    std::optional<QString> shownDuration() const
    {
        const QString shown = ShownNumber::writtenText(value(QLatin1String("duration")), minutes);
        return shown.isEmpty() ? std::nullopt : std::optional(shown);
    }
    // The working time in whole minutes; none when missing or not a number.
    std::optional<qint64> duration() const { return optionalInteger(QLatin1String("duration")); }
    // The question records of an exam fetched alone, in the exam's order.
    QList<CourseQuestion> questions() const { return records<CourseQuestion>(QLatin1String("questions")); }
    int questionCount() const { return int(array(QLatin1String("questions")).size()); }
    // The identifier of each question, in the exam's order: a question
    // record's `_id`, or the entry itself when the server sent identifiers.
    QStringList questionIds() const
    {
        QStringList ids;
        for (const JsonValue& entry : array(QLatin1String("questions")))
            ids.append(entry.isMap() ? Json::textOf(entry.toMap().value(QLatin1String("_id"))) : Json::textOf(entry));
        return ids;
    }
    // Whether the signed-in student has submitted the exam.
    bool hasSubmitted() const { return flag(QLatin1String("hasSubmitted")); }
};
