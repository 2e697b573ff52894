#pragma once

#include "core/json/json_record.h"
#include "domain/records/course_record.h"

#include <QDateTime>
#include <QLocale>
#include <QStringView>

// What part of a syllabus node an assignment gives, as its record's
// `itemType` names it, and `unknown` for a text that names none of the four
// (the record keeps it as it is).
enum class AssignmentItemType {
    video,            // "video"
    slide,            // "slide"
    practiceQuestion, // "practice_question"
    topic,            // "topic": the whole node
    unknown,
};

namespace AssignmentItemTypes {

// The text of a type ("practice_question"); empty for unknown.
inline QString text(AssignmentItemType type)
{
    switch (type) {
    case AssignmentItemType::video:
        return QStringLiteral("video");
    case AssignmentItemType::slide:
        return QStringLiteral("slide");
    case AssignmentItemType::practiceQuestion:
        return QStringLiteral("practice_question");
    case AssignmentItemType::topic:
        return QStringLiteral("topic");
    case AssignmentItemType::unknown:
        return {};
    }
    return {};
}

// The type `text` names (case-sensitive); unknown for any other text.
inline AssignmentItemType fromText(QStringView text)
{
    for (const AssignmentItemType type : {AssignmentItemType::video, AssignmentItemType::slide,
                                          AssignmentItemType::practiceQuestion, AssignmentItemType::topic}) {
        if (text == AssignmentItemTypes::text(type))
            return type;
    }
    return AssignmentItemType::unknown;
}

} // namespace AssignmentItemTypes

// A syllabus resource given to a batch or to one student, with a due date.
class Assignment : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    // A new assignment, its keys in the order the server expects. `batch` and
    // `student` are identifiers or null (`student` null: the whole batch);
    // `itemData` is the whole node as it is now, children included.
    static Assignment create(const JsonValue& batch, const JsonValue& student, const QString& itemType,
                             const JsonValue& itemTitle, const JsonObject& itemData, const QString& dueDate)
    {
        return Assignment(JsonObject{{QStringLiteral("batch"), batch},
                                     {QStringLiteral("student"), student},
                                     {QStringLiteral("itemType"), itemType},
                                     {QStringLiteral("itemTitle"), itemTitle},
                                     {QStringLiteral("itemData"), itemData},
                                     {QStringLiteral("dueDate"), dueDate}});
    }

    // A due date as the server takes it: the local date and time without a
    // zone, with three digits of milliseconds ("2026-03-01T00:00:00.000").
    static QString dueDateText(const QDateTime& due)
    {
        return due.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    }
    // A due date as the lists show it: "Mar 01, 2026", the calendar day the
    // text names (a zoned text shows its own zone's day).
    static QString dueDateLine(const QDateTime& due)
    {
        return QLocale(QLocale::English, QLocale::UnitedStates).toString(due.date(), QStringLiteral("MMM dd, yyyy"));
    }

    QString id() const { return text(QLatin1String("_id")); }
    // An identifier, or an object (a batch or user record) in the tutor's list, or null.
    JsonValue batch() const { return value(QLatin1String("batch")); }
    JsonValue student() const { return value(QLatin1String("student")); }
    // The `name` of the batch or student when the server sent it as an object.
    QString batchName() const { return nameOf(batch()); }
    QString studentName() const { return nameOf(student()); }
    // Given to the whole batch: `student` is null or missing.
    bool isForWholeBatch() const { return student().isNull() || student().isUndefined(); }
    AssignmentItemType itemType() const { return AssignmentItemTypes::fromText(itemTypeText()); }
    QString itemTypeText() const { return text(QLatin1String("itemType")); }
    // None when `itemTitle` is missing or not text.
    std::optional<QString> itemTitle() const { return optionalText(QLatin1String("itemTitle")); }
    // The title every list shows.
    QString shownTitle() const { return itemTitle().value_or(QStringLiteral("Resource Assignment")); }
    // The syllabus node as it was when assigned; none on records made before it was sent.
    std::optional<SyllabusNode> itemData() const
    {
        const JsonValue data = value(QLatin1String("itemData"));
        return data.isMap() ? std::optional(SyllabusNode(data.toMap())) : std::nullopt;
    }
    QString dueDateText() const { return text(QLatin1String("dueDate")); }
    // The due date as the text gives it (local without a zone, else in its
    // zone); invalid when it cannot be read.
    QDateTime dueDate() const { return parseDueDate(dueDateText()); }
    QString status() const { return text(QLatin1String("status")); }
    bool isCompleted() const { return status() == QLatin1String("completed"); }
    std::optional<qint64> score() const { return optionalInteger(QLatin1String("score")); }
    std::optional<qint64> totalQuestions() const { return optionalInteger(QLatin1String("totalQuestions")); }

    // Past its due date (compared as instants) and not completed.
    bool isOverdue(const QDateTime& now) const
    {
        const QDateTime due = dueDate();
        return due.isValid() && due < now && !isCompleted();
    }

    void setDueDate(const QString& dueDate) { set(QLatin1String("dueDate"), dueDate); }

    // ISO-8601 with or without milliseconds, microseconds or a zone.
    static QDateTime parseDueDate(const QString& text)
    {
        QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
        if (parsed.isValid())
            return parsed;
        // Qt reads at most milliseconds: drop the digits after the third.
        static const QLatin1String fraction(".");
        const qsizetype dot = text.indexOf(fraction);
        if (dot < 0)
            return parsed;
        qsizetype end = dot + 1;
        while (end < text.size() && text.at(end).isDigit())
            ++end;
        if (end - dot - 1 <= 3)
            return parsed;
        return QDateTime::fromString(text.left(dot + 4) + text.mid(end), Qt::ISODateWithMs);
    }

private:
    static QString nameOf(const JsonValue& value)
    {
        return value.isMap() ? Json::text(value.toMap(), QLatin1String("name")).value_or(QString()) : QString();
    }
};
