#pragma once

#include "core/json/json_record.h"
#include "domain/records/outside_fields.h"

#include <QStringList>

#include <optional>

// One answer of an exam submission. The client writes `questionId` with
// either `textAnswer` (a short answer) or `selectedOptions` (the chosen option
// texts of every other kind); the server adds `marksObtained`.
class ExamAnswer : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    // A short answer; an unanswered one is sent as the empty text.
    static ExamAnswer written(const QString& questionId, const QString& text)
    {
        return ExamAnswer(JsonObject{{QStringLiteral("questionId"), questionId}, {QStringLiteral("textAnswer"), text}});
    }
    // A choice answer: the chosen option texts, an empty list when unanswered.
    static ExamAnswer chosen(const QString& questionId, const QStringList& options)
    {
        return ExamAnswer(JsonObject{{QStringLiteral("questionId"), questionId},
                                     {QStringLiteral("selectedOptions"), JsonArray::fromStringList(options)}});
    }

    QString questionId() const { return textOf(QLatin1String("questionId")); }
    // The short answer's text; none when the entry carries none (a choice answer).
    std::optional<QString> textAnswer() const { return optionalText(QLatin1String("textAnswer")); }
    QStringList selectedOptions() const { return textList(QLatin1String("selectedOptions")); }
    std::optional<double> marksObtained() const { return optionalNumber(QLatin1String("marksObtained")); }
    // The marks as a grader edits them: the number as written ("2", "1.5"),
    // "0" when the entry has none.
    QString marksText() const
    {
        return optionalNumber(QLatin1String("marksObtained")) ? textOf(QLatin1String("marksObtained"))
                                                              : QStringLiteral("0");
    }
};

// One student's answers to one exam: the client posts the answers, the
// server adds the student, the marking state and the total.
class ExamSubmission : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    static inline const QString graded = QStringLiteral("GRADED");

    // The body of the submit request.
    static JsonObject submitBody(const QList<ExamAnswer>& answers)
    {
        return {{QStringLiteral("answers"), arrayOf(answers)}};
    }
    // The body of a grading: question id -> marks, in the answers' order.
    static JsonObject gradesBody(const QList<std::pair<QString, JsonValue>>& grades)
    {
        JsonObject marks;
        for (const auto& [questionId, value] : grades)
            marks.insert(questionId, value);
        return {{QStringLiteral("grades"), marks}};
    }

    QString id() const { return textOf(QLatin1String("_id")); }
    QString studentName() const
    {
        return OutsideFields::line(Json::textOf(object(QLatin1String("student")).value(QLatin1String("name"))),
                                   "ExamSubmission.student.name");
    }
    QString status() const { return textOf(QLatin1String("status")); }
    bool isGraded() const { return status() == graded; }
    // The total as the server wrote it ("7", "7.5"); "0" when it has none.
    QString totalScoreText() const { return textOf(QLatin1String("totalScore"), QStringLiteral("0")); }
    QList<ExamAnswer> answers() const { return records<ExamAnswer>(QLatin1String("answers")); }
};
