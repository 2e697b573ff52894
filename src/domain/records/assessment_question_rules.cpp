/*
 * Applies the format rules shared by the question editor and the answer checker. Per-type switches
 * decide which record fields a question keeps. Helpers build and fit the stored answer lists,
 * write table rows as JSON text, build geometric connection ids, and parse the inline INPUT and
 * SELECT tags with regular expressions. Each function stands alone, and the only shared state is
 * the two patterns built on first use, so calls need no order. Answer lists are collected by
 * walking rows or texts in order, so their positions line up with the input cells or tags they
 * came from.
 */
#include "domain/records/assessment_question_rules.h"

#include <QRegularExpression>

namespace QuestionStorage {

bool keepsOptions(QuestionType type)
{
    switch (type) {
    case QuestionType::shortAnswer:
    case QuestionType::geometric:
        return false;
    case QuestionType::mcqSingle:
    case QuestionType::mcqMulti:
    case QuestionType::ordering:
    case QuestionType::matching:
    case QuestionType::matrixMcq:
    case QuestionType::matrixInput:
    case QuestionType::equation:
    case QuestionType::statementDropdown:
    case QuestionType::inlineSelect:
    case QuestionType::unknown:
        return true;
    }
    // Reached only for a value outside every enumerator, which then keeps options like unknown.
    return true;
}

bool keepsRightOptions(QuestionType type)
{
    switch (type) {
    case QuestionType::matching:
    case QuestionType::matrixMcq:
    case QuestionType::matrixInput:
        return true;
    case QuestionType::mcqSingle:
    case QuestionType::mcqMulti:
    case QuestionType::shortAnswer:
    case QuestionType::ordering:
    case QuestionType::geometric:
    case QuestionType::equation:
    case QuestionType::statementDropdown:
    case QuestionType::inlineSelect:
    case QuestionType::unknown:
        return false;
    }
    // A value outside every enumerator keeps no right options.
    return false;
}

bool keepsGeometry(QuestionType type) { return type == QuestionType::geometric; }

bool usesChoiceEditor(QuestionType type)
{
    switch (type) {
    case QuestionType::mcqSingle:
    case QuestionType::mcqMulti:
    case QuestionType::ordering:
    case QuestionType::inlineSelect:
        return true;
    case QuestionType::shortAnswer:
    case QuestionType::matching:
    case QuestionType::geometric:
    case QuestionType::matrixMcq:
    case QuestionType::matrixInput:
    case QuestionType::equation:
    case QuestionType::statementDropdown:
    case QuestionType::unknown:
        return false;
    }
    return false;
}

// Example: count 3 gives "0", "1", "2"; a count of 0 or less gives an empty list because the loop
// never runs.
QStringList sequenceAnswers(qsizetype count)
{
    QStringList answers;
    for (qsizetype i = 0; i < count; ++i)
        answers.append(QString::number(i));
    return answers;
}

// The list is taken by value so it can be cut or padded in place; e.g. "2","1","0" with rows 2
// gives "2","1", and "1" with rows 3 gives "1","0","0".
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
    // A text that is not an integer, such as "" or "b", gives 0 and so points at the first column;
    // a negative integer such as "-1" is returned unchanged.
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
    // Text that does not parse as a JSON array gives no cells instead of an error.
    if (!array)
        return cells;
    for (const JsonValue& entry : *array) {
        const MatrixCell cell(entry.toMap());
        // Each entry is read as a map and then rebuilt through create, so every returned cell
        // carries only its value and input flag.
        cells.append(MatrixCell::create(cell.value(), cell.isInput()));
    }
    return cells;
}

QStringList matrixInputAnswers(const QList<QList<MatrixCell>>& rows)
{
    QStringList answers;
    for (const QList<MatrixCell>& row : rows) {
        for (const MatrixCell& cell : row) {
            // Only input cells add an answer, so positions count input cells across the whole
            // grid; e.g. rows [text, input "4 "] and [input "x"] give "4", "x".
            if (cell.isInput())
                answers.append(cell.value().trimmed());
        }
    }
    return answers;
}

QString connectionId(const QString& a, const QString& b)
{
    // Ordering the ids makes the result independent of argument order: ("B","A") and ("A","B")
    // both give "A-B".
    return a < b ? a + QLatin1Char('-') + b : b + QLatin1Char('-') + a;
}

std::pair<QString, QString> connectionEnds(const QString& connection)
{
    const QStringList pieces = connection.split(QLatin1Char('-'));
    // value() gives an empty text for a missing piece, so "A" gives ("A", ""), and pieces after
    // the second are ignored.
    return {pieces.value(0), pieces.value(1)};
}

bool connectionTouches(const QString& connection, const QString& nodeId)
{
    // Every piece is compared whole, so "A-B" touches "A" and "B" but not "A-B" or "".
    return connection.split(QLatin1Char('-')).contains(nodeId);
}

} // namespace QuestionStorage

namespace InlineTags {

namespace {

// "Any character" within a tag stops at every line break: a line feed, a carriage return and the Unicode
// line and paragraph separators (PCRE's "." would take all but the first).
#define KORVANI_TAG_CHAR "[^\\n\\r\\x{2028}\\x{2029}]"

const QRegularExpression& inputPattern()
{
    // The lazy capture stops at the first "]" that ends a tag, so "[INPUT:a] [INPUT:b]" yields two
    // tags, "a" and "b", not one spanning both.
    static const QRegularExpression pattern(QStringLiteral("\\[INPUT:(" KORVANI_TAG_CHAR "*?)\\]"));
    return pattern;
}

const QRegularExpression& dropdownPattern()
{
    // The first lazy capture ends at the first ":", while the second may hold further colons:
    // "[SELECT:a:b:c]" captures choices "a" and correct "b:c".
    static const QRegularExpression pattern(QStringLiteral("\\[SELECT:(" KORVANI_TAG_CHAR "*?):(" KORVANI_TAG_CHAR "*?)\\]"));
    return pattern;
}

#undef KORVANI_TAG_CHAR

} // namespace

QList<InputTag> inputTags(const QString& text)
{
    QList<InputTag> tags;
    auto matches = inputPattern().globalMatch(text);
    while (matches.hasNext()) {
        const auto match = matches.next();
        // Start and length are those of the whole match, so a caller can replace the full tag in
        // the text.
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
        // Example: choices " a, ,b " split into " a", " ", "b " and keep "a", "b"; a correct part
        // of " b " becomes "b".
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
    // Checked in this order, so a tag missing both its choices and its correct option reports only
    // the missing choices.
    if (tag.choices.isEmpty())
        return QStringLiteral("Dropdown tag is missing choices. e.g. [SELECT:a,b:b]");
    if (tag.correct.isEmpty())
        return QStringLiteral("Dropdown tag is missing a correct option. e.g. [SELECT:a,b:b]");
    // The comparison is case-sensitive; e.g. choices "a","b" with correct "c" gives: The correct
    // choice "c" is not present in the list of choices: a, b.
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
    // An anchor past the end is clamped to the end. Example: text "ab" with tag "[X]" gives
    // "a[X]b" and caret 4 for anchor 1, or "ab[X]" and caret 5 for anchor 9.
    const int at = qMin(anchor, int(text.size()));
    return {text.left(at) + tag + text.mid(at), at + int(tag.size())};
}

} // namespace InlineTags
