/*
 * Turns bulk question text into questions. parse splits the text at "---" and scans each block
 * left to right with readTags, collecting its tags into a BlockTags. It then builds a
 * CourseQuestion from the filing's defaults, overridden by whichever tags were found. Blocks with
 * no question text produce nothing.
 */
#include "presentation/features/exams/question_bank/bulk_question_parser.h"

#include "core/text/line_ends.h"

#include <optional>

namespace BulkQuestionText {

namespace {

// Only A-Z and underscore count, so "[Type]" or "[TYPE2]" is not a tag.
bool isTagLetter(QChar c) { return (c >= u'A' && c <= u'Z') || c == u'_'; }

// The tags of one block as they are read; the question is made once the
// block is read, so a long list of options grows in place.
struct BlockTags {
    std::optional<QString> type;
    std::optional<qint64> marks;
    std::optional<QString> text;
    QStringList options;
    QStringList answers;

    void apply(QStringView tag, const QString& value)
    {
        if (tag == u"TYPE")
            type = value;
        else if (tag == u"MARKS")
            marks = wholeNumberFromText(value).value_or(1);
        else if (tag == u"QUESTION")
            text = value;
        else if (tag == u"OPTION")
            options.append(value);
        else if (tag == u"ANSWER")
            answers.append(value);
    }
};

// Reads every tag of one block, left to right.
BlockTags readTags(QStringView block)
{
    BlockTags tags;
    const qsizetype length = block.size();
    qsizetype i = 0;
    while (i < length) {
        if (block[i] != u'[') {
            ++i;
            continue;
        }
        qsizetype close = i + 1;
        while (close < length && isTagLetter(block[close]))
            ++close;
        // Not a tag when the name is empty, the block ends or the name is not followed directly by
        // ']'; resuming one past '[' lets "[[TYPE]" still find the inner tag.
        if (close == i + 1 || close >= length || block[close] != u']') {
            ++i;
            continue;
        }
        qsizetype end = close + 1;
        // The value runs to the end of the line, so any further bracket on the line stays in the
        // value, and the scan resumes at that line end.
        while (end < length && !LineEnds::isLineEnd(block[end].unicode()))
            ++end;
        // E.g. "[MARKS]  2 " on a line gives tag "MARKS" and value "2".
        tags.apply(block.sliced(i + 1, close - i - 1), block.sliced(close + 1, end - close - 1).trimmed().toString());
        i = end;
    }
    return tags;
}

} // namespace

QList<CourseQuestion> parse(const QString& text, const Filing& filing)
{
    QList<CourseQuestion> questions;
    // The split happens at every "---", even in the middle of a line.
    for (QStringView block : QStringView(text).split(u"---")) {
        if (block.trimmed().isEmpty())
            continue;
        const BlockTags tags = readTags(block);
        // A block with no QUESTION tag or an empty question value is dropped.
        if (!tags.text || tags.text->isEmpty())
            continue;
        CourseQuestion question = CourseQuestion::bulkDefaults(filing.courseId, filing.chapter, filing.topic);
        // Tags that are absent leave the values from bulkDefaults in place.
        if (tags.type)
            question.setType(*tags.type);
        if (tags.marks)
            question.setMarks(*tags.marks);
        question.setText(*tags.text);
        if (!tags.options.isEmpty())
            question.setOptions(tags.options);
        if (!tags.answers.isEmpty())
            question.setCorrectAnswers(tags.answers);
        questions.append(question);
    }
    return questions;
}

QString sample()
{
    // Four blocks, one per type, each using the same tags that parse reads.
    return QStringLiteral(
        "[TYPE] MCQ_SINGLE\n"
        "[MARKS] 2\n"
        "[QUESTION] What is 2 + 2?\n"
        "[OPTION] 3\n"
        "[OPTION] 4\n"
        "[OPTION] 5\n"
        "[OPTION] 6\n"
        "[ANSWER] 4\n"
        "\n"
        "---\n"
        "[TYPE] TRUE_FALSE\n"
        "[MARKS] 1\n"
        "[QUESTION] A circle has 360 degrees.\n"
        "[ANSWER] True\n"
        "\n"
        "---\n"
        "[TYPE] SHORT_ANSWER\n"
        "[MARKS] 5\n"
        "[QUESTION] Explain the process of photosynthesis in 2-3 sentences.\n"
        "[ANSWER] Photosynthesis is the process...\n"
        "\n"
        "---\n"
        "[TYPE] MCQ_MULTI\n"
        "[MARKS] 3\n"
        "[QUESTION] Which of the following are planets?\n"
        "[OPTION] Earth\n"
        "[OPTION] Moon\n"
        "[OPTION] Mars\n"
        "[OPTION] Sun\n"
        "[ANSWER] Earth\n"
        "[ANSWER] Mars\n");
}

} // namespace BulkQuestionText
