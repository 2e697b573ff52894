/*
 * Builds the texts shown for a graded question and for a finished run: the correct answer worded
 * by question type, that answer wrapped for TeX typesetting, the score band with its icon and
 * colour, and the WhatsApp message with its click-to-chat address. correctAnswerText reads the
 * question's correct entries and its option lists, turns entries that are list positions into
 * option texts through positionIn, and puts default labels in place of empty texts through
 * orFallback. correctAnswerDisplay is built on correctAnswerText, and whatsAppUrl takes the
 * outputs of whatsAppNumber and whatsAppText.
 */
#include "presentation/features/exams/taking/assessment_results.h"

#include "widgets/theme/colors.h"
#include "domain/records/assessment_question_rules.h"
#include "domain/tex_rules.h"

#include <optional>

namespace {

// A whole number naming a position of a list of `size`; none otherwise.
std::optional<qsizetype> positionIn(const QString& text, qsizetype size)
{
    // Surrounding blanks are ignored, so with size 3 the text " 2 " gives 2, while "3", "-1" and
    // "x" all give none.
    bool ok = false;
    const qlonglong value = text.trimmed().toLongLong(&ok);
    if (!ok || value < 0 || value >= size)
        return std::nullopt;
    return qsizetype(value);
}

QString orFallback(const QString& text, const QString& fallback) { return text.isEmpty() ? fallback : text; }

} // namespace

