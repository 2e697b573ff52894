#pragma once

#include "core/json/json_record.h"
#include "domain/records/number_text.h"

#include <QStringView>

#include <optional>

// The types of a course question: the four the form offers, and `unknown` for
// any other code (bulk text may bring one; the record keeps its text).
enum class CourseQuestionType {
    singleChoice, // "MCQ_SINGLE"
    multiChoice,  // "MCQ_MULTI"
    trueFalse,    // "TRUE_FALSE"
    shortAnswer,  // "SHORT_ANSWER"
    unknown,
};

namespace CourseQuestionTypes {

// The code of a type ("MCQ_SINGLE"); empty for unknown.
inline QString code(CourseQuestionType type)
{
    switch (type) {
    case CourseQuestionType::singleChoice:
        return QStringLiteral("MCQ_SINGLE");
    case CourseQuestionType::multiChoice:
        return QStringLiteral("MCQ_MULTI");
    case CourseQuestionType::trueFalse:
        return QStringLiteral("TRUE_FALSE");
    case CourseQuestionType::shortAnswer:
        return QStringLiteral("SHORT_ANSWER");
    case CourseQuestionType::unknown:
        return {};
    }
    return {};
}

// The type `code` names (case-sensitive); unknown for any other text.
inline CourseQuestionType fromCode(QStringView code)
{
    for (const CourseQuestionType type : {CourseQuestionType::singleChoice, CourseQuestionType::multiChoice,
                                          CourseQuestionType::trueFalse, CourseQuestionType::shortAnswer}) {
        if (code == CourseQuestionTypes::code(type))
            return type;
    }
    return CourseQuestionType::unknown;
}

} // namespace CourseQuestionTypes

// A question of the course question bank: tied to a course and, optionally,
// to a chapter and a topic of its syllabus by their titles. Its correct
// answers are kept as texts (for choice questions, the texts of the correct
// options). The form offers four types; bulk text may bring any other.
class CourseQuestion : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    // A question written by the form, its keys in the order the server
    // expects; `chapter` and `topic` are left out when none.
    static CourseQuestion fromForm(const QString& course, const std::optional<QString>& chapter,
                                   const std::optional<QString>& topic, const QString& type, const QString& text,
                                   const QStringList& options, const QStringList& correctAnswers, qint64 marks)
    {
        JsonObject json;
        json.insert(QStringLiteral("course"), course);
        if (chapter)
            json.insert(QStringLiteral("chapter"), *chapter);
        if (topic)
            json.insert(QStringLiteral("topic"), *topic);
        json.insert(QStringLiteral("type"), type);
        json.insert(QStringLiteral("text"), text);
        json.insert(QStringLiteral("options"), JsonArray::fromStringList(options));
        json.insert(QStringLiteral("correctAnswers"), JsonArray::fromStringList(correctAnswers));
        json.insert(QStringLiteral("marks"), marks);
        return CourseQuestion(json);
    }

    // A question of bulk text before its tags are read: a short answer worth
    // one mark, with no text, options or answers yet.
    static CourseQuestion bulkDefaults(const QString& course, const QString& chapter, const QString& topic)
    {
        return CourseQuestion(JsonObject{{QStringLiteral("course"), course},
                                         {QStringLiteral("type"), CourseQuestionTypes::code(CourseQuestionType::shortAnswer)},
                                         {QStringLiteral("chapter"), chapter},
                                         {QStringLiteral("topic"), topic},
                                         {QStringLiteral("marks"), 1},
                                         {QStringLiteral("text"), QString()},
                                         {QStringLiteral("options"), JsonArray()},
                                         {QStringLiteral("correctAnswers"), JsonArray()}});
    }

    QString id() const { return JsonRecord::text(QLatin1String("_id")); }
    std::optional<QString> course() const { return optionalText(QLatin1String("course")); }
    // None when the key is missing (or not text); an empty text is kept.
    std::optional<QString> chapter() const { return optionalText(QLatin1String("chapter")); }
    std::optional<QString> topic() const { return optionalText(QLatin1String("topic")); }
    // The type; unknown when `type` is missing or names none of the four.
    CourseQuestionType type() const { return CourseQuestionTypes::fromCode(typeText()); }
    // The type's code as the record holds it: none when missing (or not text).
    std::optional<QString> typeCode() const { return optionalText(QLatin1String("type")); }
    // The same as shown: "" when missing, a number as its digits.
    QString typeText() const { return textOf(QLatin1String("type")); }
    QString text() const { return JsonRecord::textOf(QLatin1String("text")); }
    bool hasOptions() const { return contains(QLatin1String("options")); }
    QStringList options() const { return textList(QLatin1String("options")); }
    bool hasCorrectAnswers() const { return contains(QLatin1String("correctAnswers")); }
    QStringList correctAnswers() const { return textList(QLatin1String("correctAnswers")); }
    // The marks as they are shown and edited ("2"); "1" when not given.
    QString marksText() const { return textOf(QLatin1String("marks"), QStringLiteral("1")); }

    void setType(const QString& type) { set(QLatin1String("type"), type); }
    void setMarks(qint64 marks) { set(QLatin1String("marks"), marks); }
    void setText(const QString& text) { set(QLatin1String("text"), text); }
    void setOptions(const QStringList& options) { setTextList(QLatin1String("options"), options); }
    void setCorrectAnswers(const QStringList& answers) { setTextList(QLatin1String("correctAnswers"), answers); }
};
