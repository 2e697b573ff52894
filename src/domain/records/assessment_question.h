#pragma once

#include "core/json/json_record.h"
#include "domain/records/figure_label.h"
#include "domain/records/question_type.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// An option, item, row, column, step or statement of an assessment question:
//
//   text      the option's text, TeX allowed; a MATRIX_INPUT row keeps the JSON
//             text of its cells here, an EQUATION step or STATEMENT_DROPDOWN
//             statement its inline answer tags              ("" when missing)
//   imageUrl  empty, or the stored address of an uploaded picture ("" when missing)
//   isSvg     the picture is SVG                      (true only when exactly true)
class QuestionOption : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    static QuestionOption create(const QString& text = {}, const QString& imageUrl = {}, bool isSvg = false);

    QString text() const { return textOf(QLatin1String("text")); }
    QString imageUrl() const { return textOf(QLatin1String("imageUrl")); }
    bool isSvg() const { return flag(QLatin1String("isSvg")); }

    void setText(const QString& text) { set(QLatin1String("text"), text); }
    // Sets the picture and its SVG flag together.
    void setPicture(const QString& imageUrl, bool isSvg);

    // The option as the editor keeps it: exactly its three keys, in order,
    // with the defaults above for what was missing or of another kind.
    QuestionOption normalized() const { return create(text(), imageUrl(), isSvg()); }
};

// A cell of a MATRIX_INPUT row: `value` is the given content of a fixed cell
// or the expected answer of an input cell (a number reads as its digits);
// `isInput` is true when the student fills the cell.
class MatrixCell : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    static MatrixCell create(const QString& value = {}, bool isInput = false);

    QString value() const { return textOf(QLatin1String("value")); }
    bool isInput() const { return flag(QLatin1String("isInput")); }

    void setValue(const QString& value) { set(QLatin1String("value"), value); }
    void setInput(bool isInput) { set(QLatin1String("isInput"), isInput); }
};

// A point on the figure of a GEOMETRIC question:
//
//   id       "n" + the milliseconds since the epoch at which it was placed
//   label    the name shown to the student, may be empty
//   x, y     percent of the figure's width and height, 0 to 100 (0 when missing)
//   isFixed  a given point, drawn blue (true only when exactly true)
class GeometryNode : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    static GeometryNode create(const QString& id, const QString& label, double x, double y, bool isFixed);

    QString id() const { return textOf(QLatin1String("id")); }
    QString label() const { return textOf(QLatin1String("label")); }
    double x() const { return number(QLatin1String("x")); }
    double y() const { return number(QLatin1String("y")); }
    bool isFixed() const { return flag(QLatin1String("isFixed")); }

    void setLabel(const QString& label) { set(QLatin1String("label"), label); }
    void setFixed(bool isFixed) { set(QLatin1String("isFixed"), isFixed); }

    // How the connection drop-downs name the point: its label, or
    // "Node (x%, y%)" with each number in its shortest form with a decimal digit.
    QString displayName() const;
};

// The eleven-type assessment question that tutors write and students answer
// (placement tests, practice runs, exams). The readers' defaults: a missing
// `type` is "MCQ_SINGLE", missing `marks` count 1, `geometryLinesCount` 1,
// flags are true only when exactly true, and every list is empty when missing
// or not a list. `correctAnswers` entries read as texts (2 reads "2").
//
// What the editor writes has exactly these 17 keys, in this order (see
// `write`): grade, type, descriptiveText, text, isSvg, questionImage,
// options, rightOptions, geometryNodes, geometryLinesCount, hideGeometryNodes,
// correctAnswers, marks, shortAnswerPrefix, shortAnswerSuffix,
// shortAnswerHint, svgLabels. A practice question kept in a syllabus node also
// carries `_id`, `isClasswork` and, on the one classwork question, `category`.
class AssessmentQuestion : public JsonRecord {
public:
    using JsonRecord::JsonRecord;