namespace AssessmentResults {

QString correctAnswerText(const AssessmentQuestion& question)
{
    const QuestionType type = question.type();
    const QStringList correct = question.correctAnswers();
    const QList<QuestionOption> options = question.options();
    const QList<QuestionOption> right = question.rightOptions();
    QStringList parts;
    switch (type) {
    case QuestionType::shortAnswer:
        return correct.value(0);
    case QuestionType::matching:
        // Left item i is paired with right item i, and the loop stops at the shorter list: 3
        // options and 2 right options give two pairs.
        for (qsizetype i = 0; i < options.size() && i < right.size(); ++i)
            parts.append(orFallback(options[i].text(), QStringLiteral("Item %1").arg(i + 1)) + QStringLiteral(" ➔ ") +
                         orFallback(right[i].text(), QStringLiteral("Match %1").arg(i + 1)));
        return parts.join(QStringLiteral(", "));
    case QuestionType::matrixMcq:
        for (qsizetype i = 0; i < options.size() && i < correct.size(); ++i) {
            // The row label is the option's text only when its JSON holds a string "text" member,
            // so a row whose text is an empty string still shows that empty string and not "Row
            // n".
            const bool hasText = options[i].json().value(QStringLiteral("text")).isString();
            // Each correct entry is a column position into the right options; an entry outside
            // that list leaves nothing after the arrow.
            const std::optional<qsizetype> column = positionIn(correct[i], right.size());
            parts.append((hasText ? options[i].text() : QStringLiteral("Row %1").arg(i + 1)) + QStringLiteral(" ➔ ") +
                         (column ? right[*column].text() : QString()));
        }
        return parts.join(QStringLiteral(", "));
    case QuestionType::matrixInput:
    case QuestionType::equation:
    case QuestionType::statementDropdown:
    case QuestionType::inlineSelect:
        return QStringLiteral("Values: ") + correct.join(QStringLiteral(", "));
    case QuestionType::geometric: {
        const QList<GeometryNode> nodes = question.geometryNodes();
        auto labelOf = [&nodes](const QString& id) {
            for (const GeometryNode& node : nodes) {
                if (node.id() == id)
                    return orFallback(node.label(), QStringLiteral("Point"));
            }
            return QStringLiteral("Point");
        };
        for (const QString& entry : correct) {
            // Each entry joins two node ids with '-', so "a-b" reads as "A ➔ B"; an entry that
            // does not split into exactly two parts is dropped, and an id with no matching node
            // reads "Point".
            const QStringList ends = entry.split(QLatin1Char('-'));
            if (ends.size() == 2)
                parts.append(labelOf(ends[0]) + QStringLiteral(" ➔ ") + labelOf(ends[1]));
        }
        return QStringLiteral("Connect: ") + parts.join(QStringLiteral(", "));
    }
    case QuestionType::mcqSingle:
    case QuestionType::mcqMulti:
    case QuestionType::ordering:
    case QuestionType::unknown:
        break;
    }
    // The options named by the correct positions.
    for (const QString& entry : correct) {
        if (const std::optional<qsizetype> position = positionIn(entry, options.size()))
            parts.append(orFallback(options[*position].text(), QStringLiteral("Item %1").arg(*position + 1)));
    }
    return parts.join(type == QuestionType::ordering ? QStringLiteral(" ➔ ") : QStringLiteral(", "));
}

QString correctAnswerDisplay(const AssessmentQuestion& question)
{
    const QString text = correctAnswerText(question);
    // For example "\frac{1}{2}" becomes "$\frac{1}{2}$", while a text that already contains a '$'
    // is returned unchanged.
    if (TexRules::isLatex(text) && !text.contains(QLatin1Char('$')))
        return QLatin1Char('$') + text + QLatin1Char('$');
    return text;
}

Band bandFor(double percentage)
{
    // The checks run from the top band down, so 80 gives the trophy, 79.9 the thumbs-up, and 49.9
    // the half star.
    if (percentage >= 80)
        return {Band::Icon::trophy, AppColors::emerald, QStringLiteral("Outstanding!"),
                QStringLiteral("Exceptional performance! You have mastered these geometry concepts!")};
    if (percentage >= 50)
        return {Band::Icon::thumbsUp, AppColors::primary, QStringLiteral("Well Done!"),
                QStringLiteral("Great job! You have a solid baseline. Practice will make you perfect!")};
    return {Band::Icon::halfStar, AppColors::amber, QStringLiteral("Good Effort!"),
            QStringLiteral("Keep learning and practicing. You are on the right path!")};
}

QString whatsAppText(const QString& name, int grade, int score, int totalQuestions)
{
    // A run with no questions reports 0% and never divides by zero; a score of 7 out of 8 is
    // written as "87.5".
    const double percentage = totalQuestions == 0 ? 0.0 : double(score) / totalQuestions * 100.0;
    return QStringLiteral("Hello ") + name.trimmed() + QStringLiteral("!\n\n") +
           QStringLiteral("I have successfully completed my Korvani Assessment Test for Grade %1.\n\n").arg(grade) +
           QStringLiteral("My Score: %1 / %2 (%3%)\n\n").arg(score).arg(totalQuestions).arg(percentage, 0, 'f', 1) +
           QStringLiteral("Thank you!");
}

QString whatsAppNumber(const QString& typed)
{
    QString number = typed.trimmed();
    number.remove(QLatin1Char('+'));
    number.remove(QLatin1Char(' '));
    number = number.trimmed();
    // "98765 43210" becomes "9876543210" and then "919876543210". "+91 98765 43210" already has 12
    // characters and is left as it is. Only '+' and spaces are removed, so any other character
    // stays in the number.
    if (number.size() == 10 && !number.startsWith(QLatin1String("91")))
        number.prepend(QLatin1String("91"));
    return number;
}

QUrl whatsAppUrl(const QString& base, const QString& number, const QString& text)
{
    // Both pieces percent-encoded: the number stays one path segment and the
    // text one query value, whatever they hold.
    const QByteArray path = QUrl::toPercentEncoding(number);
    const QByteArray query = QUrl::toPercentEncoding(text);
    // The joined bytes are already percent-encoded, so they are parsed as an encoded URL and not
    // encoded a second time.
    return QUrl::fromEncoded(base.toUtf8() + '/' + path + "?text=" + query, QUrl::StrictMode);
}

} // namespace AssessmentResults
