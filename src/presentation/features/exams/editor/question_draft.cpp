/*
 * Builds, checks and writes the question editor's working copy of an assessment question. `blank`
 * and `of` create a draft, either new or filled from a saved record, and `of` loads each type's
 * answer part (entries, grid, table or geometry) from the stored options and correct answers.
 * `changeType` seeds what a newly picked type needs and clears nothing. A save calls `formErrors`
 * and `typeProblem`, then hands `currentAnswers` to `buildRecord`, which copies into the record
 * only the parts the type keeps.
 */
#include "presentation/features/exams/editor/question_draft.h"

#include "domain/records/assessment_question_rules.h"

using T = QuestionType;

namespace {

// Parses the trimmed text as a 64-bit integer and gives nothing when it is not a whole number: " 3
// " gives 3, while "2.5", "abc" and "" give none.
std::optional<qint64> integerOf(const QString& text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

} // namespace

QuestionDraft QuestionDraft::blank(int grade)
{
    QuestionDraft draft;
    draft.grade = grade;
    // The code is taken from the default type, single choice, so a new draft saves under that
    // type's code.
    draft.typeCode = QuestionTypes::code(draft.type);
    for (int i = 0; i < 4; ++i)
        draft.entries.addEmptyOption();
    return draft;
}

QuestionDraft QuestionDraft::of(const AssessmentQuestion& q, int grade)
{
    QuestionDraft draft;
    // The record's own grade wins; `grade` is used only when the record has none.
    draft.grade = int(q.grade().value_or(grade));
    draft.type = q.type();
    // The record's type text is kept as it is, so a question of no known type is saved back under
    // its own code.
    draft.typeCode = q.typeText();
    draft.descriptiveText = q.descriptiveText();
    draft.questionText = q.questionText();
    draft.marksText = QString::number(q.marks());
    draft.prefix = q.shortAnswerPrefix();
    draft.suffix = q.shortAnswerSuffix();
    draft.hint = q.shortAnswerHint();
    draft.questionImage = q.questionImage();
    draft.isSvg = q.isSvg();
    // Labels are copied only when the record has them; otherwise the draft keeps its empty list.
    if (q.hasSvgLabels())
        draft.svgLabels = q.svgLabels();

    QuestionEntries& entries = draft.entries;
    switch (draft.type) {
    case T::shortAnswer:
        // The first stored answer is the short answer; `value(0)` gives an empty string when the
        // record has no answers.
        draft.shortAnswer = q.correctAnswers().value(0);
        break;
    case T::matching:
        entries.appendSaved(q.options());
        // Matching stores no marks: its answer is rebuilt from the order of the pairs in
        // `currentAnswers`.
        entries.appendSavedRight(q.rightOptions());
        break;
    case T::matrixMcq:
        entries.appendSaved(q.options());
        entries.appendSavedRight(q.rightOptions());
        draft.grid.setAnswers(q.correctAnswers());
        break;
    case T::matrixInput: {
        const QList<QuestionOption> rows = q.options();
        entries.appendSaved(rows);
        entries.appendSavedRight(q.rightOptions());
        // The table is loaded from the row options and the column count, which is the number of
        // right items.
        draft.table.load(rows, entries.rightSize());
        break;
    }
    case T::equation:
    case T::statementDropdown:
        // Only each step's text is taken, into new options. The answers of these types live in the
        // tags inside the texts, so no marks are read.
        for (const QuestionOption& step : q.options())
            entries.append(QuestionOption::create(step.text()));
        break;
    case T::geometric:
        draft.geometry.load(q);
        break;
    case T::mcqSingle:
    case T::mcqMulti:
    case T::ordering:
    case T::inlineSelect:
    case T::unknown:
        // The choice types, and types the code does not know, load their options and then mark the
        // ones named by the stored correct answers.
        entries.appendSaved(q.options());
        entries.markAnswers(q.correctAnswers());
        break;
    }
    return draft;
}

void QuestionDraft::changeType(QuestionType newType)
{
    type = newType;
    typeCode = QuestionTypes::code(newType);
    if (newType == T::matching) {
        // Right items are added only when there are none, one per left item. Existing right items
        // stay as they are, even when their count differs.
        if (entries.rightSize() == 0) {
            for (int i = 0; i < entries.size(); ++i)
                entries.appendRight();
        }
    } else if (newType == T::matrixMcq) {
        // The grid needs at least one row and one column to draw. Its answers are then reset to
        // the row count.
        if (entries.size() == 0)
            entries.append(QuestionOption::create(QStringLiteral("Row 1")));
        if (entries.rightSize() == 0)
            entries.appendRight(QuestionOption::create(QStringLiteral("Column 1")));
        grid.reset(entries.size());
    } else if (newType == T::matrixInput) {
        // The table gets one empty row and a "Header 1" column when either is missing, then is
        // reset to rows times columns.
        if (entries.size() == 0)
            entries.append();
        if (entries.rightSize() == 0)
            entries.appendRight(QuestionOption::create(QStringLiteral("Header 1")));
        table.reset(entries.size(), entries.rightSize());
    } else if (newType == T::equation || newType == T::statementDropdown) {
        if (entries.size() == 0)
            entries.append();
        entries.forgetAnchors();
    }
}

const QString& QuestionDraft::tagTemplate() const
{
    // Only statement dropdowns insert the dropdown tag. Every other type, equation included,
    // inserts the input tag.
    return type == T::statementDropdown ? InlineTags::dropdownTemplate : InlineTags::inputTemplate;
}

QuestionDraft::FormErrors QuestionDraft::formErrors() const
{
    // Each check runs on its own, so a single call gives a message for every failing field, not
    // only the first.
    FormErrors errors;
    if (questionText.trimmed().isEmpty())
        errors.questionText = QStringLiteral("Please enter question text");
    if (!integerOf(marksText))
        errors.marks = QStringLiteral("Please enter a valid number");
    if (type == T::shortAnswer && shortAnswer.trimmed().isEmpty())
        errors.shortAnswer = QStringLiteral("Please enter correct answer match");
    return errors;
}

// The checks run in the order the editor shows them, and the first one that fails gives the
// message.
std::optional<QString> QuestionDraft::typeProblem() const
{
    const qsizetype n = entries.size();
    switch (type) {
    case T::shortAnswer:
        if (shortAnswer.trimmed().isEmpty())
            return QStringLiteral("Please provide correct answer for Short Answer question.");
        return std::nullopt;
    case T::ordering:
        if (n == 0)
            return QStringLiteral("Please add at least one item to order.");
        return std::nullopt;
    case T::geometric:
        // A geometric question needs its figure, then at least two nodes, then at least one
        // connection, checked in that order.
        if (questionImage.isEmpty())
            return QStringLiteral("Please upload a background image/diagram for the geometric question.");
        if (geometry.nodes().size() < 2)
            return QStringLiteral("Please place at least two nodes on the canvas.");
        if (geometry.connections().isEmpty())
            return QStringLiteral("Please specify at least one correct connection.");
        return std::nullopt;
    case T::matrixMcq:
        if (n == 0)
            return QStringLiteral("Please add at least one row for the grid question.");
        if (entries.rightSize() == 0)
            return QStringLiteral("Please add at least one column for the grid question.");
        return std::nullopt;
    case T::matrixInput:
        if (n == 0)
            return QStringLiteral("Please add at least one row for the table.");
        if (entries.rightSize() == 0)
            return QStringLiteral("Please add at least one column for the table.");
        return std::nullopt;
    case T::equation:
        if (n == 0)
            return QStringLiteral("Please add at least one equation step.");
        // There must be at least one input tag across all steps, because the answers are read from
        // those tags.
        if (InlineTags::inputAnswers(entries.texts()).isEmpty())
            return QStringLiteral("Please insert at least one input box using [INPUT:answer] tag.");
        return std::nullopt;
    case T::inlineSelect:
    case T::statementDropdown: {
        // Inline select reads its tags from the question text alone. Statement dropdown reads them
        // from each statement and needs at least one statement.
        const bool inText = type == T::inlineSelect;
        if (!inText && n == 0)
            return QStringLiteral("Please add at least one statement.");
        bool anyTag = false;
        for (const QString& text : inText ? QStringList{questionText.trimmed()} : entries.texts()) {
            for (const InlineTags::DropdownTag& tag : InlineTags::dropdownTags(text)) {
                // The first malformed tag stops the scan, and its own message is returned.
                if (const auto problem = InlineTags::dropdownTagProblem(tag))
                    return problem;
                anyTag = true;
            }
        }
        if (!anyTag) {
            return inText ? QStringLiteral("Please insert at least one dropdown box using [SELECT:choices:correct] tag "
                                           "in the question text.")
                          : QStringLiteral("Please insert at least one dropdown box using [SELECT:choices:correct] tag.");
        }
        return std::nullopt;
    }
    case T::mcqSingle:
    case T::mcqMulti:
    case T::matching:
    case T::unknown:
        // These types depend on what `currentAnswers` reads: the selected radio for single choice,
        // the marks for multi and unknown, the pair sequence for matching.
        if (currentAnswers().isEmpty())
            return QStringLiteral("Please mark at least one option as correct.");
        return std::nullopt;
    }
    // Reached only when the type value is not one of the enumerators handled above.
    return std::nullopt;
}

QStringList QuestionDraft::currentAnswers() const
{
    const qsizetype n = entries.size();
    switch (type) {
    case T::shortAnswer:
        return {shortAnswer.trimmed()};
    case T::ordering:
    case T::matching:
        // For ordering and matching the stored answer comes from the entry count alone, because
        // the answer is the sequence in which the items were entered.
        return QuestionStorage::sequenceAnswers(n);
    case T::geometric:
        return geometry.connections();
    case T::matrixMcq:
        return QuestionStorage::fitMatrixAnswers(grid.answers(), n);
    case T::matrixInput:
        // Only the first n table rows count. A table with 5 rows and 3 entries gives the answers
        // of rows 0 to 2.
        return QuestionStorage::matrixInputAnswers(table.cells().mid(0, n));
    case T::equation:
        return InlineTags::inputAnswers(entries.texts());
    case T::inlineSelect:
        return InlineTags::dropdownAnswers({questionText.trimmed()});
    case T::statementDropdown:
        return InlineTags::dropdownAnswers(entries.texts());
    case T::mcqSingle: {
        // Only the option the radio group shows: flags left over from
        // another type are not answers the student can ever give.
        QStringList answers;
        // The selected option's index as text, for example "2". With no selection the list stays
        // empty and `typeProblem` reports it.
        if (const int selected = entries.selectedOption(); selected >= 0)
            answers.append(QString::number(selected));
        return answers;
    }
    case T::mcqMulti:
    case T::unknown:
        break;
    }
    // Multi choice and unknown types: the index of every marked option, so marks on options 0 and
    // 2 give {"0", "2"}.
    QStringList answers;
    for (int i = 0; i < n; ++i) {
        if (entries.isMarked(i))
            answers.append(QString::number(i));
    }
    return answers;
}

AssessmentQuestion QuestionDraft::buildRecord(const QStringList& correctAnswers) const
{
    AssessmentQuestion::Fields f;
    f.grade = grade;
    f.type = typeCode;
    f.descriptiveText = descriptiveText.trimmed();
    f.text = questionText.trimmed();
    f.isSvg = isSvg;
    f.questionImage = questionImage;
    if (type == T::matrixInput) {
        // Each table row is written as one option whose text comes from that row's cells.
        // `value(r)` gives an empty row when the table has fewer rows than entries.
        for (int r = 0; r < entries.size(); ++r)
            f.options.append(QuestionOption::create(QuestionStorage::matrixRowText(table.cells().value(r))));
    } else if (QuestionStorage::keepsOptions(type)) {
        f.options = entries.options();
    }
    if (QuestionStorage::keepsRightOptions(type)) {
        f.rightOptions = entries.rightOptions();
        // Right items beyond the left items are never shown to the author
        // and would make a matching answer impossible: they are not saved.
        if (type == T::matching && f.rightOptions.size() > entries.size())
            f.rightOptions.resize(entries.size());
    }
    if (QuestionStorage::keepsGeometry(type)) {
        f.geometryNodes = geometry.nodes();
        f.geometryLinesCount = geometry.linesCount();
        f.hideGeometryNodes = geometry.hidesNodes();
    }
    f.correctAnswers = correctAnswers;
    // Text that does not parse saves as 1 mark. `save` blocks this through `formErrors`, but the
    // unchecked payload build can reach it.
    f.marks = integerOf(marksText).value_or(1);
    f.shortAnswerPrefix = prefix.trimmed();
    f.shortAnswerSuffix = suffix.trimmed();
    f.shortAnswerHint = hint.trimmed();
    f.svgLabels = svgLabels;
    return AssessmentQuestion::write(f);
}
