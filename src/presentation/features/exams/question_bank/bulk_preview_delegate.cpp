/*
 * Lays out and paints the cards of the bulk-import preview. sizeHint and paint walk the same
 * sequence: the meta line, up to three wrapped lines of question text, one line per option and an
 * answer line. As a result, the hinted height matches what is painted. Both look up the question
 * by row through questionOf, which reads the BulkPreviewModel's list directly rather than going
 * through model data. dataOf only supplies the display and accessible text.
 */
#include "presentation/features/exams/question_bank/bulk_preview_delegate.h"

#include "widgets/theme/app_fonts.h"
#include "widgets/theme/colors.h"
#include "widgets/theme/theme_context_extension.h"
#include "presentation/features/exams/question_bank/question_card_delegate.h"

#include <QAbstractItemView>
#include <QPainter>

namespace {

constexpr int previewPadding = 16;
constexpr qreal previewGap = 6;
// The question text wraps to at most this many lines in both size and paint.
constexpr int maxTextLines = 3;

QFont metaFont() { return AppFonts::font(FontTokens::cardTag); }
QFont chapterFont() { return AppFonts::font(FontTokens::smallPrint); }
QFont textFont() { return AppFonts::font(TextRole::bodyLarge); }
QFont optionFont() { return AppFonts::font(TextRole::body); }
QFont answerFont() { return AppFonts::font(FontTokens::detailMedium); }

const CourseQuestion* questionOf(const QModelIndex& index)
{
    // Null when the model is not a BulkPreviewModel or the row is at or past the end of its list.
    const auto* model = qobject_cast<const BulkPreviewModel*>(index.model());
    if (!model || index.row() >= model->questions().size())
        return nullptr;
    return &model->questions().at(index.row());
}

qreal textWidthIn(const QStyleOptionViewItem& option, qreal rowWidth)
{
    Q_UNUSED(option);
    // The usable text width is the row width less padding on both sides, never below 80.
    return qMax<qreal>(80, rowWidth - 2 * previewPadding);
}

} // namespace

QVariant BulkPreviewModel::dataOf(const CourseQuestion& question, int role) const
{
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return question.text();
    return {};
}

QSize BulkPreviewDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const CourseQuestion* question = questionOf(index);
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    // Using the view's viewport width makes each card span the view; the option's rect is the
    // fallback.
    const int rowWidth = view ? view->viewport()->width() : option.rect.width();
    // A row without a question gets zero height.
    if (!question)
        return {rowWidth, 0};
    const qreal width = textWidthIn(option, rowWidth);
    qreal height = 2 * previewPadding + 12 + lineHeight(metaFont()) + previewGap
                   + lineHeight(textFont()) * qMax<qsizetype>(1, wrapLines(question->text(), width, textFont(), maxTextLines).size());
    // Each option adds one line, e.g. four options add the gap plus four option-line heights.
    const qsizetype options = question->options().size();
    if (options > 0)
        height += previewGap + options * lineHeight(optionFont());
    if (!question->correctAnswers().isEmpty())
        height += previewGap + lineHeight(answerFont());
    return {rowWidth, int(std::ceil(height))};
}

void BulkPreviewDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const CourseQuestion* question = questionOf(index);
    if (!question)
        return;
    const ThemeContextExtension theme(option.widget);
    const QRect card = cardRect(option.rect);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    paintCard(*painter, card, option.widget, false);

    const qreal left = card.left() + previewPadding;
    const qreal width = card.width() - 2 * previewPadding;
    qreal y = card.top() + previewPadding;

    // The meta line, and the chapter at its far end.
    const QString meta = QuestionCardDelegate::typeAndMarks(question->typeText(), question->marksText());
    // An absent or empty chapter draws nothing; otherwise the chapter is elided to half the width
    // and right-aligned, and its width plus 12 is taken from the meta line's room so the two never
    // overlap.
    const QString chapter = question->chapter().value_or(QString());
    qreal chapterWidth = 0;
    if (!chapter.isEmpty()) {
        const QString shown = elided(QStringLiteral("Ch: ") + chapter, chapterFont(), width / 2);
        chapterWidth = QFontMetricsF(chapterFont()).horizontalAdvance(shown) + 12;
        painter->setFont(chapterFont());
        painter->setPen(theme.textColor60());
        painter->drawText(QRectF(left, y, width, lineHeight(metaFont())), Qt::AlignRight | Qt::AlignVCenter, shown);
    }
    // y moves down by what drawLines returns for the lines it drew.
    y += drawLines(*painter, {elided(meta, metaFont(), width - chapterWidth)}, {left, y},
                   width - chapterWidth, metaFont(), AppColors::violet);
    y += previewGap;
    const QStringList text = wrapLines(question->text(), width, textFont(), maxTextLines);
    y += drawLines(*painter, text, {left, y}, width, textFont(), theme.textColor());

    const QStringList options = question->options();
    if (!options.isEmpty()) {
        y += previewGap;
        QStringList lines;
        // Each option is elided to one line so the row count stays equal to the option count that
        // sizeHint used.
        for (const QString& entry : options)
            lines.append(elided(QStringLiteral("○ ") + entry, optionFont(), width));
        y += drawLines(*painter, lines, {left, y}, width, optionFont(), theme.textColor70());
    }
    const QStringList answers = question->correctAnswers();
    if (!answers.isEmpty()) {
        y += previewGap;
        // All answers share one elided line, e.g. "Answer: Earth, Mars".
        const QString line = QStringLiteral("Answer: ") + answers.join(QStringLiteral(", "));
        drawLines(*painter, {elided(line, answerFont(), width)}, {left, y}, width,
                  answerFont(), AppColors::emerald);
    }
    painter->restore();
}
