#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// The eleven types of an assessment question, as its record's `type` names
// them, and `unknown` for a code that names none of them (the record keeps
// that code as its text). A switch over it names every case, so a new type
// is a compile warning wherever types are told apart.
enum class QuestionType {
    mcqSingle,         // "MCQ_SINGLE"
    mcqMulti,          // "MCQ_MULTI"
    shortAnswer,       // "SHORT_ANSWER"
    ordering,          // "ORDERING"
    matching,          // "MATCHING"
    geometric,         // "GEOMETRIC"
    matrixMcq,         // "MATRIX_MCQ"
    matrixInput,       // "MATRIX_INPUT"
    equation,          // "EQUATION"
    statementDropdown, // "STATEMENT_DROPDOWN"
    inlineSelect,      // "INLINE_SELECT"
    unknown,
};

namespace QuestionTypes {

struct Entry {
    QuestionType type;
    QString code;
    QString label;
};
// The eleven types in the order of the editor's picker, with its labels.
const QList<Entry>& all();

// The type `code` names (case-sensitive); unknown for any other text.
QuestionType fromCode(QStringView code);
// The code of a type ("MCQ_SINGLE"); empty for unknown.
QString code(QuestionType type);
// The picker's label of `code`; the code itself when it names no type.
QString label(const QString& code);

} // namespace QuestionTypes
