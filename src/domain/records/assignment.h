#pragma once

#include "core/json/json_record.h"

#include <QDateTime>

// A syllabus resource given to a batch or to one student, with a due date.
class Assignment : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    // A new assignment, its keys in the order the server expects. `batch` and
    // `student` are identifiers or null (`student` null: the whole batch).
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

    QString id() const { return text(QLatin1String("_id")); }
    // An identifier, or an object (a batch or user record) in the tutor's list, or null.
    JsonValue batch() const { return value(QLatin1String("batch")); }
    JsonValue student() const { return value(QLatin1String("student")); }
    // "video", "slide", "practice_question" or "topic".
    QString itemType() const { return text(QLatin1String("itemType")); }
    QString itemTitle() const { return text(QLatin1String("itemTitle")); }
    // The syllabus node as it was when assigned; none on records made before it was sent.
    std::optional<JsonObject> itemData() const
    {
        const JsonValue data = value(QLatin1String("itemData"));
        return data.isMap() ? std::optional(data.toMap()) : std::nullopt;
    }
    QString dueDateText() const { return text(QLatin1String("dueDate")); }
    // The due date as a local date and time; invalid when it cannot be read.
    QDateTime dueDate() const { return QDateTime::fromString(dueDateText(), Qt::ISODateWithMs); }
    QString status() const { return text(QLatin1String("status")); }
    bool isCompleted() const { return status() == QLatin1String("completed"); }
    std::optional<qint64> score() const { return optionalInteger(QLatin1String("score")); }
    std::optional<qint64> totalQuestions() const { return optionalInteger(QLatin1String("totalQuestions")); }

    // Past its due date and not completed.
    bool isOverdue(const QDateTime& now) const
    {
        const QDateTime due = dueDate();
        return due.isValid() && due < now && !isCompleted();
    }

    void setDueDate(const QString& dueDate) { set(QLatin1String("dueDate"), dueDate); }
};
