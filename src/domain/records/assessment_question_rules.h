#pragma once

#include "domain/records/assessment_question.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// The rules of the assessment question's format that every reader shares:
// what each type stores, the connections of a geometric
// question, the cells of a table row and the inline answer tags. Plain
// functions: the editor writes with them and the answer checker reads with them.

// What each type keeps in the record.
namespace QuestionStorage {

// Whether the record keeps `options` for the type (all but SHORT_ANSWER and
// GEOMETRIC; an unknown type keeps them).
bool keepsOptions(QuestionType type);
// Whether it keeps `rightOptions` (MATCHING, MATRIX_MCQ, MATRIX_INPUT).
bool keepsRightOptions(QuestionType type);
// Whether it keeps the points, lines count and hide flag (GEOMETRIC).
bool keepsGeometry(QuestionType type);
// Types whose options the choice editor edits (MCQ_SINGLE, MCQ_MULTI, ORDERING, INLINE_SELECT).
bool usesChoiceEditor(QuestionType type);

// "0" to count−1: the stored answer of ORDERING and MATCHING.
QStringList sequenceAnswers(qsizetype count);
// A grid's answers fitted to `rows`: cut, or filled up with "0".
QStringList fitMatrixAnswers(QStringList answers, qsizetype rows);
// The answer of a grid row read as a column index: 0 when it is not an integer.
int matrixAnswerIndex(const QString& answer);

// A table row's cells as the compact JSON text kept in the row's `text`
// (objects of `value` then `isInput`).
QString matrixRowText(const QList<MatrixCell>& cells);
// The cells of a row's `text`; none when it is not a JSON list. Each cell
// keeps `value` ("" when missing, a number as its digits) and `isInput`
// (true only when exactly true).
QList<MatrixCell> matrixRowCells(const QString& text);
// The trimmed values of the input cells, row by row, left to right.
QStringList matrixInputAnswers(const QList<QList<MatrixCell>>& rows);

// A connection between two points: their ids in ascending text order, joined by "-".
QString connectionId(const QString& a, const QString& b);
// The two ends of a stored connection: the text's pieces at "-" (the second
// empty when there is none).
std::pair<QString, QString> connectionEnds(const QString& connection);
// Whether one of the connection's ends is `nodeId`.
bool connectionTouches(const QString& connection, const QString& nodeId);

} // namespace QuestionStorage

// The inline answer tags written inside a question's or an option's text:
// "[INPUT:answer]" and "[SELECT:choice1,choice2:correct]". Case-sensitive,
// never across a line break, matched left to right, not nested.
namespace InlineTags {

struct InputTag {
    qsizetype start = 0;    // where the tag begins in the text
    qsizetype length = 0;   // the whole tag's length
    QString answer;         // as written, untrimmed
};

struct DropdownTag {
    qsizetype start = 0;
    qsizetype length = 0;
    QStringList choices;   // trimmed, empty ones dropped
    QString correct;       // trimmed
};

QList<InputTag> inputTags(const QString& text);
QList<DropdownTag> dropdownTags(const QString& text);

// The trimmed answers of every input tag of the texts, text by text, left to right.
QStringList inputAnswers(const QStringList& texts);
// The trimmed correct choices of every dropdown tag of the texts, whatever their choices.
QStringList dropdownAnswers(const QStringList& texts);

// What is wrong with a dropdown tag, in the words the editor shows; none
// for a valid tag (at least one choice, a correct choice among them).
std::optional<QString> dropdownTagProblem(const DropdownTag& tag);

inline const QString dropdownTemplate = QStringLiteral("[SELECT:choice1,choice2:choice2]");
inline const QString inputTemplate = QStringLiteral("[INPUT:value]");

struct Insertion {
    QString text;
    int caret = -1;   // -1: the caret stays unset
};
// `tag` put into `text` at `anchor` (where the selection began; the caret
// when nothing is selected), keeping all the text, with the caret right
// after it; appended, caret unset, when the field never held a caret (anchor < 0).
Insertion insertTag(const QString& text, int anchor, const QString& tag);

} // namespace InlineTags
