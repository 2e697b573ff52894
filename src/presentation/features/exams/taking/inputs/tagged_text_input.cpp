/*
 * Builds one input for three tagged-text question kinds. Inline select puts dropdowns inside the
 * question text, statement dropdowns put them inside each option's text, and in the remaining kind
 * input tags become typed fields or math boxes. buildLine splits each text into plain pieces and
 * tag controls, numbering tags across all lines in reading order. A tag's number is its index
 * among the answer entries, both for writes on edit and in sync. Building stops once maxShownItems
 * tags exist, and sync shows each entry in its control and grades it after submission.
 */
#include "presentation/features/exams/taking/inputs/tagged_text_input.h"

#include "widgets/theme/app_fonts.h"
#include "widgets/theme/metrics.h"
#include "presentation/features/exams/taking/answer_input_context.h"
#include "presentation/features/exams/taking/inputs/answer_look.h"
#include "presentation/features/exams/taking/inputs/blank_field.h"
#include "presentation/features/exams/taking/inputs/flow_layout.h"
#include "presentation/features/exams/taking/inputs/math_answer.h"
#include "presentation/features/exams/taking/inputs/option_content.h"
#include "presentation/features/exams/taking/inputs/tag_widgets.h"
#include "domain/records/assessment_question_rules.h"
#include "domain/tex_rules.h"

#include <QVBoxLayout>

namespace {

// A tag's place in its text.
struct Span {
    qsizetype start;
    // The length covers the whole tag in the text, so plain text resumes at start + length.
    qsizetype length;
    QStringList choices;
};

QList<Span> spansOf(const QString& text, bool selects)
{
    QList<Span> spans;
    // Only dropdown tags carry choices; input tags get an empty list.
    if (selects) {
        for (const auto& tag : InlineTags::dropdownTags(text))
            spans.append({tag.start, tag.length, tag.choices});
    } else {
        for (const auto& tag : InlineTags::inputTags(text))
            spans.append({tag.start, tag.length, {}});
    }
    return spans;
}

} // namespace

bool TaggedTextInput::isMathAnswer(const QString& correct)
{
    return TexRules::isLatex(correct);
}

TaggedTextInput::TaggedTextInput(AnswerInputContext& context, QWidget* parent) : AnswerInput(context, parent)
{
    const AssessmentQuestion& question = context.currentQuestion();
    const QuestionType type = question.type();
    const bool inlineSelect = type == QuestionType::inlineSelect;
    // Statement dropdowns use dropdown tags too, but they are found in the option texts rather
    // than in the question text.
    const bool selects = inlineSelect || type == QuestionType::statementDropdown;
    setObjectName(inlineSelect ? QStringLiteral("inlineSelect")
                               : (selects ? QStringLiteral("statementDropdowns") : QStringLiteral("equationSteps")));
    QStringList texts;
    if (inlineSelect) {
        texts.append(question.questionText());
    } else {
        for (const QuestionOption& option : question.options())
            texts.append(option.text());
    }

    // Every tag has its entry once the view is built.
    qsizetype tags = 0;
    for (const QString& text : texts)
        tags += spansOf(text, selects).size();
    const QStringList answers = context.currentAnswers();
    // Entry tags − 1 is rewritten with its own current value. For example, with 3 tags and 1
    // stored answer, entry 2 is written. Nothing is written after submission.
    if (answers.size() < tags && !context.hasSubmitted())
        context.setCurrentAnswerEntry(int(tags - 1), AnswerMarks::entry(answers, int(tags - 1)));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* panel = new AnswerBox;
    panel->setObjectName(QStringLiteral("tagPanel"));
    panel->setLook(AnswerBox::neutral(panel, 16));
    outer->addWidget(panel);
    auto* lines = new QVBoxLayout(panel);
    lines->setContentsMargins(Spacing::lg, Spacing::lg, Spacing::lg, Spacing::lg);
    lines->setSpacing(14);
    const int shownLines = shownItems(texts.size(), QLatin1String("lines"));
    // Lines stop at the count shownItems returned, and also once m_tags reaches maxShownItems.
    for (int k = 0; k < shownLines && m_tags.size() < maxShownItems; ++k)
        lines->addWidget(buildLine(texts.at(k), selects, inlineSelect ? 10 : 8));
    shownItems(tags, QLatin1String("blanks and choices"));
    sync();
}

