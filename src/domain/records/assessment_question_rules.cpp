#include "domain/records/assessment_question_rules.h"

#include <QRegularExpression>

namespace QuestionType {

const QList<Entry>& all()
{
    static const QList<Entry> types = {
        {mcqSingle, QStringLiteral("Single Choice MCQ")},
        {mcqMulti, QStringLiteral("Multiple Choice MCQ")},
        {shortAnswer, QStringLiteral("Short Answer")},
        {ordering, QStringLiteral("Ordering / Sequencing")},
        {matching, QStringLiteral("Match the Following")},
        {geometric, QStringLiteral("Geometric Construction")},
        {matrixMcq, QStringLiteral("Grid / Matrix MCQ")},
        {matrixInput, QStringLiteral("Matrix / Table Input")},
        {equation, QStringLiteral("Multi-Step Equation")},
        {statementDropdown, QStringLiteral("Statement Dropdown")},
        {inlineSelect, QStringLiteral("Inline Select")},
    };
    return types;
}

QString label(const QString& code)
{
    for (const Entry& entry : all()) {
        if (entry.code == code)
            return entry.label;
    }
    return code;
}

} // namespace QuestionType

namespace QuestionStorage {

bool keepsOptions(const QString& type) { return type != QuestionType::shortAnswer && type != QuestionType::geometric; }

bool keepsRightOptions(const QString& type)
{
    return type == QuestionType::matching || type == QuestionType::matrixMcq || type == QuestionType::matrixInput;
}

bool keepsGeometry(const QString& type) { return type == QuestionType::geometric; }

bool usesChoiceEditor(const QString& type)
{
    return type == QuestionType::mcqSingle || type == QuestionType::mcqMulti || type == QuestionType::ordering
           || type == QuestionType::inlineSelect;
}

QStringList sequenceAnswers(qsizetype count)
{
    QStringList answers;
    for (qsizetype i = 0; i < count; ++i)
        answers.append(QString::number(i));
    return answers;
}

QStringList fitMatrixAnswers(QStringList answers, qsizetype rows)
{
    if (answers.size() > rows)
        answers.resize(rows);
    while (answers.size() < rows)
        answers.append(QStringLiteral("0"));
    return answers;
}

int matrixAnswerIndex(const QString& answer)
{
    bool ok = false;
    const int index = answer.toInt(&ok);
    return ok ? index : 0;
}

QString matrixRowText(const QList<MatrixCell>& cells)
{
    JsonArray array;
    for (const MatrixCell& cell : cells)
        array.append(MatrixCell::create(cell.value(), cell.isInput()).json());
    return QString::fromUtf8(Json::write(array));
}

QList<MatrixCell> matrixRowCells(const QString& text)
{
    QList<MatrixCell> cells;
    const auto array = Json::parseArray(text.toUtf8());
    if (!array)
        return cells;
    for (const JsonValue& entry : *array) {
        const MatrixCell cell(entry.toMap());
        cells.append(MatrixCell::create(cell.value(), cell.isInput()));
    }
    return cells;
}

QStringList matrixInputAnswers(const QList<QList<MatrixCell>>& rows)
{
    QStringList answers;
    for (const QList<MatrixCell>& row : rows) {
        for (const MatrixCell& cell : row) {
            if (cell.isInput())
                answers.append(cell.value().trimmed());
        }
    }
    return answers;
}

QString connectionId(const QString& a, const QString& b)
{
    return a < b ? a + QLatin1Char('-') + b : b + QLatin1Char('-') + a;
}

std::pair<QString, QString> connectionEnds(const QString& connection)
{
    const QStringList pieces = connection.split(QLatin1Char('-'));
    return {pieces.value(0), pieces.value(1)};
}

bool connectionTouches(const QString& connection, const QString& nodeId)
{
    return connection.split(QLatin1Char('-')).contains(nodeId);
}

} // namespace QuestionStorage

namespace InlineTags {

namespace {

const QRegularExpression& inputPattern()
{
    static const QRegularExpression pattern(QStringLiteral("\\[INPUT:(.*?)\\]"));
    return pattern;
}

const QRegularExpression& dropdownPattern()
{
    static const QRegularExpression pattern(QStringLiteral("\\[SELECT:(.*?):(.*?)\\]"));
    return pattern;
}

} // namespace

QList<InputTag> inputTags(const QString& text)
{
    QList<InputTag> tags;
    auto matches = inputPattern().globalMatch(text);
    while (matches.hasNext()) {
        const auto match = matches.next();
        tags.append({match.capturedStart(), match.capturedLength(), match.captured(1)});
    }
    return tags;
}

QList<DropdownTag> dropdownTags(const QString& text)
{
    QList<DropdownTag> tags;
    auto matches = dropdownPattern().globalMatch(text);
    while (matches.hasNext()) {
        const auto match = matches.next();
        DropdownTag tag{match.capturedStart(), match.capturedLength(), {}, match.captured(2).trimmed()};
        for (const QString& choice : match.captured(1).split(QLatin1Char(','))) {
            const QString trimmed = choice.trimmed();
            if (!trimmed.isEmpty())
                tag.choices.append(trimmed);
        }
        tags.append(tag);
    }
    return tags;
}

QStringList inputAnswers(const QStringList& texts)
{
    QStringList answers;
    for (const QString& text : texts) {
        for (const InputTag& tag : inputTags(text))
            answers.append(tag.answer.trimmed());
    }
    return answers;
}

QStringList dropdownAnswers(const QStringList& texts)
{
    QStringList answers;
    for (const QString& text : texts) {
        for (const DropdownTag& tag : dropdownTags(text))
            answers.append(tag.correct);
    }
    return answers;
}

std::optional<QString> dropdownTagProblem(const DropdownTag& tag)
{
    if (tag.choices.isEmpty())
        return QStringLiteral("Dropdown tag is missing choices. e.g. [SELECT:a,b:b]");
    if (tag.correct.isEmpty())
        return QStringLiteral("Dropdown tag is missing a correct option. e.g. [SELECT:a,b:b]");
    if (!tag.choices.contains(tag.correct))
        return QStringLiteral("The correct choice \"") + tag.correct
               + QStringLiteral("\" is not present in the list of choices: ") + tag.choices.join(QStringLiteral(", "))
               + QLatin1Char('.');
    return std::nullopt;
}

Insertion insertTag(const QString& text, int anchor, const QString& tag)
{
    if (anchor < 0)
        return {text + tag, -1};
    const int at = qMin(anchor, int(text.size()));
    return {text.left(at) + tag + text.mid(at), at + int(tag.size())};
}

} // namespace InlineTags
