#pragma once

#include "core/json/json_record.h"
#include "core/json/shown_number.h"

#include <QDateTime>
#include <QStringList>

#include <optional>

// One question's answer in a finished placement test.
class AssessmentAnswer : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    // `questionId` null when the question has none.
    static AssessmentAnswer create(const std::optional<QString>& questionId, const QStringList& selectedAnswers,
                                   bool isCorrect)
    {
        return AssessmentAnswer(JsonObject{
            {QStringLiteral("questionId"), questionId ? JsonValue(*questionId) : JsonValue(nullptr)},
            {QStringLiteral("selectedAnswers"), JsonArray::fromStringList(selectedAnswers)},
            {QStringLiteral("isCorrect"), isCorrect}});
    }

    QString questionId() const { return text(QLatin1String("questionId")); }
    QStringList selectedAnswers() const { return textList(QLatin1String("selectedAnswers")); }
    bool isCorrect() const { return flag(QLatin1String("isCorrect")); }
};

// A finished placement test: posted by the test, listed for the tutors.
class AssessmentSubmission : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    // The body of the test's post, its keys in the order the server expects.
    static AssessmentSubmission create(const QString& name, const QString& whatsappNumber, int grade, int score,
                                       int totalQuestions, const QList<AssessmentAnswer>& answers)
    {
        return AssessmentSubmission(JsonObject{{QStringLiteral("name"), name.trimmed()},
                                               {QStringLiteral("whatsappNumber"), whatsappNumber.trimmed()},
                                               {QStringLiteral("grade"), grade},
                                               {QStringLiteral("score"), score},
                                               {QStringLiteral("totalQuestions"), totalQuestions},
                                               {QStringLiteral("answers"), arrayOf(answers)}});
    }

    QString name() const { return text(QLatin1String("name")); }
    QString whatsappNumber() const { return text(QLatin1String("whatsappNumber")); }
    // Whole numbers from 0, held to ShownNumber::count so that none wraps; 0 when missing.
    int grade() const { return int(ShownNumber::countOf(value(QLatin1String("grade")))); }
    // The sum of the marks of the right answers, not a count.
    int score() const { return int(ShownNumber::countOf(value(QLatin1String("score")))); }
    int totalQuestions() const { return int(ShownNumber::countOf(value(QLatin1String("totalQuestions")))); }
    QList<AssessmentAnswer> answers() const { return records<AssessmentAnswer>(QLatin1String("answers")); }
    QString createdAtText() const { return text(QLatin1String("createdAt")); }
    // Set by the server; invalid when missing or unreadable.
    QDateTime createdAt() const { return QDateTime::fromString(createdAtText(), Qt::ISODateWithMs); }
};