QWidget* TaggedTextInput::buildLine(const QString& text, bool selects, int lineSpacing)
{
    auto* line = new QWidget;
    if (text.isEmpty()) {
        line->setFixedHeight(24);
        return line;
    }
    auto* flow = new FlowLayout(4, lineSpacing, line);
    const TextStyle pieceStyle = OptionContent::optionText(this);
    const QStringList correct = context().currentQuestion().correctAnswers();
    const auto addPiece = [&](const QString& piece) {
        // Whitespace-only pieces are dropped and the rest are trimmed, so spaces around a tag do
        // not become widgets of their own.
        if (piece.trimmed().isEmpty())
            return;
        auto* view = new LatexRichText(piece.trimmed(), pieceStyle);
        flow->addWidget(view);
    };
    qsizetype at = 0;
    for (const Span& span : spansOf(text, selects)) {
        // Reaching the cap drops this tag and all text after it, including the trailing piece.
        if (m_tags.size() >= maxShownItems)
            return line;   // the rest is not shown
        addPiece(text.mid(at, span.start - at));
        // For example, a tag at 6 with length 7 leaves the piece text[0..6) before it, and the
        // next piece starts at 13.
        at = span.start + span.length;
        // j counts tags over all lines: if the first line has two tags (0 and 1), the next line's
        // first tag is 2.
        const int j = int(m_tags.size());
        Tag tag;
        QWidget* control = nullptr;
        if (selects) {
            tag.dropdown = new ChoiceDropdown(span.choices);
            connect(tag.dropdown, &ChoiceDropdown::picked, this, [this, j](const QString& choice) {
                if (!isLocked())
                    this->context().setCurrentAnswerEntry(j, choice);
            });
            control = tag.dropdown;
        } else if (j < correct.size() && isMathAnswer(correct.at(j))) {
            tag.mathBox = new MathBox(QStringLiteral("?"), FontTokens::inlineMath);
            tag.mathBox->setFixedSize(110, 36);
            // No lock check is needed here because a locked MathBox emits no tapped.
            connect(tag.mathBox, &MathBox::tapped, this, [this, j] { MathAnswer::ask(this, this->context(), j); });
            control = tag.mathBox;
        } else {
            tag.field = new BlankField(QStringLiteral("?"));
            tag.field->setFixedWidth(85);
            tag.field->setAlignment(Qt::AlignCenter);
            tag.field->setFont(AppFonts::font(FontTokens::strongAnswer));
            connect(tag.field, &QLineEdit::textEdited, this, [this, j](const QString& typed) {
                if (!isLocked())
                    this->context().setCurrentAnswerEntry(j, typed);
            });
            control = tag.field;
        }
        control->setObjectName(QStringLiteral("tag%1").arg(j));
        flow->addWidget(control);
        // The tag is appended after j was taken, so j stays equal to its position in m_tags.
        m_tags.append(tag);
    }
    addPiece(text.mid(at));
    return line;
}

QWidget* TaggedTextInput::tag(int j) const
{
    if (j < 0 || j >= m_tags.size())
        return nullptr;
    const Tag& tag = m_tags.at(j);
    if (tag.field)
        return tag.field;
    if (tag.mathBox)
        return tag.mathBox;
    return tag.dropdown;
}

void TaggedTextInput::sync()
{
    const QStringList answers = context().currentAnswers();
    const QStringList correct = context().currentQuestion().correctAnswers();
    const bool graded = context().hasSubmitted();
    // Inline-select entries are graded by equivalence with choiceIsEquivalent, and the other kinds
    // by textEntryIsRight.
    const bool equivalence = context().currentQuestion().type() == QuestionType::inlineSelect;
    for (int j = 0; j < m_tags.size(); ++j) {
        const QString entry = AnswerMarks::entry(answers, j);
        // Left empty before submission, it gives dropdowns and math boxes the neutral look, and
        // leaves dropdowns unlocked.
        std::optional<bool> right;
        if (graded)
            right = equivalence ? AnswerMarks::choiceIsEquivalent(correct, j, entry)
                                : AnswerMarks::textEntryIsRight(correct, j, entry);
        const Tag& tag = m_tags.at(j);
        if (tag.field) {
            tag.field->showText(entry);
            tag.field->setGraded(right);
        } else if (tag.mathBox) {
            tag.mathBox->showTex(entry);
            // The math box is locked by submission alone, whatever its grade.
            tag.mathBox->setLocked(graded);
            tag.mathBox->setLook(blankLook(tag.mathBox, right));
        } else {
            tag.dropdown->showValue(entry);
            tag.dropdown->setGraded(right);
        }
    }
}
