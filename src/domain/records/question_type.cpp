/*
 * Keeps one table that ties each QuestionType to its wire code and picker label, and answers
 * lookups in both directions by scanning that table in order. The table is a function-local
 * static, built on the first call to all() and shared by fromCode, code and label.
 */
#include "domain/records/question_type.h"

namespace QuestionTypes {

const QList<Entry>& all()
{
    static const QList<Entry> types = {
        {QuestionType::mcqSingle, QStringLiteral("MCQ_SINGLE"), QStringLiteral("Single Choice MCQ")},
        {QuestionType::mcqMulti, QStringLiteral("MCQ_MULTI"), QStringLiteral("Multiple Choice MCQ")},
        {QuestionType::shortAnswer, QStringLiteral("SHORT_ANSWER"), QStringLiteral("Short Answer")},
        {QuestionType::ordering, QStringLiteral("ORDERING"), QStringLiteral("Ordering / Sequencing")},
        {QuestionType::matching, QStringLiteral("MATCHING"), QStringLiteral("Match the Following")},
        {QuestionType::geometric, QStringLiteral("GEOMETRIC"), QStringLiteral("Geometric Construction")},
        {QuestionType::matrixMcq, QStringLiteral("MATRIX_MCQ"), QStringLiteral("Grid / Matrix MCQ")},
        {QuestionType::matrixInput, QStringLiteral("MATRIX_INPUT"), QStringLiteral("Matrix / Table Input")},
        {QuestionType::equation, QStringLiteral("EQUATION"), QStringLiteral("Multi-Step Equation")},
        {QuestionType::statementDropdown, QStringLiteral("STATEMENT_DROPDOWN"), QStringLiteral("Statement Dropdown")},
        {QuestionType::inlineSelect, QStringLiteral("INLINE_SELECT"), QStringLiteral("Inline Select")},
    };
    // The reference stays valid for the rest of the program.
    return types;
}

QuestionType fromCode(QStringView code)
{
    for (const Entry& entry : all()) {
        // The comparison is exact, so "mcq_single" or a padded code falls through to unknown.
        if (entry.code == code)
            return entry.type;
    }
    return QuestionType::unknown;
}

QString code(QuestionType type)
{
    for (const Entry& entry : all()) {
        if (entry.type == type)
            return entry.code;
    }
    // unknown has no entry, so it reaches this empty text.
    return {};
}

QString label(const QString& code)
{
    for (const Entry& entry : all()) {
        if (entry.code == code)
            return entry.label;
    }
    // An unlisted code such as "ESSAY" is shown as itself.
    return code;
}

} // namespace QuestionTypes
