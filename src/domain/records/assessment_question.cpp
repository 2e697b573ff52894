/*
 * Builds and edits the JSON objects behind assessment question records. The create() and write()
 * factories fill a fresh JsonObject with every key, while the setters change single keys of an
 * existing record through JsonRecord::set and leave the rest as they were. displayName() names a
 * geometry point for the connection drop-downs.
 */
#include "domain/records/assessment_question.h"

QuestionOption QuestionOption::create(const QString& text, const QString& imageUrl, bool isSvg)
{
    // All three keys are written even when empty or false, which normalized() relies on to give
    // exactly the three keys.
    return QuestionOption(JsonObject{{QStringLiteral("text"), text},
                                     {QStringLiteral("imageUrl"), imageUrl},
                                     {QStringLiteral("isSvg"), isSvg}});
}

void QuestionOption::setPicture(const QString& imageUrl, bool isSvg)
{
    set(QLatin1String("imageUrl"), imageUrl);
    set(QLatin1String("isSvg"), isSvg);
}

MatrixCell MatrixCell::create(const QString& value, bool isInput)
{
    return MatrixCell(JsonObject{{QStringLiteral("value"), value}, {QStringLiteral("isInput"), isInput}});
}

GeometryNode GeometryNode::create(const QString& id, const QString& label, double x, double y, bool isFixed)
{
    return GeometryNode(JsonObject{{QStringLiteral("id"), id},
                                   {QStringLiteral("label"), label},
                                   {QStringLiteral("x"), x},
                                   {QStringLiteral("y"), y},
                                   {QStringLiteral("isFixed"), isFixed}});
}

QString GeometryNode::displayName() const
{
    // A non-empty label wins; only an unlabelled point shows its coordinates.
    if (!label().isEmpty())
        return label();
    // Shortest form with at least one decimal digit: 40 → "40.0", 12.5 → "12.5".
    const auto coordinate = [](double value) {
        // With 15 significant digits, 40 gives "40", which gets ".0"; 12.5 stays "12.5"; 1e20
        // gives "1e+20", kept as is because of the "e".
        QString text = QString::number(value, 'g', 15);
        if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
            text += QStringLiteral(".0");
        return text;
    };
    return QStringLiteral("Node (%1%, %2%)").arg(coordinate(x()), coordinate(y()));
}

AssessmentQuestion AssessmentQuestion::write(const Fields& f)
{
    // Every one of the 17 keys is inserted, in the order the header lists, even when its value is
    // empty or default.
    JsonObject json;
    json.insert(QStringLiteral("grade"), f.grade);
    json.insert(QStringLiteral("type"), f.type);
    json.insert(QStringLiteral("descriptiveText"), f.descriptiveText);
    json.insert(QStringLiteral("text"), f.text);
    json.insert(QStringLiteral("isSvg"), f.isSvg);
    json.insert(QStringLiteral("questionImage"), f.questionImage);
    json.insert(QStringLiteral("options"), arrayOf(f.options));
    json.insert(QStringLiteral("rightOptions"), arrayOf(f.rightOptions));
    json.insert(QStringLiteral("geometryNodes"), arrayOf(f.geometryNodes));
    json.insert(QStringLiteral("geometryLinesCount"), f.geometryLinesCount);
    json.insert(QStringLiteral("hideGeometryNodes"), f.hideGeometryNodes);
    // Answers go into the JSON as texts, one array entry each.
    JsonArray answers;
    for (const QString& answer : f.correctAnswers)
        answers.append(answer);
    json.insert(QStringLiteral("correctAnswers"), answers);
    json.insert(QStringLiteral("marks"), f.marks);
    json.insert(QStringLiteral("shortAnswerPrefix"), f.shortAnswerPrefix);
    json.insert(QStringLiteral("shortAnswerSuffix"), f.shortAnswerSuffix);
    json.insert(QStringLiteral("shortAnswerHint"), f.shortAnswerHint);
    json.insert(QStringLiteral("svgLabels"), arrayOf(f.svgLabels));
    return AssessmentQuestion(std::move(json));
}

void AssessmentQuestion::setClasswork(bool classwork)
{
    set(QLatin1String("isClasswork"), classwork);
    // Marking as classwork sets `category` alongside `isClasswork`, so isClasswork() reads true by
    // either key.
    if (classwork)
        set(QLatin1String("category"), QStringLiteral("classwork"));
}

void AssessmentQuestion::setOptionText(int index, const QString& text)
{
    JsonArray list = array(QLatin1String("options"));
    // The isArray test keeps a missing or non-list `options` untouched rather than replacing it
    // with a new list.
    if (!value(QLatin1String("options")).isArray() || index < 0 || index >= list.size())
        return;
    // A non-object entry is replaced by an object holding only `text`.
    JsonObject option = list.at(index).toMap();
    option.insert(QStringLiteral("text"), text);
    // `list` is a copy, so the whole list is written back to store the change.
    list[index] = option;
    set(QLatin1String("options"), list);
}