    // Everything the editor writes, field by field.
    struct Fields {
        qint64 grade = 1;
        QString type; // the code, as written (QuestionTypes::code)
        QString descriptiveText;
        QString text;
        bool isSvg = false;
        QString questionImage;
        QList<QuestionOption> options;
        QList<QuestionOption> rightOptions;
        QList<GeometryNode> geometryNodes;
        qint64 geometryLinesCount = 1;
        bool hideGeometryNodes = false;
        QStringList correctAnswers;
        qint64 marks = 1;
        QString shortAnswerPrefix;
        QString shortAnswerSuffix;
        QString shortAnswerHint;
        QList<FigureLabel> svgLabels;
    };
    // A question of exactly the 17 keys, in their order.
    static AssessmentQuestion write(const Fields& fields);

    QString id() const { return textOf(QLatin1String("_id")); }
    bool hasId() const { return !id().isEmpty(); }
    std::optional<qint64> grade() const { return optionalInteger(QLatin1String("grade")); }
    // The type; unknown when `type` names none of the eleven.
    QuestionType type() const { return QuestionTypes::fromCode(typeText()); }
    // The type's code as the record holds it ("MCQ_SINGLE" when missing).
    QString typeText() const { return text(QLatin1String("type"), QStringLiteral("MCQ_SINGLE")); }
    QString descriptiveText() const { return textOf(QLatin1String("descriptiveText")); }
    QString questionText() const { return textOf(QLatin1String("text")); }
    bool isSvg() const { return flag(QLatin1String("isSvg")); }
    QString questionImage() const { return textOf(QLatin1String("questionImage")); }
    QList<QuestionOption> options() const { return records<QuestionOption>(QLatin1String("options")); }
    QList<QuestionOption> rightOptions() const { return records<QuestionOption>(QLatin1String("rightOptions")); }
    QList<GeometryNode> geometryNodes() const { return records<GeometryNode>(QLatin1String("geometryNodes")); }
    qint64 geometryLinesCount() const { return integer(QLatin1String("geometryLinesCount"), 1); }
    bool hideGeometryNodes() const { return flag(QLatin1String("hideGeometryNodes")); }
    QStringList correctAnswers() const { return textList(QLatin1String("correctAnswers")); }
    qint64 marks() const { return integer(QLatin1String("marks"), 1); }
    QString shortAnswerPrefix() const { return textOf(QLatin1String("shortAnswerPrefix")); }
    QString shortAnswerSuffix() const { return textOf(QLatin1String("shortAnswerSuffix")); }
    QString shortAnswerHint() const { return textOf(QLatin1String("shortAnswerHint")); }
    QList<FigureLabel> svgLabels() const { return records<FigureLabel>(QLatin1String("svgLabels")); }
    bool hasSvgLabels() const { return contains(QLatin1String("svgLabels")); }
    // A practice question withheld from students: `isClasswork` true or `category` "classwork".
    bool isClasswork() const
    {
        return flag(QLatin1String("isClasswork")) || text(QLatin1String("category")) == QLatin1String("classwork");
    }

    // Whether `options` is a list (a generated question may lack it or hold something else).
    bool hasOptionList() const { return value(QLatin1String("options")).isArray(); }

    void setId(const QString& id) { set(QLatin1String("_id"), id); }
    // Edits of a question kept as received (the AI variations): one field
    // changes, every other key stays as it was.
    void setDescriptiveText(const QString& text) { set(QLatin1String("descriptiveText"), text); }
    void setQuestionText(const QString& text) { set(QLatin1String("text"), text); }
    void setCorrectAnswers(const QStringList& answers) { setTextList(QLatin1String("correctAnswers"), answers); }
    // The `text` of option `index`; nothing when `options` is not a list or
    // has no such entry. An entry that is not an object becomes one.
    void setOptionText(int index, const QString& text);
    // Marks a practice question: classwork gets `isClasswork` true and
    // `category` "classwork"; any other gets `isClasswork` false.
    void setClasswork(bool classwork);
};
